// Buffer boundaries: the same input read whole and from a stream that hands out at most N
// bytes per read must give the same events, whatever token the boundary falls in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ReaderHarness.h"

namespace {

/// Hands out at most `chunk` bytes per read, as a pipe or a socket may.
class ChunkedStream : public TStream {
 public:
  ChunkedStream(const std::string& bytes, size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  int64_t Position() const override { return static_cast<int64_t>(pos_); }
  void SetPosition(int64_t pos) override {
    pos_ = std::min(bytes_.size(), static_cast<size_t>(std::max<int64_t>(pos, 0)));
  }
  size_t Read(void* buffer, size_t count) override {
    const size_t n = std::min({count, chunk_, bytes_.size() - pos_});
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  void Write(const void*, size_t) override { throw EStreamError("read-only"); }

 private:
  const std::string& bytes_;
  size_t chunk_;
  size_t pos_ = 0;
};

std::string Hex(const TMemoryStream& data) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t c : data.Bytes()) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

/// The events of one read, 8-bit and Unicode text with its bold/size, and pictures with
/// their data; the last line is the result code.
std::string Dump(const std::string& rtf, size_t chunk) {
  ReaderRun run;
  run.ConnectText(true);
  run.textDetail = [](TRVRTFReader& r) {
    const auto& cp = r.RTFState().CharProps();
    return std::to_string(cp.FStyle.Has(fsBold)) + "/" + std::to_string(cp.FSize);
  };
  run.reader.OnNewPicture = [&run](TRVRTFReader&, TRVRTFPicture* pic, std::unique_ptr<TGraphic>&,
                                   TRVRTFPosition, const TRVUnicodeString&, bool& inserted) {
    run.events.push_back("pict:" + (pic ? Hex(pic->Data()) : std::string("-")));
    inserted = true;
  };
  if (chunk == 0) {
    run.Read(rtf);
  } else {
    ChunkedStream stream(rtf, chunk);
    run.code = run.reader.ReadFromStream(stream);
  }
  std::string out;
  for (const std::string& e : run.events) out += e + "\n";
  return out + "code " + std::to_string(run.code);
}

// The end of a dump, past the padding, for failure messages.
std::string Tail(const std::string& dump) { return dump.substr(dump.size() - std::min<size_t>(dump.size(), 120)); }

}  // namespace

// A short read was taken for a failed one: every chunked read ended with rtf_ec_Exception.
TEST(ChunkedInput, TokensAcrossBufferBoundariesReadAsWhole) {
  struct Case {
    const char* label;
    std::string token;     // put across the boundary
    std::string expected;  // in the whole read's events
  } cases[] = {
      {"control word", "\\b\\fs28 B", "AC:B tail|1/14"},
      {"negative parameter", "\\b-1 B", "AC:B tail|1/12"},
      {"parameter past 32 bits", "\\fs99999999999 B", "AC:B tail|0/0"},
      {"8-bit escape", "\\'e9t", "x\xE9t tail|0/12"},
      {"unicode with fallback", "\\uc1\\u8364?e", "UC:\xE2\x82\xAC|0/12\nAC:e tail"},
      {"unicode with escaped fallback", "\\uc2\\u-3913\\'80\\'81z", "UC:\xEF\x82\xB7|0/12\nAC:z tail"},
      {"binary picture data", "{\\pict\\macpict\\bin6 \x01{}\\\x02\x03}", "pict:017b7d5c0203"},
      {"hexadecimal picture", "{\\pict\\macpict 0a1B\r\n2c 3D4e}", "pict:0a1b2c3d4e"},
  };
  const std::string head = "{\\rtf1\\ansi ";
  const size_t chunks[] = {1, 4095, 4096, 4097};
  for (const Case& c : cases) {
    // The token starts from just before to just after the boundaries at 4095 and 4096.
    for (size_t start = 4095 - c.token.size() - 1; start <= 4097; ++start) {
      const std::string rtf = head + std::string(start - head.size(), 'x') + c.token + " tail}";
      const std::string whole = Dump(rtf, 0);
      ASSERT_NE(whole.find(c.expected), std::string::npos) << c.label << "\n" << Tail(whole);
      ASSERT_NE(whole.find("code 0"), std::string::npos) << c.label << "\n" << Tail(whole);
      for (size_t chunk : chunks) {
        const std::string chunked = Dump(rtf, chunk);
        EXPECT_TRUE(chunked == whole) << c.label << ", token at " << start << ", chunks of " << chunk
                                      << "\nwhole: ..." << Tail(whole) << "\nchunked: ..." << Tail(chunked);
      }
    }
  }
}
