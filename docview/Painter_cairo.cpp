// Cairo painting: fontconfig matches a face for each font; HarfBuzz shapes the text in it and
// cairo's FreeType backend draws the glyphs, each cluster where layout measured it.
#include "Painter_cairo.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "Graphic.h"
#include "PictureDecode_cairo.h"
#include "SymbolFonts.h"

struct TCairoFontMetrics::Face {
  cairo_font_face_t* FontFace = nullptr;
  cairo_scaled_font_t* Scaled = nullptr;
  TLayoutFont Font;
  TFontExtent Extent;
  hb_font_t* Shaper = nullptr;  // null: glyphs placed one by one
  std::unordered_map<uint32_t, Glyph> Glyphs;
  ~Face() {
    if (Shaper) hb_font_destroy(Shaper);
    if (Scaled) cairo_scaled_font_destroy(Scaled);
    if (FontFace) cairo_font_face_destroy(FontFace);
  }
};

namespace {

double Channel(TColor c, int shift) { return ((c >> shift) & 0xFF) / 255.0; }

void SetColor(cairo_t* cr, TColor c) { cairo_set_source_rgb(cr, Channel(c, 0), Channel(c, 8), Channel(c, 16)); }

uint32_t CodePointAt(std::u16string_view t, size_t i) {
  const char16_t c = t[i];
  if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000)
    return 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) + (t[i + 1] - 0xDC00);
  return c;
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// A bitmap file of 24 or 32 bits per pixel, uncompressed, as a cairo surface; null otherwise.
cairo_surface_t* BmpSurface(const std::vector<uint8_t>& d) {
  auto u32 = [&](size_t o) { return d[o] | (d[o + 1] << 8) | (d[o + 2] << 16) | (static_cast<uint32_t>(d[o + 3]) << 24); };
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return nullptr;
  const uint32_t off = u32(10);
  const int32_t w = static_cast<int32_t>(u32(18)), hRaw = static_cast<int32_t>(u32(22));
  const int bpp = d[28] | (d[29] << 8);
  const uint32_t compression = u32(30);
  if (w <= 0 || hRaw == 0 || hRaw == INT32_MIN || (bpp != 24 && bpp != 32) || (compression != 0 && compression != 3))
    return nullptr;
  const int64_t h = std::abs(static_cast<int64_t>(hRaw));
  const int64_t stride = (static_cast<int64_t>(w) * bpp + 31) / 32 * 4;
  if (w > 16384 || h > 16384 || static_cast<uint64_t>(off + stride * h) > d.size()) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, static_cast<int>(h));
  unsigned char* px = cairo_image_surface_get_data(s);
  const int sstride = cairo_image_surface_get_stride(s);
  for (int64_t y = 0; y < h; ++y) {
    const int64_t srcRow = hRaw > 0 ? h - 1 - y : y;
    const uint8_t* src = d.data() + off + srcRow * stride;
    auto* dst = reinterpret_cast<uint32_t*>(px + y * sstride);
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t* p = src + x * (bpp / 8);
      dst[x] = (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

struct PngReader {
  const std::vector<uint8_t>* Data;
  size_t Pos = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->Pos + length > r->Data->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->Data->data() + r->Pos, length);
  r->Pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// The picture as an image surface; `w` x `h` is the size it is drawn at (JPEGs decode no
// larger than they need).
cairo_surface_t* PictureSurface(const TGraphic& g, int w, int h) {
  if (g.GraphicType() == rvgtPNG) {
    PngReader reader{&g.Data()};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    cairo_surface_destroy(s);
    return nullptr;
  }
  if (g.GraphicType() == rvgtBitmap) return BmpSurface(g.Data());
  if (g.GraphicType() == rvgtJPEG) return DecodeJpeg(g.Data(), w, h);
  if (g.GraphicType() == rvgtGIF) return DecodeGif(g.Data());
  return nullptr;  // metafiles have no player here
}

}  // namespace

TCairoFontMetrics::TCairoFontMetrics() { FcInit(); }

TCairoFontMetrics::~TCairoFontMetrics() {
  if (shapeBuffer_) hb_buffer_destroy(static_cast<hb_buffer_t*>(shapeBuffer_));
}

namespace {

FcPattern* PatternFor(const TLayoutFont& font) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.Name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, font.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, font.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, std::max(1, font.Height));
  return pattern;
}

// The best installed font for the pattern; null when fontconfig has none.
FcPattern* Match(FcPattern* pattern) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  return match;
}

}  // namespace

