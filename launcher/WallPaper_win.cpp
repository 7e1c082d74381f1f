// The background picture control.
#include "WallPaper_win.h"

#include "Pictures_win.h"

bool TWallPaper::Create(HWND parent, const TBounds& bounds, const std::string& picture) {
  picture_ = DecodePicture(picture, GetSysColor(COLOR_BTNFACE));
  // Its children are the controls: clip them out, and let focus travel among them.
  return CreateHandle(L"TWallPaper", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                      WS_EX_CONTROLPARENT, parent, bounds, 0);
}

void TWallPaper::Paint(HDC dc, const RECT& client) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (!picture_) return;
  const SIZE size = BitmapSize(picture_.get());
  TScopedMemoryDC source(CreateCompatibleDC(dc));
  TScopedSelect select(source.get(), picture_.get());
  BitBlt(dc, 0, 0, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
}
