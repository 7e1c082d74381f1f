// The glass-look push button. The body is drawn with GDI+ for smooth rounded edges; the caption
// with GDI so it gets ClearType.
#include "GlassButton_win.h"

#include <windowsx.h>
#include <gdiplus.h>

namespace {

// Converts a GDI COLORREF into a GDI+ colour with the given opacity: 255 is opaque and 0 fully
// transparent, which is what the glow's outer edge uses.
Gdiplus::Color GdipColor(COLORREF c, BYTE alpha = 255) {
  return Gdiplus::Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}

// Blends channel by channel: t = 0 gives a, t = 1 gives b, and the + 0.5 rounds to the nearest
// value. Example: red channels 166 and 255 at t = 0.35 give 166 + 89 × 0.35 + 0.5 = 197.65, stored
// as 197.
COLORREF Mix(COLORREF a, COLORREF b, double t) {
  auto mix = [t](int x, int y) { return static_cast<BYTE>(x + (y - x) * t + 0.5); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

// Four quarter arcs run clockwise from the top-left corner (start angles 180, 270, 0, 90). Each
// arc's box is twice the radius. The path joins consecutive arcs with straight edges, and
// CloseFigure adds the last edge.
void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& r, float radius) {
  const float d = radius * 2;
  path.AddArc(r.X, r.Y, d, d, 180, 90);
  path.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
  path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
  path.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
  path.CloseFigure();
}

}  // namespace

// Paint reads caption_ and font_, so both are set before the window is created.
bool TAdvGlassButton::Create(HWND parent, const TBounds& bounds, int id, const std::wstring& caption) {
  caption_ = caption;
  // Tahoma, height -13, bold, with ClearType.
  font_.reset(CreateFontW(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
  // WS_CLIPSIBLINGS stops the button from drawing over sibling controls that overlap it.
  return CreateHandle(L"TAdvGlassButton", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0,
                      parent, bounds, id, caption_.c_str());
}

// Without a bound handler, a click does nothing.
void TAdvGlassButton::Click() {
  if (OnClick) OnClick(this);
}

// GetCursorPos and GetWindowRect both work in screen coordinates, so no conversion is needed. This
// check runs on button-up, when mouse capture means the cursor may be anywhere.
bool TAdvGlassButton::CursorInside() const {
  POINT p;
  GetCursorPos(&p);
  RECT r;
  GetWindowRect(Handle(), &r);
  return PtInRect(&r, p) != FALSE;
}

// Repaints only on a real change, so a stream of mouse moves over the button does not redraw it
// each time. Passing FALSE skips erasing, because Paint covers the whole client area itself.
void TAdvGlassButton::SetState(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TAdvGlassButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // To dialog-style keyboard handling, the button presents itself as a push button that is not
    // the default one.
    case WM_GETDLGCODE:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    // Losing or gaining the focus cancels a Space press in progress, so a Space released later
    // clicks nothing. The repaint shows or hides the focus rectangle.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      keyDown_ = false;
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      // Space only shows the pressed look; the click comes when the key is released, in WM_KEYUP.
      if (wParam == VK_SPACE) {
        SetState(keyDown_, true);
        return 0;
      }
      if (wParam == VK_RETURN) {
        // Bit 30 of lParam is the key's previous state; it is set for auto-repeat messages.
        if (!(lParam & (1 << 30))) Click();  // once per press, not again for each key repeat
        return 0;
      }
      break;
    case WM_KEYUP:
      // A Space release with no matching press on this button (keyDown_ false) does nothing.
      if (wParam == VK_SPACE && keyDown_) {
        SetState(keyDown_, false);
        Click();
        return 0;
      }
      break;
    case WM_MOUSEMOVE: {
      // Leave tracking is registered once per entry. WM_MOUSELEAVE ends the tracking and clears
      // hover_, so the next move registers it again.
      if (!hover_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
      }
      RECT client;
      GetClientRect(Handle(), &client);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // While the mouse is captured, moves also arrive with the cursor outside the button. hover_
      // therefore follows the point, and Paint shows the pressed look only while it is inside.
      SetState(hover_, PtInRect(&client, p) != FALSE);
      return 0;
    }
    case WM_MOUSELEAVE:
      SetState(hover_, false);
      return 0;
    // Capture makes the button-up come here even when the mouse is released outside the button.
    case WM_LBUTTONDOWN:
      SetFocus(Handle());
      SetCapture(Handle());
      SetState(mouseDown_, true);
      return 0;
    case WM_LBUTTONUP:
      // A button-up without a matching press here (pressed elsewhere, released over the button)
      // clicks nothing.
      if (mouseDown_) {
        const bool inside = CursorInside();
        // Capture is released before Click, so a handler that opens a window or moves the focus
        // does not meet a captured mouse.
        ReleaseCapture();  // clears mouseDown_ through WM_CAPTURECHANGED
        if (inside) Click();
      }
      return 0;
    // Capture can also be taken by another window; that cancels the press without a click.
    case WM_CAPTURECHANGED:
      SetState(mouseDown_, false);
      return 0;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

void TAdvGlassButton::Paint(HDC dc, const RECT& client) {
  // The parent's background goes down first, so the corners outside the rounded body show what
  // lies behind the button.
  PaintParentBackground(dc);
  // Dragging off the button while the mouse button is held shows the unpressed look; releasing
  // there then gives no click.
  const bool pressed = keyDown_ || (mouseDown_ && hover_);
  const float w = static_cast<float>(client.right), h = static_cast<float>(client.bottom);
  {
    // The Graphics object lives only in this block, so GDI+ is done with the DC before the GDI
    // caption drawing below uses it.
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // The 0.5 offset puts the 1-pixel pens on pixel centres. A width of w - 1 keeps the right and
    // bottom edges inside the client area.
    const Gdiplus::RectF outer(0.5f, 0.5f, w - 1, h - 1);
    Gdiplus::GraphicsPath body;
    AddRoundRect(body, outer, static_cast<float>(CornerRadius));

    // Glass body: lighter at the top, the back colour at the bottom; darker while pressed.
    const COLORREF back = pressed ? Mix(BackColor, RGB(40, 70, 110), 0.25) : BackColor;
    // The top colour is back moved 35% toward ForeColor. With the default sky blue (166, 202, 240)
    // and white, the top is (197, 221, 245) and the bottom is (166, 202, 240).
    Gdiplus::LinearGradientBrush fill(Gdiplus::RectF(0, 0, w, h), GdipColor(Mix(back, ForeColor, 0.35)),
                                      GdipColor(back), Gdiplus::LinearGradientModeVertical);
    g.FillPath(&fill, &body);

    // Glow: a light rising from the bottom edge while the mouse is over the button.
    if (hover_) {
      Gdiplus::GraphicsPath glowShape;
      // The ellipse reaches 10% past each side and runs below the bottom edge. Its centre is at
      // (w/2, 0.9h), so the glow is brightest near the bottom edge.
      glowShape.AddEllipse(Gdiplus::RectF(-w * 0.1f, h * 0.2f, w * 1.2f, h * 1.4f));
      Gdiplus::PathGradientBrush glow(&glowShape);
      glow.SetCenterColor(GdipColor(GlowColor, pressed ? 160 : 255));
      Gdiplus::Color edge = GdipColor(GlowColor, 0);
      int count = 1;
      // A single surround colour applies to every edge point. Because it is fully transparent, the
      // glow fades from the centre out to the ellipse's edge.
      glow.SetSurroundColors(&edge, &count);
      // The clip keeps the glow inside the rounded body; ResetClip lifts it again before the shine
      // is drawn.
      g.SetClip(&body);
      g.FillPath(&glow, &glowShape);
      g.ResetClip();
    }

    // Shine: the upper half catches the light; fainter while pressed.
    Gdiplus::GraphicsPath shine;
    // The shine is inset 1.5 pixels over the upper half. Its radius is one less, so it follows the
    // inner curve of the corners.
    AddRoundRect(shine, Gdiplus::RectF(1.5f, 1.5f, w - 3, h / 2 - 1.5f), static_cast<float>(CornerRadius - 1));
    // The shine fades from alpha 170 to 50 normally, and from 90 to 20 while pressed.
    Gdiplus::LinearGradientBrush shineBrush(Gdiplus::RectF(0, 1, w, h / 2), GdipColor(ShineColor, pressed ? 90 : 170),
                                            GdipColor(ShineColor, pressed ? 20 : 50), Gdiplus::LinearGradientModeVertical);
    g.FillPath(&shineBrush, &shine);

    // The outer border traces the body's outline; the inner border below sits 1 pixel inside it,
    // slightly transparent.
    Gdiplus::Pen outerPen(GdipColor(OuterBorderColor), 1.0f);
    g.DrawPath(&outerPen, &body);
    Gdiplus::GraphicsPath inner;
    AddRoundRect(inner, Gdiplus::RectF(1.5f, 1.5f, w - 3, h - 3), static_cast<float>(CornerRadius - 1));
    Gdiplus::Pen innerPen(GdipColor(InnerBorderColor, 200), 1.0f);
    g.DrawPath(&innerPen, &inner);
  }

  // Caption: centred, wrapped onto two lines when it is wider than the button.
  TScopedSelect selectFont(dc, font_.get());
  // A transparent background mode keeps the text from painting a box over the glass.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(FontColorSysColor));
  RECT text{client.left + 3, 0, client.right - 3, 0};
  // With DT_CALCRECT nothing is drawn: the call only sets the rectangle's bottom to the height of
  // the wrapped text. DT_NOPREFIX keeps an '&' in the caption literal.
  DrawTextW(dc, caption_.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  const int textHeight = text.bottom - text.top;
  // The width is restored because DT_CALCRECT may have narrowed the rectangle to the text.
  text.left = client.left + 3;
  text.right = client.right - 3;
  // Example: a client height of 40 and one 16-pixel line give top = 12, or 13 while pressed, so
  // the caption sinks 1 pixel with the press.
  text.top = (client.bottom - textHeight) / 2 + (pressed ? 1 : 0);
  text.bottom = text.top + textHeight;
  DrawTextW(dc, caption_.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);

  if (ShowFocusRect && GetFocus() == Handle()) {
    RECT focus = client;
    InflateRect(&focus, -3, -3);
    // DrawFocusRect's dotted pattern takes the DC's text and background colours, so black and
    // white are set first.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
  }
}
