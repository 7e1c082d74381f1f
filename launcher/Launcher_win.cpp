// The program block: initialises the application, creates the main window and runs the message
// loop until the window closes. The command line is not read; the exit code is always 0.
#include "Screen.h"
#include "Form2_win.h"  // before <windows.h>: it includes the model's headers first

#include <commctrl.h>
#include <objbase.h>

#include "Pictures_win.h"
#include "ScopedWin_win.h"

namespace {

/// What the application object sets up for the whole run: COM for the shell, the common
/// controls, GDI+ for pictures and gradient text, and the screen resolution for the document.
class TApplication {
 public:
  TApplication() {
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TWindowDC screen(nullptr);
    RVSystemPixelsPerInch = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  ~TApplication() {
    if (comStarted_) CoUninitialize();
  }
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// Runs the message loop until the main window closes.
  void Run(TForm2& mainForm) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (mainForm.HandleDialogKey(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

 private:
  bool comStarted_ = false;
  TGdiplusSession gdiplus_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TApplication application;
  {
    TForm2 form;
    Form2 = &form;
    if (form.Create()) {
      form.Show();
      application.Run(form);
    }
    Form2 = nullptr;
  }
  return 0;
}
