// Fast paths for text that is plain ASCII, the bulk of most documents: widening 8-bit text to
// the UTF-16LE bytes Unicode items keep, and narrowing those bytes back, 16 characters at a
// time where SSE2 is available.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// Appends `s` to `out` as UTF-16LE bytes and returns true when every byte of `s` is printable
/// ASCII (0x20 to 0x7E); otherwise returns false and leaves `out` as it was.
inline bool AppendPrintableAsciiAsUtf16LE(std::string_view s, std::string& out) {
  const size_t at = out.size();
  out.resize(at + 2 * s.size());
  char* dst = out.data() + at;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi8(0x20), high = _mm_set1_epi8(0x7E), zero = _mm_setzero_si128();
  for (; i + 16 <= s.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    // Signed compares: bytes from 0x80 up are negative, so below 0x20 as well.
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(v, low), _mm_cmpgt_epi8(v, high)))) {
      out.resize(at);
      return false;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i + 16), _mm_unpackhi_epi8(v, zero));
  }
#endif
  for (; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c > 0x7E) {
      out.resize(at);
      return false;
    }
    dst[2 * i] = static_cast<char>(c);
    dst[2 * i + 1] = 0;
  }
  return true;
}

/// Appends the characters of the UTF-16LE bytes `bytes` to `out` and returns true when all
/// of them are ASCII (below 0x80); otherwise returns false and leaves `out` as it was. An odd
/// last byte is ignored.
inline bool AppendAsciiFromUtf16LE(std::string_view bytes, std::string& out) {
  const size_t n = bytes.size() / 2;
  const size_t at = out.size();
  out.resize(at + n);
  char* dst = out.data() + at;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80)), zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + 2 * i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + 2 * i + 16));
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), nonAscii);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero)) != 0xFFFF) {
      out.resize(at);
      return false;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(a, b));
  }
#endif
  for (; i < n; ++i) {
    const auto lo = static_cast<unsigned char>(bytes[2 * i]);
    if (lo >= 0x80 || bytes[2 * i + 1] != 0) {
      out.resize(at);
      return false;
    }
    dst[i] = static_cast<char>(lo);
  }
  return true;
}
