// The graphic classes the rich-text code works with: bitmaps, metafiles, PNG, JPEG and GIF
// images. Each keeps its bytes in its own file format and knows its size from the headers.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Stream.h"

/// Kinds of graphic.
enum TRVGraphicType : uint8_t { rvgtBitmap, rvgtMetafile, rvgtJPEG, rvgtPNG, rvgtGIF };

/// Thrown when bytes are not a valid picture of the kind that loads them, or when a picture
/// would need more memory than its data can fill.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Bitmaps above this many pixels are refused: a later decoder allocates four bytes per
/// pixel and must not be driven by an untrusted header.
constexpr uint64_t kMaxGraphicPixels = uint64_t(1) << 26;

/// Screen resolution used to turn metafile sizes (hundredths of a millimetre) into pixels.
/// 96 unless the application sets the screen's logical resolution.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int ppi);

/// Pixels of a decoded picture: rows top to bottom, 0xAARRGGBB.
struct TDecodedImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels;
};

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual TRVGraphicType GraphicType() const = 0;
  /// Size in screen pixels; 0 when empty.
  virtual int32_t Width() const { return FWidth; }
  virtual int32_t Height() const { return FHeight; }
  bool Empty() const { return FData.empty(); }
  /// Loads the bytes from the stream's position to its end. Throws EInvalidGraphic when
  /// they are not a valid picture of this kind; the graphic is then left unchanged.
  void LoadFromStream(TStream& Stream);
  /// Writes the picture in its own file format (nothing when empty).
  void SaveToStream(TStream& Stream) const;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  /// The picture as a file of its format would hold it.
  const std::vector<uint8_t>& Data() const { return FData; }
  virtual const char* MimeType() const = 0;
  /// Pixels for display. No format is decoded yet, so this gives none; painting code must
  /// be ready for that (and will draw the invalid-picture image).
  virtual std::unique_ptr<TDecodedImage> Decode() const { return nullptr; }

 protected:
  TGraphic() = default;
  TGraphic(const TGraphic&) = default;
  TGraphic& operator=(const TGraphic&) = default;
  /// Checks the bytes and takes them; throws EInvalidGraphic without changing anything.
  virtual void LoadBytes(std::vector<uint8_t> Bytes) = 0;

  std::vector<uint8_t> FData;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
};

/// A device-dependent bitmap as CreateBitmap makes it: rows top to bottom, each padded to
/// an even number of bytes.
struct TDeviceBitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t Planes = 1;
  uint16_t BitsPerPixel = 1;
  std::vector<uint8_t> Bits;
};
using TBitmapHandle = std::unique_ptr<TDeviceBitmap>;

/// A bitmap, kept as a BMP file whose header fields (file size, bits offset) are always
/// filled in, whatever the loaded bytes had there.
class TBitmap : public TGraphic {
 public:
  TRVGraphicType GraphicType() const override { return rvgtBitmap; }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
  const char* MimeType() const override { return "image/bmp"; }
  uint16_t BitsPerPixel() const { return FBitsPerPixel; }
  /// Takes a device-dependent bitmap; it becomes a top-down BMP of the same depth (grey
  /// levels stand in for the unknown device palette of 4- and 8-bit ones).
  void SetHandle(TBitmapHandle Handle);

 protected:
  void LoadBytes(std::vector<uint8_t> Bytes) override;

 private:
  uint16_t FBitsPerPixel = 0;
};

/// The picture record given with the bytes of a Windows metafile: mapping mode and extents
/// (pixels with mapping mode 1, else hundredths of a millimetre).
struct TMetafilePict {
  int32_t mm = 0;
  int32_t xExt = 0;
  int32_t yExt = 0;
};

/// What a metafile handle stands for here: the bytes, whether they are of the enhanced
/// format, and for bytes of the Windows format the picture record that came with them.
struct TMetafileBits {
  std::vector<uint8_t> Bytes;
  bool EnhancedFormat = true;
  TMetafilePict Pict;
  // The size the Windows-format metafile gave (hundredths of a millimetre) when the bytes
  // were turned into the enhanced format; -1 when the bytes' own header tells it. The system's
  // conversion frames the picture by what it draws, not by the picture record.
  int32_t MMWidth = -1;
  int32_t MMHeight = -1;
};
using TMetafileHandle = std::unique_ptr<TMetafileBits>;

/// An enhanced (EMF) or Windows (WMF, placeable or not) metafile. On Windows the Windows
/// format is turned into the enhanced one when it arrives through a handle; elsewhere the
/// bytes stay as they are.
class TMetafile : public TGraphic {
 public:
  TRVGraphicType GraphicType() const override { return rvgtMetafile; }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
  const char* MimeType() const override { return FEnhancedData ? "image/emf" : "image/wmf"; }
  /// Pixels at ScreenPixelsPerInch.
  int32_t Width() const override;
  int32_t Height() const override;
  /// Whether the picture is meant to be kept as an enhanced metafile.
  bool Enhanced() const { return FEnhanced; }
  void SetEnhanced(bool Value) { FEnhanced = Value; }
  /// Whether Data() holds the enhanced format (else the Windows format).
  bool HoldsEnhancedData() const { return FEnhancedData; }
  /// The frame (enhanced) or extent (Windows), hundredths of a millimetre.
  int32_t MMWidth() const { return FMMWidth; }
  int32_t MMHeight() const { return FMMHeight; }
  const TMetafilePict& MetafilePict() const { return FPict; }
  /// Takes the metafile; throws EInvalidGraphic when its bytes are not valid.
  void SetHandle(TMetafileHandle Handle);

 protected:
  void LoadBytes(std::vector<uint8_t> Bytes) override;

 private:
  void Take(std::vector<uint8_t> Bytes, bool EnhancedData, const TMetafilePict& Pict);

  bool FEnhanced = true;
  bool FEnhancedData = true;
  int32_t FMMWidth = 0;
  int32_t FMMHeight = 0;
  TMetafilePict FPict;
};

class TPngImage : public TGraphic {
 public:
  TRVGraphicType GraphicType() const override { return rvgtPNG; }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TPngImage>(*this); }
  const char* MimeType() const override { return "image/png"; }

 protected:
  void LoadBytes(std::vector<uint8_t> Bytes) override;
};

class TJPEGImage : public TGraphic {
 public:
  TRVGraphicType GraphicType() const override { return rvgtJPEG; }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
  const char* MimeType() const override { return "image/jpeg"; }

 protected:
  void LoadBytes(std::vector<uint8_t> Bytes) override;
};

class TGifImage : public TGraphic {
 public:
  TRVGraphicType GraphicType() const override { return rvgtGIF; }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TGifImage>(*this); }
  const char* MimeType() const override { return "image/gif"; }

 protected:
  void LoadBytes(std::vector<uint8_t> Bytes) override;
};
