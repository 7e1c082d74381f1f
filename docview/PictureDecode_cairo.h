// Decoding of JPEG and GIF pictures into cairo image surfaces for the Cairo painter, with the
// sizes the files claim bounded before anything is allocated for them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct _cairo_surface;

/// Most pixels a decoded picture may have (64 MB of image).
constexpr long long kMaxDecodedPixels = 1LL << 24;

/// Whether a picture of `width` x `height` whose file has `bytes` bytes may be decoded: both
/// sides positive, the area within kMaxDecodedPixels and within what `perByte` pixels a byte
/// (the format's best compression, and more) can describe, so that a short file cannot make
/// a large allocation.
bool DecodableSize(long long width, long long height, size_t bytes, long long perByte);

/// A JPEG as an RGB surface, decoded at the smallest of 1/1, 1/2, 1/4 and 1/8 of its size
/// that still covers `wantW` x `wantH` (the rectangle it is drawn into); null when the data is
/// not a JPEG this decoder reads, or too large.
_cairo_surface* DecodeJpeg(const std::vector<uint8_t>& data, int wantW, int wantH);

/// The first frame of a GIF as an ARGB surface of the logical screen's size (transparent
/// where the frame does not cover it or uses its transparent colour); null when the data is
/// not a GIF, or too large. A frame cut short keeps the lines that were read.
_cairo_surface* DecodeGif(const std::vector<uint8_t>& data);
