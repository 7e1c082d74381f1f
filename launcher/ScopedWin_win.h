// Owners for Win32 handles and device contexts: each releases what it holds when it goes out
// of scope, so no painting path can leak a GDI object or a kernel handle.
#pragma once
#include <windows.h>

#include <utility>

/// Owns one handle and releases it with `Release` unless it is the `Invalid` value.
template <typename H, auto Release, H Invalid = H{}>
class TScopedHandle {
 public:
  TScopedHandle() = default;
  explicit TScopedHandle(H h) : h_(h) {}
  ~TScopedHandle() { reset(); }
  TScopedHandle(const TScopedHandle&) = delete;
  TScopedHandle& operator=(const TScopedHandle&) = delete;
  TScopedHandle(TScopedHandle&& o) noexcept : h_(std::exchange(o.h_, Invalid)) {}
  TScopedHandle& operator=(TScopedHandle&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, Invalid);
    }
    return *this;
  }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != Invalid; }
  void reset(H h = Invalid) {
    if (h_ != Invalid) Release(h_);
    h_ = h;
  }

 private:
  H h_ = Invalid;
};

inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }
template <typename T>
inline void DeleteGdiObject(T h) { DeleteObject(h); }
inline void DeleteMemoryDC(HDC dc) { DeleteDC(dc); }

using TScopedKernelHandle = TScopedHandle<HANDLE, CloseKernelHandle>;
using TScopedFont = TScopedHandle<HFONT, DeleteGdiObject<HFONT>>;
using TScopedBitmap = TScopedHandle<HBITMAP, DeleteGdiObject<HBITMAP>>;
using TScopedBrush = TScopedHandle<HBRUSH, DeleteGdiObject<HBRUSH>>;
using TScopedMemoryDC = TScopedHandle<HDC, DeleteMemoryDC>;

/// Selects an object into a DC and selects the previous one back on destruction.
class TScopedSelect {
 public:
  TScopedSelect(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~TScopedSelect() { SelectObject(dc_, old_); }
  TScopedSelect(const TScopedSelect&) = delete;
  TScopedSelect& operator=(const TScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

/// BeginPaint / EndPaint.
class TPaintDC {
 public:
  explicit TPaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
  ~TPaintDC() { EndPaint(hwnd_, &ps_); }
  TPaintDC(const TPaintDC&) = delete;
  TPaintDC& operator=(const TPaintDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

/// GetDC / ReleaseDC (the screen when `hwnd` is null).
class TWindowDC {
 public:
  explicit TWindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~TWindowDC() { ReleaseDC(hwnd_, dc_); }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};
