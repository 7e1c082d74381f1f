// Memory and file streams.
#include "Stream.h"

#include <cstring>
#ifdef _WIN32
#include <share.h>
#include <windows.h>
#endif

// Clamps the read to what lies after pos_: Size 10, pos_ 7, count 5 copies 3 bytes and leaves pos_
// at 10. SetPosition may put pos_ past the end, and then the read returns 0.
size_t TMemoryStream::Read(void* buffer, size_t count) {
  if (pos_ >= Size()) return 0;
  size_t avail = static_cast<size_t>(Size() - pos_);
  if (count > avail) count = avail;
  if (count) std::memcpy(buffer, data_.data() + pos_, count);
  pos_ += static_cast<int64_t>(count);
  return count;
}

// Grows the buffer to pos_ + count; resize fills any gap with zeros. Writing 2 bytes at position 8
// of a 4-byte stream gives size 10, with bytes 4..7 zero.
void TMemoryStream::Write(const void* buffer, size_t count) {
  size_t end = static_cast<size_t>(pos_) + count;
  if (end > data_.size()) data_.resize(end);
  if (count) std::memcpy(data_.data() + pos_, buffer, count);
  pos_ = static_cast<int64_t>(end);
}

size_t TBytesStream::Read(void* buffer, size_t count) {
  if (pos_ >= Size()) return 0;
  size_t avail = size_ - static_cast<size_t>(pos_);
  if (count > avail) count = avail;
  if (count) std::memcpy(buffer, data_ + pos_, count);
  pos_ += static_cast<int64_t>(count);
  return count;
}

#ifdef _WIN32
// The first call measures the UTF-16 length and the second fills the string; empty input gives an
// empty string.
static std::wstring Widen(const std::string& s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  if (n) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}
#endif

TFileStream::TFileStream(const std::string& fileNameUtf8) {
#ifdef _WIN32
  file_ = _wfsopen(Widen(fileNameUtf8).c_str(), L"rb", _SH_DENYWR);
#else
  file_ = std::fopen(fileNameUtf8.c_str(), "rb");
#endif
  // The constructor throws on failure, so the destructor will not run; each later failure closes
  // the file itself first.
  if (!file_) throw EStreamError("Cannot open file " + fileNameUtf8);
  // Readers take the file in small blocks; the system is asked for large ones, so that a
  // large file costs a few hundred reads instead of one per block.
  buffer_ = std::make_unique<char[]>(kFileBufferBytes);
  // setvbuf must come after opening and before any other operation on the file.
  std::setvbuf(file_, buffer_.get(), _IOFBF, kFileBufferBytes);
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    std::fclose(file_);
    throw EStreamError("Cannot seek in " + fileNameUtf8);
  }
#ifdef _WIN32
  size_ = _ftelli64(file_);
#else
  size_ = ftello(file_);
#endif
  if (size_ < 0) {
    std::fclose(file_);
    throw EStreamError("Cannot size " + fileNameUtf8);
  }
  // Rewinds after measuring, so the first read starts at 0 to match pos_.
  std::fseek(file_, 0, SEEK_SET);
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

void TFileStream::SetPosition(int64_t pos) {
  if (pos < 0) pos = 0;
#ifdef _WIN32
  _fseeki64(file_, pos, SEEK_SET);
#else
  fseeko(file_, pos, SEEK_SET);
#endif
  // pos_ is taken from the request, not read back from the file.
  pos_ = pos;
}

size_t TFileStream::Read(void* buffer, size_t count) {
  size_t n = std::fread(buffer, 1, count, file_);
  // Advances by the bytes actually read, which near the end may be fewer than count.
  pos_ += static_cast<int64_t>(n);
  return n;
}
