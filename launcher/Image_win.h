// The logo control: draws its picture stretched over the whole control.
#pragma once
#include <string>

#include "ScopedWin_win.h"
#include "WinControl_win.h"

class TImage : public TWinControl {
 public:
  /// Creates the control with a picture file's bytes (a JPEG here); a picture that cannot be
  /// decoded leaves the control showing its parent.
  bool Create(HWND parent, const TBounds& bounds, const std::string& picture);

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  TScopedBitmap picture_;
};
