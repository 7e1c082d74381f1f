// docview_demo: a window with the introduction view alone, for trying the view by hand and
// for scripted checks under Wine. Usage: docview_demo FILE.rtf [--clipboard-out OUT.txt]
// With --clipboard-out the clipboard's Unicode text is written to OUT.txt (UTF-8) on exit.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CodePage.h"
#include "DocView.h"
#include "DocViewWindow_win.h"
#include "LauncherImportSettings.h"
#include "RVRTFProps.h"

namespace {

// Destroying the frame posts WM_QUIT, which ends the message loop in wWinMain; the view window is
// a child of the frame and is destroyed with it, so `view` outlives it.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// Reads the clipboard's UTF-16 text after the window has closed, converts it to UTF-8 and writes
// it in binary mode, so no line ends are translated; when the clipboard cannot be opened or holds
// no Unicode text, an empty file is still written.
void WriteClipboard(const std::wstring& path) {
  std::string text;
  if (OpenClipboard(nullptr)) {
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
      if (auto* p = static_cast<const char16_t*>(GlobalLock(h))) {
        text = Utf16ToUtf8(p);
        GlobalUnlock(h);
      }
    }
    CloseClipboard();
  }
  if (FILE* f = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int show) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring file, clipboardOut;
  // Any argument other than the option and its value is taken as the document; when several are
  // given, the last one wins.
  for (int i = 1; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--clipboard-out" && i + 1 < argc) clipboardOut = argv[++i];
    else file = argv[i];
  }
  TRVStyle style;
  TDocViewEdit view;
  InitLauncherView(view, style);
  view.ReadOnly = true;
  view.Color = clWindow;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = FrameProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"DocViewDemo";
  RegisterClassExW(&wc);
  RECT r{0, 0, 625, 449};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  HWND frame = CreateWindowExW(0, L"DocViewDemo", L"DocView demo", WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left,
                               r.bottom - r.top, nullptr, nullptr, inst, nullptr);
  HWND viewWindow = CreateDocViewWindow(frame, 10, 240, 41, 375, 404, view);
  std::u16string path(reinterpret_cast<const char16_t*>(file.c_str()));
  view.LoadRTF(Utf16ToUtf8(path));
  view.Format();
  ShowWindow(frame, show);
  SetFocus(viewWindow);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The clipboard is read only after the loop ends, so it holds whatever the view copied last, for
  // example a finished mouse selection.
  if (!clipboardOut.empty()) WriteClipboard(clipboardOut);
  LocalFree(argv);
  return 0;
}
