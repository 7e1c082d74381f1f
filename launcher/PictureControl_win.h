// The base of the controls that show one stored picture: it decodes the picture once and
// draws it into a rectangle; the controls decide where.
#pragma once
#include <string>

#include "ScopedWin_win.h"
#include "WinControl_win.h"

class TPictureControl : public TWinControl {
 protected:
  /// Decodes `picture` (a picture file's bytes) and creates the window. A picture that cannot
  /// be decoded leaves the control without one; it still shows its background.
  bool CreateWithPicture(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                         const TBounds& bounds, const std::string& picture);
  /// The picture's size in pixels; 0 x 0 without one.
  SIZE PictureSize() const;
  /// Draws the picture into `to`: copied when the sizes agree, else stretched with averaging.
  void DrawPicture(HDC dc, const RECT& to) const;

 private:
  TScopedBitmap picture_;
};
