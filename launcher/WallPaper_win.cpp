// The background picture control.
#include "WallPaper_win.h"

bool TWallPaper::Create(HWND parent, const TBounds& bounds, const std::string& picture) {
  // Its children are the controls: clip them out, and let focus travel among them.
  return CreateWithPicture(L"TWallPaper", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                           WS_EX_CONTROLPARENT, parent, bounds, picture);
}

void TWallPaper::Paint(HDC dc, const RECT& client) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const SIZE size = PictureSize();
  DrawPicture(dc, {0, 0, size.cx, size.cy});
}
