// Parsers for enhanced (EMF) and Windows (WMF) metafiles: header checks, record walks, the
// picture size, and the lookup of the one bitmap a metafile may be wrapping.
#pragma once
#include <cstdint>
#include <memory>

#include "ByteReader.h"
#include "Graphic.h"

struct TMetafileInfo {
  int32_t MMWidth = 0;  // hundredths of a millimetre
  int32_t MMHeight = 0;
  uint64_t Size = 0;  // bytes that belong to the metafile
};

bool LooksLikeEmf(TBytes Data);
/// A placeable header or a standard metafile header.
bool LooksLikeWmf(TBytes Data);

/// Header record with its signature, every record inside the declared size. The size is the
/// frame, or the bounds scaled by the reference device when the frame is empty.
TMetafileInfo ParseEmf(TBytes Data);
/// Optional placeable header, standard header, every record inside the data up to the end
/// record. The size comes from the placeable header, else from Pict when its extents are
/// positive, else from the window extent the records set (as pixels); it may stay 0.
TMetafileInfo ParseWmf(TBytes Data, const TMetafilePict* Pict);

/// The bitmap that a metafile draws when drawing that one bitmap is all it does (state
/// records such as window extents, modes and objects do not count); none otherwise, also
/// when that bitmap is not valid. Data must have passed ParseEmf or ParseWmf.
std::unique_ptr<TBitmap> FindSingleBitmap(TBytes Data, bool Enhanced);

#ifdef _WIN32
/// SetWinMetaFileBits: the Windows-format bytes as enhanced-format bytes. Throws
/// EInvalidGraphic("Invalid metafile") when the system refuses them.
std::vector<uint8_t> WinMetafileToEnhanced(TBytes Data, const TMetafilePict& Pict);
#endif
