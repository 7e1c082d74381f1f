// What the platform halves of the code-page conversion share, defined in CodePage.cpp:
// UTF-8 <-> UTF-16 with a chosen replacement, and the letters Vietnamese writes as a base
// letter and a separate mark.
#pragma once
#include <string>
#include <string_view>

namespace rvcodepage {

/// A precomposed letter and the base letter and mark it is made of.
struct Composition {
  char16_t base;
  char16_t mark;
  char16_t composed;
};

/// Grave, acute, tilde, hook above or dot below: the marks code page 1258 writes apart.
bool IsToneMark(char16_t c);
/// The precomposed letter for base + mark, or 0 when Unicode has none.
char16_t Compose(char16_t base, char16_t mark);
/// The letter and mark `c` is made of; null when it is not such a letter.
const Composition* Decompose(char16_t c);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

/// Appends the UTF-16 form of `bytes`; each maximal ill-formed subsequence becomes `bad`.
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string& out, char16_t bad);
/// Appends the UTF-8 form of `text`; an unpaired surrogate becomes `bad`.
void AppendUtf16AsUtf8(std::u16string_view text, std::string& out, std::string_view bad);

/// UTF-16 as bytes (code pages 1200 and 1201), which neither iconv's tables nor the Win32
/// functions give as the reader wants: an odd last byte decodes to '?'.
void DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out);
void EncodeUtf16(std::u16string_view text, bool bigEndian, std::string& out);

}  // namespace rvcodepage