TCairoFontMetrics::Face& TCairoFontMetrics::Make(const std::string& key, const TLayoutFont& font, void* matched) {
  auto* match = static_cast<FcPattern*>(matched);
  const bool fromFile = match != nullptr;  // a FreeType face, not cairo's toy font
  auto& slot = faces_[key];
  slot = std::make_unique<Face>();
  Face& f = *slot;
  f.Font = font;
  const double xSize = std::max(1, font.Height) * std::clamp(font.Scale, 1, 1000) / 100.0;
  if (match) {
    f.FontFace = cairo_ft_font_face_create_for_pattern(match);
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // Symbol fonts show their pictures at Latin codes that shaping would not map.
    if (RVSymbolFontOf(font.Name) == TRVSymbolFont::None && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file))) {
        hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
        hb_blob_destroy(blob);
        if (hb_face_get_glyph_count(face) > 0) {
          f.Shaper = hb_font_create(face);
          // Positions in 1/64 pixel.
          hb_font_set_scale(f.Shaper, static_cast<int>(std::lround(xSize * 64)), std::max(1, font.Height) * 64);
        }
        hb_face_destroy(face);
      }
    }
    FcPatternDestroy(match);
  } else {
    f.FontFace = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_matrix_t size, identity;
  // A horizontal scale stretches the font matrix, so glyphs and advances widen together.
  cairo_matrix_init_scale(&size, xSize, std::max(1, font.Height));
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  f.Scaled = cairo_scaled_font_create(f.FontFace, &size, &identity, options);
  cairo_font_options_destroy(options);
  cairo_font_extents_t e;
  cairo_scaled_font_extents(f.Scaled, &e);
  f.Extent.Ascent = static_cast<int>(std::ceil(e.ascent));
  f.Extent.Descent = static_cast<int>(std::ceil(e.descent));
  // Windows measures a line by the font's Windows ascent and descent, which for some fonts
  // (Calibri's stand-in Carlito among them) are a fifth taller than the ones cairo reports;
  // the taller of the two counts.
  if (fromFile) {
    if (FT_Face ft = cairo_ft_scaled_font_lock_face(f.Scaled)) {
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
      if (os2 && os2->version != 0xFFFF && ft->units_per_EM > 0 && os2->usWinAscent + os2->usWinDescent > 0) {
        const double px = static_cast<double>(std::max(1, font.Height)) / ft->units_per_EM;
        f.Extent.Ascent = std::max(f.Extent.Ascent, static_cast<int>(std::lround(os2->usWinAscent * px)));
        f.Extent.Descent = std::max(f.Extent.Descent, static_cast<int>(std::lround(os2->usWinDescent * px)));
      }
      cairo_ft_scaled_font_unlock_face(f.Scaled);
    }
  }
  return f;
}

TCairoFontMetrics::Face& TCairoFontMetrics::Get(const TLayoutFont& font) {
  const std::string key = FontKey(font);
  if (auto it = faces_.find(key); it != faces_.end()) return *it->second;
  return Make(key, font, Match(PatternFor(font)));
}

TCairoFontMetrics::Face* TCairoFontMetrics::FallbackFor(const Face& like, uint32_t cp) {
  FcPattern* pattern = PatternFor(like.Font);
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, cp);
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcCharSetDestroy(set);
  FcPattern* match = Match(pattern);
  if (!match) return nullptr;
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, cp) ||
      FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    FcPatternDestroy(match);
    return nullptr;
  }
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // One face per font file and size, shared by every font that falls back to it.
  const std::string key = std::string("\x01") + reinterpret_cast<const char*>(file) + '#' + std::to_string(index) +
                          '#' + FontKey(like.Font);
  if (auto it = faces_.find(key); it != faces_.end()) {
    FcPatternDestroy(match);
    return it->second.get();
  }
  return &Make(key, like.Font, match);
}

