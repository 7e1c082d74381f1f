// The logo control. Stretched to the control, the picture also stays centred in it.
#include "Image_win.h"

#include "Pictures_win.h"

bool TImage::Create(HWND parent, const TBounds& bounds, const std::string& picture) {
  picture_ = DecodePicture(picture, GetSysColor(COLOR_BTNFACE));
  return CreateHandle(L"TImage", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, parent, bounds, 0);
}

void TImage::Paint(HDC dc, const RECT& client) {
  PaintParentBackground(dc);
  if (!picture_) return;
  const SIZE size = BitmapSize(picture_.get());
  TScopedMemoryDC source(CreateCompatibleDC(dc));
  TScopedSelect select(source.get(), picture_.get());
  // HALFTONE averages the pixels a shrink drops, so the logo keeps its lines.
  const int oldMode = SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, size.cx, size.cy, SRCCOPY);
  SetStretchBltMode(dc, oldMode);
}
