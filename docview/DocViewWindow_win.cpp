// The Win32 window of the read-only rich-text view: one window procedure routes messages to
// the view object captured at WM_NCCREATE. Layout runs at the client width; painting replays
// the display list into an off-screen bitmap (no flicker) for the invalid rectangle only.
#include "DocViewWindow_win.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DocLayout.h"
#include "DocView.h"
#include "Painter_gdi.h"
#include "RVStyle.h"
#include "Selection.h"

namespace {

constexpr wchar_t kClassName[] = L"RVDocViewWindow";
constexpr int kLineStep = 16;  // pixels an arrow key or a wheel line scrolls

// Owns a GDI object and deletes it when done.
template <class T>
struct ScopedGdi {
  T h;
  explicit ScopedGdi(T v) : h(v) {}
  ~ScopedGdi() {
    if (h) DeleteObject(h);
  }
  ScopedGdi(const ScopedGdi&) = delete;
  ScopedGdi& operator=(const ScopedGdi&) = delete;
};

struct ScopedDC {
  HDC h;
  explicit ScopedDC(HDC v) : h(v) {}
  ~ScopedDC() {
    if (h) DeleteDC(h);
  }
  ScopedDC(const ScopedDC&) = delete;
  ScopedDC& operator=(const ScopedDC&) = delete;
};

// Per-window state behind the view: the display list and the layout cache it replays and reuses,
// the scroll offsets, the selection as two positions in the list's PlainText, and the link under
// the mouse. WndProc creates it at WM_NCCREATE and deletes it at WM_NCDESTROY.
class DocViewWindow {
 public:
  DocViewWindow(HWND hwnd, TDocViewEdit& view) : hwnd_(hwnd), view_(view) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Format();
  /// The view no longer reaches this window once it is gone.
  void Detach() { view_.OnFormat = nullptr; }

 private:
  void Relayout();
  void UpdateScrollBars();
  void ScrollTo(int x, int y);
  void Paint();
  void Copy();
  void SetSelection(uint32_t anchor, uint32_t caret);
  // Client coordinates from a mouse message plus the scroll offsets give document coordinates,
  // which are what the display list's hit tests take.
  POINT DocPoint(LPARAM lp) const {
    return POINT{GET_X_LPARAM(lp) + scrollX_, GET_Y_LPARAM(lp) + scrollY_};
  }
  int ClientW() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    return r.right;
  }
  int ClientH() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    return r.bottom;
  }

  HWND hwnd_;
  TDocViewEdit& view_;
  TGdiFontMetrics metrics_;
  TDisplayList list_;
  TLayoutCache cache_;
  int fullWidth_ = -1;  // client width with no vertical bar at the last layout
  int scrollX_ = 0, scrollY_ = 0;
  // Selection ends as offsets into list_.PlainText; anchor_ stays put while caret_ follows the
  // mouse, and either one may be the smaller.
  uint32_t anchor_ = 0, caret_ = 0;
  // inLayout_ blocks re-entry: SetScrollInfo in UpdateScrollBars can show or hide a bar, and that
  // sends WM_SIZE back here while a layout is still running.
  bool selecting_ = false, tracking_ = false, inLayout_ = false;
  int hover_ = -1;
};

