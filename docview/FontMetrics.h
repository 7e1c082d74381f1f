// What layout needs to know about fonts: a font as layout asks for it, and an interface that
// measures text in such a font. Painters supply real implementations; tests use a stub.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A font as layout asks for it. Height is the em height in pixels (points at the layout
/// resolution); Scale stretches it horizontally (percent); Charset is the Windows character
/// set (2 for symbol fonts).
struct TLayoutFont {
  std::string Name;  // UTF-8
  int Height = 13;
  bool Bold = false;
  bool Italic = false;
  int Scale = 100;
  uint8_t Charset = 1;
  friend bool operator==(const TLayoutFont&, const TLayoutFont&) = default;
};

/// A text key naming the font, for caches.
inline std::string FontKey(const TLayoutFont& f) {
  std::string k = f.Name;
  k += '\0';
  k += std::to_string(f.Height);
  k += f.Bold ? 'b' : '-';
  k += f.Italic ? 'i' : '-';
  k += std::to_string(f.Scale);
  k += static_cast<char>(f.Charset);
  return k;
}

/// Vertical metrics of a font in pixels, both positive.
struct TFontExtent {
  int Ascent = 0;
  int Descent = 0;
};

/// Measures text. Implementations may cache; they must give the same answer for the same
/// question during one layout, and never fail (an unknown font falls back to a default one).
class TFontMetrics {
 public:
  virtual ~TFontMetrics() = default;
  /// Fills `ends` with text.size() values: ends[i] is the advance of text[0..i] in pixels,
  /// non-decreasing. A character that continues the one before (a low surrogate, a combining
  /// mark) may add nothing.
  virtual void Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) = 0;
  virtual TFontExtent Extent(const TLayoutFont& font) = 0;
};

/// Deterministic metrics for tests and fuzzing: every character is Height/2 pixels wide
/// (at least 1), combining marks and low surrogates are 0 wide, spaces Height/4 (at least
/// 1); bold adds 1 pixel per character; then Scale applies (at least 1 pixel). Ascent is
/// Height*4/5, descent Height/5 (at least 1).
class TStubFontMetrics : public TFontMetrics {
 public:
  void Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) override;
  TFontExtent Extent(const TLayoutFont& font) override;
  static int CharWidth(const TLayoutFont& font, char16_t c);
};
