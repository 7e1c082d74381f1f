// The title label. The caption becomes a path so the gradient fills the glyphs themselves
// and anti-aliasing does not depend on the system's font smoothing.
#include "SmoothLabel_win.h"

#include <gdiplus.h>


bool TAdvSmoothLabel::Create(HWND parent, const TBounds& bounds, const std::wstring& caption) {
  caption_ = caption;
  font_.reset(CreateFontW(FontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                          CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FontName.c_str()));
  return CreateHandle(L"TAdvSmoothLabel", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, parent,
                      bounds, 0);
}

namespace {
Gdiplus::Color GdipColor(COLORREF c) { return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)); }
}  // namespace

void TAdvSmoothLabel::Paint(HDC dc, const RECT& client) {
  PaintParentBackground(dc);
  Gdiplus::Graphics g(dc);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);

  // The family comes from the font GDI picks for the name, so the system's font substitutes
  // apply to the title as they do to every other text.
  Gdiplus::Font font(dc, font_.get());
  Gdiplus::FontFamily family;
  const Gdiplus::FontFamily* use = &family;
  if (font.GetLastStatus() != Gdiplus::Ok || font.GetFamily(&family) != Gdiplus::Ok)
    use = Gdiplus::FontFamily::GenericSansSerif();
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  const Gdiplus::RectF box(0, 0, static_cast<float>(client.right), static_cast<float>(client.bottom));
  Gdiplus::GraphicsPath path;
  path.AddString(caption_.c_str(), -1, use, Gdiplus::FontStyleBold, static_cast<float>(-FontHeight),
                 box, &format);

  // The gradient spans the glyphs' own height, so both ends of it show.
  Gdiplus::RectF bounds;
  path.GetBounds(&bounds);
  if (bounds.Height < 1) return;
  Gdiplus::LinearGradientBrush brush(Gdiplus::RectF(bounds.X, bounds.Y - 0.5f, bounds.Width + 1, bounds.Height + 1),
                                     GdipColor(GetSysColor(GradientFromSysColor)), GdipColor(GradientTo),
                                     Gdiplus::LinearGradientModeVertical);
  g.FillPath(&brush, &path);
}