void DocViewWindow::Relayout() {
  if (inLayout_) return;
  inLayout_ = true;
  TRVStyle* style = view_.Style();
  // The width without a vertical bar decides whether the bar is needed; with the bar the text
  // wraps at what remains.
  RECT r;
  GetClientRect(hwnd_, &r);
  const LONG_PTR ws = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // When the bar is shown, its width is added back, so fullW is the same whether or not the bar
  // shows; for example, a 383-pixel client with a 17-pixel bar gives 400.
  const int fullW = r.right + ((ws & WS_VSCROLL) ? bar : 0);
  TLayoutOptions o;
  o.LeftMargin = view_.LeftMargin;
  o.TopMargin = view_.TopMargin;
  o.RightMargin = view_.RightMargin;
  o.BottomMargin = view_.BottomMargin;
  o.ShowCheckpoints = o.ShowPageBreaks = true;
  o.PixelsPerInch = RVGetScreenPixelsPerInch();
  o.ClientWidth = fullW;
  if (style) {
    // A resize lays out again only the paragraphs the new width changes.
    LayoutDocument(*style, view_.RVData(), metrics_, o, list_, &cache_);
    // The first pass at full width shows whether the document is taller than the client. Only then
    // is it laid out again, narrower by the bar's width, and the cache lets that second pass reuse
    // the paragraphs whose breaks stay the same.
    if (list_.DocHeight > r.bottom) {
      o.ClientWidth = std::max(1, fullW - bar);
      LayoutDocument(*style, view_.RVData(), metrics_, o, list_, &cache_);
    }
  } else {
    list_.Clear();
  }
  fullWidth_ = fullW;
  const uint32_t n = static_cast<uint32_t>(list_.PlainText.size());
  // A shorter PlainText after the layout would leave the selection past its end, so both ends are
  // clamped.
  anchor_ = std::min(anchor_, n);
  caret_ = std::min(caret_, n);
  UpdateScrollBars();
  inLayout_ = false;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void DocViewWindow::Format() {
  cache_.Clear();  // the document may have changed in place
  Relayout();
}

// Ranges run from 0 to the document size minus one, with the client size as the page, so
// SetScrollInfo hides a bar once the document fits. The offsets are clamped to the new maximum
// first: DocHeight 1000 in a 300-pixel client allows 0 to 700.
void DocViewWindow::UpdateScrollBars() {
  const int h = list_.DocHeight, w = list_.DocWidth;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = h - 1;
  si.nPage = static_cast<UINT>(std::max(0, ClientH()));
  scrollY_ = std::clamp(scrollY_, 0, std::max(0, h - ClientH()));
  si.nPos = scrollY_;
  SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
  si.nMax = w - 1;
  si.nPage = static_cast<UINT>(std::max(0, ClientW()));
  scrollX_ = std::clamp(scrollX_, 0, std::max(0, w - ClientW()));
  si.nPos = scrollX_;
  SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
}

// Clamps the target to the same limits as UpdateScrollBars, so callers may pass 1 << 30 to reach
// the end. ScrollWindowEx moves the pixels already shown by the opposite of the change and
// invalidates only the uncovered strip, which WM_PAINT then fills.
void DocViewWindow::ScrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(0, list_.DocWidth - ClientW()));
  y = std::clamp(y, 0, std::max(0, list_.DocHeight - ClientH()));
  if (x == scrollX_ && y == scrollY_) return;
  const int dx = scrollX_ - x, dy = scrollY_ - y;
  scrollX_ = x;
  scrollY_ = y;
  SetScrollPos(hwnd_, SB_HORZ, x, TRUE);
  SetScrollPos(hwnd_, SB_VERT, y, TRUE);
  ScrollWindowEx(hwnd_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
}

// Draws only the invalid rectangle into a bitmap of that size and copies it to the screen in one
// BitBlt, so the background fill and the replay never reach the window half-done.
void DocViewWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  const RECT& rc = ps.rcPaint;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w > 0 && h > 0) {
    ScopedDC mem(CreateCompatibleDC(dc));
    ScopedGdi<HBITMAP> bmp(CreateCompatibleBitmap(dc, w, h));
    HGDIOBJ old = SelectObject(mem.h, bmp.h);
    // The off-screen bitmap starts at the paint rectangle's corner.
    SetViewportOrgEx(mem.h, -rc.left, -rc.top, nullptr);
    TGdiPainter painter(mem.h, metrics_);
    painter.FillRect(rc.left, rc.top, w, h, ColorToRGB(view_.Color));
    TReplayState st;
    st.OriginX = scrollX_;
    st.OriginY = scrollY_;
    st.ClipX = rc.left;
    st.ClipY = rc.top;
    st.ClipW = w;
    st.ClipH = h;
    st.SelStart = std::min(anchor_, caret_);
    st.SelEnd = std::max(anchor_, caret_);
    st.HoverLink = hover_;
    st.Style = view_.Style();
    st.HighlightBack = GetSysColor(COLOR_HIGHLIGHT);
    st.HighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    ReplayDisplayList(list_, painter, metrics_, st);
    // BitBlt reads its source through the memory DC's mapping, so the origin is reset before
    // copying from bitmap pixel 0,0.
    SetViewportOrgEx(mem.h, 0, 0, nullptr);
    BitBlt(dc, rc.left, rc.top, w, h, mem.h, 0, 0, SRCCOPY);
    // The old bitmap is selected back in before the ScopedGdi destructor deletes the one that was
    // drawn into.
    SelectObject(mem.h, old);
  }
  EndPaint(hwnd_, &ps);
}

