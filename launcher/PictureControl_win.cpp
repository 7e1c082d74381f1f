// Decoding and drawing of a control's picture.
#include "PictureControl_win.h"

#include "Pictures_win.h"

bool TPictureControl::CreateWithPicture(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                                        const TBounds& bounds, const std::string& picture) {
  // The picture is decoded before the window exists, so the first paint finds it. Transparent
  // parts become the button-face colour.
  picture_ = DecodePicture(picture, GetSysColor(COLOR_BTNFACE));
  return CreateHandle(className, style, exStyle, parent, bounds, 0);
}

SIZE TPictureControl::PictureSize() const { return BitmapSize(picture_.get()); }

void TPictureControl::DrawPicture(HDC dc, const RECT& to) const {
  // Without a picture nothing is drawn; the background painted before stays.
  if (!picture_) return;
  const SIZE size = PictureSize();
  const int w = to.right - to.left, h = to.bottom - to.top;
  TScopedMemoryDC source(CreateCompatibleDC(dc));
  TScopedSelect select(source.get(), picture_.get());
  // When the sizes agree, a plain copy is exact and does no scaling work.
  if (w == size.cx && h == size.cy) {
    BitBlt(dc, to.left, to.top, w, h, source.get(), 0, 0, SRCCOPY);
    return;
  }
  // HALFTONE averages the pixels a shrink drops, so thin lines survive.
  const int oldMode = SetStretchBltMode(dc, HALFTONE);
  POINT oldOrigin;
  // HALFTONE stretching needs the brush origin reset after the mode is set. The old origin and
  // mode are restored afterwards, so the caller's DC is left as it was.
  SetBrushOrgEx(dc, 0, 0, &oldOrigin);
  StretchBlt(dc, to.left, to.top, w, h, source.get(), 0, 0, size.cx, size.cy, SRCCOPY);
  SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  SetStretchBltMode(dc, oldMode);
}
