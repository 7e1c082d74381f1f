// A picture as the document keeps it: its encoded bytes, the format they are in and the size
// of the image in pixels. Decoding for display belongs to the layout's painter.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "../platform/RVStrings.h"

enum TRVGraphicType : uint8_t {
  rvgtBitmap, rvgtMetafile, rvgtIcon, rvgtJPEG, rvgtPNG, rvgtGIF, rvgtOther
};

class TRVGraphic {
 public:
  TRVRawByteString Data;       // encoded bytes (file contents)
  TRVGraphicType Type = rvgtOther;
  int Width = 0;               // pixels
  int Height = 0;              // pixels

  /// A copy of this picture (owned by the caller).
  std::unique_ptr<TRVGraphic> Clone() const { return std::make_unique<TRVGraphic>(*this); }
  bool Empty() const { return Data.empty(); }
  /// Guesses the format from the leading bytes and, for BMP, PNG and GIF, reads the pixel
  /// size. Leaves Type rvgtOther and the size 0 when it recognises nothing.
  void SniffFormat();
};
