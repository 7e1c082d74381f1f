// The base of the launcher's windows: one window procedure for every class, which routes each
// message to the C++ object captured at WM_NCCREATE, and flicker-free buffered painting.
#pragma once
#include <windows.h>

#include <functional>

/// The sender that event handlers receive.
class TComponent {
 public:
  virtual ~TComponent() = default;
};

/// A click or similar event: the handler receives the control that raised it.
using TNotifyEvent = std::function<void(TComponent* Sender)>;

/// Bounds in the parent's client pixels.
struct TBounds {
  int Left, Top, Width, Height;
};

class TWinControl : public TComponent {
 public:
  TWinControl() = default;
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  /// The window, or null before creation and after destruction.
  HWND Handle() const { return hwnd_; }

 protected:
  /// Registers `className` once (arrow cursor, no background brush unless given) and creates
  /// the window; from WM_NCCREATE on its messages reach WndProc. False when creation failed.
  bool CreateHandle(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                    const TBounds& b, int id, const wchar_t* text = L"", HBRUSH background = nullptr,
                    HICON icon = nullptr);

  /// Handles a message; the default paints through Paint into a back buffer, skips background
  /// erasing, answers WM_PRINTCLIENT with Paint and leaves the rest to DefWindowProc.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  /// Draws the whole client area into `dc` (a back buffer of the client's size).
  virtual void Paint(HDC dc, const RECT& client);

  /// Fills `dc` with what the parent shows behind this control, so the control can look
  /// transparent: the parent paints itself through WM_PRINTCLIENT at this control's offset.
  void PaintParentBackground(HDC dc) const;

 private:
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void PaintBuffered();
  HWND hwnd_ = nullptr;
};
