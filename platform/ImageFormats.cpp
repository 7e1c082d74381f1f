// Header parsers for PNG, JPEG, GIF and BMP, and the device-dependent bitmap checks. Sizes in
// these headers are untrusted: nothing is sized from them before the data is known to hold it.
#include "ImageFormats.h"

#include <array>
#include <cstring>

namespace {

// Every check in this file reports failure through this throw, so code after a failed check never
// runs with the bad value.
[[noreturn]] void Invalid(const char* what) { throw EInvalidGraphic(what); }

// ---------------------------------------------------------------------------------- PNG

bool PngDepthAllowed(uint8_t colorType, uint8_t depth) {
  // Colour type 3 stops at depth 8, and types 2, 4 and 6 need 8 or 16. Any other colour type is
  // refused here, before PngChannels sees it.
  switch (colorType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Samples per pixel for each colour type. Types 0 and 3 fall to the default of 1, since a palette
// index is one sample.
uint16_t PngChannels(uint8_t colorType) {
  switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// Chunk type bytes must be ASCII letters. Digits, spaces and any byte from 0x80 up are refused.
bool IsChunkTypeChar(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// ---------------------------------------------------------------------------------- JPEG

bool IsStartOfFrame(uint8_t m) {
  // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// ---------------------------------------------------------------------------------- GIF

/// Skips a chain of data sub-blocks ending with an empty one; returns the position after it.
uint64_t SkipSubBlocks(TBytes d, uint64_t pos) {
  // Each sub-block is a length byte followed by that many bytes. A zero length ends the chain, and
  // the returned position is just past that zero byte.
  for (;;) {
    uint8_t n = U8(d, pos);
    ++pos;
    if (n == 0) return pos;
    // The sub-block's data must lie inside the buffer before the position moves over it.
    NeedBytes(d, pos, n);
    pos += n;
  }
}

// ---------------------------------------------------------------------------------- BMP

bool UncompressedDepth(uint32_t bpp) {
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

}  // namespace

uint32_t Crc32(TBytes Data) {
  // The table is built once, on the first call, and later calls share it. Each entry is the byte
  // value run through eight bit-wise reduction steps.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  // Works one byte at a time on a register that starts at all ones and is inverted at the end, as
  // the PNG checksum requires.
  for (uint8_t b : Data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

TRasterInfo ParsePng(TBytes d) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (d.size() < 8 || std::memcmp(d.data(), kSignature, 8) != 0) Invalid("Not a PNG image");
  TRasterInfo info;
  bool haveData = false;
  uint64_t pos = 8;
  for (bool first = true;; first = false) {
    // The chunk layout is a 4-byte length, a 4-byte type, the data, then a 4-byte checksum.
    uint32_t len = Be32(d, pos);
    if (len > 0x7FFFFFFFu) Invalid("PNG chunk length out of range");
    // The length is at most 0x7FFFFFFF, so 12 + len cannot overflow 64 bits. The whole chunk is
    // known to fit before any part of it is sliced.
    NeedBytes(d, pos, uint64_t(12) + len);  // length, type, data, checksum
    TBytes typeAndData = Slice(d, pos + 4, uint64_t(4) + len);
    for (int i = 0; i < 4; ++i)
      if (!IsChunkTypeChar(typeAndData[static_cast<size_t>(i)])) Invalid("PNG chunk type invalid");
    // The checksum covers the type and the data, but not the length field.
    if (Crc32(typeAndData) != Be32(d, pos + 8 + len)) Invalid("PNG chunk checksum mismatch");
    bool isHeader = std::memcmp(typeAndData.data(), "IHDR", 4) == 0;
    // IHDR must be the first chunk and must not appear again. A later IHDR, or a first chunk of
    // any other type, is refused.
    if (first != isHeader) Invalid("PNG header chunk misplaced");
    if (isHeader) {
      if (len != 13) Invalid("PNG header length");
      uint32_t w = Be32(d, pos + 8), h = Be32(d, pos + 12);
      uint8_t depth = U8(d, pos + 16), colorType = U8(d, pos + 17);
      // A size above 0x7FFFFFFF is refused, so the int32 casts below keep the value.
      if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) Invalid("PNG size out of range");
      if (!PngDepthAllowed(colorType, depth)) Invalid("PNG colour type and depth");
      // The compression and filter methods must be 0, and interlace may be 0 or 1.
      if (U8(d, pos + 18) != 0 || U8(d, pos + 19) != 0 || U8(d, pos + 20) > 1)
        Invalid("PNG method unknown");
      info.Width = static_cast<int32_t>(w);
      info.Height = static_cast<int32_t>(h);
      // For example, colour type 6 at depth 8 gives 8 * 4 = 32 bits per pixel.
      info.BitsPerPixel = static_cast<uint16_t>(depth * PngChannels(colorType));
    } else if (std::memcmp(typeAndData.data(), "IDAT", 4) == 0) {
      haveData = true;
    } else if (std::memcmp(typeAndData.data(), "IEND", 4) == 0) {
      if (!haveData) Invalid("PNG without image data");
      return info;
    }
    // Unknown chunks are skipped whole. The loop ends only at IEND or when a check throws.
    pos += uint64_t(12) + len;
  }
}

TRasterInfo ParseJpeg(TBytes d) {
  if (U8(d, 0) != 0xFF || U8(d, 1) != 0xD8) Invalid("Not a JPEG image");
  uint64_t pos = 2;
  for (;;) {
    // Each segment must begin with 0xFF. Runs of 0xFF before the marker byte are fill bytes and
    // are skipped.
    if (U8(d, pos) != 0xFF) Invalid("JPEG marker expected");
    while (U8(d, pos) == 0xFF) ++pos;  // fill bytes
    uint8_t marker = U8(d, pos++);
    // The restart markers and marker 0x01 carry no length field.
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
    if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
      Invalid("JPEG without frame header");
    // The length counts its own two bytes but not the marker, so a length below 2 cannot be valid.
    uint16_t len = Be16(d, pos);
    if (len < 2) Invalid("JPEG segment length");
    NeedBytes(d, pos, len);
    if (IsStartOfFrame(marker)) {
      if (len < 8) Invalid("JPEG frame header length");
      uint8_t precision = U8(d, pos + 2);
      uint16_t h = Be16(d, pos + 3), w = Be16(d, pos + 5);
      uint8_t components = U8(d, pos + 7);
      // A frame header has 8 bytes plus 3 per component. For example, 3 components need a length
      // of at least 17.
      if (components == 0 || components > 4 || len < 8 + 3 * components)
        Invalid("JPEG components");
      // A zero height would be given later by a DNL segment; that is not supported.
      if (w == 0 || h == 0) Invalid("JPEG size missing");
      // For example, a precision of 8 with 3 components gives 24 bits per pixel.
      return TRasterInfo{w, h, static_cast<uint16_t>(precision * components)};
    }
    pos += len;
  }
}

TRasterInfo ParseGif(TBytes d) {
  NeedBytes(d, 0, 13);
  if (std::memcmp(d.data(), "GIF87a", 6) != 0 && std::memcmp(d.data(), "GIF89a", 6) != 0)
    Invalid("Not a GIF image");
  // The logical screen size, which can be zero. In that case the first image descriptor supplies
  // the size.
  TRasterInfo info{Le16(d, 6), Le16(d, 8), 0};
  uint8_t flags = U8(d, 10);
  info.BitsPerPixel = static_cast<uint16_t>((flags & 7) + 1);
  uint64_t pos = 13;
  // A global colour table holds 2 << n entries of 3 bytes, where n is the low three bits of the
  // flags. For example, n = 7 gives 768 bytes.
  if (flags & 0x80) pos += 3 * (uint64_t(2) << (flags & 7));
  NeedBytes(d, 0, pos);
  bool haveImage = false;
  while (pos < d.size()) {
    // 0x21 starts an extension and 0x2C an image descriptor. Any other block throws.
    uint8_t block = U8(d, pos++);
    if (block == 0x3B) break;  // trailer
    if (block == 0x21) {
      // The label is read only to check that it is present.
      U8(d, pos++);  // label
      pos = SkipSubBlocks(d, pos);
    } else if (block == 0x2C) {
      // The image descriptor holds left, top, width and height as 16-bit values, then a flags byte
      // at offset 8.
      uint16_t w = Le16(d, pos + 4), h = Le16(d, pos + 6);
      uint8_t imageFlags = U8(d, pos + 8);
      pos += 9;
      if (imageFlags & 0x80) pos += 3 * (uint64_t(2) << (imageFlags & 7));
      uint8_t codeSize = U8(d, pos++);
      // The LZW minimum code size must lie from 1 to 11.
      if (codeSize < 1 || codeSize > 11) Invalid("GIF code size");
      pos = SkipSubBlocks(d, pos);
      // Only the first image can supply a size, and only when the screen size is zero.
      if (!haveImage && (info.Width == 0 || info.Height == 0)) {
        info.Width = w;
        info.Height = h;
      }
      haveImage = true;
    } else {
      Invalid("GIF block unknown");
    }
  }
  if (!haveImage) Invalid("GIF without image");
  if (info.Width == 0 || info.Height == 0) Invalid("GIF size missing");
  return info;
}

TBmpLayout ParseBmp(TBytes d) {
  if (U8(d, 0) != 'B' || U8(d, 1) != 'M') Invalid("Not a bitmap");
  uint32_t bitsOffset = Le32(d, 10);
  uint32_t headerSize = Le32(d, 14);
  TBmpLayout l;
  int64_t width = 0, height = 0;
  uint32_t planes = 0, clrUsed = 0, sizeImage = 0;
  uint64_t entrySize = 4, masks = 0;
  // A core header stores 16-bit unsigned sizes, so it cannot be top-down.
  if (headerSize == 12) {  // core header: 16-bit sizes, 3-byte colour entries
    width = Le16(d, 18);
    height = Le16(d, 20);
    planes = Le16(d, 22);
    l.BitsPerPixel = Le16(d, 24);
    entrySize = 3;
    if (l.BitsPerPixel != 1 && l.BitsPerPixel != 4 && l.BitsPerPixel != 8 && l.BitsPerPixel != 24)
      Invalid("Bitmap depth");
  } else if (headerSize >= 16 && headerSize <= 124) {
    NeedBytes(d, 14, headerSize);
    // Short (OS/2) headers stop early; the fields they lack are zero.
    auto field = [&](uint32_t at) { return headerSize >= at + 4 ? Le32(d, 14 + at) : 0u; };
    width = LeI32(d, 18);
    height = LeI32(d, 22);
    planes = Le16(d, 26);
    l.BitsPerPixel = Le16(d, 28);
    l.Compression = field(16);
    sizeImage = field(20);
    clrUsed = field(32);
  } else {
    Invalid("Bitmap header size");
  }
  // A negative height marks top-down rows. The value is widened to 64 bits first, so negating
  // INT32_MIN cannot overflow.
  if (height < 0) {
    l.TopDown = true;
    height = -height;
  }
  if (width <= 0 || height <= 0) Invalid("Bitmap size");
  if (planes != 1) Invalid("Bitmap planes");
  switch (l.Compression) {
    case BI_RGB:
      if (!UncompressedDepth(l.BitsPerPixel)) Invalid("Bitmap depth");
      break;
    case BI_RLE8:
    case BI_RLE4:
      // RLE8 needs 8 bits per pixel and RLE4 needs 4. Neither may be top-down.
      if (l.BitsPerPixel != (l.Compression == BI_RLE8 ? 8 : 4) || l.TopDown)
        Invalid("Bitmap run-length depth");
      break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      if (l.BitsPerPixel != 16 && l.BitsPerPixel != 32) Invalid("Bitmap bit-field depth");
      // A plain info header is followed by the masks; larger headers hold them inside.
      if (headerSize == 40) masks = l.Compression == BI_BITFIELDS ? 12 : 16;
      break;
    default:
      Invalid("Bitmap compression not supported");
  }
  // At 8 bits per pixel with a clrUsed of 0, the table holds 256 entries. Above 8 bits, the table
  // holds clrUsed entries, often 0.
  uint64_t entries = l.BitsPerPixel <= 8 && clrUsed == 0 ? uint64_t(1) << l.BitsPerPixel : clrUsed;
  uint64_t headersEnd = 14 + uint64_t(headerSize) + masks;
  // For example, a 40-byte info header at 8 bits per pixel gives 14 + 40 + 256 * 4 = 1078.
  uint64_t tableEnd = headersEnd + entries * entrySize;
  NeedBytes(d, 0, tableEnd);
  // The reader writes the file header with a zero offset: the bits follow the colour table.
  l.BitsOffset = bitsOffset == 0 ? tableEnd : bitsOffset;
  // The offset may not point into the headers or masks, nor past the end of the data.
  if (l.BitsOffset < headersEnd || l.BitsOffset > d.size()) Invalid("Bitmap bits offset");
  uint64_t available = d.size() - l.BitsOffset;
  // The pixel limit is checked before the sizes are narrowed to int32.
  if (uint64_t(width) * uint64_t(height) > kMaxGraphicPixels) Invalid("Bitmap is too large");
  l.Width = static_cast<int32_t>(width);
  l.Height = static_cast<int32_t>(height);
  if (l.Compression == BI_RLE8 || l.Compression == BI_RLE4) {
    // RLE bits use sizeImage when it is nonzero and fits in the data. Otherwise they run to the
    // end of the data.
    l.BitsSize = sizeImage != 0 && sizeImage <= available ? sizeImage : available;
    if (l.BitsSize == 0) Invalid("Bitmap without bits");
  } else {
    // BMP rows are padded to 4 bytes. For example, a width of 10 at 24 bits per pixel gives (240 +
    // 31) / 32 * 4 = 32 bytes per row.
    uint64_t stride = (uint64_t(width) * l.BitsPerPixel + 31) / 32 * 4;
    l.BitsSize = stride * uint64_t(height);
    if (l.BitsSize > available) Invalid("Bitmap bits are too short");
  }
  return l;
}

std::vector<uint8_t> MakeBmpFile(TBytes InfoAndTable, TBytes Bits, uint32_t BitsOffset) {
  std::vector<uint8_t> out;
  out.reserve(14 + InfoAndTable.size() + Bits.size());
  out.push_back('B');
  out.push_back('M');
  // Writes the file size, the two reserved words as zero, and the bits offset. The offset is taken
  // as given.
  PutLe32(out, static_cast<uint32_t>(14 + InfoAndTable.size() + Bits.size()));
  PutLe32(out, 0);
  PutLe32(out, BitsOffset);
  out.insert(out.end(), InfoAndTable.begin(), InfoAndTable.end());
  out.insert(out.end(), Bits.begin(), Bits.end());
  return out;
}

TBitmapHandle MakeDeviceBitmap(int32_t Width, int32_t Height, uint32_t Planes,
                               uint32_t BitsPerPixel, TBytes Bits) {
  if (Width <= 0 || Height <= 0) Invalid("Bitmap size");
  // Several planes only existed for old display adapters; nothing writes them today.
  if (Planes != 1) Invalid("Bitmap planes");
  if (!UncompressedDepth(BitsPerPixel)) Invalid("Bitmap depth");
  if (uint64_t(Width) * uint64_t(Height) > kMaxGraphicPixels) Invalid("Bitmap is too large");
  // For example, a width of 10 at 1 bit per pixel gives (10 + 15) / 16 * 2 = 2 bytes per row.
  uint64_t stride = (uint64_t(Width) * BitsPerPixel + 15) / 16 * 2;  // rows padded to words
  uint64_t size = stride * uint64_t(Height);
  if (size > Bits.size()) Invalid("Bitmap bits are too short");
  auto bitmap = std::make_unique<TDeviceBitmap>();
  bitmap->Width = Width;
  bitmap->Height = Height;
  bitmap->Planes = static_cast<uint16_t>(Planes);
  bitmap->BitsPerPixel = static_cast<uint16_t>(BitsPerPixel);
  // Only the bytes the dimensions need are kept. Any bytes in Bits beyond them are dropped.
  bitmap->Bits.assign(Bits.begin(), Bits.begin() + static_cast<ptrdiff_t>(size));
  return bitmap;
}

std::vector<uint8_t> BmpFromDeviceBitmap(const TDeviceBitmap& b) {
  uint64_t bpp = b.BitsPerPixel;
  // Device rows are padded to 2 bytes, while BMP rows are padded to 4. For example, a width of 10
  // at 1 bit per pixel gives an input stride of 2 and an output stride of 4.
  size_t inStride = static_cast<size_t>((uint64_t(b.Width) * bpp + 15) / 16 * 2);
  size_t outStride = static_cast<size_t>((uint64_t(b.Width) * bpp + 31) / 32 * 4);
  size_t rows = static_cast<size_t>(b.Height);
  if (inStride * rows > b.Bits.size()) Invalid("Bitmap bits are too short");
  uint32_t entries = bpp <= 8 ? 1u << bpp : 0;
  std::vector<uint8_t> info;
  // The fields of the 40-byte info header, in order: size, width, height, planes, depth,
  // compression, image size, two resolutions, colours used and colours important.
  PutLe32(info, 40);
  PutLe32(info, static_cast<uint32_t>(b.Width));
  PutLe32(info, static_cast<uint32_t>(-b.Height));  // top-down, as the device rows are
  PutLe16(info, 1);
  PutLe16(info, b.BitsPerPixel);
  PutLe32(info, BI_RGB);
  PutLe32(info, static_cast<uint32_t>(outStride * rows));
  PutLe32(info, 0);
  PutLe32(info, 0);
  PutLe32(info, entries);
  PutLe32(info, 0);
  for (uint32_t i = 0; i < entries; ++i) {
    // The palette is an even grey ramp. For example, 16 entries give levels i * 17, and the
    // multiply repeats each level into the three colour bytes.
    auto level = static_cast<uint8_t>(i * 255 / (entries - 1));
    PutLe32(info, uint32_t(level) * 0x010101u);
  }
  std::vector<uint8_t> bits(outStride * rows, 0);
  for (size_t y = 0; y < rows; ++y)
    std::memcpy(bits.data() + y * outStride, b.Bits.data() + y * inStride, inStride);
  // The bits start right after the info header and its table.
  return MakeBmpFile(info, bits, static_cast<uint32_t>(14 + info.size()));
}
