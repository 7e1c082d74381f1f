// Fuzz target for the Cairo painter's picture decoders: the input goes to the JPEG decoder
// (drawn at a size its length chooses) and to the GIF decoder.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PictureDecode_cairo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  const int side = 1 + static_cast<int>(size % 509);
  if (cairo_surface_t* s = DecodeJpeg(file, side, side)) cairo_surface_destroy(s);
  if (cairo_surface_t* s = DecodeGif(file)) cairo_surface_destroy(s);
  return 0;
}
