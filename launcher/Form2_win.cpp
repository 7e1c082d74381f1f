// The main window: its settings, its controls as a table of bounds and contents, the create
// handler that loads the introduction, and the buttons' handlers.
// The portable headers come before <windows.h>, whose macros clash with some of their names.
#include "CodePage.h"
#include "LauncherImportSettings.h"
#include "LauncherStyle.h"
#include "RVRTFProps.h"
#include "Stream.h"

#include "Form2_win.h"

#include <exception>

#include "DocViewWindow_win.h"
#include "LaunchActions_win.h"
#include "Pictures_win.h"

TForm2* Form2 = nullptr;

namespace {
constexpr int kClientWidth = 621;
constexpr int kClientHeight = 449;
constexpr TColor clInactiveCaptionText = 0xFF000013;  // system colour 19
enum : int { idGuide = 1, idExit = 2, idInstallProduct = 3, idInstallReader = 6, idDocView = 10 };

std::string ToUtf8(const std::wstring& s) {
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(s.data()), s.size()));
}
}  // namespace

TForm2::~TForm2() {
  if (Handle()) DestroyWindow(Handle());
}

bool TForm2::Create() {
  RECT frame{0, 0, kClientWidth, kClientHeight};
  const DWORD style = WS_POPUP | WS_CLIPCHILDREN;  // no border, no caption, no border icons
  const DWORD exStyle = WS_EX_APPWINDOW;           // the taskbar button belongs to this window
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  if (!CreateHandle(L"TForm2", style, exStyle, nullptr,
                    {0, 0, frame.right - frame.left, frame.bottom - frame.top}, 0, L"ORVAN Setup",
                    GetSysColorBrush(COLOR_BTNFACE), icon))
    return false;
  // Tahoma 8 pt at 96 dpi, the window's own font.
  font_.reset(CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
  LoadStoredSettings();
  CreateControls();
  FormCreate(this);
  return true;
}

void TForm2::LoadStoredSettings() {
  InitLauncherStyle(RVStyle1);
  try {
    TMemoryStream invalid(LoadResourceBytes(L"INVALIDPICTURE"));
    RVStyle1.InvalidPicture->LoadFromStream(invalid);
  } catch (const std::exception&) {
    // A damaged stored picture keeps the collection's built-in one; nothing to report.
  }
  DocViewEdit1.SetStyle(&RVStyle1);
  DocViewEdit1.ReadOnly = true;
  DocViewEdit1.Color = clInactiveCaptionText;
  auto props = std::make_unique<TRVRTFReaderProperties>();
  InitLauncherImportSettings(*props);
  DocViewEdit1.SetRTFReadProperties(std::move(props));
}

void TForm2::CreateControls() {
  // In this order each later control lies above the earlier ones (the title's box overlaps the
  // view's top). Everything visible is a child of the wallpaper, which is a little wider than
  // the window and clipped by it.
  WallPaper1.Create(Handle(), {0, 0, 625, 449}, LoadResourceBytes(L"WALLPAPER"));
  HWND wall = WallPaper1.Handle();
  Image1.Create(wall, {45, 3, 148, 110}, LoadResourceBytes(L"LOGO"));
  AdvSmoothLabel1.Create(wall, {199, 3, 458, 50}, L"PHẦN MỀM KẾ TOÁN HCSN ORVAN 8.7");
  AdvGlassButton1.Create(wall, {16, 151, 206, 34}, idGuide, L"Hướng dẫn sử dụng ORVAN 8.7");
  AdvGlassButton2.Create(wall, {16, 366, 206, 34}, idExit, L"Thoát");
  AdvGlassButton3.Create(wall, {16, 222, 206, 34}, idInstallProduct, L"Cài đặt ORVAN 8.7");
  AdvGlassButton6.Create(wall, {16, 292, 206, 34}, idInstallReader,
                         L"Cài đặt phần mềm đọc tài liệu hướng dẫn sử dụng");
  docViewWindow_ = CreateDocViewWindow(wall, idDocView, 240, 41, 375, 404, DocViewEdit1);
  if (docViewWindow_) SendMessageW(docViewWindow_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  // Windows puts each new child below its older siblings; restack so later rows lie above.
  for (HWND h : {Image1.Handle(), AdvSmoothLabel1.Handle(), AdvGlassButton1.Handle(), AdvGlassButton2.Handle(),
                 AdvGlassButton3.Handle(), AdvGlassButton6.Handle(), docViewWindow_})
    if (h) SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  AdvGlassButton1.OnClick = [this](TComponent* s) { AdvGlassButton1Click(s); };
  AdvGlassButton2.OnClick = [this](TComponent* s) { AdvGlassButton2Click(s); };
  AdvGlassButton3.OnClick = [this](TComponent* s) { AdvGlassButton3Click(s); };
  AdvGlassButton6.OnClick = [this](TComponent* s) { AdvGlassButton6Click(s); };

  // The keyboard order differs from the order on screen.
  tabOrder_ = {AdvGlassButton1.Handle(), AdvGlassButton2.Handle(), AdvGlassButton3.Handle(),
               AdvGlassButton6.Handle(), docViewWindow_};
}

void TForm2::Show() {
  if (!shown_) {
    shown_ = true;
    RECT r;
    GetWindowRect(Handle(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(Handle(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
  FocusControl(lastFocus_ ? lastFocus_ : tabOrder_.front());
}

void TForm2::Close() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

void TForm2::FocusControl(HWND control) {
  if (!control) return;
  lastFocus_ = control;
  SetFocus(control);
}

bool TForm2::HandleDialogKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  if (!Handle() || (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd))) return false;
  if (SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTTAB)
    return false;
  std::vector<HWND> order;
  for (HWND h : tabOrder_)
    if (h && IsWindowVisible(h) && IsWindowEnabled(h)) order.push_back(h);
  if (order.empty()) return true;
  HWND focus = GetFocus();
  size_t at = order.size();
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == focus || IsChild(order[i], focus)) at = i;
  const bool back = GetKeyState(VK_SHIFT) < 0;
  size_t next;
  if (at == order.size())
    next = back ? order.size() - 1 : 0;
  else
    next = back ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
  FocusControl(order[next]);
  return true;
}

LRESULT TForm2::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      } else {
        FocusControl(lastFocus_ ? lastFocus_ : tabOrder_.front());
      }
      return 0;
    case WM_SETFOCUS:
      FocusControl(lastFocus_ ? lastFocus_ : tabOrder_.front());
      return 0;
    case WM_CLOSE:
      DestroyWindow(Handle());
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

// ---- handlers ---------------------------------------------------------------------------------

void TForm2::AdvGlassButton2Click(TComponent*) { Close(); }

void TForm2::FormCreate(TComponent*) {
  const int textStyleNo = DocViewEdit1.CurTextStyleNo();
  const int paraStyleNo = DocViewEdit1.CurParaStyleNo();
  DocViewEdit1.Clear();
  RVStyle1.DefUnicodeStyle = -1;
  DocViewEdit1.SetCurTextStyleNo(textStyleNo);
  DocViewEdit1.SetCurParaStyleNo(paraStyleNo);
  // A missing or damaged introduction leaves the view empty or partial; nothing is reported.
  DocViewEdit1.LoadRTF(ToUtf8(IntroductionPath(ExeFolder())));
  DocViewEdit1.Format();  // its window lays the document out and repaints
}

void TForm2::AdvGlassButton1Click(TComponent*) { ShellOpen(Handle(), UserGuideAction(ExeFolder())); }

void TForm2::AdvGlassButton4Click(TComponent*) { ShellOpen(Handle(), InstallFolder80Action(ExeFolder())); }

void TForm2::AdvGlassButton3Click(TComponent*) { ShellOpen(Handle(), InstallProductAction(ExeFolder())); }

void TForm2::AdvGlassButton5Click(TComponent*) {
  RunProcess(Setup69Path(ExeFolder()), L"", SW_SHOWNORMAL, true);
}

void TForm2::AdvGlassButton6Click(TComponent*) { ShellOpen(Handle(), InstallReaderAction(ExeFolder())); }
