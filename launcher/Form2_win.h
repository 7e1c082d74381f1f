// The launcher's only window: a borderless, screen-centred panel with the background picture,
// the logo, the title, four glass buttons and the read-only introduction view.
#pragma once
#include <vector>

// The model's headers come before <windows.h>, whose macros clash with some of their names.
#include "DocView.h"
#include "RVStyle.h"

#include "GlassButton_win.h"
#include "Image_win.h"
#include "ScopedWin_win.h"
#include "SmoothLabel_win.h"
#include "WallPaper_win.h"
#include "WinControl_win.h"

class TForm2 : public TWinControl {
 public:
  TForm2() = default;
  /// Destroys the window while every component still exists: the view window refers to
  /// DocViewEdit1 until it is gone.
  ~TForm2() override;

  /// Creates the window hidden with all its components and their stored settings, then runs
  /// FormCreate. False when the window itself cannot be created.
  bool Create();
  /// Shows the window, centred on the screen the first time.
  void Show();
  /// Asks the window to close; closing the main window ends the program.
  void Close();
  /// Moves the focus on Tab and Shift+Tab in the tab order, unless the focused control wants
  /// the Tab key itself. True when the message was used.
  bool HandleDialogKey(const MSG& msg);

  // Components, in the order the window declares them.
  TWallPaper WallPaper1;
  TAdvGlassButton AdvGlassButton1;
  TImage Image1;
  TAdvGlassButton AdvGlassButton2;
  TAdvGlassButton AdvGlassButton3;
  TAdvGlassButton AdvGlassButton6;
  TAdvSmoothLabel AdvSmoothLabel1;
  TRVStyle RVStyle1;
  TDocViewEdit DocViewEdit1;

  // Handlers, in the order the window publishes them. AdvGlassButton4Click and
  // AdvGlassButton5Click exist, but no control is bound to them.
  void AdvGlassButton2Click(TComponent* Sender);
  void FormCreate(TComponent* Sender);
  void AdvGlassButton1Click(TComponent* Sender);
  void AdvGlassButton4Click(TComponent* Sender);
  void AdvGlassButton3Click(TComponent* Sender);
  void AdvGlassButton5Click(TComponent* Sender);
  void AdvGlassButton6Click(TComponent* Sender);

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadStoredSettings();
  void CreateControls();
  void FocusControl(HWND control);

  HWND docViewWindow_ = nullptr;  // DocViewEdit1's window; destroyed with the form
  std::vector<HWND> tabOrder_;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to on activation
  TScopedFont font_;
  bool shown_ = false;
};

/// The application's main window while the message loop runs.
extern TForm2* Form2;
