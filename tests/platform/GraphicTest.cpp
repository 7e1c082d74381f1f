// Picture layer: format recognition and sizes, refusal of corrupt or oversized headers,
// device bitmaps, metafile sizes and bitmaps wrapped in metafiles. Fixtures are built here.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Graphic.h"
#include "GraphicHandler.h"
#include "ImageFormats.h"
#include "ScratchDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Le16(Bytes& b, uint32_t v) { PutLe16(b, static_cast<uint16_t>(v)); }
void Le32(Bytes& b, uint32_t v) { PutLe32(b, v); }
void Be32(Bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
uint32_t ReadLe32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// ------------------------------------------------------------------------------- fixtures

Bytes PngChunk(const char* type, const Bytes& data) {
  Bytes typeAndData(type, type + 4);
  typeAndData.insert(typeAndData.end(), data.begin(), data.end());
  Bytes out;
  Be32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), typeAndData.begin(), typeAndData.end());
  Be32(out, Crc32(typeAndData));
  return out;
}

Bytes Png(uint32_t w, uint32_t h, uint8_t depth = 8, uint8_t colorType = 6) {
  Bytes ihdr;
  Be32(ihdr, w);
  Be32(ihdr, h);
  ihdr.insert(ihdr.end(), {depth, colorType, 0, 0, 0});
  return Cat({{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, PngChunk("IHDR", ihdr),
              PngChunk("IDAT", {0x78, 0x9C, 0x03, 0x00}), PngChunk("IEND", {})});
}

Bytes Jpeg(uint16_t w, uint16_t h, uint8_t sof = 0xC0) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
             0xFF, 0xFF, sof, 0x00, 0x11, 8};  // fill byte before the frame marker
  b.insert(b.end(), {uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 3, 1, 0x22, 0,
                     2, 0x11, 1, 3, 0x11, 1});
  b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0, 0x12, 0x34, 0xFF, 0xD9});
  return b;
}

Bytes Gif(uint16_t w, uint16_t h) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  Le16(b, w);
  Le16(b, h);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});       // two-colour global table
  b.insert(b.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});               // graphic control
  b.insert(b.end(), {0x2C, 0, 0, 0, 0});
  Le16(b, w);
  Le16(b, h);
  b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0, 0x3B});
  return b;
}

/// A packed DIB: info header, colour table, bits (each byte numbered so moves show).
Bytes Dib(int32_t w, int32_t h, uint16_t bpp, uint32_t clrUsed = 0, uint32_t compression = 0) {
  Bytes b;
  Le32(b, 40);
  Le32(b, static_cast<uint32_t>(w));
  Le32(b, static_cast<uint32_t>(h));
  Le16(b, 1);
  Le16(b, bpp);
  Le32(b, compression);
  Le32(b, 0);
  Le32(b, 0);
  Le32(b, 0);
  Le32(b, clrUsed);
  Le32(b, 0);
  uint32_t entries = clrUsed ? clrUsed : (bpp <= 8 ? 1u << bpp : 0);
  b.insert(b.end(), size_t(entries) * 4, 0x7F);
  size_t stride = (size_t(w) * bpp + 31) / 32 * 4;
  for (size_t i = 0; i < stride * size_t(h < 0 ? -h : h); ++i) b.push_back(uint8_t(i + 1));
  return b;
}

Bytes CoreDib(uint16_t w, uint16_t h) {  // 1 bit per pixel, 3-byte colour entries
  Bytes b;
  Le32(b, 12);
  Le16(b, w);
  Le16(b, h);
  Le16(b, 1);
  Le16(b, 1);
  b.insert(b.end(), {0, 0, 0, 255, 255, 255});
  b.insert(b.end(), size_t((w + 31) / 32 * 4) * h, 0xAA);
  return b;
}

/// The file header the RTF reader writes: "BM", total size, zero bits offset.
Bytes WithFileHeader(const Bytes& dib, uint32_t bitsOffset = 0) {
  return MakeBmpFile(dib, {}, bitsOffset);
}

Bytes EmfRecord(uint32_t type, const Bytes& params) {
  Bytes b;
  Le32(b, type);
  Le32(b, static_cast<uint32_t>(8 + params.size()));
  b.insert(b.end(), params.begin(), params.end());
  return b;
}