// Puts the selection on the clipboard twice, once as UTF-16 and once as text in the ANSI code
// page. Each block is sized with its terminator; after a successful SetClipboardData the clipboard
// owns the block, and on failure it is freed here. An empty selection leaves the clipboard
// untouched.
void DocViewWindow::Copy() {
  const std::u16string text = SelectionText(list_, anchor_, caret_);
  if (text.empty() || !OpenClipboard(hwnd_)) return;
  EmptyClipboard();
  if (HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
    if (void* p = GlobalLock(g)) {
      memcpy(p, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
      GlobalUnlock(g);
      if (!SetClipboardData(CF_UNICODETEXT, g)) GlobalFree(g);
    } else {
      GlobalFree(g);
    }
  }
  const auto* wide = reinterpret_cast<const wchar_t*>(text.c_str());
  // The first call, made with no buffer, returns the size needed with the terminator included,
  // because the length -1 makes it convert through the null.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n > 0)
    if (HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(n))) {
      if (auto* p = static_cast<char*>(GlobalLock(g))) {
        WideCharToMultiByte(CP_ACP, 0, wide, -1, p, n, nullptr, nullptr);
        GlobalUnlock(g);
        if (!SetClipboardData(CF_TEXT, g)) GlobalFree(g);
      } else {
        GlobalFree(g);
      }
    }
  CloseClipboard();
}

