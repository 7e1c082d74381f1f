// The background picture control: draws its picture unscaled from the top-left corner over the
// button-face colour and is the parent of the window's visible controls.
#pragma once
#include <string>

#include "PictureControl_win.h"

class TWallPaper : public TPictureControl {
 public:
  /// Creates the control with a picture file's bytes (a GIF here).
  bool Create(HWND parent, const TBounds& bounds, const std::string& picture);

 protected:
  void Paint(HDC dc, const RECT& client) override;
};