Bytes Emf(int32_t r, int32_t bottom, const Bytes& records = {}) {
  Bytes h;
  Le32(h, 1);
  Le32(h, 88);
  for (int32_t v : {0, 0, 99, 49, 0, 0, r, bottom}) Le32(h, static_cast<uint32_t>(v));
  Le32(h, 0x464D4520);
  Le32(h, 0x10000);
  Le32(h, 0);  // size, patched below
  Le32(h, 0);  // records
  Le32(h, 0);  // handles, reserved
  Le32(h, 0);
  Le32(h, 0);
  Le32(h, 0);
  for (uint32_t v : {1024u, 768u, 320u, 240u}) Le32(h, v);
  Bytes eof = EmfRecord(14, Bytes(12, 0));
  Bytes out = Cat({h, records, eof});
  SetLe32(out, 48, static_cast<uint32_t>(out.size()));
  return out;
}

/// EMR_STRETCHDIBITS drawing a packed 40-byte-header DIB without colour table.
Bytes EmfStretchDibits(const Bytes& dib) {
  Bytes p(72, 0);  // fixed part after type and size
  SetLe32(p, 40, 80);                                    // offBmiSrc
  SetLe32(p, 44, 40);                                    // cbBmiSrc
  SetLe32(p, 48, 120);                                   // offBitsSrc
  SetLe32(p, 52, static_cast<uint32_t>(dib.size() - 40));  // cbBitsSrc
  p.insert(p.end(), dib.begin(), dib.end());
  while (p.size() % 4) p.push_back(0);
  return EmfRecord(81, p);
}

Bytes WmfRecord(uint16_t function, Bytes params) {
  if (params.size() % 2) params.push_back(0);
  Bytes b;
  Le32(b, static_cast<uint32_t>(3 + params.size() / 2));
  Le16(b, function);
  b.insert(b.end(), params.begin(), params.end());
  return b;
}

Bytes SetWindowExt(int16_t x, int16_t y) {
  Bytes p;
  Le16(p, static_cast<uint16_t>(y));
  Le16(p, static_cast<uint16_t>(x));
  return WmfRecord(0x020C, p);
}

Bytes StretchDib(const Bytes& dib) {
  Bytes p;
  Le32(p, 0x00CC0020);  // SRCCOPY
  Le16(p, 0);           // colours are RGB values
  for (int i = 0; i < 8; ++i) Le16(p, 10);
  p.insert(p.end(), dib.begin(), dib.end());
  return WmfRecord(0x0F43, p);
}

Bytes Wmf(const Bytes& records) {
  Bytes h;
  Le16(h, 1);
  Le16(h, 9);
  Le16(h, 0x0300);
  Le32(h, 0);
  Le16(h, 0);
  Le32(h, 0);
  Le16(h, 0);
  return Cat({h, records, WmfRecord(0, {})});
}

Bytes Placeable(int16_t right, int16_t bottom, uint16_t unitsPerInch, const Bytes& wmf) {
  Bytes b;
  Le32(b, 0x9AC6CDD7);
  Le16(b, 0);
  for (int16_t v : {int16_t(0), int16_t(0), right, bottom}) Le16(b, static_cast<uint16_t>(v));
  Le16(b, unitsPerInch);
  Le32(b, 0);
  Le16(b, 0);
  return Cat({b, wmf});
}

std::unique_ptr<TGraphic> Load(TRVGraphicType type, const Bytes& bytes) {
  auto g = RVGraphicHandler().CreateGraphicByType(type);
  TBytesStream s(bytes.data(), bytes.size());
  g->LoadFromStream(s);
  return g;
}

std::unique_ptr<TGraphic> MetafileFromWmf(const Bytes& wmf, TMetafilePict pict = {8, 0, 0}) {
  const TRVGraphicHandler& h = RVGraphicHandler();
  auto g = h.CreateGraphicByType(rvgtMetafile);
  h.SetMetafileHandle(*g, h.SetWinMetaFileBits(wmf, pict));
  h.SetMetafileEnhanced(*g, true);
  return g;
}

// ------------------------------------------------------------------------------- tests

TEST(GraphicTest, Crc32MatchesPngReferenceValues) {
  const char* digits = "123456789";
  EXPECT_EQ(Crc32({reinterpret_cast<const uint8_t*>(digits), 9}), 0xCBF43926u);
  EXPECT_EQ(Crc32({reinterpret_cast<const uint8_t*>("IEND"), 4}), 0xAE426082u);
}

