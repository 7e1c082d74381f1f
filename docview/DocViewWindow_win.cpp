// A minimal view window until the layout and painting land: it registers the class, paints the
// view's colour inside a single sunken border and takes the keyboard focus.
#include "DocView.h"  // before <windows.h>, whose macros clash with some of the model's names

#include "DocViewWindow_win.h"

namespace {

constexpr wchar_t kClassName[] = L"TDocViewEdit";

LRESULT CALLBACK DocViewWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      break;
    case WM_ERASEBKGND: {
      auto* view = reinterpret_cast<TDocViewEdit*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(view ? ColorToRGB(view->Color) : GetSysColor(COLOR_WINDOW));
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

HWND CreateDocViewWindow(HWND parent, int id, int x, int y, int width, int height, TDocViewEdit& view) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(instance, kClassName, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DocViewWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return nullptr;
  }
  return CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS,
                         x, y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         instance, &view);
}

void DocViewWindowFormat(HWND window) { InvalidateRect(window, nullptr, TRUE); }
