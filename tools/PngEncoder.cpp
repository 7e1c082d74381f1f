// PNG files from decoded pixels: IHDR, one IDAT holding a zlib stream of stored blocks, IEND.
#include "PngEncoder.h"

#include <algorithm>
#include <string_view>

#include "ImageFormats.h"

namespace {

// Most significant byte first, as PNG stores every 32-bit field: 13 goes out as 00 00 00 0D.
void Be32Out(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts only the body; the CRC, taken from `start`, covers the four type bytes and the
// body but not the length.
void Chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& body) {
  Be32Out(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  Be32Out(out, Crc32(TBytes(out.data() + start, out.size() - start)));
}

// A zlib stream (no compression) of `raw`: header, stored blocks of at most 65535 bytes,
// Adler-32 of the raw bytes.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // A do-while, so even an empty input yields one final stored block of length 0 and the stream
  // still ends.
  do {
    // Example: 70000 raw bytes give a block of 65535 with BFINAL 0, then one of 4465 with BFINAL
    // 1.
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00
    // LEN little-endian, then NLEN, its one's complement, also low byte first.
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(pos), raw.begin() + static_cast<ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  Be32Out(z, Adler32(raw.data(), raw.size()));
  return z;
}

}  // namespace

// Both sums are reduced modulo 65521 after every byte, so neither can overflow; empty input gives
// 1.
uint32_t Adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(const TDecodedImage& image) {
  // Pixels past Width*Height are ignored.
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() < static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height))
    return {};
  std::vector<uint8_t> raw;
  // Each row is one filter byte plus four bytes per pixel: a 2x2 image makes 2*(1+8) = 18 bytes.
  raw.reserve(static_cast<size_t>(image.Height) * (1 + 4 * static_cast<size_t>(image.Width)));
  for (int32_t y = 0; y < image.Height; ++y) {
    raw.push_back(0);  // filter: none
    for (int32_t x = 0; x < image.Width; ++x) {
      const uint32_t p = image.Pixels[static_cast<size_t>(y) * static_cast<size_t>(image.Width) + static_cast<size_t>(x)];
      // The pixel's top byte is read as alpha, then red, green and blue below it, and they are
      // written in R, G, B, A order.
      raw.insert(raw.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                             static_cast<uint8_t>(p >> 24)});
    }
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  // The IHDR body is 13 bytes: width, height, then the five single bytes below.
  Be32Out(header, static_cast<uint32_t>(image.Width));
  Be32Out(header, static_cast<uint32_t>(image.Height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", StoredZlib(raw));
  Chunk(png, "IEND", {});
  return png;
}
