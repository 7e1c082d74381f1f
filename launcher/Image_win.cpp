// The logo control. Stretched to the control, the picture also stays centred in it.
#include "Image_win.h"

bool TImage::Create(HWND parent, const TBounds& bounds, const std::string& picture) {
  return CreateWithPicture(L"TImage", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, parent, bounds, picture);
}

void TImage::Paint(HDC dc, const RECT& client) {
  PaintParentBackground(dc);
  DrawPicture(dc, client);
}
