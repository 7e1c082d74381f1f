// The platform's font style set: bold, italic, underline, strike-out (bits 0 to 3).
#pragma once
#include <cstdint>

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

/// A small set of TFontStyle values, stored as a bit mask.
struct TFontStyles {
  uint8_t bits = 0;
  constexpr bool Has(TFontStyle s) const { return (bits >> s) & 1; }
  constexpr void Include(TFontStyle s) { bits |= uint8_t(1u << s); }
  constexpr void Exclude(TFontStyle s) { bits &= uint8_t(~(1u << s)); }
  constexpr void Set(TFontStyle s, bool on) { on ? Include(s) : Exclude(s); }
  constexpr bool Empty() const { return bits == 0; }
  friend constexpr bool operator==(TFontStyles a, TFontStyles b) { return a.bits == b.bits; }
};
