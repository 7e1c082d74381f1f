// Cairo text metrics and painting on Linux: fonts matched by fontconfig, shaped by HarfBuzz and
// drawn through cairo's FreeType backend; PNG and PDF output of a laid-out document.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "DocLayout.h"
#include "Painter.h"

struct _cairo;
struct _cairo_scaled_font;

/// Measures with fonts that fontconfig matches to the names asked for (Arial becomes a
/// metric-compatible face where one is installed). Text is cut into runs of one face each
/// (characters the font lacks come from another face that has them) and every run is shaped
/// by HarfBuzz (kerning, ligatures, complex scripts); a cluster's advance counts for its first
/// character, the others of the cluster add nothing. Symbol fonts are placed glyph by glyph.
/// Measurements are kept (up to a few million characters) for the next layout.
class TCairoFontMetrics : public TFontMetrics {
 public:
  TCairoFontMetrics();
  ~TCairoFontMetrics() override;
  TCairoFontMetrics(const TCairoFontMetrics&) = delete;
  TCairoFontMetrics& operator=(const TCairoFontMetrics&) = delete;
  void Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) override;
  TFontExtent Extent(const TLayoutFont& font) override;

  struct Face;
  /// A character's glyph: in the font asked for, or in the face fontconfig finds for the
  /// character (same weight, slant and size) when the font lacks it.
  struct Glyph {
    unsigned long Index = 0;
    double Advance = 0;
    Face* Owner = nullptr;  // the face the glyph is in
  };
  Face& Get(const TLayoutFont& font);
  /// A face that has code point `cp`, like `like` in weight, slant and size; null if none.
  Face* FallbackFor(const Face& like, uint32_t cp);
  /// The glyph of code point `cp` in `face` (cached).
  const Glyph& GlyphOf(Face& face, uint32_t cp);

  /// A glyph placed by shaping: X is its offset from the start of its cluster's character
  /// (right to left runs: from the start of the run), Y its rise, in pixels.
  struct Placed {
    unsigned long Index = 0;
    uint32_t Cluster = 0;  // index in the text of the cluster's first character
    double X = 0, Y = 0;
  };
  /// A piece of text in one face, shaped.
  struct Run {
    size_t Begin = 0, End = 0;
    Face* Owner = nullptr;
    bool RightToLeft = false;
    std::vector<Placed> Glyphs;
  };
  /// Shapes `text` in `font`: its runs in text order, and each character's advance in pixels
  /// (0 for the characters that continue a cluster).
  void Shape(const TLayoutFont& font, std::u16string_view text, std::vector<Run>& runs, std::vector<double>& advances);

 private:
  Face& Make(const std::string& key, const TLayoutFont& font, void* pattern);
  std::unordered_map<std::string, std::unique_ptr<Face>> faces_;
  void* shapeBuffer_ = nullptr;  // hb_buffer_t, reused
  std::vector<Run> runs_;        // Measure's scratch
  std::vector<double> advances_;
  // Measurements by font and text: a layout at another width asks the same questions, and
  // shaping is most of what measuring costs. Emptied when it holds too many characters.
  std::unordered_map<std::u16string, std::vector<int>> measured_;
  size_t measuredChars_ = 0;
  std::u16string key_;
};

/// Paints on a cairo context in device pixels.
class TCairoPainter : public TPainter {
 public:
  TCairoPainter(_cairo* cr, TCairoFontMetrics& fonts) : cr_(cr), fonts_(fonts) {}
  void FillRect(int x, int y, int w, int h, TColor color) override;
  void DrawText(const TLayoutFont& font, int x, int baseline, std::u16string_view text, const int* advances,
                TColor color) override;
  void DrawPicture(const TGraphic* picture, int x, int y, int w, int h) override;

 private:
  _cairo* cr_;
  TCairoFontMetrics& fonts_;
  std::vector<TCairoFontMetrics::Run> runs_;
  std::vector<double> shaped_, starts_;
};

/// Renders a laid-out document as one PNG of `width` pixels and the document's height
/// (clipped to 32767 pixels, the most an image may have). Returns an error text, empty on
/// success.
std::string WriteDocumentPng(const TDisplayList& list, TCairoFontMetrics& metrics, int width, TColor background,
                             const std::string& fileName);
/// Renders it as PDF pages `width` points wide and 1.414 times as high, breaking between lines.
std::string WriteDocumentPdf(const TDisplayList& list, TCairoFontMetrics& metrics, int width, TColor background,
                             const std::string& fileName);
