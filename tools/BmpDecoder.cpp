// Reads the bits of a BMP file through the layout the platform's parser checked, so every
// row and colour-table read stays inside the file.
#include "BmpDecoder.h"

#include <bit>

#include "ImageFormats.h"

namespace {

// These are the BMP compression codes for uncompressed pixels, bit fields, and bit fields with
// alpha.
enum : uint32_t { kRgb = 0, kBitFields = 3, kAlphaBitFields = 6 };

// One colour channel picked out by a bit mask and scaled to 8 bits.
uint32_t Channel(uint32_t v, uint32_t mask) {
  if (mask == 0) return 0;
  // Example: a mask of 0x03E0 gives a shift of 5 and a max of 31, so a field of 31 scales to 255
  // and a field of 16 scales to 131.
  const int shift = std::countr_zero(mask);
  const uint32_t max = mask >> shift;
  return ((v & mask) >> shift) * 255 / max;
}

struct Masks {
  uint32_t r = 0, g = 0, b = 0, a = 0;
};

Masks MasksOf(TBytes d, const TBmpLayout& l, uint32_t headerSize) {
  if (l.Compression == kBitFields || l.Compression == kAlphaBitFields) {
    // A plain info header is followed by the masks; larger headers hold them at the same place.
    const uint64_t at = 14 + 40;
    Masks m{Le32(d, at), Le32(d, at + 4), Le32(d, at + 8), 0};
    // Headers of 56 bytes or more hold an alpha mask as the fourth value.
    if (l.Compression == kAlphaBitFields || headerSize >= 56) m.a = Le32(d, at + 12);
    return m;
  }
  // Without bit fields, 16 bits means 5-5-5 colour, and 24 or 32 bits means 8 bits per channel
  // with no alpha.
  if (l.BitsPerPixel == 16) return {0x7C00, 0x03E0, 0x001F, 0};
  return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

}  // namespace

std::unique_ptr<TDecodedImage> DecodeBmp(TBytes d) {
  try {
    const TBmpLayout l = ParseBmp(d);
    if (l.Compression != kRgb && l.Compression != kBitFields && l.Compression != kAlphaBitFields)
      return nullptr;
    const uint32_t headerSize = Le32(d, 14);
    // A 12-byte core header has 3-byte colour table entries; larger headers have 4-byte ones.
    const bool core = headerSize == 12;
    const uint64_t tableAt = 14 + uint64_t(headerSize);
    const uint64_t entrySize = core ? 3 : 4;
    // The used-colour count is at offset 32 of the info header; zero means the full 2^bits table.
    const uint32_t clrUsed = !core && headerSize >= 36 ? Le32(d, 14 + 32) : 0;
    const uint64_t entries = l.BitsPerPixel <= 8 ? (clrUsed ? clrUsed : uint64_t(1) << l.BitsPerPixel) : 0;
    const Masks m = MasksOf(d, l, headerSize);
    // Rows are padded to 4 bytes. For example, 5 pixels at 24 bits give (120+31)/32*4 = 16 bytes.
    const uint64_t stride = (uint64_t(l.Width) * l.BitsPerPixel + 31) / 32 * 4;
    // The whole pixel area must lie inside the file before any row is read.
    NeedBytes(d, l.BitsOffset, stride * uint64_t(l.Height));

    auto image = std::make_unique<TDecodedImage>();
    image->Width = l.Width;
    image->Height = l.Height;
    image->Pixels.resize(static_cast<size_t>(l.Width) * static_cast<size_t>(l.Height));
    for (int32_t y = 0; y < l.Height; ++y) {
      // Bottom-up files keep the image's last row first, so output row y reads file row
      // Height-1-y.
      const uint64_t row = l.BitsOffset + stride * uint64_t(l.TopDown ? y : l.Height - 1 - y);
      uint32_t* out = image->Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(l.Width);
      for (int32_t x = 0; x < l.Width; ++x) {
        uint32_t argb = 0xFF000000;
        if (l.BitsPerPixel <= 8) {
          const uint64_t bit = uint64_t(x) * l.BitsPerPixel;
          const uint32_t index =
              (U8(d, row + bit / 8) >> (8 - l.BitsPerPixel - bit % 8)) & ((1u << l.BitsPerPixel) - 1);
          if (index < entries) {  // an index past the table shows black
            const uint64_t e = tableAt + index * entrySize;
            // Table entries are stored blue, green, red.
            argb |= uint32_t(U8(d, e + 2)) << 16 | uint32_t(U8(d, e + 1)) << 8 | U8(d, e);
          }
        } else {
          const uint64_t at = row + uint64_t(x) * (l.BitsPerPixel / 8);
          const uint32_t v = l.BitsPerPixel == 16   ? Le16(d, at)
                             : l.BitsPerPixel == 24 ? uint32_t(U8(d, at)) | uint32_t(U8(d, at + 1)) << 8 |
                                                          uint32_t(U8(d, at + 2)) << 16
                                                    : Le32(d, at);
          argb = Channel(v, m.r) << 16 | Channel(v, m.g) << 8 | Channel(v, m.b);
          argb |= (m.a ? Channel(v, m.a) : 255u) << 24;
        }
        out[x] = argb;
      }
    }
    return image;
  } catch (const EInvalidGraphic&) {
    return nullptr;
  }
}
