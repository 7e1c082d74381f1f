// Header parsers for the raster formats: PNG, JPEG, GIF, BMP and device-dependent bitmaps.
// Each checks every length and offset against its bytes and throws EInvalidGraphic otherwise.
#pragma once
#include <cstdint>
#include <vector>

#include "ByteReader.h"
#include "Graphic.h"

struct TRasterInfo {
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t BitsPerPixel = 0;
};

/// Signature, IHDR first, every chunk inside the data with a matching checksum, IDAT
/// before IEND.
TRasterInfo ParsePng(TBytes Data);
/// Start of image, then segments up to the first frame header (SOFn), which gives the size.
TRasterInfo ParseJpeg(TBytes Data);
/// Logical screen and block structure up to the trailer (or the end of a complete block).
TRasterInfo ParseGif(TBytes Data);

/// Where the parts of a BMP file lie. Offsets count from the start of the file.
struct TBmpLayout {
  int32_t Width = 0;
  int32_t Height = 0;  // always positive; TopDown tells the row order
  bool TopDown = false;
  uint16_t BitsPerPixel = 0;
  uint32_t Compression = 0;
  uint64_t BitsOffset = 0;
  uint64_t BitsSize = 0;
};

/// A BMP file ("BM", 14-byte file header, info or core header, colour table, bits). A zero
/// bits offset means the bits follow the colour table. Refuses bits shorter than the
/// dimensions need and bitmaps over kMaxGraphicPixels.
TBmpLayout ParseBmp(TBytes Data);

/// A BMP file made of an info header with its colour table and the bits; a zero BitsOffset
/// is left for ParseBmp to resolve. Checks nothing.
std::vector<uint8_t> MakeBmpFile(TBytes InfoAndTable, TBytes Bits, uint32_t BitsOffset);

/// A device-dependent bitmap of the given dimensions over the first bytes of Bits. Throws
/// when the dimensions are not usable or need more bytes than Bits holds.
TBitmapHandle MakeDeviceBitmap(int32_t Width, int32_t Height, uint32_t Planes,
                               uint32_t BitsPerPixel, TBytes Bits);
/// The same pixels as a top-down BMP file.
std::vector<uint8_t> BmpFromDeviceBitmap(const TDeviceBitmap& Bitmap);

/// CRC-32 as PNG chunks use it.
uint32_t Crc32(TBytes Data);
