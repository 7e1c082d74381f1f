// The pictures the window stores (the program's RCDATA resources) and their decoding with
// GDI+ into bitmaps that GDI can draw.
#pragma once
#include <windows.h>

#include <string>

#include "ScopedWin_win.h"

/// Keeps GDI+ started for the lifetime of the object; decoding and gradient text need it.
class TGdiplusSession {
 public:
  TGdiplusSession();
  ~TGdiplusSession();
  TGdiplusSession(const TGdiplusSession&) = delete;
  TGdiplusSession& operator=(const TGdiplusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

/// The bytes of RCDATA resource `name` of the program; empty when it does not exist.
std::string LoadResourceBytes(const wchar_t* name);

/// Decodes a picture file (GIF, JPEG, PNG, BMP) into a 32-bit bitmap; null when the bytes are
/// not a picture GDI+ can read. Transparent parts become `background`.
TScopedBitmap DecodePicture(const std::string& bytes, COLORREF background);

/// The size of a bitmap in pixels (0 x 0 for null).
SIZE BitmapSize(HBITMAP bitmap);
