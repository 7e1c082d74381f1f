// Cairo text metrics and painting on Linux: fonts matched by fontconfig and drawn through
// cairo's FreeType backend; PNG and PDF output of a laid-out document.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "DocLayout.h"
#include "Painter.h"

struct _cairo;
struct _cairo_scaled_font;

/// Measures with fonts that fontconfig matches to the names asked for (Arial becomes a
/// metric-compatible face where one is installed). Advances are cached per character.
/// Characters the face lacks come from a fallback face; there is no shaping (no kerning,
/// ligatures or complex scripts): glyphs are placed one by one.
class TCairoFontMetrics : public TFontMetrics {
 public:
  TCairoFontMetrics();
  ~TCairoFontMetrics() override;
  TCairoFontMetrics(const TCairoFontMetrics&) = delete;
  TCairoFontMetrics& operator=(const TCairoFontMetrics&) = delete;
  void Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) override;
  TFontExtent Extent(const TLayoutFont& font) override;

  /// A character's glyph: in the font asked for, or in the fallback face (a DejaVu face of
  /// the same weight and slant) when the font lacks it.
  struct Glyph {
    unsigned long Index = 0;
    double Advance = 0;
    bool Fallback = false;
  };
  struct Face;
  Face& Get(const TLayoutFont& font);
  /// The glyph of code point `cp` in `face` (cached).
  const Glyph& GlyphOf(Face& face, uint32_t cp);

 private:
  std::unordered_map<std::string, std::unique_ptr<Face>> faces_;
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
};

/// Renders a laid-out document as one PNG of `width` pixels and the document's height
/// (clipped to 32767 pixels, the most an image may have). Returns an error text, empty on
/// success.
std::string WriteDocumentPng(const TDisplayList& list, TCairoFontMetrics& metrics, int width, TColor background,
                             const std::string& fileName);
/// Renders it as PDF pages `width` points wide and 1.414 times as high, breaking between lines.
std::string WriteDocumentPdf(const TDisplayList& list, TCairoFontMetrics& metrics, int width, TColor background,
                             const std::string& fileName);
