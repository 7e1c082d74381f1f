// JPEG through libjpeg, GIF through giflib, into cairo image surfaces; see the header.
#include "PictureDecode_cairo.h"

#include <cairo.h>
#include <gif_lib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

bool DecodableSize(long long width, long long height, size_t bytes, long long perByte) {
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return false;
  const long long pixels = width * height;
  return pixels <= kMaxDecodedPixels && pixels <= 65536 + static_cast<long long>(bytes) * perByte;
}

namespace {

// libjpeg reports fatal errors by a call that must not return: it jumps back to the decoder.
struct JpegError {
  jpeg_error_mgr Manager;
  jmp_buf Jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->Jump, 1); }

void NoJpegMessage(j_common_ptr, int) {}

// A uniform JPEG block takes a few bits: about 100 pixels a byte at best.
constexpr long long kJpegPixelsPerByte = 1024;

}  // namespace

// No object with a destructor lives in this function: a libjpeg error jumps back into it.
_cairo_surface* DecodeJpeg(const std::vector<uint8_t>& data, int wantW, int wantH) {
  if (data.size() < 4) return nullptr;
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = OnJpegError;
  error.Manager.emit_message = NoJpegMessage;
  cairo_surface_t* volatile surface = nullptr;
  if (setjmp(error.Jump)) {
    jpeg_destroy_decompress(&info);
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = 256L << 20;
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.scale_num = 1;
  info.scale_denom = 1;
  while (info.scale_denom < 8 && info.image_width / (info.scale_denom * 2) >= static_cast<unsigned>(std::max(1, wantW)) &&
         info.image_height / (info.scale_denom * 2) >= static_cast<unsigned>(std::max(1, wantH)))
    info.scale_denom *= 2;
  // The decoded size counts against the cap; the full size against what the data can back.
  // (A progressive file's full-size buffers are held to max_memory_to_use.)
  const unsigned d = info.scale_denom;
  if (!DecodableSize((info.image_width + d - 1) / d, (info.image_height + d - 1) / d, data.size(),
                     kJpegPixelsPerByte / (d * d))) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) longjmp(error.Jump, 1);
  cairo_surface_flush(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + static_cast<size_t>(info.output_scanline) * stride;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    if (cmyk) {
      // Four bytes a pixel as the surface has: converted where they stand. Adobe's files
      // store the inks inverted, which is what nearly every CMYK JPEG is.
      for (unsigned x = 0; x < info.output_width; ++x) {
        unsigned char* p = row + x * 4;
        const unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        p[0] = static_cast<unsigned char>(y * k / 255);
        p[1] = static_cast<unsigned char>(m * k / 255);
        p[2] = static_cast<unsigned char>(c * k / 255);
        p[3] = 0xFF;
      }
    }
  }
  cairo_surface_mark_dirty(surface);
  jpeg_abort_decompress(&info);
  jpeg_destroy_decompress(&info);
  return surface;
}

namespace {

struct GifSource {
  const std::vector<uint8_t>* Data;
  size_t Pos = 0;
};

int ReadGif(GifFileType* gif, GifByteType* out, int length) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  const size_t n = std::min<size_t>(static_cast<size_t>(std::max(length, 0)), src->Data->size() - src->Pos);
  if (n > 0) std::memcpy(out, src->Data->data() + src->Pos, n);
  src->Pos += n;
  return static_cast<int>(n);
}

// LZW with 12-bit codes describes at most a few thousand pixels a byte.
constexpr long long kGifPixelsPerByte = 4096;

struct GifFile {
  GifFileType* Gif = nullptr;
  ~GifFile() {
    int error = 0;
    if (Gif) DGifCloseFile(Gif, &error);
  }
};

// Reads the frame's lines into the surface; false when the data ends first.
bool ReadFrame(GifFileType* gif, int transparent, cairo_surface_t* surface) {
  const GifImageDesc& d = gif->Image;
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (!map || d.Width <= 0 || d.Height <= 0 || d.Width > 65535 || d.Height > 65535) return false;
  std::vector<GifPixelType> line(static_cast<size_t>(d.Width));
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int sw = cairo_image_surface_get_width(surface), sh = cairo_image_surface_get_height(surface);
  // Interlaced frames come as every 8th line from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
  static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  const int passes = d.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = d.Interlace ? kStart[pass] : 0; y < d.Height; y += d.Interlace ? kStep[pass] : 1) {
      if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return false;
      const int sy = d.Top + y;
      if (sy < 0 || sy >= sh) continue;
      auto* dst = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(sy) * stride);
      for (int x = 0; x < d.Width; ++x) {
        const int sx = d.Left + x;
        if (sx < 0 || sx >= sw || line[x] == transparent || line[x] >= map->ColorCount) continue;
        const GifColorType& c = map->Colors[line[x]];
        dst[sx] = 0xFF000000u | (static_cast<uint32_t>(c.Red) << 16) | (c.Green << 8) | c.Blue;
      }
    }
  }
  return true;
}

}  // namespace

_cairo_surface* DecodeGif(const std::vector<uint8_t>& data) {
  GifSource source{&data};
  int error = 0;
  GifFile file{DGifOpen(&source, ReadGif, &error)};
  if (!file.Gif) return nullptr;
  GifFileType* gif = file.Gif;
  if (!DecodableSize(gif->SWidth, gif->SHeight, data.size(), kGifPixelsPerByte)) return nullptr;
  int transparent = -1;
  GifRecordType record;
  while (DGifGetRecordType(gif, &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return nullptr;
      // The graphic control block names the transparent colour.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1)) transparent = block[4];
      while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return nullptr;
      }
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK) return nullptr;
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gif->SWidth, gif->SHeight);
      if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
      }
      cairo_surface_flush(surface);
      ReadFrame(gif, transparent, surface);  // a frame cut short shows what was read
      cairo_surface_mark_dirty(surface);
      return surface;
    }
  }
  return nullptr;
}