struct FormatCase {
  const char* name;
  Bytes bytes;
  TRVGraphicType type;
  int32_t width, height;
};

std::vector<FormatCase> ValidCases() {
  return {
      {"png", Png(300, 20), rvgtPNG, 300, 20},
      {"png palette", Png(7, 9, 4, 3), rvgtPNG, 7, 9},
      {"jpeg baseline", Jpeg(640, 480), rvgtJPEG, 640, 480},
      {"jpeg progressive", Jpeg(33, 1, 0xC2), rvgtJPEG, 33, 1},
      {"gif", Gif(17, 5), rvgtGIF, 17, 5},
      {"dib 24-bit, zero offset", WithFileHeader(Dib(3, 2, 24)), rvgtBitmap, 3, 2},
      {"dib 8-bit, zero offset", WithFileHeader(Dib(5, 4, 8)), rvgtBitmap, 5, 4},
      {"dib 4-bit, 3 colours used", WithFileHeader(Dib(9, 2, 4, 3)), rvgtBitmap, 9, 2},
      {"dib top-down", WithFileHeader(Dib(4, -6, 32)), rvgtBitmap, 4, 6},
      {"bmp with offset", WithFileHeader(Dib(2, 2, 1), 14 + 40 + 8), rvgtBitmap, 2, 2},
      {"bmp core header", WithFileHeader(CoreDib(40, 3)), rvgtBitmap, 40, 3},
      {"emf 1 x 0.5 inch frame", Emf(2540, 1270), rvgtMetafile, 96, 48},
      {"wmf placeable 1 x 0.5 inch", Placeable(1440, 720, 1440, Wmf({})), rvgtMetafile, 96, 48},
      {"wmf window extent", Wmf(SetWindowExt(200, 100)), rvgtMetafile, 200, 100},
  };
}

TEST(GraphicTest, RecognisesEachFormatWithItsSize) {
  for (const FormatCase& c : ValidCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(RVGraphicHandler().DetectGraphicType(c.bytes), c.type);
    auto g = Load(c.type, c.bytes);
    EXPECT_EQ(g->GraphicType(), c.type);
    EXPECT_EQ(g->Width(), c.width);
    EXPECT_EQ(g->Height(), c.height);
    EXPECT_FALSE(g->Empty());
  }
  EXPECT_EQ(RVGraphicHandler().DetectGraphicType(Bytes{'{', '\\', 'r', 't', 'f'}), std::nullopt);
}

TEST(GraphicTest, ZeroBitsOffsetFindsBitsAfterTheColourTable) {
  Bytes dib = Dib(5, 4, 8);  // 256 colours: the bits start 1024 bytes after the header
  auto g = Load(rvgtBitmap, WithFileHeader(dib));
  const Bytes& out = g->Data();
  ASSERT_EQ(ReadLe32(out, 10), 14u + 40 + 1024);
  EXPECT_EQ(ReadLe32(out, 2), out.size());
  EXPECT_EQ(Bytes(out.begin() + 14, out.end()), dib);
  EXPECT_EQ(static_cast<TBitmap&>(*g).BitsPerPixel(), 8);
}

TEST(GraphicTest, FailedLoadKeepsThePreviousPicture) {
  auto g = Load(rvgtPNG, Png(12, 34));
  Bytes bad = Png(1, 1);
  bad[20] ^= 1;  // inside IHDR: the checksum no longer matches
  TBytesStream s(bad.data(), bad.size());
  EXPECT_THROW(g->LoadFromStream(s), EInvalidGraphic);
  EXPECT_EQ(g->Width(), 12);
  EXPECT_EQ(g->Height(), 34);
}

Bytes Patched(Bytes b, size_t at, std::initializer_list<uint8_t> with) {
  std::copy(with.begin(), with.end(), b.begin() + static_cast<ptrdiff_t>(at));
  return b;
}

