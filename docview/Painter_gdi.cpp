// GDI text metrics and painting: fonts by CreateFontW, text by ExtTextOutW with the advances
// layout measured, bitmaps by StretchDIBits, metafiles played by GDI, PNG, JPEG and GIF
// decoded by GDI+.
#include "Painter_gdi.h"

#include <gdiplus.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

#include "CodePage.h"
#include "Graphic.h"

namespace {

namespace gp = Gdiplus::DllExports;

// GDI+ is started once for the process on first use and left running until it ends.
bool GdiplusReady() {
  static const bool ready = [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  return ready;
}

// Draws PNG, JPEG or GIF bytes scaled into the rectangle; false when GDI+ cannot decode them.
bool DrawWithGdiplus(HDC dc, const std::vector<uint8_t>& bytes, int x, int y, int w, int h) {
  if (!GdiplusReady() || bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
  IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  if (!stream) return false;
  Gdiplus::GpBitmap* bitmap = nullptr;
  bool drawn = false;
  if (gp::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap) {
    Gdiplus::GpGraphics* g = nullptr;
    if (gp::GdipCreateFromHDC(dc, &g) == Gdiplus::Ok && g) {
      drawn = gp::GdipDrawImageRectI(g, bitmap, x, y, w, h) == Gdiplus::Ok;
      gp::GdipDeleteGraphics(g);
    }
    gp::GdipDisposeImage(bitmap);
  }
  stream->Release();
  return drawn;
}

// Plays a metafile of either format into the rectangle; false when GDI refuses its bytes.
bool PlayMetafile(HDC dc, const TMetafile& mf, int x, int y, int w, int h) {
  const std::vector<uint8_t>& d = mf.Data();
  HENHMETAFILE emf = nullptr;
  if (mf.HoldsEnhancedData()) {
    emf = SetEnhMetaFileBits(static_cast<UINT>(d.size()), d.data());
  } else {
    // A placeable header (22 bytes, key 0x9AC6CDD7) goes before the Windows-format records.
    const bool placeable = d.size() > 22 && d[0] == 0xD7 && d[1] == 0xCD && d[2] == 0xC6 && d[3] == 0x9A;
    const size_t skip = placeable ? 22 : 0;
    METAFILEPICT pict{MM_ANISOTROPIC, mf.MMWidth(), mf.MMHeight(), nullptr};
    if (d.size() > skip) emf = SetWinMetaFileBits(static_cast<UINT>(d.size() - skip), d.data() + skip, nullptr, &pict);
  }
  if (!emf) return false;
  RECT r{x, y, x + w, y + h};
  const bool ok = PlayEnhMetaFile(dc, emf, &r) != 0;
  DeleteEnhMetaFile(emf);
  return ok;
}

}  // namespace

TGdiFontMetrics::TGdiFontMetrics() : dc_(CreateCompatibleDC(nullptr)) {}

TGdiFontMetrics::~TGdiFontMetrics() {
  for (auto& [k, e] : fonts_) DeleteObject(e.Font);
  DeleteDC(dc_);
}

TGdiFontMetrics::Entry& TGdiFontMetrics::Get(const TLayoutFont& f) {
  auto [it, added] = fonts_.try_emplace(FontKey(f));
  Entry& e = it->second;
  if (!added) return e;
  std::u16string face = Utf8ToUtf16(f.Name);
  if (face.size() > 31) face.resize(31);
  // A horizontal scale is a character width of that many percent of the unscaled font's.
  int width = 0;
  if (f.Scale != 100) {
    TLayoutFont plain = f;
    plain.Scale = 100;
    HGDIOBJ old = SelectObject(dc_, Get(plain).Font);  // elements of the map never move
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    SelectObject(dc_, old);
    width = std::max(1, static_cast<int>(static_cast<long long>(tm.tmAveCharWidth) * std::clamp(f.Scale, 1, 1000) / 100));
  }
  e.Font = CreateFontW(-std::max(1, f.Height), width, 0, 0, f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, FALSE, FALSE,
                       f.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, reinterpret_cast<const wchar_t*>(face.c_str()));
  HGDIOBJ old = SelectObject(dc_, e.Font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc_, &tm);
  SelectObject(dc_, old);
  e.Extent.Ascent = tm.tmAscent;
  e.Extent.Descent = tm.tmDescent;
  return e;
}

HFONT TGdiFontMetrics::Font(const TLayoutFont& font) { return Get(font).Font; }

void TGdiFontMetrics::Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) {
  ends.assign(text.size(), 0);
  if (text.empty()) return;
  Entry& e = Get(font);
  HGDIOBJ old = SelectObject(dc_, e.Font);
  // GDI measures at most this many characters at once; longer runs continue from the sum.
  constexpr size_t kChunk = 8192;
  int base = 0;
  for (size_t from = 0; from < text.size(); from += kChunk) {
    const size_t n = std::min(kChunk, text.size() - from);
    SIZE size{};
    int fit = 0;
    GetTextExtentExPointW(dc_, reinterpret_cast<const wchar_t*>(text.data() + from), static_cast<int>(n), 0, &fit,
                          ends.data() + from, &size);
    for (size_t i = from; i < from + n; ++i) ends[i] += base;
    base = ends[from + n - 1];
  }
  SelectObject(dc_, old);
}

TFontExtent TGdiFontMetrics::Extent(const TLayoutFont& font) { return Get(font).Extent; }

void TGdiPainter::FillRect(int x, int y, int w, int h, TColor color) {
  if (w <= 0 || h <= 0) return;
  SetDCBrushColor(dc_, color);
  RECT r{x, y, x + w, y + h};
  ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TGdiPainter::DrawText(const TLayoutFont& font, int x, int baseline, std::u16string_view text,
                           const int* advances, TColor color) {
  if (text.empty()) return;
  HGDIOBJ old = SelectObject(dc_, fonts_.Font(font));
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, color);
  std::vector<INT> dx(advances, advances + text.size());
  ExtTextOutW(dc_, x, baseline, 0, nullptr, reinterpret_cast<const wchar_t*>(text.data()),
              static_cast<UINT>(text.size()), dx.data());
  SelectObject(dc_, old);
}

void TGdiPainter::DrawPicture(const TGraphic* picture, int x, int y, int w, int h) {
  if (picture && picture->GraphicType() == rvgtBitmap && picture->Data().size() > 54) {
    const std::vector<uint8_t>& d = picture->Data();
    const auto* info = reinterpret_cast<const BITMAPINFO*>(d.data() + 14);
    const uint32_t offBits = d[10] | (d[11] << 8) | (d[12] << 16) | (static_cast<uint32_t>(d[13]) << 24);
    const long long sw = info->bmiHeader.biWidth, sh = std::abs(static_cast<long long>(info->bmiHeader.biHeight));
    const long long stride = (sw * info->bmiHeader.biBitCount + 31) / 32 * 4;
    // GDI trusts the header: draw only what the bytes really hold.
    const bool complete = info->bmiHeader.biCompression != BI_RGB || offBits + stride * sh <= d.size();
    if (offBits < d.size() && sw > 0 && complete) {
      SetStretchBltMode(dc_, HALFTONE);
      if (StretchDIBits(dc_, x, y, w, h, 0, 0, static_cast<int>(sw), static_cast<int>(sh), d.data() + offBits, info, DIB_RGB_COLORS, SRCCOPY) > 0)
        return;
    }
  }
  if (picture && picture->GraphicType() == rvgtMetafile &&
      PlayMetafile(dc_, static_cast<const TMetafile&>(*picture), x, y, w, h))
    return;
  if (picture && (picture->GraphicType() == rvgtPNG || picture->GraphicType() == rvgtJPEG ||
                  picture->GraphicType() == rvgtGIF || picture->GraphicType() == rvgtBitmap) &&
      DrawWithGdiplus(dc_, picture->Data(), x, y, w, h))
    return;
  DrawInvalidPicture(*this, x, y, w, h);
}
