// The rich-text pack's graphic handler: makes graphics by kind, recognises picture bytes,
// hands system bitmaps and metafiles to graphics and finds bitmaps wrapped in metafiles.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Graphic.h"

class TRVGraphicHandler {
 public:
  /// A new empty graphic of that kind (never none).
  std::unique_ptr<TGraphic> CreateGraphicByType(TRVGraphicType Type) const;
  /// A new empty graphic of the same kind as Model.
  std::unique_ptr<TGraphic> CreateGraphic(const TGraphic& Model) const;
  TRVGraphicType GetGraphicType(const TGraphic& Graphic) const { return Graphic.GraphicType(); }
  /// The kind the bytes announce by their signature; nothing is validated.
  std::optional<TRVGraphicType> DetectGraphicType(std::span<const uint8_t> Bytes) const;

  /// Only metafiles are concerned; other graphics are left alone.
  void SetMetafileEnhanced(TGraphic& Graphic, bool Value) const;
  /// The metafile graphic takes the metafile. Throws EInvalidGraphic for another kind of
  /// graphic or invalid metafile bytes.
  void SetMetafileHandle(TGraphic& Graphic, TMetafileHandle Handle) const;
  /// The bitmap graphic takes the bitmap. Throws EInvalidGraphic for another kind of graphic.
  void SetBitmapHandle(TGraphic& Graphic, TBitmapHandle Handle) const;
  /// A new bitmap graphic when the metafile only draws one bitmap; none otherwise (also for
  /// graphics that are not metafiles).
  std::unique_ptr<TGraphic> ExtractBitmapFromMetafile(const TGraphic& Graphic) const;
  /// Called on every imported graphic before it is handed out; runs OnAfterImportGraphic.
  void AfterImportGraphic(TGraphic& Graphic) const;
  /// A new graphic of the kind the file's bytes announce, or none when the file cannot be
  /// read or is not a valid picture.
  std::unique_ptr<TGraphic> LoadFromFile(const std::string& FileNameUtf8) const;

  /// SetWinMetaFileBits: a metafile from Windows-format bytes (with or without a placeable
  /// header) and their picture record. On Windows it becomes an enhanced metafile; elsewhere
  /// the bytes are kept. Throws EInvalidGraphic("Invalid metafile") for bytes that are not
  /// a valid metafile.
  TMetafileHandle SetWinMetaFileBits(std::span<const uint8_t> Bytes,
                                     const TMetafilePict& Pict) const;
  /// CreateBitmap: a device-dependent bitmap over the first bytes of Bits (rows padded to
  /// words). Throws EInvalidGraphic when the dimensions are unusable or need more bytes than
  /// Bits holds, so untrusted dimensions never size an allocation.
  TBitmapHandle CreateBitmap(int32_t Width, int32_t Height, uint32_t Planes,
                             uint32_t BitsPerPixel, std::span<const uint8_t> Bits) const;

  /// Installed by whoever prepares graphics for display (for example a decoder); may be empty.
  std::function<void(TGraphic&)> OnAfterImportGraphic;
};

/// The process-wide handler.
TRVGraphicHandler& RVGraphicHandler();