TEST(GraphicTest, RefusesCorruptAndOversizedHeaders) {
  Bytes shortBits = WithFileHeader(Dib(3, 2, 24));
  shortBits.pop_back();
  Bytes pngNoEnd = Png(2, 2);
  pngNoEnd.resize(pngNoEnd.size() - 12);
  const std::vector<std::pair<const char*, std::pair<TRVGraphicType, Bytes>>> cases = {
      {"png zero width", {rvgtPNG, Png(0, 5)}},
      {"png 16-bit palette", {rvgtPNG, Png(2, 2, 16, 3)}},
      {"png chunk length beyond data", {rvgtPNG, Patched(Png(2, 2), 33, {0x7F, 0xFF, 0xFF, 0xF0})}},
      {"png without end chunk", {rvgtPNG, pngNoEnd}},
      {"jpeg scan before frame", {rvgtJPEG, {0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}}},
      {"jpeg segment length 1", {rvgtJPEG, {0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0xFF, 0xC0}}},
      {"jpeg frame without components", {rvgtJPEG, Patched(Jpeg(4, 4), 30, {0})}},
      {"jpeg zero width", {rvgtJPEG, Jpeg(0, 4)}},
      {"gif unknown block", {rvgtGIF, Patched(Gif(3, 3), 19, {0x99})}},
      {"gif without image", {rvgtGIF, Bytes{'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}}},
      {"dib bits one byte short", {rvgtBitmap, shortBits}},
      {"dib width 2^31-1", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 1), 4, {0xFF, 0xFF, 0xFF, 0x7F}))}},
      {"dib height 2^31-1", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 1), 8, {0xFF, 0xFF, 0xFF, 0x7F}))}},
      {"dib 4096 x 4096 over 12 bytes", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 24), 4, {0, 0x10, 0, 0, 0, 0x10, 0, 0}))}},
      {"dib height -2^31", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 1), 8, {0, 0, 0, 0x80}))}},
      {"dib 65536 x 65536 run-length", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 8, 0, 1), 4, {0, 0, 1, 0, 0, 0, 1, 0}))}},
      {"dib zero width", {rvgtBitmap, WithFileHeader(Dib(0, 1, 24))}},
      {"dib 3 bits per pixel", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 8), 14, {3}))}},
      {"dib two planes", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 24), 12, {2}))}},
      {"dib header size 13", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 24), 0, {13}))}},
      {"dib colour count 2^32-1", {rvgtBitmap, WithFileHeader(Patched(Dib(1, 1, 24), 32, {0xFF, 0xFF, 0xFF, 0xFF}))}},
      {"dib run-length top-down", {rvgtBitmap, WithFileHeader(Dib(2, -2, 8, 0, 1))}},
      {"bmp bits offset beyond data", {rvgtBitmap, WithFileHeader(Dib(1, 1, 24), 0x10000)}},
      {"bmp bits offset inside header", {rvgtBitmap, WithFileHeader(Dib(1, 1, 24), 20)}},
      {"emf bad signature", {rvgtMetafile, Patched(Emf(10, 10), 40, {'X'})}},
      {"emf size beyond data", {rvgtMetafile, Patched(Emf(10, 10), 49, {0x10})}},
      {"emf record size 6", {rvgtMetafile, Patched(Emf(10, 10), 92, {6})}},
      {"wmf record size 2", {rvgtMetafile, Patched(Wmf(SetWindowExt(1, 1)), 18, {2})}},
      {"wmf record beyond data", {rvgtMetafile, Patched(Wmf(SetWindowExt(1, 1)), 18, {0xFF, 0xFF})}},
      {"wmf placeable with zero units per inch", {rvgtMetafile, Placeable(10, 10, 0, Wmf({}))}},
      {"wmf placeable without standard header", {rvgtMetafile, Placeable(10, 10, 1440, {})}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(Load(c.first, c.second), EInvalidGraphic);
  }
}

// Every prefix and every single-byte change of a valid picture either loads or is refused
// with EInvalidGraphic; nothing else escapes and nothing reads outside the bytes.
TEST(GraphicTest, TruncatedOrAlteredBytesNeverEscapeAsOtherErrors) {
  for (const FormatCase& c : ValidCases()) {
    SCOPED_TRACE(c.name);
    auto attempt = [&](const Bytes& b) {
      try {
        Load(c.type, b);
        return true;
      } catch (const EInvalidGraphic&) {
        return false;
      }
    };
    for (size_t n = 0; n < c.bytes.size(); ++n) {
      bool loaded = attempt(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<ptrdiff_t>(n)));
      if (n < 12) {
        EXPECT_FALSE(loaded) << "prefix " << n;
      }
    }
    for (size_t i = 0; i < c.bytes.size(); ++i)
      for (uint8_t v : {uint8_t(0x00), uint8_t(0xFF)}) attempt(Patched(c.bytes, i, {v}));
  }
}

