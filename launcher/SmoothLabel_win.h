// The title label: transparent, its caption centred and drawn anti-aliased in bold Tahoma with
// a vertical gradient from the menu-highlight colour to navy.
#pragma once
#include <string>

#include "ScopedWin_win.h"
#include "WinControl_win.h"

class TAdvSmoothLabel : public TWinControl {
 public:
  bool Create(HWND parent, const TBounds& bounds, const std::wstring& caption);

  // Caption font and gradient as the window sets them (the font before Create).
  std::wstring FontName = L"Tahoma";
  int FontHeight = -20;  // pixels; negative: the em height
  int GradientFromSysColor = COLOR_MENUHILIGHT;
  COLORREF GradientTo = RGB(0, 0, 128);  // navy

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  std::wstring caption_;
  TScopedFont font_;
};