const TCairoFontMetrics::Glyph& TCairoFontMetrics::GlyphOf(Face& face, uint32_t code) {
  auto [it, added] = face.Glyphs.try_emplace(code);
  if (!added) return it->second;
  // Symbol fonts are seldom installed here, so their pictures come from fonts that have them.
  const uint32_t cp = RVSymbolFontChar(RVSymbolFontOf(face.Font.Name), code);
  auto lookup = [cp](Face& f, Glyph& g) {
    g.Owner = &f;
    if (FT_Face ft = cairo_ft_scaled_font_lock_face(f.Scaled)) {
      g.Index = FT_Get_Char_Index(ft, cp);
      cairo_ft_scaled_font_unlock_face(f.Scaled);
    }
    cairo_glyph_t glyph{g.Index, 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(f.Scaled, &glyph, 1, &ext);
    g.Advance = ext.x_advance;
  };
  Glyph& g = it->second;
  lookup(face, g);
  if (g.Index == 0 && cp >= 0x80) {
    // The map keeps its elements where they are, so `g` and `face` stay valid.
    if (Face* other = FallbackFor(face, cp); other && other != &face) {
      Glyph found;
      lookup(*other, found);
      if (found.Index != 0) g = found;
    }
  }
  return g;
}

namespace {

bool IsMark(uint32_t cp) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

// Characters every face can show as blank space: they never start a run of another face.
bool IsBlank(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp < 0x20; }

}  // namespace

void TCairoFontMetrics::Shape(const TLayoutFont& font, std::u16string_view text, std::vector<Run>& runs,
                              std::vector<double>& advances) {
  runs.clear();
  advances.assign(text.size(), 0.0);
  Face& face = Get(font);
  // Runs of one face: a character joins the run before it when that face has it (a mark
  // stays with its base even where the font asked for has the mark too).
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLowSurrogate(text[i])) continue;
    const uint32_t cp = CodePointAt(text, i);
    Face* owner = nullptr;
    if (!runs.empty()) {
      Face* last = runs.back().Owner;
      if (IsBlank(cp) || (IsMark(cp) && GlyphOf(*last, cp).Owner == last && GlyphOf(*last, cp).Index != 0)) owner = last;
    }
    if (!owner) owner = GlyphOf(face, cp).Owner;
    if (runs.empty() || runs.back().Owner != owner) runs.push_back(Run{i, i, owner, false, {}});
    runs.back().End = i + 1 + (cp > 0xFFFF ? 1 : 0);
  }
  if (!shapeBuffer_) shapeBuffer_ = hb_buffer_create();
  auto* buffer = static_cast<hb_buffer_t*>(shapeBuffer_);
  for (Run& run : runs) {
    if (!run.Owner->Shaper) {
      for (size_t i = run.Begin; i < run.End; ++i) {
        if (IsLowSurrogate(text[i])) continue;
        const Glyph& g = GlyphOf(*run.Owner, CodePointAt(text, i));
        advances[i] = g.Advance;
        run.Glyphs.push_back(Placed{g.Index, static_cast<uint32_t>(i), 0, 0});
      }
      continue;
    }
    hb_buffer_clear_contents(buffer);
    // The whole text is context, so that joining scripts join across a change of face.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(run.Begin), static_cast<int>(run.End - run.Begin));
    hb_buffer_guess_segment_properties(buffer);
    run.RightToLeft = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
    hb_shape(run.Owner->Shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    run.Glyphs.reserve(count);
    double pen = 0;  // from the start of the cluster (left to right) or of the run
    for (unsigned g = 0; g < count; ++g) {
      const uint32_t cluster = std::clamp<uint32_t>(info[g].cluster, static_cast<uint32_t>(run.Begin),
                                                    static_cast<uint32_t>(run.End - 1));
      if (!run.RightToLeft && g > 0 && cluster != run.Glyphs.back().Cluster) pen = 0;
      // Whole pixels, as hinted metrics give them: glyphs stay sharp and text as wide as
      // the same font's on screen.
      const double advance = std::round(pos[g].x_advance / 64.0);
      run.Glyphs.push_back(Placed{info[g].codepoint, cluster, pen + std::round(pos[g].x_offset / 64.0),
                                  std::round(pos[g].y_offset / 64.0)});
      pen += advance;
      advances[cluster] += advance;
    }
  }
}

void TCairoFontMetrics::Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) {
  const std::string fontKey = FontKey(font);
  key_.assign(fontKey.begin(), fontKey.end());
  key_ += u'\0';
  key_ += text;
  if (auto it = measured_.find(key_); it != measured_.end()) {
    ends = it->second;
    return;
  }
  ends.resize(text.size());
  Shape(font, text, runs_, advances_);
  double x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    x += advances_[i];
    ends[i] = static_cast<int>(std::lround(x));
  }
  constexpr size_t kMaxMeasuredChars = 4 << 20;
  if (measuredChars_ + key_.size() > kMaxMeasuredChars) {
    measured_.clear();
    measuredChars_ = 0;
  }
  measuredChars_ += key_.size();
  measured_.emplace(key_, ends);
}

TFontExtent TCairoFontMetrics::Extent(const TLayoutFont& font) { return Get(font).Extent; }

void TCairoPainter::FillRect(int x, int y, int w, int h, TColor color) {
  if (w <= 0 || h <= 0) return;
  SetColor(cr_, color);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_fill(cr_);
}