TEST(GraphicTest, DeviceBitmapsBecomeBitmapsAndHugeOnesAreRefused) {
  const TRVGraphicHandler& h = RVGraphicHandler();
  // 3 x 2 at 1 bit: device rows of 2 bytes become BMP rows of 4, order kept (top-down).
  Bytes bits = {0xA0, 0x11, 0x60, 0x22};
  auto g = h.CreateGraphicByType(rvgtBitmap);
  h.SetBitmapHandle(*g, h.CreateBitmap(3, 2, 1, 1, bits));
  EXPECT_EQ(g->Width(), 3);
  EXPECT_EQ(g->Height(), 2);
  const Bytes& out = g->Data();
  uint32_t offset = ReadLe32(out, 10);
  EXPECT_EQ(static_cast<int32_t>(ReadLe32(out, 22)), -2);
  EXPECT_EQ(Bytes(out.begin() + offset, out.end()), (Bytes{0xA0, 0x11, 0, 0, 0x60, 0x22, 0, 0}));

  struct Refused { const char* name; int32_t w, h; uint32_t planes, bpp; size_t bytes; };
  for (const Refused& r : std::initializer_list<Refused>{
           {"one byte short", 3, 2, 1, 1, 3},
           {"huge width, 32-bit", 0x7FFFFFFF, 1, 1, 32, 64},
           {"huge height", 8, 0x7FFFFFFF, 1, 8, 64},
           {"huge area over the pixel limit", 0x10000, 0x10000, 1, 1, 64},
           {"4096 x 4096 over 64 bytes", 4096, 4096, 1, 32, 64},
           {"7 bits per pixel", 1, 1, 1, 7, 64},
           {"two planes", 1, 1, 2, 1, 64},
           {"zero width", 0, 1, 1, 1, 64},
           {"negative height", 1, -1, 1, 1, 64}}) {
    SCOPED_TRACE(r.name);
    EXPECT_THROW(h.CreateBitmap(r.w, r.h, r.planes, r.bpp, Bytes(r.bytes, 0)), EInvalidGraphic);
  }
  EXPECT_THROW(h.SetBitmapHandle(*h.CreateGraphicByType(rvgtPNG), h.CreateBitmap(1, 1, 1, 1, bits)),
               EInvalidGraphic);
}

TEST(GraphicTest, WindowsMetafileSizeFromPictureRecordOrRecords) {
  struct Case { const char* name; Bytes wmf; TMetafilePict pict; int32_t w, h, mmw; };
  for (const Case& c : std::initializer_list<Case>{
           {"anisotropic, hundredths of a mm", Wmf({}), {8, 2540, 1270}, 96, 48, 2540},
           {"pixels", Wmf({}), {1, 100, 50}, 100, 50, 2646},
           {"no extents: window extent", Wmf(SetWindowExt(300, 150)), {8, 0, 0}, 300, 150, 7938},
           {"nothing known", Wmf({}), {8, 0, 0}, 0, 0, 0},
           {"placeable: its bounding box", Placeable(720, 1440, 1440, Wmf({})), {8, 1, 1}, 48, 96, 1270}}) {
    SCOPED_TRACE(c.name);
    auto g = MetafileFromWmf(c.wmf, c.pict);
    auto& m = static_cast<TMetafile&>(*g);
    EXPECT_EQ(m.Width(), c.w);
    EXPECT_EQ(m.Height(), c.h);
    EXPECT_EQ(m.MMWidth(), c.mmw);
    EXPECT_TRUE(m.Enhanced());
  }
  try {
    RVGraphicHandler().SetWinMetaFileBits(Bytes{1, 2, 3, 4}, {8, 10, 10});
    ADD_FAILURE() << "accepted bytes that are no metafile";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Invalid metafile");
  }
}

Bytes DibStretchBlt(const Bytes& dib) {
  Bytes p;
  Le32(p, 0x00CC0020);
  for (int i = 0; i < 8; ++i) Le16(p, 4);
  p.insert(p.end(), dib.begin(), dib.end());
  return WmfRecord(0x0B41, p);
}

