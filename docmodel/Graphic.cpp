// Format guessing for stored pictures.
#include "Graphic.h"

namespace {

// Reads n bytes at offset at as a little-endian value, starting from the last byte. The caller
// must first check that at + n bytes exist. For example, the bytes 0x20 0x01 give 0x0120 = 288.
uint32_t Le(const TRVRawByteString& d, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + static_cast<size_t>(i)]);
  return v;
}

// The big-endian counterpart: the first byte is the most significant, which is how PNG stores its
// header fields.
uint32_t Be(const TRVRawByteString& d, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(d[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

void TRVGraphic::SniffFormat() {
  const TRVRawByteString& d = Data;
  // Reset first, so a call on new data never keeps the previous format or size.
  Type = rvgtOther;
  Width = Height = 0;
  // The 24-byte minimum covers the signature plus the width and height, which are read at offsets
  // 16 and 20.
  if (d.size() >= 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    Type = rvgtPNG;
    Width = static_cast<int>(Be(d, 16, 4));
    Height = static_cast<int>(Be(d, 20, 4));
  } else if (d.size() >= 3 && d.compare(0, 3, "\xFF\xD8\xFF") == 0) {
    // JPEG is recognised by its marker alone and keeps size 0.
    Type = rvgtJPEG;
  } else if (d.size() >= 10 && d.compare(0, 3, "GIF") == 0) {
    Type = rvgtGIF;
    // The GIF screen width and height are 16-bit little-endian values after the six-byte signature
    // and version.
    Width = static_cast<int>(Le(d, 6, 2));
    Height = static_cast<int>(Le(d, 8, 2));
  } else if (d.size() >= 26 && d.compare(0, 2, "BM") == 0) {
    Type = rvgtBitmap;
    // A negative BMP height marks a top-down bitmap, so only its magnitude is kept.
    Width = static_cast<int>(Le(d, 18, 4));
    Height = static_cast<int>(Le(d, 22, 4));
    if (Height < 0) Height = -Height;
  } else if (d.size() >= 4 && (Le(d, 0, 4) == 0x9AC6CDD7u || Le(d, 0, 4) == 0x00090001u ||
                               Le(d, 0, 4) == 1u)) {
    Type = rvgtMetafile;  // placeable WMF, plain WMF or EMF header record
  } else if (d.size() >= 4 && Le(d, 0, 4) == 0x00010000u) {
    Type = rvgtIcon;
  }
}
