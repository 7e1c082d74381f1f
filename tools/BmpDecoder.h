// Pixels of an uncompressed BMP file, for writers that must hand bitmaps on in another format.
#pragma once
#include <memory>

#include "ByteReader.h"
#include "Graphic.h"

/// The pixels of a BMP file of 1, 4, 8, 16, 24 or 32 bits (plain or with bit fields), top row
/// first. nullptr for run-length compressed or invalid files. Alpha is taken only from bit
/// fields that carry an alpha mask; every other pixel is opaque.
std::unique_ptr<TDecodedImage> DecodeBmp(TBytes file);
