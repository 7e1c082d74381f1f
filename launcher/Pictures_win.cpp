// Resource loading and picture decoding through GDI+.
#include "Pictures_win.h"

#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>

TGdiplusSession::TGdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  // A token of 0 marks a failed start, and the destructor then skips the shutdown.
  if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

TGdiplusSession::~TGdiplusSession() {
  if (token_) Gdiplus::GdiplusShutdown(token_);
}

std::string LoadResourceBytes(const wchar_t* name) {
  HMODULE module = GetModuleHandleW(nullptr);
  // Type 10 is RT_RCDATA.
  HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) return {};
  HGLOBAL loaded = LoadResource(module, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  // The resource's memory belongs to the module, so its bytes are copied into the returned string.
  return std::string(static_cast<const char*>(data), SizeofResource(module, info));
}

TScopedBitmap DecodePicture(const std::string& bytes, COLORREF background) {
  if (bytes.empty()) return {};
  // SHCreateMemStream copies the bytes into its own stream.
  IStream* raw = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                   static_cast<UINT>(bytes.size()));
  if (!raw) return {};
  // The stream is released on every return path.
  std::unique_ptr<IStream, void (*)(IStream*)> stream(raw, [](IStream* s) { s->Release(); });
  // The GDI+ bitmap is deleted when the function returns; only the GDI handle produced from it is
  // kept.
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromStream(stream.get()));
  if (!picture || picture->GetLastStatus() != Gdiplus::Ok) return {};
  HBITMAP bitmap = nullptr;
  const Gdiplus::Color back(255, GetRValue(background), GetGValue(background), GetBValue(background));
  // Transparent pixels are composed over the opaque background colour.
  if (picture->GetHBITMAP(back, &bitmap) != Gdiplus::Ok) return {};
  return TScopedBitmap(bitmap);
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // 0 x 0 for null, or for a handle whose details GetObjectW cannot read.
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}
