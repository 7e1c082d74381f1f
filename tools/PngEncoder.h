// A minimal PNG encoder for pictures the HTML writer must convert: 8-bit RGBA, deflate with
// stored (uncompressed) blocks only, so no compression library is needed.
#pragma once
#include <cstdint>
#include <vector>

#include "Graphic.h"

/// The pixels as a PNG file (colour type 6, no interlace). Empty when the image has no pixels
/// or fewer pixels than its size says.
std::vector<uint8_t> EncodePng(const TDecodedImage& image);

/// Adler-32 of `data`, as a zlib stream ends with it.
uint32_t Adler32(const uint8_t* data, size_t size);