void TCairoPainter::DrawText(const TLayoutFont& font, int x, int baseline, std::u16string_view text,
                             const int* advances, TColor color) {
  fonts_.Shape(font, text, runs_, shaped_);
  // Each cluster starts where layout put its first character, so painting keeps the widths
  // layout measured (justification and character spacing included).
  starts_.resize(text.size() + 1);
  starts_[0] = x;
  for (size_t i = 0; i < text.size(); ++i) starts_[i + 1] = starts_[i] + advances[i];
  SetColor(cr_, color);
  std::vector<cairo_glyph_t> glyphs;
  for (const TCairoFontMetrics::Run& run : runs_) {
    glyphs.clear();
    for (const auto& g : run.Glyphs) {
      const double gx = (run.RightToLeft ? starts_[run.Begin] : starts_[g.Cluster]) + g.X;
      glyphs.push_back(cairo_glyph_t{g.Index, gx, baseline - g.Y});
    }
    if (glyphs.empty()) continue;
    cairo_set_scaled_font(cr_, run.Owner->Scaled);
    cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
  }
}

void TCairoPainter::DrawPicture(const TGraphic* picture, int x, int y, int w, int h) {
  cairo_surface_t* s = picture ? PictureSurface(*picture, w, h) : nullptr;
  if (!s) {
    DrawInvalidPicture(*this, x, y, w, h);
    return;
  }
  const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
  cairo_save(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_clip(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, static_cast<double>(w) / std::max(1, sw), static_cast<double>(h) / std::max(1, sh));
  cairo_set_source_surface(cr_, s, 0, 0);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(s);
}

namespace {

void PaintRange(cairo_t* cr, const TDisplayList& list, TCairoFontMetrics& metrics, int width, int top, int height,
                TColor background, const std::vector<uint32_t>* only = nullptr) {
  TCairoPainter painter(cr, metrics);
  painter.FillRect(0, 0, width, height, background);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  TReplayState st;
  st.OriginY = top;
  st.ClipW = width;
  st.ClipH = height;
  st.Only = only;
  ReplayDisplayList(list, painter, metrics, st);
  cairo_restore(cr);
}

}  // namespace

std::string WriteDocumentPng(const TDisplayList& list, TCairoFontMetrics& metrics, int width, TColor background,
                             const std::string& fileName) {
  width = std::clamp(width, 1, 32767);
  const int height = std::clamp(list.DocHeight, 1, 32767);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return "cannot make an image of " + std::to_string(width) + "x" + std::to_string(height);
  }
  cairo_t* cr = cairo_create(s);
  PaintRange(cr, list, metrics, width, 0, height, background);
  cairo_destroy(cr);
  const cairo_status_t st = cairo_surface_write_to_png(s, fileName.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) return "cannot write " + fileName;
  return {};
}

std::string WriteDocumentPdf(const TDisplayList& list, TCairoFontMetrics& metrics, int width, TColor background,
                             const std::string& fileName) {
  width = std::clamp(width, 1, 32767);
  const int pageH = std::max(1, static_cast<int>(width * 1.414));
  cairo_surface_t* s = cairo_pdf_surface_create(fileName.c_str(), width, pageH);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return "cannot write " + fileName;
  }
  cairo_t* cr = cairo_create(s);
  // The instructions by their top row, and those taller than a page apart: a page looks only
  // at the ones that start less than a page above it, so a long document costs time in
  // proportion to its length, not to its length times its pages.
  std::vector<std::pair<int, uint32_t>> byTop;
  std::vector<uint32_t> tall, only;
  for (uint32_t i = 0; i < list.Ops.size(); ++i) {
    int opTop, opHeight;
    OpRows(list.Ops[i], opTop, opHeight);
    if (opHeight > pageH)
      tall.push_back(i);
    else
      byTop.emplace_back(opTop, i);
  }
  std::sort(byTop.begin(), byTop.end());
  int top = 0;
  size_t line = 0;
  do {
    // The page ends after the last line that fits whole; a taller line is cut.
    int end = top + pageH;
    while (line < list.Lines.size() && list.Lines[line].Bottom <= top + pageH) ++line;
    if (line < list.Lines.size() && list.Lines[line].Top > top && list.Lines[line].Top < end) end = list.Lines[line].Top;
    if (line >= list.Lines.size()) end = std::min(end, std::max(list.DocHeight, top + 1));
    only = tall;
    const int from = static_cast<int>(std::max<long long>(INT_MIN, static_cast<long long>(top) - pageH - 8));
    for (auto it = std::lower_bound(byTop.begin(), byTop.end(), std::make_pair(from, uint32_t{0}));
         it != byTop.end() && it->first < end; ++it)
      only.push_back(it->second);
    std::sort(only.begin(), only.end());
    PaintRange(cr, list, metrics, width, top, end - top, background, &only);
    cairo_show_page(cr);
    top = end;
  } while (top < list.DocHeight);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  const cairo_status_t st = cairo_surface_status(s);
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) return "cannot write " + fileName;
  return {};
}
