// One window procedure for all of the launcher's window classes.
#include "WinControl_win.h"

#include "ScopedWin_win.h"

TWinControl::~TWinControl() {
  if (hwnd_) {
    // The object goes first: stop routing before the window is destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool TWinControl::CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                               const TBounds& b, int id, const wchar_t* text, HBRUSH background,
                               HICON icon) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(instance, className, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.lpszClassName = className;
    if (!RegisterClassExW(&wc)) return false;
  }
  HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
  // For a child window the menu parameter carries the control id; a top-level window gets no menu.
  // `this` goes in as the create parameter, so StaticWndProc sets hwnd_ during this call and its
  // return value is not needed.
  CreateWindowExW(exStyle, className, text, style, b.Left, b.Top, b.Width, b.Height, parent, menu,
                  instance, this);
  // If creation fails after WM_NCCREATE, the WM_NCDESTROY branch resets hwnd_ to null, so this
  // still reports failure.
  return hwnd_ != nullptr;
}

// Messages that arrive before WM_NCCREATE find no object in the user data and go to DefWindowProc.
LRESULT CALLBACK TWinControl::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  const LRESULT result = self->WndProc(msg, wParam, lParam);
  // Routing is cleared only after WndProc has seen WM_NCDESTROY. Later messages then fall to
  // DefWindowProc, Handle() reads null, and the destructor skips DestroyWindow.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_PAINT:
      PaintBuffered();
      return 0;
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(hwnd_, &client);
      // The caller's DC is painted directly, without a back buffer; PaintParentBackground relies
      // on this when it asks the parent to paint.
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
}

void TWinControl::Paint(HDC dc, const RECT& client) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void TWinControl::PaintBuffered() {
  TPaintDC paint(hwnd_);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return;
  TScopedMemoryDC memory(CreateCompatibleDC(paint.get()));
  TScopedBitmap buffer(CreateCompatibleBitmap(paint.get(), w, h));
  if (!memory || !buffer) {
    Paint(paint.get(), client);  // out of GDI resources: draw directly rather than not at all
    return;
  }
  {
    // The selection lives in an inner scope, so the buffer is deselected before the memory DC and
    // bitmap are released.
    TScopedSelect select(memory.get(), buffer.get());
    Paint(memory.get(), client);
    BitBlt(paint.get(), 0, 0, w, h, memory.get(), 0, 0, SRCCOPY);
  }
}

void TWinControl::PaintParentBackground(HDC dc) const {
  HWND parent = GetParent(hwnd_);
  if (!parent) return;
  POINT offset{0, 0};
  // A control at (30,40) in its parent shifts the origin by (-30,-40), so the parent's pixel
  // (30,40) lands at (0,0) in `dc`.
  MapWindowPoints(hwnd_, parent, &offset, 1);
  POINT old;
  OffsetViewportOrgEx(dc, -offset.x, -offset.y, &old);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // The old origin comes back so that the control's own drawing uses its own coordinates.
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}
