// Enhanced and Windows metafile parsing: every record length is checked against the data
// before it is used, and a metafile that only wraps a bitmap gives that bitmap back.
#include "MetafileFormats.h"

#include <cstdlib>
#include <limits>

#include "ImageFormats.h"

namespace {

[[noreturn]] void Invalid(const char* what) { throw EInvalidGraphic(what); }

constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint64_t kEmfHeaderSize = 88;
constexpr uint64_t kWmfHeaderSize = 18;
constexpr uint64_t kPlaceableSize = 22;

enum : uint32_t { EMR_HEADER = 1, EMR_EOF = 14, EMR_BITBLT = 76, EMR_STRETCHBLT = 77,
                  EMR_STRETCHDIBITS = 81 };
enum : uint16_t { META_EOF = 0x0000, META_SETWINDOWEXT = 0x020C, META_DIBBITBLT = 0x0940,
                  META_STRETCHBLT = 0x0B23, META_DIBSTRETCHBLT = 0x0B41, META_STRETCHDIB = 0x0F43 };
constexpr uint32_t DIB_RGB_COLORS = 0;

int32_t ClampToInt32(int64_t v) {
  if (v < 0) return 0;
  return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                 : static_cast<int32_t>(v);
}

/// x units of which perUnit make an inch, in hundredths of a millimetre, rounded.
int32_t ToMM100(int64_t x, int64_t perInch) {
  if (perInch <= 0) return 0;
  return ClampToInt32((std::llabs(x) * 2540 + perInch / 2) / perInch);
}

/// Records that set up state without drawing anything.
bool IsEmfStateRecord(uint32_t type) {
  switch (type) {
    case 9: case 10: case 11: case 12: case 13:           // window/viewport extents and origins
    case 16: case 17: case 18: case 19: case 20: case 21:  // mapper flags, modes
    case 22: case 23: case 24: case 25: case 26: case 27:  // text align, colours, clip offset
    case 28: case 29: case 30: case 31: case 32:           // clipping, scaling
    case 33: case 34: case 35: case 36:                    // save/restore, world transform
    case 37: case 38: case 39: case 40:                    // objects
    case 48: case 49: case 50: case 51: case 52:           // palettes
    case 57: case 58: case 67: case 70: case 75:           // arc direction, clip path, comment
    case 82: case 93: case 94: case 95:                    // fonts, brushes, pens
    case 98: case 99: case 100: case 101: case 104:        // colour management, pixel format
    case 109: case 110: case 111: case 112: case 113: case 115: case 119: case 120:
      return true;
    default:
      return false;
  }
}

bool IsWmfStateRecord(uint16_t function) {
  switch (function) {
    case 0x001E: case 0x0127:                              // save/restore
    case 0x0035: case 0x0037: case 0x0139: case 0x0234: case 0x00F7:  // palettes
    case 0x0102: case 0x0103: case 0x0104: case 0x0105: case 0x0106: case 0x0107: case 0x0108:
    case 0x012E: case 0x0149: case 0x0231:                 // modes, text align, layout
    case 0x0201: case 0x0209: case 0x020A:                 // colours, justification
    case 0x020B: case 0x020C: case 0x020D: case 0x020E: case 0x020F: case 0x0211:
    case 0x0410: case 0x0412:                              // window and viewport
    case 0x012D: case 0x01F0:                              // select/delete object
    case 0x02FA: case 0x02FB: case 0x02FC: case 0x0142: case 0x01F9: case 0x06FF:
    case 0x0415: case 0x0416: case 0x012C: case 0x0220:    // clipping
    case 0x0626:                                           // escape (comments)
      return true;
    default:
      return false;
  }
}

std::unique_ptr<TBitmap> LoadBitmapFile(const std::vector<uint8_t>& file) {
  auto bitmap = std::make_unique<TBitmap>();
  TBytesStream stream(file.data(), file.size());
  bitmap->LoadFromStream(stream);
  return bitmap;
}

std::unique_ptr<TBitmap> BitmapFromEmfRecord(TBytes rec, uint32_t type) {
  uint64_t at = type == EMR_STRETCHDIBITS ? 48 : 84;  // offBmiSrc
  uint32_t usage = Le32(rec, type == EMR_STRETCHDIBITS ? 64 : 80);
  uint32_t offBmi = Le32(rec, at), cbBmi = Le32(rec, at + 4);
  uint32_t offBits = Le32(rec, at + 8), cbBits = Le32(rec, at + 12);
  // Without a source bitmap the blit is a fill; palette-index colours need the palette.
  if (cbBmi == 0 || usage != DIB_RGB_COLORS) return nullptr;
  TBytes bmi = Slice(rec, offBmi, cbBmi);
  TBytes bits = Slice(rec, offBits, cbBits);
  return LoadBitmapFile(MakeBmpFile(bmi, bits, static_cast<uint32_t>(14 + cbBmi)));
}

std::unique_ptr<TBitmap> BitmapFromWmfRecord(TBytes rec, uint16_t function) {
  uint32_t sizeWords = Le32(rec, 0);
  // These blits exist with and without a source bitmap; without one the record is shorter.
  bool noSource = sizeWords == uint32_t(function >> 8) + 3;
  switch (function) {
    case META_STRETCHDIB:
      if (Le16(rec, 10) != DIB_RGB_COLORS) return nullptr;
      return LoadBitmapFile(MakeBmpFile(Slice(rec, 28, rec.size() - 28), {}, 0));
    case META_DIBSTRETCHBLT:
      if (noSource) return nullptr;
      return LoadBitmapFile(MakeBmpFile(Slice(rec, 26, rec.size() - 26), {}, 0));
    case META_DIBBITBLT:
      if (noSource) return nullptr;
      return LoadBitmapFile(MakeBmpFile(Slice(rec, 22, rec.size() - 22), {}, 0));
    case META_STRETCHBLT: {
      if (noSource) return nullptr;
      // A device-dependent bitmap: type, width, height, bytes per row, planes, depth, bits.
      int16_t w = LeI16(rec, 28), h = LeI16(rec, 30);
      uint16_t widthBytes = Le16(rec, 32);
      uint8_t planes = U8(rec, 34), bpp = U8(rec, 35);
      if (w <= 0 || widthBytes != (uint32_t(w) * bpp + 15) / 16 * 2) return nullptr;
      auto bitmap = std::make_unique<TBitmap>();
      bitmap->SetHandle(MakeDeviceBitmap(w, h, planes, bpp, Slice(rec, 36, rec.size() - 36)));
      return bitmap;
    }
    default:
      return nullptr;
  }
}

/// Memory or disk metafile, header of nine words, version 1 or 3.
bool IsStandardWmfHeader(TBytes d) {
  if (d.size() < kWmfHeaderSize) return false;
  uint16_t type = Le16(d, 0), version = Le16(d, 4);
  return (type == 1 || type == 2) && Le16(d, 2) == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

bool LooksLikeEmf(TBytes d) {
  return d.size() >= kEmfHeaderSize && Le32(d, 0) == EMR_HEADER && Le32(d, 40) == kEmfSignature;
}

bool LooksLikeWmf(TBytes d) {
  return (d.size() >= kPlaceableSize && Le32(d, 0) == kPlaceableKey) || IsStandardWmfHeader(d);
}

TMetafileInfo ParseEmf(TBytes d) {
  if (!LooksLikeEmf(d)) Invalid("Not an enhanced metafile");
  uint32_t headerSize = Le32(d, 4);
  if (headerSize < kEmfHeaderSize || headerSize % 4 != 0) Invalid("Metafile header size");
  uint32_t total = Le32(d, 48);
  if (total < headerSize || total > d.size()) Invalid("Metafile size");
  TBytes e = d.first(total);
  for (uint64_t pos = 0; pos < total;) {
    uint32_t type = Le32(e, pos), size = Le32(e, pos + 4);
    if (size < 8 || size % 4 != 0) Invalid("Metafile record size");
    NeedBytes(e, pos, size);
    pos += size;
    if (type == EMR_EOF) break;
  }
  TMetafileInfo info;
  info.Size = total;
  // The frame is inclusive-exclusive in hundredths of a millimetre; bounds are device pixels.
  int64_t fw = int64_t(LeI32(d, 32)) - LeI32(d, 24), fh = int64_t(LeI32(d, 36)) - LeI32(d, 28);
  info.MMWidth = ClampToInt32(std::llabs(fw));
  info.MMHeight = ClampToInt32(std::llabs(fh));
  if (info.MMWidth == 0 || info.MMHeight == 0) {
    int64_t bw = int64_t(LeI32(d, 16)) - LeI32(d, 8) + 1, bh = int64_t(LeI32(d, 20)) - LeI32(d, 12) + 1;
    int64_t devX = LeI32(d, 72), devY = LeI32(d, 76), mmX = LeI32(d, 80), mmY = LeI32(d, 84);
    if (devX > 0 && devY > 0 && mmX > 0 && mmY > 0) {
      info.MMWidth = ClampToInt32(std::llabs(bw) * mmX * 100 / devX);
      info.MMHeight = ClampToInt32(std::llabs(bh) * mmY * 100 / devY);
    }
  }
  return info;
}

TMetafileInfo ParseWmf(TBytes d, const TMetafilePict* Pict) {
  TMetafileInfo info;
  uint64_t pos = 0;
  bool placeable = d.size() >= 4 && Le32(d, 0) == kPlaceableKey;
  if (placeable) {
    NeedBytes(d, 0, kPlaceableSize);
    uint16_t unitsPerInch = Le16(d, 14);
    if (unitsPerInch == 0) Invalid("Metafile units per inch");
    info.MMWidth = ToMM100(int64_t(LeI16(d, 10)) - LeI16(d, 6), unitsPerInch);
    info.MMHeight = ToMM100(int64_t(LeI16(d, 12)) - LeI16(d, 8), unitsPerInch);
    pos = kPlaceableSize;
  }
  if (!IsStandardWmfHeader(d.subspan(static_cast<size_t>(pos)))) Invalid("Invalid metafile");
  pos += kWmfHeaderSize;
  int32_t windowX = 0, windowY = 0;
  // A missing end record is tolerated when the last record ends exactly at the data's end.
  while (pos < d.size()) {
    uint32_t sizeWords = Le32(d, pos);
    uint16_t function = Le16(d, pos + 4);
    if (sizeWords < 3) Invalid("Metafile record size");
    NeedBytes(d, pos, uint64_t(sizeWords) * 2);
    if (function == META_SETWINDOWEXT && sizeWords >= 5) {
      windowY = LeI16(d, pos + 6);
      windowX = LeI16(d, pos + 8);
    }
    pos += uint64_t(sizeWords) * 2;
    if (function == META_EOF) break;
  }
  info.Size = pos;
  if (placeable) return info;
  int ppi = ScreenPixelsPerInch();
  if (Pict && Pict->xExt > 0 && Pict->yExt > 0) {
    bool pixels = Pict->mm == 1;  // MM_TEXT; the other modes come in hundredths of a mm
    info.MMWidth = pixels ? ToMM100(Pict->xExt, ppi) : Pict->xExt;
    info.MMHeight = pixels ? ToMM100(Pict->yExt, ppi) : Pict->yExt;
  } else {
    info.MMWidth = ToMM100(windowX, ppi);
    info.MMHeight = ToMM100(windowY, ppi);
  }
  return info;
}

std::unique_ptr<TBitmap> FindSingleBitmap(TBytes d, bool Enhanced) {
  try {
    TBytes found;
    uint32_t foundType = 0;
    if (Enhanced) {
      TBytes e = d.first(static_cast<size_t>(ParseEmf(d).Size));
      for (uint64_t pos = Le32(e, 4); pos < e.size();) {
        uint32_t type = Le32(e, pos), size = Le32(e, pos + 4);
        TBytes rec = Slice(e, pos, size);
        pos += size;
        if (type == EMR_EOF) break;
        if (IsEmfStateRecord(type)) continue;
        bool blit = type == EMR_STRETCHDIBITS || type == EMR_BITBLT || type == EMR_STRETCHBLT;
        if (!blit || !found.empty()) return nullptr;
        found = rec;
        foundType = type;
      }
      return found.empty() ? nullptr : BitmapFromEmfRecord(found, foundType);
    }
    TBytes w = d.first(static_cast<size_t>(ParseWmf(d, nullptr).Size));
    uint64_t pos = (Le32(w, 0) == kPlaceableKey ? kPlaceableSize : 0) + kWmfHeaderSize;
    while (pos < w.size()) {
      uint64_t size = uint64_t(Le32(w, pos)) * 2;
      uint16_t function = Le16(w, pos + 4);
      TBytes rec = Slice(w, pos, size);
      pos += size;
      if (function == META_EOF) break;
      if (IsWmfStateRecord(function)) continue;
      bool blit = function == META_STRETCHDIB || function == META_DIBSTRETCHBLT ||
                  function == META_DIBBITBLT || function == META_STRETCHBLT;
      if (!blit || !found.empty()) return nullptr;
      found = rec;
      foundType = function;
    }
    return found.empty() ? nullptr : BitmapFromWmfRecord(found, static_cast<uint16_t>(foundType));
  } catch (const EInvalidGraphic&) {
    return nullptr;  // the metafile stays as it is
  }
}