Bytes StretchBltDeviceBitmap() {  // 16 x 2 at 1 bit, rows of 2 bytes
  Bytes p;
  Le32(p, 0x00CC0020);
  for (int i = 0; i < 8; ++i) Le16(p, 4);
  for (uint32_t v : {0u, 16u, 2u, 2u}) Le16(p, v);
  p.insert(p.end(), {1, 1, 0xF0, 0x0F, 0x55, 0xAA});
  return WmfRecord(0x0B23, p);
}

TEST(GraphicTest, ExtractsTheBitmapAMetafileOnlyWraps) {
  Bytes dib = Dib(2, 3, 24);
  Bytes badDib = Patched(dib, 14, {3});  // 3 bits per pixel
  Bytes lineTo = WmfRecord(0x0213, {0, 0, 5, 0});
  Bytes state = Cat({SetWindowExt(2, 3), WmfRecord(0x0107, {3, 0}), WmfRecord(0x001E, {})});
  struct Case { const char* name; std::function<std::unique_ptr<TGraphic>()> make; int32_t w, h; };
  for (const Case& c : std::initializer_list<Case>{
           {"wmf stretch-dib among state records", [&] { return MetafileFromWmf(Wmf(Cat({state, StretchDib(dib)}))); }, 2, 3},
           {"placeable wmf stretch-dib", [&] { return Load(rvgtMetafile, Placeable(2, 3, 96, Wmf(StretchDib(dib)))); }, 2, 3},
           {"wmf dib-stretch-blt", [&] { return MetafileFromWmf(Wmf(DibStretchBlt(dib))); }, 2, 3},
           {"wmf stretch-blt of a device bitmap", [&] { return MetafileFromWmf(Wmf(StretchBltDeviceBitmap())); }, 16, 2},
           {"emf stretch-dibits", [&] { return Load(rvgtMetafile, Emf(10, 10, EmfStretchDibits(dib))); }, 2, 3},
           {"wmf bitmap and a line", [&] { return MetafileFromWmf(Wmf(Cat({StretchDib(dib), lineTo}))); }, 0, 0},
           {"wmf two bitmaps", [&] { return MetafileFromWmf(Wmf(Cat({StretchDib(dib), StretchDib(dib)}))); }, 0, 0},
           {"wmf invalid bitmap", [&] { return MetafileFromWmf(Wmf(StretchDib(badDib))); }, 0, 0},
           {"wmf only state", [&] { return MetafileFromWmf(Wmf(state)); }, 0, 0},
           {"emf bitmap and a line", [&] { return Load(rvgtMetafile, Emf(10, 10, Cat({EmfStretchDibits(dib), EmfRecord(54, Bytes(8, 0))}))); }, 0, 0},
           {"not a metafile", [&] { return Load(rvgtBitmap, WithFileHeader(dib)); }, 0, 0}}) {
    SCOPED_TRACE(c.name);
    auto bitmap = RVGraphicHandler().ExtractBitmapFromMetafile(*c.make());
    if (c.w == 0) {
      EXPECT_EQ(bitmap, nullptr);
      continue;
    }
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GraphicType(), rvgtBitmap);
    EXPECT_EQ(bitmap->Width(), c.w);
    EXPECT_EQ(bitmap->Height(), c.h);
  }
}

TEST(GraphicTest, LoadFromFileSniffsTheFormat) {
  ScratchDir scratch;
  const std::string dir = scratch.str();
  auto write = [&](const char* name, const Bytes& b) {
    std::string path = dir + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    return path;
  };
  auto g = RVGraphicHandler().LoadFromFile(write("graphic_test.gif", Gif(8, 9)));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GraphicType(), rvgtGIF);
  EXPECT_EQ(g->Width(), 8);
  Bytes corrupt = Gif(8, 9);
  corrupt.resize(20);
  EXPECT_EQ(RVGraphicHandler().LoadFromFile(write("graphic_test_bad.gif", corrupt)), nullptr);
  EXPECT_EQ(RVGraphicHandler().LoadFromFile(write("graphic_test.txt", {'h', 'i'})), nullptr);
  EXPECT_EQ(RVGraphicHandler().LoadFromFile(dir + "graphic_test_missing.png"), nullptr);
}

}  // namespace
