// The glass-look push button: a rounded glass body with a shine, a glow while the mouse is
// over it, a pressed look, a focus rectangle, and activation by mouse, Space or Enter.
#pragma once
#include <string>

#include "ScopedWin_win.h"
#include "WinControl_win.h"

class TAdvGlassButton : public TWinControl {
 public:
  /// Creates the focusable button; `id` is its control id.
  bool Create(HWND parent, const TBounds& bounds, int id, const std::wstring& caption);

  TNotifyEvent OnClick;

  // Looks, as the window sets them (0x00BBGGRR).
  COLORREF BackColor = RGB(166, 202, 240);         // sky blue
  COLORREF OuterBorderColor = RGB(192, 220, 192);  // money green
  COLORREF InnerBorderColor = RGB(166, 202, 240);
  COLORREF ForeColor = RGB(255, 255, 255);
  COLORREF ShineColor = RGB(255, 255, 255);
  COLORREF GlowColor = RGB(141, 189, 255);
  int FontColorSysColor = COLOR_BACKGROUND;
  int CornerRadius = 4;
  bool ShowFocusRect = true;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& client) override;

 private:
  void Click();
  bool CursorInside() const;
  void SetState(bool& flag, bool value);

  std::wstring caption_;
  TScopedFont font_;
  bool hover_ = false;        // the mouse is over the button
  bool mouseDown_ = false;    // the left button went down on it and is still held
  bool keyDown_ = false;      // Space is held while it has the focus
};