void DocViewWindow::SetSelection(uint32_t anchor, uint32_t caret) {
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT DocViewWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // A zero width, as when the window is minimized, leaves the layout and the bars as they are.
      if (!inLayout_ && LOWORD(lp) > 0) {
        RECT r;
        GetClientRect(hwnd_, &r);
        const LONG_PTR ws = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        const int fullW = r.right + ((ws & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        // Showing or hiding a scroll bar changes the size too; lay out again only when the
        // width the text could use changed.
        if (fullW != fullWidth_)
          Relayout();
        else
          UpdateScrollBars();
      }
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the background itself, so erasing here would only cause flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      const bool vert = msg == WM_VSCROLL;
      SCROLLINFO si{};
  si.cbSize = sizeof(si);
      si.fMask = SIF_ALL;
      // nTrackPos is read from GetScrollInfo because the position in the message's high word has
      // only 16 bits.
      GetScrollInfo(hwnd_, vert ? SB_VERT : SB_HORZ, &si);
      int pos = vert ? scrollY_ : scrollX_;
      const int page = vert ? ClientH() : ClientW();
      switch (LOWORD(wp)) {
        case SB_LINEUP: pos -= kLineStep; break;
        case SB_LINEDOWN: pos += kLineStep; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = si.nTrackPos; break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = 1 << 30; break;
        default: break;
      }
      vert ? ScrollTo(scrollX_, pos) : ScrollTo(pos, scrollY_);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      const int delta = GET_WHEEL_DELTA_WPARAM(wp);
      // WHEEL_PAGESCROLL asks for one page per notch; otherwise each line is kLineStep pixels.
      // With 3 lines and one 120-unit notch forward, delta*step/WHEEL_DELTA is 48, and the view
      // scrolls 48 pixels up.
      const int step = lines == WHEEL_PAGESCROLL ? ClientH() : static_cast<int>(lines) * kLineStep;
      ScrollTo(scrollX_, scrollY_ - delta * step / WHEEL_DELTA);
      return 0;
    }
    case WM_KEYDOWN: {
      const bool ctrl = GetKeyState(VK_CONTROL) < 0;
      switch (wp) {
        case VK_UP: ScrollTo(scrollX_, scrollY_ - kLineStep); break;
        case VK_DOWN: ScrollTo(scrollX_, scrollY_ + kLineStep); break;
        case VK_LEFT: ScrollTo(scrollX_ - kLineStep, scrollY_); break;
        case VK_RIGHT: ScrollTo(scrollX_ + kLineStep, scrollY_); break;
        case VK_PRIOR: ScrollTo(scrollX_, scrollY_ - ClientH()); break;
        case VK_NEXT: ScrollTo(scrollX_, scrollY_ + ClientH()); break;
        case VK_HOME: ctrl ? ScrollTo(0, 0) : ScrollTo(0, scrollY_); break;
        // Ctrl+End goes to the bottom left and End alone to the right edge; ScrollTo clamps the 1
        // << 30 to the real limit.
        case VK_END: ctrl ? ScrollTo(0, 1 << 30) : ScrollTo(1 << 30, scrollY_); break;
        case 'A':
          if (ctrl) SetSelection(0, static_cast<uint32_t>(list_.PlainText.size()));
          break;
        case 'C':
        case VK_INSERT:
          if (ctrl) Copy();
          break;
        default: break;
      }
      return 0;
    }
    case WM_CHAR:
      return 0;  // read-only: nothing is typed
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd_);
      // Capture keeps mouse moves coming while the button is held outside the window, which drag
      // selection and its edge scrolling rely on.
      SetCapture(hwnd_);
      selecting_ = true;
      const POINT p = DocPoint(lp);
      const uint32_t pos = HitTestText(list_, metrics_, p.x, p.y);
      // With Shift held, the old anchor stays and the click moves only the caret, which extends
      // the selection.
      SetSelection((wp & MK_SHIFT) ? anchor_ : pos, pos);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const POINT p = DocPoint(lp);
      uint32_t a, b;
      // Double-click messages arrive only because the class is registered with CS_DBLCLKS; the
      // word is selected and copied at once.
      WordAt(list_, HitTestText(list_, metrics_, p.x, p.y), a, b);
      SetSelection(a, b);
      Copy();
      return 0;
    }
    case WM_MOUSEMOVE: {
      const POINT p = DocPoint(lp);
      if (selecting_) {
        SetSelection(anchor_, HitTestText(list_, metrics_, p.x, p.y));
        const int y = GET_Y_LPARAM(lp);
        // Dragging above or below the client area scrolls one step for each mouse move.
        if (y < 0) ScrollTo(scrollX_, scrollY_ - kLineStep);
        if (y > ClientH()) ScrollTo(scrollX_, scrollY_ + kLineStep);
      }
      const int link = HitTestLink(list_, p.x, p.y);
      if (link != hover_) {
        hover_ = link;
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      // TrackMouseEvent is requested once each time the mouse enters; WM_MOUSELEAVE clears
      // tracking_ and the hover.
      if (!tracking_) {
        TRACKMOUSEEVENT t{};
        t.cbSize = sizeof(t);
        t.dwFlags = TME_LEAVE;
        t.hwndTrack = hwnd_;
        tracking_ = TrackMouseEvent(&t) != 0;
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (hover_ != -1) {
        hover_ = -1;
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (selecting_) {
        selecting_ = false;
        ReleaseCapture();
        if (anchor_ != caret_) Copy();  // the view copies a finished selection at once
      }
      return 0;
    case WM_CAPTURECHANGED:
      selecting_ = false;
      return 0;
    case WM_RBUTTONDOWN:
      SetSelection(caret_, caret_);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        // The cursor position is read again because WM_SETCURSOR carries no coordinates. The hand
        // shows only over a link whose text style has JumpCursor crJump, and styleNo is checked
        // against the style count first.
        const int styleNo = HitTestStyle(list_, p.x + scrollX_, p.y + scrollY_);
        const TRVStyle* st = view_.Style();
        const bool hand = HitTestLink(list_, p.x + scrollX_, p.y + scrollY_) >= 0 && st && styleNo >= 0 &&
                          styleNo < st->TextStyles.Count() && st->TextStyles[styleNo].JumpCursor == crJump;
        SetCursor(LoadCursorW(nullptr, hand ? MAKEINTRESOURCEW(32649) : MAKEINTRESOURCEW(32512)));  // hand, arrow
        // Returning TRUE stops further cursor handling; outside the client area, DefWindowProc
        // sets the cursor.
        return TRUE;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return 0;  // no caret in a read-only view
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

// lpCreateParams is the TDocViewEdit passed to CreateWindowExW; messages that come before
// WM_NCCREATE find no object and go to DefWindowProcW.
LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    auto* view = static_cast<TDocViewEdit*>(cs->lpCreateParams);
    auto* w = new DocViewWindow(hwnd, *view);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
  }
  auto* w = reinterpret_cast<DocViewWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY) {
    // The pointer is cleared before the object is deleted so that no later message reaches it, and
    // Detach stops the view from formatting through this window.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (w) w->Detach();
    delete w;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
  return w->Handle(msg, wp, lp);
}

}  // namespace

HWND CreateDocViewWindow(HWND parent, int id, int x, int y, int width, int height, TDocViewEdit& view) {
  // The class is registered once per process; a failed registration leaves atom at zero, so the
  // next call tries again.
  static ATOM atom = 0;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  if (!atom) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kClassName;
    atom = RegisterClassExW(&wc);
    if (!atom) return nullptr;
  }
  HWND hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, x, y, width,
                              height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, &view);
  if (!hwnd) return nullptr;
  // The callback holds only the handle and finds the object through GWLP_USERDATA on each call;
  // Detach clears the callback when the window goes.
  view.OnFormat = [hwnd] { DocViewWindowFormat(hwnd); };
  DocViewWindowFormat(hwnd);
  return hwnd;
}

void DocViewWindowFormat(HWND window) {
  if (auto* w = reinterpret_cast<DocViewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) w->Format();
}
