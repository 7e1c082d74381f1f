// Bitmaps as the HTML writer converts them: BMP files of every plain depth decoded to pixels,
// and those pixels written as a PNG that the picture parser accepts and whose stored deflate
// blocks give the rows back.
#include <gtest/gtest.h>

#include <string>

#include "BmpDecoder.h"
#include "ImageFormats.h"
#include "PictureBytes.h"
#include "PngEncoder.h"

namespace {

using test_pictures::Le16;
using test_pictures::Le32;

// A BMP file: 40-byte info header (height negative for top-down), then `extra` (masks or the
// colour table) and the bits.
std::string Bmp(int32_t w, int32_t h, uint16_t bpp, uint32_t compression, const std::string& extra,
                const std::string& bits, uint32_t clrUsed = 0) {
  const std::string info = Le32(40) + Le32(uint32_t(w)) + Le32(uint32_t(h)) + Le16(1) + Le16(bpp) +
                           Le32(compression) + Le32(uint32_t(bits.size())) + Le32(2835) + Le32(2835) +
                           Le32(clrUsed) + Le32(0);
  const uint32_t offset = uint32_t(14 + info.size() + extra.size());
  return "BM" + Le32(uint32_t(offset + bits.size())) + Le32(0) + Le32(offset) + info + extra + bits;
}

std::unique_ptr<TDecodedImage> Decode(const std::string& file) {
  return DecodeBmp(TBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
}

// The raw scanlines of a PNG whose IDAT is a zlib stream of stored blocks.
std::string StoredRows(const std::vector<uint8_t>& png) {
  const std::string s(png.begin(), png.end());
  const size_t idat = s.find("IDAT");
  const uint32_t len = uint32_t(uint8_t(s[idat - 4])) << 24 | uint32_t(uint8_t(s[idat - 3])) << 16 |
                       uint32_t(uint8_t(s[idat - 2])) << 8 | uint8_t(s[idat - 1]);
  const std::string z = s.substr(idat + 4, len);
  std::string raw;
  size_t at = 2;  // zlib header
  for (bool last = false; !last;) {
    last = z[at] & 1;
    EXPECT_EQ(z[at] & 6, 0) << "not a stored block";
    const size_t n = uint8_t(z[at + 1]) | uint8_t(z[at + 2]) << 8;
    EXPECT_EQ(n ^ (uint8_t(z[at + 3]) | uint8_t(z[at + 4]) << 8), 0xFFFFu);
    raw += z.substr(at + 5, n);
    at += 5 + n;
  }
  EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()),
            uint32_t(uint8_t(z[at])) << 24 | uint32_t(uint8_t(z[at + 1])) << 16 |
                uint32_t(uint8_t(z[at + 2])) << 8 | uint8_t(z[at + 3]));
  return raw;
}

}  // namespace

