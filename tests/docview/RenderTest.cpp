// Small documents rendered with real fonts through the Cairo painter, compared with the
// reference images kept beside them. The comparison is loose (sizes within a few pixels, few
// pixels far apart) so that another version of the same fonts still passes while a layout
// fault does not. RV_UPDATE_RENDER_REFERENCES=1 writes the references anew.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

#include "CodePage.h"
#include "DocLayout.h"
#include "DocView.h"
#include "LauncherImportSettings.h"
#include "Painter_cairo.h"
#include "RVRTFProps.h"
#include "SameLayout.h"
#include "ScratchDir.h"

// fontconfig keeps one allocation of its configuration unreachable for the life of the
// process; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

const std::string kDir = RV_TEST_DATA_DIR "/render/";

struct Image {
  cairo_surface_t* s = nullptr;
  explicit Image(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Image() { cairo_surface_destroy(s); }
  bool Ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  int W() const { return cairo_image_surface_get_width(s); }
  int H() const { return cairo_image_surface_get_height(s); }
  int Grey(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<int>(((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
  }
};

// A test document loaded with the launcher's style and settings.
struct Loaded {
  TRVStyle style;
  TDocViewEdit view;
  explicit Loaded(const std::string& name) {
    InitLauncherView(view, style);
    EXPECT_TRUE(view.LoadRTF(kDir + name + ".rtf"));
    view.Format();
  }
};

// Writes into the test's own folder: tests that ctest runs at the same time render the same
// documents.
std::string RenderPng(const std::string& name, int width, const ScratchDir& dir) {
  Loaded doc(name);
  const TRVStyle& style = doc.style;
  TDocViewEdit& view = doc.view;
  TLayoutOptions o;
  o.ClientWidth = width;
  o.ShowCheckpoints = o.ShowPageBreaks = true;
  TCairoFontMetrics metrics;
  TDisplayList list;
  LayoutDocument(style, view.RVData(), metrics, o, list);
  const std::string out = dir.str() + name + "-" + std::to_string(width) + ".png";
  EXPECT_EQ(WriteDocumentPng(list, metrics, width, clWhite, out), "");
  return out;
}

class Rendering : public ::testing::TestWithParam<const char*> {};

TEST_P(Rendering, LooksLikeTheReference) {
  const std::string name = GetParam();
  const ScratchDir dir;
  const std::string rendered = RenderPng(name, 371, dir);
  const std::string reference = kDir + name + ".png";
  if (const char* u = std::getenv("RV_UPDATE_RENDER_REFERENCES"); u && std::string(u) == "1") {
    std::rename(rendered.c_str(), reference.c_str());
    GTEST_SKIP() << "reference written";
  }
  Image got(rendered), want(reference);
  ASSERT_TRUE(got.Ok() && want.Ok());
  ASSERT_EQ(got.W(), want.W());
  ASSERT_NEAR(got.H(), want.H(), 6);
  const int h = std::min(got.H(), want.H());
  long long sum = 0, far = 0, ink = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < got.W(); ++x) {
      const int a = got.Grey(x, y), b = want.Grey(x, y);
      sum += std::abs(a - b);
      far += std::abs(a - b) > 128;
      ink += b < 128;
    }
  const double pixels = static_cast<double>(h) * got.W();
  EXPECT_LT(sum / pixels, 12.0);
  EXPECT_LT(far, ink / 3 + 1) << "pixels far from the reference, against " << ink << " dark ones";
}

INSTANTIATE_TEST_SUITE_P(Documents, Rendering, ::testing::Values("formatting", "paragraphs"));

// Lines are as tall as Windows makes them: Calibri (here its stand-in Carlito) has Windows
// metrics of 0.952 and 0.269 of its size, taller than the ones cairo reports (0.75 and 0.25);
// for Arial (Liberation Sans) the two agree.
TEST(FontMetrics, LinesAreAsTallAsWindowsMakesThem) {
  TCairoFontMetrics m;
  struct Case {
    const char* font;
    int ascent, descent;
  } cases[] = {{"Calibri", 14, 4}, {"Arial", 14, 4}};
  for (const Case& c : cases) {
    TLayoutFont f;
    f.Name = c.font;
    f.Height = 15;
    const TFontExtent e = m.Extent(f);
    EXPECT_EQ(e.Ascent, c.ascent) << c.font;
    EXPECT_EQ(e.Descent, c.descent) << c.font;
  }
}

TEST(SymbolFonts, ShowTheirPicturesThroughUnicode) {
  TCairoFontMetrics m;
  auto same = [&](const char* font, uint32_t code, uint32_t unicode) {
    TLayoutFont f;
    f.Name = font;
    f.Charset = 2;
    TCairoFontMetrics::Face& face = m.Get(f);
    const TCairoFontMetrics::Glyph a = m.GlyphOf(face, code), b = m.GlyphOf(face, unicode);
    return a.Index != 0 && a.Index == b.Index && a.Owner == b.Owner;
  };
  EXPECT_TRUE(same("Symbol", 0xB7, 0x2022));    // the bullet of old-style lists
  EXPECT_TRUE(same("Symbol", 0xF0B7, 0x2022));  // the same through the private use area
  EXPECT_TRUE(same("Symbol", 'p', 0x03C0));     // pi
  EXPECT_TRUE(same("Wingdings", 0xA7, 0x25AA)); // small square bullet
  EXPECT_TRUE(same("Wingdings", 0xFC, 0x2714)); // check mark
}

// With real fonts too, a resize that takes paragraphs over gives what a full layout gives.
TEST(RenderWidth, ResizedLayoutsMatchFullOnes) {
  for (const char* name : {"formatting", "paragraphs"}) {
    Loaded doc(name);
    TCairoFontMetrics metrics;
    TLayoutCache cache;
    TDisplayList full, resized;
    TLayoutOptions o;
    int reused = 0;
    for (int width : {371, 380, 200, 201, 600, 599, 371}) {
      o.ClientWidth = width;
      LayoutDocument(doc.style, doc.view.RVData(), metrics, o, full);
      LayoutDocument(doc.style, doc.view.RVData(), metrics, o, resized, &cache);
      ExpectSame(resized, full, width);
      reused += cache.Reused();
    }
    EXPECT_GT(reused, 0) << name;
  }
}

TEST(RenderWidth, NarrowerImagesWrapIntoMoreLines) {
  const ScratchDir dir;
  Image wide(RenderPng("formatting", 371, dir)), narrow(RenderPng("formatting", 200, dir));
  ASSERT_TRUE(wide.Ok() && narrow.Ok());
  EXPECT_EQ(narrow.W(), 200);
  EXPECT_GT(narrow.H(), wide.H() + 40);
}

}  // namespace

namespace {

TLayoutFont FontNamed(const char* name, int height = 20) {
  TLayoutFont f;
  f.Name = name;
  f.Height = height;
  return f;
}

int Width(TCairoFontMetrics& m, const TLayoutFont& f, std::u16string_view text) {
  std::vector<int> ends;
  m.Measure(f, text, ends);
  return ends.empty() ? 0 : ends.back();
}

// Pairs a font kerns (or joins into a ligature) are narrower together than apart.
TEST(Shaping, KernsAndLigaturesNarrowTheText) {
  TCairoFontMetrics m;
  struct Case {
    const char* font;
    std::u16string_view pair;
  } cases[] = {{"Arial", u"AV"}, {"Times New Roman", u"To"}, {"DejaVu Sans", u"AV"}, {"DejaVu Serif", u"fi"}};
  for (const Case& c : cases) {
    const TLayoutFont f = FontNamed(c.font, 40);
    EXPECT_LT(Width(m, f, c.pair), Width(m, f, c.pair.substr(0, 1)) + Width(m, f, c.pair.substr(1)))
        << c.font << " " << Utf16ToUtf8(c.pair);
  }
}

// A cluster's advance counts for its first character: a ligature's or a base's with its marks.
TEST(Shaping, ClustersMeasureOnTheirFirstCharacter) {
  TCairoFontMetrics m;
  std::vector<int> ends;
  m.Measure(FontNamed("DejaVu Serif"), u"fi", ends);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_GT(ends[0], 0);
  EXPECT_EQ(ends[0], ends[1]);  // the ligature is one glyph, measured on 'f'
  m.Measure(FontNamed("Arial"), u"a\u0301b", ends);  // a, combining acute, b
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_GT(ends[2], ends[1]);
}

// Joining scripts take the forms their neighbours ask for; characters the font lacks come
// from a face that has them, shaped there.
TEST(Shaping, ComplexScriptsAndFallbackFaces) {
  TCairoFontMetrics m;
  std::vector<TCairoFontMetrics::Run> runs;
  std::vector<double> advances;
  const TLayoutFont arabic = FontNamed("DejaVu Sans");
  TCairoFontMetrics::Face& face = m.Get(arabic);
  m.Shape(arabic, u"\u0633\u0644\u0627\u0645", runs, advances);  // salam
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].RightToLeft);
  ASSERT_FALSE(runs[0].Glyphs.empty());
  // Shaped right to left: the last glyph drawn is the first letter, in its initial form.
  EXPECT_EQ(runs[0].Glyphs.back().Cluster, 0u);
  EXPECT_NE(runs[0].Glyphs.back().Index, m.GlyphOf(face, 0x0633).Index);
  EXPECT_NE(runs[0].Glyphs.back().Index, 0u);

  m.Shape(FontNamed("Arial"), u"Vi\u1EC7t \u4E2D\u6587 ok", runs, advances);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].Owner, &m.Get(FontNamed("Arial")));
  EXPECT_NE(runs[1].Owner, runs[0].Owner);  // the ideographs from a CJK face
  EXPECT_EQ(runs[1].Begin, 5u);
  EXPECT_EQ(runs[2].Owner, runs[0].Owner);
  for (const auto& run : runs)
    for (const auto& g : run.Glyphs) EXPECT_NE(g.Index, 0u) << "missing glyph at " << g.Cluster;
  for (size_t i = 0; i < advances.size(); ++i) EXPECT_GT(advances[i], 0) << i;
}

}  // namespace
