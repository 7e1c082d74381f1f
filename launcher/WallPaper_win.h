// The background picture control: draws its picture unscaled from the top-left corner over its
// colour and is the parent of the window's visible controls.
#pragma once
#include <string>

#include "ScopedWin_win.h"
#include "WinControl_win.h"

class TWallPaper : public TWinControl {
 public:
  /// Creates the control; `picture` is a picture file's bytes (a GIF here). A picture that
  /// cannot be decoded leaves the plain button-face colour.
  bool Create(HWND parent, const TBounds& bounds, const std::string& picture);

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  TScopedBitmap picture_;
};
