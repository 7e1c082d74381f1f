// The graphic handler: the bridge between picture bytes as documents carry them and the
// graphic classes.
#include "GraphicHandler.h"

#include <cstring>

#include "ImageFormats.h"
#include "MetafileFormats.h"

namespace {
// Files beyond this are not pictures anyone embeds in a document.
constexpr int64_t kMaxPictureFileBytes = int64_t(256) << 20;
}  // namespace

// A function-local static, made on first call, so every caller shares one handler and its
// OnAfterImportGraphic.
TRVGraphicHandler& RVGraphicHandler() {
  static TRVGraphicHandler handler;
  return handler;
}

// A value outside the listed kinds also falls to the bitmap below, so the result is never null.
std::unique_ptr<TGraphic> TRVGraphicHandler::CreateGraphicByType(TRVGraphicType Type) const {
  switch (Type) {
    case rvgtMetafile: return std::make_unique<TMetafile>();
    case rvgtJPEG: return std::make_unique<TJPEGImage>();
    case rvgtPNG: return std::make_unique<TPngImage>();
    case rvgtGIF: return std::make_unique<TGifImage>();
    case rvgtBitmap: break;
  }
  return std::make_unique<TBitmap>();
}

std::unique_ptr<TGraphic> TRVGraphicHandler::CreateGraphic(const TGraphic& Model) const {
  return CreateGraphicByType(Model.GraphicType());
}

// Only signatures are compared, in this order, so bytes starting with "BM" count as a bitmap
// before the metafile tests run. Bytes shorter than a signature, or empty, match nothing.
std::optional<TRVGraphicType> TRVGraphicHandler::DetectGraphicType(
    std::span<const uint8_t> b) const {
  auto starts = [&](const char* sig, size_t n) {
    return b.size() >= n && std::memcmp(b.data(), sig, n) == 0;
  };
  if (starts("\x89PNG\r\n\x1A\n", 8)) return rvgtPNG;
  if (starts("\xFF\xD8\xFF", 3)) return rvgtJPEG;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return rvgtGIF;
  if (starts("BM", 2)) return rvgtBitmap;
  if (LooksLikeEmf(b) || LooksLikeWmf(b)) return rvgtMetafile;
  return std::nullopt;
}

void TRVGraphicHandler::SetMetafileEnhanced(TGraphic& Graphic, bool Value) const {
  // For other graphics the cast gives null, and nothing happens.
  if (auto* metafile = dynamic_cast<TMetafile*>(&Graphic)) metafile->SetEnhanced(Value);
}

void TRVGraphicHandler::SetMetafileHandle(TGraphic& Graphic, TMetafileHandle Handle) const {
  auto* metafile = dynamic_cast<TMetafile*>(&Graphic);
  // Unlike SetMetafileEnhanced, a graphic of the wrong kind is an error here.
  if (!metafile) throw EInvalidGraphic("Not a metafile graphic");
  metafile->SetHandle(std::move(Handle));
}

void TRVGraphicHandler::SetBitmapHandle(TGraphic& Graphic, TBitmapHandle Handle) const {
  auto* bitmap = dynamic_cast<TBitmap*>(&Graphic);
  if (!bitmap) throw EInvalidGraphic("Not a bitmap graphic");
  bitmap->SetHandle(std::move(Handle));
}

std::unique_ptr<TGraphic> TRVGraphicHandler::ExtractBitmapFromMetafile(
    const TGraphic& Graphic) const {
  auto* metafile = dynamic_cast<const TMetafile*>(&Graphic);
  // An empty metafile gives none without parsing. FindSingleBitmap is told whether the bytes are
  // EMF or WMF.
  if (!metafile || metafile->Empty()) return nullptr;
  return FindSingleBitmap(metafile->Data(), metafile->HoldsEnhancedData());
}

void TRVGraphicHandler::AfterImportGraphic(TGraphic& Graphic) const {
  // An empty function is skipped.
  if (OnAfterImportGraphic) OnAfterImportGraphic(Graphic);
}

std::unique_ptr<TGraphic> TRVGraphicHandler::LoadFromFile(const std::string& FileNameUtf8) const {
  try {
    TFileStream file(FileNameUtf8);
    // Checked before the buffer is sized from the file length.
    if (file.Size() > kMaxPictureFileBytes) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    if (!bytes.empty()) file.ReadBuffer(bytes.data(), bytes.size());
    // The signature picks the class, and LoadFromStream then does the full check. Bytes that pass
    // the signature but fail that check throw EInvalidGraphic, which becomes null below.
    std::optional<TRVGraphicType> type = DetectGraphicType(bytes);
    if (!type) return nullptr;
    std::unique_ptr<TGraphic> graphic = CreateGraphicByType(*type);
    TBytesStream stream(bytes.data(), bytes.size());
    graphic->LoadFromStream(stream);
    return graphic;
  } catch (const EStreamError&) {
    return nullptr;
  } catch (const EInvalidGraphic&) {
    return nullptr;
  }
}

TMetafileHandle TRVGraphicHandler::SetWinMetaFileBits(std::span<const uint8_t> Bytes,
                                                      const TMetafilePict& Pict) const {
  auto handle = std::make_unique<TMetafileBits>();
  handle->Pict = Pict;
  handle->EnhancedFormat = false;
  // info is read only in the Windows branch.
  [[maybe_unused]] TMetafileInfo info;
  try {
    info = ParseWmf(Bytes, &Pict);  // checked before anything, the system included, looks at them
  } catch (const EInvalidGraphic&) {
    // Every parse failure leaves with the same message.
    throw EInvalidGraphic("Invalid metafile");
  }
#ifdef _WIN32
  // The system takes the bits without a placeable header; its size is in the picture record.
  bool placeable = Bytes.size() >= 22 && Le32(Bytes, 0) == 0x9AC6CDD7;
  // With a placeable header, the system gets only the bytes after it.
  handle->Bytes = WinMetafileToEnhanced(placeable ? Bytes.subspan(22) : Bytes, Pict);
  handle->EnhancedFormat = true;
  // The size parsed from the Windows-format bytes is kept, because the converted frame follows
  // what is drawn.
  handle->MMWidth = info.MMWidth;
  handle->MMHeight = info.MMHeight;
#else
  // Elsewhere the checked bytes are copied as they are, still in the Windows format.
  handle->Bytes.assign(Bytes.begin(), Bytes.end());
#endif
  return handle;
}

TBitmapHandle TRVGraphicHandler::CreateBitmap(int32_t Width, int32_t Height, uint32_t Planes,
                                              uint32_t BitsPerPixel,
                                              std::span<const uint8_t> Bits) const {
  // The checks on dimensions against the size of Bits are done in MakeDeviceBitmap.
  return MakeDeviceBitmap(Width, Height, Planes, BitsPerPixel, Bits);
}
