// Loading and saving of the graphic classes; the format checks live in ImageFormats and
// MetafileFormats, so a graphic only ever holds bytes that passed them.
#include "Graphic.h"

#include <cstddef>
#include <limits>

#include "ImageFormats.h"
#include "Screen.h"
#include "MetafileFormats.h"

namespace {

// Rounds to the nearest pixel: there are 2540 hundredths of a millimetre in an inch, and 1270 is
// half of that. At 96 ppi, 1000 gives (96000 + 1270) / 2540 = 38. The 64-bit product keeps large
// extents from overflowing.
int32_t MM100ToPixels(int32_t mm100) {
  return static_cast<int32_t>((int64_t(mm100) * ScreenPixelsPerInch() + 1270) / 2540);
}
}  // namespace

// The global is used only when positive, and the setter ignores zero and negative values, so 96
// stays the fallback.
int ScreenPixelsPerInch() { return RVSystemPixelsPerInch > 0 ? RVSystemPixelsPerInch : 96; }
void SetScreenPixelsPerInch(int ppi) {
  if (ppi > 0) RVSystemPixelsPerInch = ppi;
}

// ----------------------------------------------------------------------------- TGraphic

void TGraphic::LoadFromStream(TStream& Stream) {
  // A position past the end would give a negative count; it is read as zero bytes.
  int64_t left = Stream.Size() - Stream.Position();
  if (left < 0) left = 0;
  // Keeps the cast to size_t and the vector's size in range on builds where int64_t is wider than
  // ptrdiff_t.
  if (uint64_t(left) > uint64_t(std::numeric_limits<ptrdiff_t>::max()))
    throw EInvalidGraphic("Picture data is too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(left));
  if (!bytes.empty()) Stream.ReadBuffer(bytes.data(), bytes.size());
  // The bytes move into LoadBytes, which checks them before storing anything, so a throw leaves
  // this graphic as it was.
  LoadBytes(std::move(bytes));
}

void TGraphic::SaveToStream(TStream& Stream) const {
  if (!FData.empty()) Stream.Write(FData.data(), FData.size());
}

// ----------------------------------------------------------------------------- TBitmap

void TBitmap::LoadBytes(std::vector<uint8_t> Bytes) {
  // ParseBmp throws before any member changes. The vector is then sized to end at the last byte of
  // the pixel bits.
  TBmpLayout l = ParseBmp(Bytes);
  Bytes.resize(static_cast<size_t>(l.BitsOffset + l.BitsSize));
  // Whatever the file header said, it now tells the truth, so the bytes can be handed on.
  SetLe32(Bytes, 2, static_cast<uint32_t>(Bytes.size()));
  // Offsets 2 and 10 are the BMP file header's file-size and bits-offset fields.
  SetLe32(Bytes, 10, static_cast<uint32_t>(l.BitsOffset));
  FData = std::move(Bytes);
  FWidth = l.Width;
  FHeight = l.Height;
  FBitsPerPixel = l.BitsPerPixel;
}

void TBitmap::SetHandle(TBitmapHandle Handle) {
  // A null handle resets the bitmap to empty, with zero size and depth.
  if (!Handle) {
    *this = TBitmap();
    return;
  }
  // The device bitmap becomes BMP bytes and goes through the same checks as loaded bytes.
  LoadBytes(BmpFromDeviceBitmap(*Handle));
}

// ----------------------------------------------------------------------------- TMetafile

int32_t TMetafile::Width() const { return Empty() ? 0 : MM100ToPixels(FMMWidth); }
// Computed from the stored millimetre size on each call, so the result follows a later
// SetScreenPixelsPerInch.
int32_t TMetafile::Height() const { return Empty() ? 0 : MM100ToPixels(FMMHeight); }

void TMetafile::LoadBytes(std::vector<uint8_t> Bytes) {
  // EMF is tested first. Bytes that pass neither signature test are refused before Take parses
  // them.
  bool enhanced = LooksLikeEmf(Bytes);
  if (!enhanced && !LooksLikeWmf(Bytes)) throw EInvalidGraphic("Not a metafile");
  // Loaded bytes come with no picture record, so a default one is passed. FEnhanced is set only
  // after Take succeeds.
  Take(std::move(Bytes), enhanced, TMetafilePict());
  FEnhanced = enhanced;
}

void TMetafile::SetHandle(TMetafileHandle Handle) {
  // A null handle empties the metafile but keeps the Enhanced setting.
  if (!Handle) {
    bool enhanced = FEnhanced;
    *this = TMetafile();
    FEnhanced = enhanced;
    return;
  }
  Take(std::move(Handle->Bytes), Handle->EnhancedFormat, Handle->Pict);
  // A size of -1 keeps the size Take parsed. Otherwise the size the Windows-format bytes gave
  // before conversion replaces the converted frame.
  if (Handle->MMWidth >= 0 && Handle->MMHeight >= 0) {
    FMMWidth = Handle->MMWidth;
    FMMHeight = Handle->MMHeight;
  }
}

// Parses before assigning any member, so a throw from ParseEmf or ParseWmf changes nothing. The
// bytes are then sized to the metafile size the header gives.
void TMetafile::Take(std::vector<uint8_t> Bytes, bool EnhancedData, const TMetafilePict& Pict) {
  TMetafileInfo info = EnhancedData ? ParseEmf(Bytes) : ParseWmf(Bytes, &Pict);
  Bytes.resize(static_cast<size_t>(info.Size));
  FData = std::move(Bytes);
  FEnhancedData = EnhancedData;
  FMMWidth = info.MMWidth;
  FMMHeight = info.MMHeight;
  FPict = Pict;
}

// ----------------------------------------------------------------------------- raster images

namespace {
// Shared by the PNG, JPEG and GIF images. parse checks the bytes and gives the size; the bytes are
// then kept whole.
template <class Parse>
void TakeRaster(std::vector<uint8_t>& bytes, Parse parse, std::vector<uint8_t>& data,
                int32_t& width, int32_t& height) {
  TRasterInfo info = parse(bytes);
  data = std::move(bytes);
  width = info.Width;
  height = info.Height;
}
}  // namespace

void TPngImage::LoadBytes(std::vector<uint8_t> Bytes) {
  TakeRaster(Bytes, ParsePng, FData, FWidth, FHeight);
}
void TJPEGImage::LoadBytes(std::vector<uint8_t> Bytes) {
  TakeRaster(Bytes, ParseJpeg, FData, FWidth, FHeight);
}
void TGifImage::LoadBytes(std::vector<uint8_t> Bytes) {
  TakeRaster(Bytes, ParseGif, FData, FWidth, FHeight);
}
