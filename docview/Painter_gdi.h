// GDI text metrics and painting for the Win32 view window.
#pragma once
#include <windows.h>

#include <string>
#include <unordered_map>

#include "Painter.h"

/// Measures with GDI fonts selected into a screen-compatible DC. Fonts are created once per
/// distinct TLayoutFont and kept until destruction.
class TGdiFontMetrics : public TFontMetrics {
 public:
  TGdiFontMetrics();
  ~TGdiFontMetrics() override;
  TGdiFontMetrics(const TGdiFontMetrics&) = delete;
  TGdiFontMetrics& operator=(const TGdiFontMetrics&) = delete;
  void Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) override;
  TFontExtent Extent(const TLayoutFont& font) override;
  /// The GDI font for `font` (owned by this object).
  HFONT Font(const TLayoutFont& font);

 private:
  struct Entry {
    HFONT Font = nullptr;
    TFontExtent Extent;
  };
  Entry& Get(const TLayoutFont& font);
  HDC dc_;
  std::unordered_map<std::string, Entry> fonts_;
};

/// Paints on a DC with the fonts of a TGdiFontMetrics.
class TGdiPainter : public TPainter {
 public:
  TGdiPainter(HDC dc, TGdiFontMetrics& fonts) : dc_(dc), fonts_(fonts) {}
  void FillRect(int x, int y, int w, int h, TColor color) override;
  void DrawText(const TLayoutFont& font, int x, int baseline, std::u16string_view text, const int* advances,
                TColor color) override;
  void DrawPicture(const TGraphic* picture, int x, int y, int w, int h) override;

 private:
  HDC dc_;
  TGdiFontMetrics& fonts_;
};
