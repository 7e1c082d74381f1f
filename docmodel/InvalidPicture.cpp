// Draws the default invalid-picture bitmap as the bytes of a BMP file.
#include "InvalidPicture.h"

#include <cstdint>
#include <vector>

#include "Stream.h"

namespace {

constexpr int kSide = 32;
constexpr int kRowBytes = kSide * 3;  // 24-bit rows of 32 pixels need no padding
constexpr int kHeaderBytes = 14 + 40;

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// 0xRRGGBB of pixel (x, y), y counted from the top.
uint32_t PixelAt(int x, int y) {
  const bool frame = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
  if (frame) return 0x808080;
  const bool inside = x >= 5 && x <= kSide - 6 && y >= 5 && y <= kSide - 6;
  const int d = x - y, s = x + y - (kSide - 1);
  if (inside && ((d >= -1 && d <= 1) || (s >= -1 && s <= 1))) return 0xFF0000;
  return 0xFFFFFF;
}

TBitmap Draw() {
  std::vector<uint8_t> b;
  b.reserve(kHeaderBytes + kRowBytes * kSide);
  b.push_back('B');
  b.push_back('M');
  Put32(b, kHeaderBytes + kRowBytes * kSide);
  Put32(b, 0);
  Put32(b, kHeaderBytes);
  Put32(b, 40);
  Put32(b, kSide);
  Put32(b, kSide);  // positive: rows bottom to top
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);  // BI_RGB
  Put32(b, kRowBytes * kSide);
  Put32(b, 3780);  // 96 dpi in pixels per metre
  Put32(b, 3780);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = kSide - 1; y >= 0; --y)
    for (int x = 0; x < kSide; ++x) {
      const uint32_t c = PixelAt(x, y);
      b.push_back(static_cast<uint8_t>(c));
      b.push_back(static_cast<uint8_t>(c >> 8));
      b.push_back(static_cast<uint8_t>(c >> 16));
    }
  TBitmap bitmap;
  TBytesStream s(b.data(), b.size());
  bitmap.LoadFromStream(s);
  return bitmap;
}

}  // namespace

const TBitmap& RVDefaultInvalidPicture() {
  static const TBitmap picture = Draw();
  return picture;
}
