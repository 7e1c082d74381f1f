// Byte streams: a size, a position and reads that fail when fewer bytes are available
// than asked for. Memory and file streams, as the reader and the picture code need them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// Thrown by a stream when a read or write cannot be done.
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TStream {
 public:
  virtual ~TStream() = default;
  virtual int64_t Size() const = 0;
  virtual int64_t Position() const = 0;
  virtual void SetPosition(int64_t pos) = 0;
  /// Reads up to count bytes; returns how many were read.
  virtual size_t Read(void* buffer, size_t count) = 0;
  /// Writes count bytes at the position; throws EStreamError when it cannot.
  virtual void Write(const void* buffer, size_t count) = 0;
  /// Reads exactly count bytes or throws EStreamError.
  void ReadBuffer(void* buffer, size_t count) {
    if (Read(buffer, count) != count) throw EStreamError("Stream read error");
  }
};

/// A growable in-memory stream.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : data_(bytes.begin(), bytes.end()) {}
  int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
  int64_t Position() const override { return pos_; }
  void SetPosition(int64_t pos) override { pos_ = pos < 0 ? 0 : pos; }
  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  void SetSize(int64_t size) { data_.resize(static_cast<size_t>(size)); }
  void Clear() { data_.clear(); pos_ = 0; }
  const uint8_t* Memory() const { return data_.data(); }
  uint8_t* Memory() { return data_.data(); }
  const std::vector<uint8_t>& Bytes() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  int64_t pos_ = 0;
};

/// A read-only view of bytes owned by someone else.
class TBytesStream : public TStream {
 public:
  TBytesStream(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  int64_t Size() const override { return static_cast<int64_t>(size_); }
  int64_t Position() const override { return pos_; }
  void SetPosition(int64_t pos) override { pos_ = pos < 0 ? 0 : pos; }
  size_t Read(void* buffer, size_t count) override;
  void Write(const void*, size_t) override { throw EStreamError("Stream is read-only"); }

 private:
  const uint8_t* data_;
  size_t size_;
  int64_t pos_ = 0;
};

/// A file opened for reading; the constructor throws EStreamError when the file cannot be
/// opened. On Windows other writers are denied while it is open.
class TFileStream : public TStream {
 public:
  explicit TFileStream(const std::string& fileNameUtf8);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  int64_t Size() const override { return size_; }
  int64_t Position() const override { return pos_; }
  void SetPosition(int64_t pos) override;
  size_t Read(void* buffer, size_t count) override;
  void Write(const void*, size_t) override { throw EStreamError("Stream is read-only"); }

 private:
  static constexpr size_t kFileBufferBytes = 64 * 1024;
  std::unique_ptr<char[]> buffer_;  // the file's buffer; outlives file_, closed in the destructor
  std::FILE* file_ = nullptr;
  int64_t size_ = 0;
  int64_t pos_ = 0;
};
