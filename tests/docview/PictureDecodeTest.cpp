// JPEG and GIF pictures decoded for the Cairo painter: colours, transparency, interlacing,
// scaled decoding, files cut short, and sizes the data cannot back.
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "Graphic.h"
#include "Painter_cairo.h"
#include "PictureDecode_cairo.h"
#include "Stream.h"

namespace {

std::vector<uint8_t> ReadPicture(const char* name) {
  std::ifstream in(std::string(RV_TEST_DATA_DIR "/pictures/") + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Surface {
  cairo_surface_t* s;
  explicit Surface(cairo_surface_t* surface) : s(surface) {}
  ~Surface() {
    if (s) cairo_surface_destroy(s);
  }
  int W() const { return cairo_image_surface_get_width(s); }
  int H() const { return cairo_image_surface_get_height(s); }
  // 0xAARRGGBB (premultiplied); RGB24 surfaces read with full alpha.
  uint32_t At(int x, int y) const {
    cairo_surface_flush(s);
    const auto* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? p | 0xFF000000u : p;
  }
};

// Within a JPEG's rounding of the colour.
bool Near(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
    if (std::abs(a - b) > 12) return false;
  }
  return true;
}

TEST(PictureDecode, JpegColoursAndScaledDecoding) {
  struct Case {
    const char* file;
    int wantW, wantH;
    int w, h;  // decoded size
    uint32_t colour;
  } cases[] = {
      {"red.jpg", 64, 32, 64, 32, 0xFFFF0000},
      {"red.jpg", 30, 10, 32, 16, 0xFFFF0000},  // half is enough for 30x10
      {"red.jpg", 1, 1, 8, 4, 0xFFFF0000},      // an eighth at most
      {"red.jpg", 500, 500, 64, 32, 0xFFFF0000},
      {"cmyk.jpg", 64, 32, 64, 32, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    Surface s(DecodeJpeg(ReadPicture(c.file), c.wantW, c.wantH));
    ASSERT_TRUE(s.s) << c.file;
    EXPECT_EQ(s.W(), c.w) << c.file << " " << c.wantW;
    EXPECT_EQ(s.H(), c.h) << c.file << " " << c.wantW;
    EXPECT_TRUE(Near(s.At(s.W() / 2, s.H() / 2), c.colour)) << std::hex << s.At(s.W() / 2, s.H() / 2);
  }
}

TEST(PictureDecode, GifColoursTransparencyAndInterlacing) {
  Surface green(DecodeGif(ReadPicture("green.gif")));
  ASSERT_TRUE(green.s);
  EXPECT_EQ(green.W(), 8);
  EXPECT_EQ(green.H(), 6);
  EXPECT_EQ(green.At(0, 0), 0u);  // the transparent colour
  EXPECT_EQ(green.At(1, 0), 0xFF00FF00u);
  EXPECT_EQ(green.At(7, 5), 0xFF0000FFu);
  // Lines of an interlaced frame arrive out of order and land in their places.
  Surface halves(DecodeGif(ReadPicture("halves.gif")));
  ASSERT_TRUE(halves.s);
  ASSERT_EQ(halves.H(), 40);
  for (int y = 0; y < 40; ++y) EXPECT_EQ(halves.At(3, y), y < 20 ? 0xFFFFFFFFu : 0xFF000000u) << y;
}

// Sizes are two bytes, big-endian in a JPEG's frame header, little-endian in a GIF's screen.
std::vector<uint8_t> ClaimingJpeg(int w, int h) {
  std::vector<uint8_t> d = ReadPicture("red.jpg");
  for (size_t i = 0; i + 9 < d.size(); ++i)
    if (d[i] == 0xFF && (d[i + 1] == 0xC0 || d[i + 1] == 0xC2)) {
      d[i + 5] = static_cast<uint8_t>(h >> 8);
      d[i + 6] = static_cast<uint8_t>(h);
      d[i + 7] = static_cast<uint8_t>(w >> 8);
      d[i + 8] = static_cast<uint8_t>(w);
      break;
    }
  return d;
}

std::vector<uint8_t> ClaimingGif(int w, int h) {
  std::vector<uint8_t> d = ReadPicture("green.gif");
  d[6] = static_cast<uint8_t>(w);
  d[7] = static_cast<uint8_t>(w >> 8);
  d[8] = static_cast<uint8_t>(h);
  d[9] = static_cast<uint8_t>(h >> 8);
  return d;
}

TEST(PictureDecode, SizesTheDataCannotBackAreRefused) {
  EXPECT_EQ(DecodeJpeg(ClaimingJpeg(60000, 60000), 100, 100), nullptr);
  EXPECT_EQ(DecodeJpeg(ClaimingJpeg(8000, 8000), 8000, 8000), nullptr);  // 64M pixels in 300 bytes
  EXPECT_EQ(DecodeJpeg(ClaimingJpeg(8000, 8000), 10, 10), nullptr);      // and at an eighth
  EXPECT_EQ(DecodeGif(ClaimingGif(60000, 60000)), nullptr);
  EXPECT_EQ(DecodeGif(ClaimingGif(5000, 5000)), nullptr);
  Surface modest(DecodeGif(ClaimingGif(200, 100)));  // a larger screen than the frame: fine
  ASSERT_TRUE(modest.s);
  EXPECT_EQ(modest.At(1, 0), 0xFF00FF00u);
  EXPECT_EQ(modest.At(100, 50), 0u);
  EXPECT_TRUE(DecodableSize(4096, 4096, 1 << 20, 1024));
  EXPECT_FALSE(DecodableSize(4097, 4096, 1 << 30, 1024));  // past the pixel cap
  EXPECT_FALSE(DecodableSize(0, 10, 100, 1024));
}

TEST(PictureDecode, CutShortOrNotPicturesAtAll) {
  const std::vector<uint8_t> jpeg = ReadPicture("red.jpg"), gif = ReadPicture("ramp.gif");
  // Before its frame header a JPEG is nothing; after the start of its data, what was read
  // (the rest filled in).
  for (size_t n : {0u, 3u, 20u, 150u, 280u}) {
    Surface s(DecodeJpeg(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + std::min(n, jpeg.size())), 64, 32));
    EXPECT_EQ(n <= 150, s.s == nullptr) << n;
    if (s.s) {
      EXPECT_EQ(s.W(), 64) << n;
    }
  }
  EXPECT_EQ(DecodeGif({}), nullptr);
  EXPECT_EQ(DecodeGif(std::vector<uint8_t>(gif.begin(), gif.begin() + 13)), nullptr);  // no frame
  Surface cut(DecodeGif(std::vector<uint8_t>(gif.begin(), gif.begin() + gif.size() / 2)));
  ASSERT_TRUE(cut.s);  // the lines read are kept, the others stay transparent
  EXPECT_TRUE(Near(cut.At(3, 0), 0xFFFFFFFFu));
  EXPECT_EQ(cut.At(3, 63), 0u);
  EXPECT_EQ(DecodeJpeg(gif, 10, 10), nullptr);
  EXPECT_EQ(DecodeGif(jpeg), nullptr);
}

// The painter draws JPEG and GIF pictures instead of the invalid-picture image.
TEST(PictureDecode, PainterDrawsThem) {
  TCairoFontMetrics fonts;
  for (const char* name : {"red.jpg", "green.gif"}) {
    std::unique_ptr<TGraphic> g;
    if (std::string(name).ends_with(".jpg")) g = std::make_unique<TJPEGImage>();
    else g = std::make_unique<TGifImage>();
    const std::vector<uint8_t> bytes = ReadPicture(name);
    TBytesStream stream(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    g->LoadFromStream(stream);
    Surface target(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40));
    cairo_t* cr = cairo_create(target.s);
    TCairoPainter painter(cr, fonts);
    painter.FillRect(0, 0, 40, 40, 0xFFFFFF);
    painter.DrawPicture(g.get(), 4, 4, 32, 24);
    cairo_destroy(cr);
    const uint32_t want = name[0] == 'r' ? 0xFFFF0000u : 0xFF00FF00u;
    EXPECT_TRUE(Near(target.At(20, 8), want)) << name << " " << std::hex << target.At(20, 8);
    EXPECT_EQ(target.At(2, 2), 0xFFFFFFFFu) << name;  // nothing outside its rectangle
  }
}

}  // namespace
