// Small picture files built in memory for tests: a PNG of any size and an empty Windows
// metafile, as bytes in a string.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ImageFormats.h"

namespace test_pictures {

inline std::string Le16(uint16_t v) { return {char(v), char(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(uint16_t(v)) + Le16(uint16_t(v >> 16)); }

/// A PNG file of the given size (only its header is checked when it loads).
inline std::string Png(uint32_t w, uint32_t h) {
  auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  std::string png("\x89PNG\r\n\x1A\n", 8);
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    png += be32(static_cast<uint32_t>(data.size())) + body +
           be32(Crc32(std::vector<uint8_t>(body.begin(), body.end())));
  };
  chunk("IHDR", be32(w) + be32(h) + std::string("\x08\0\0\0\0", 5));
  chunk("IDAT", "");
  chunk("IEND", "");
  return png;
}

/// A Windows metafile with a standard header and an end record only.
inline std::string Wmf() {
  return Le16(1) + Le16(9) + Le16(0x0300) + Le32(12) + Le16(0) + Le32(3) + Le16(0) + Le32(3) + Le16(0);
}

/// `g` loaded with `bytes` (throws as LoadFromStream does).
inline std::unique_ptr<TGraphic> Load(std::unique_ptr<TGraphic> g, const std::string& bytes) {
  TBytesStream s(bytes.data(), bytes.size());
  g->LoadFromStream(s);
  return g;
}

/// Bytes as the lower-case hexadecimal digits RTF picture data is written in.
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

}  // namespace test_pictures
