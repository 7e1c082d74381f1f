// Bounds-checked reads of little- and big-endian fields from a byte range. A read that would
// leave the range throws EInvalidGraphic, so the picture parsers never look past their bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Graphic.h"

using TBytes = std::span<const uint8_t>;

/// Offsets are 64-bit so that sums of 32-bit header fields cannot wrap, also on 32-bit hosts.
inline void NeedBytes(TBytes b, uint64_t off, uint64_t count) {
  if (off > b.size() || count > b.size() - off) throw EInvalidGraphic("Picture data is truncated");
}
inline uint8_t U8(TBytes b, uint64_t off) {
  NeedBytes(b, off, 1);
  return b[static_cast<size_t>(off)];
}
inline uint16_t Le16(TBytes b, uint64_t off) {
  NeedBytes(b, off, 2);
  const uint8_t* p = b.data() + off;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t Le32(TBytes b, uint64_t off) {
  NeedBytes(b, off, 4);
  const uint8_t* p = b.data() + off;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int16_t LeI16(TBytes b, uint64_t off) { return static_cast<int16_t>(Le16(b, off)); }
inline int32_t LeI32(TBytes b, uint64_t off) { return static_cast<int32_t>(Le32(b, off)); }
inline uint16_t Be16(TBytes b, uint64_t off) {
  NeedBytes(b, off, 2);
  const uint8_t* p = b.data() + off;
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
inline uint32_t Be32(TBytes b, uint64_t off) {
  NeedBytes(b, off, 4);
  const uint8_t* p = b.data() + off;
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
/// The count bytes at off, checked.
inline TBytes Slice(TBytes b, uint64_t off, uint64_t count) {
  NeedBytes(b, off, count);
  return b.subspan(static_cast<size_t>(off), static_cast<size_t>(count));
}

inline void PutLe16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void PutLe32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
inline void SetLe32(std::vector<uint8_t>& v, size_t off, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.at(off + static_cast<size_t>(i)) = static_cast<uint8_t>(x >> (8 * i));
}