TEST(BmpToPng, EveryPlainDepthDecodesToTheSamePixels) {
  // Two rows of two pixels: red, green / blue, white, top row first in the result.
  const std::vector<uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  const std::string palette = std::string("\x00\x00\xFF\x00", 4) + std::string("\x00\xFF\x00\x00", 4) +
                              std::string("\xFF\x00\x00\x00", 4) + std::string("\xFF\xFF\xFF\x00", 4);
  const std::string masks565 = Le32(0xF800) + Le32(0x07E0) + Le32(0x001F);
  struct Case {
    const char* name;
    std::string file;
    std::vector<uint32_t> pixels = {};  // when not the common expectation
  } cases[] = {
      // Bottom-up rows: blue, white first. Rows are padded to four bytes.
      {"24-bit", Bmp(2, 2, 24, 0, "", std::string("\xFF\x00\x00\xFF\xFF\xFF\0\0\x00\x00\xFF\x00\xFF\x00\0\0", 16))},
      {"24-bit top-down", Bmp(2, -2, 24, 0, "", std::string("\x00\x00\xFF\x00\xFF\x00\0\0\xFF\x00\x00\xFF\xFF\xFF\0\0", 16))},
      {"32-bit, alpha byte ignored", Bmp(2, 2, 32, 0, "", std::string("\xFF\0\0\0\xFF\xFF\xFF\0\0\0\xFF\0\0\xFF\0\0", 16))},
      {"16-bit 5-5-5", Bmp(2, 2, 16, 0, "", Le16(0x001F) + Le16(0x7FFF) + Le16(0x7C00) + Le16(0x03E0))},
      {"16-bit 5-6-5 bit fields", Bmp(2, 2, 16, 3, masks565, Le16(0x001F) + Le16(0xFFFF) + Le16(0xF800) + Le16(0x07E0))},
      {"8-bit palette", Bmp(2, 2, 8, 0, palette, std::string("\x02\x03\0\0\x00\x01\0\0", 8), 4)},
      {"4-bit palette", Bmp(2, 2, 4, 0, palette, std::string("\x23\0\0\0\x01\0\0\0", 8), 4)},
      // Two colours, red (0) and green (1); bits from the high end, bottom row first.
      {"1-bit", Bmp(2, 2, 1, 0, palette.substr(0, 8), std::string("\x40\0\0\0\x80\0\0\0", 8), 2),
       {0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00}},
  };
  for (const Case& c : cases) {
    const auto image = Decode(c.file);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->Width, 2) << c.name;
    EXPECT_EQ(image->Height, 2) << c.name;
    EXPECT_EQ(image->Pixels, c.pixels.empty() ? expected : c.pixels) << c.name;
  }
}

TEST(BmpToPng, IndexesPastTheTableAreBlackAndBadFilesGiveNothing) {
  const std::string two = std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);
  const auto image = Decode(Bmp(2, 1, 8, 0, two, std::string("\x01\x09\0\0", 4), 2));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixels, (std::vector<uint32_t>{0xFF00FF00, 0xFF000000}));
  EXPECT_FALSE(Decode(Bmp(2, 1, 8, 1, two, std::string("\x02\x01\0\0", 4), 2)));  // run-length
  EXPECT_FALSE(Decode(Bmp(2, 2, 24, 0, "", std::string(8, '\0'))));                // bits too short
  EXPECT_FALSE(Decode("BM"));
}

TEST(BmpToPng, PngHoldsTheRowsInStoredBlocksWithValidChecksums) {
  EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>("Wikipedia"), 9), 0x11E60398u);
  struct Case {
    int32_t w, h;
  } cases[] = {{1, 1}, {3, 2}, {200, 120}};  // the last needs two stored blocks
  for (const Case& c : cases) {
    TDecodedImage image{c.w, c.h, {}};
    for (int32_t i = 0; i < c.w * c.h; ++i) image.Pixels.push_back(0x80000000u | uint32_t(i * 2654435761u >> 8));
    const std::vector<uint8_t> png = EncodePng(image);
    const TRasterInfo info = ParsePng(png);  // checks the signature, IHDR and every chunk's CRC
    EXPECT_EQ(info.Width, c.w);
    EXPECT_EQ(info.Height, c.h);
    const std::string raw = StoredRows(png);
    ASSERT_EQ(raw.size(), size_t(c.h) * (1 + 4 * size_t(c.w))) << c.w;
    const size_t last = raw.size() - 4;  // the last pixel, as R G B A
    const uint32_t p = image.Pixels.back();
    EXPECT_EQ(raw.substr(last), std::string({char(p >> 16), char(p >> 8), char(p), char(p >> 24)})) << c.w;
    EXPECT_EQ(raw[size_t(c.h - 1) * (1 + 4 * size_t(c.w))], 0) << "filter byte";
  }
  EXPECT_TRUE(EncodePng(TDecodedImage{2, 2, {1, 2, 3}}).empty());  // fewer pixels than the size
  EXPECT_TRUE(EncodePng(TDecodedImage{}).empty());
}
