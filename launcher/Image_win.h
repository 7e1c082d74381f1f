// The logo control: draws its picture stretched over the whole control.
#pragma once
#include <string>

#include "PictureControl_win.h"

class TImage : public TPictureControl {
 public:
  /// Creates the control with a picture file's bytes (a JPEG here).
  bool Create(HWND parent, const TBounds& bounds, const std::string& picture);

 protected:
  void Paint(HDC dc, const RECT& client) override;
};
