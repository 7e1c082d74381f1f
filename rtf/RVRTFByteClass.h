// Byte classes of RTF input, each a 256-entry table: what ends a run of plain text or a
// skipped stretch in the main loop, the letters and digits of a control word, and the value
// of a hexadecimal digit.
#pragma once
#include <array>
#include <cstdint>

namespace rvrtf {

/// Flags of a byte in the main loop.
enum TByteFlags : uint8_t {
  kGroupStop = 1,  // '\\', '{', '}': what a skipped destination must still see
  kTextStop = 2,   // those, line ends, NUL and tab: they end a run of plain text
  kLetter = 4,     // ASCII letters: a control word's name
  kDigit = 8,      // ASCII digits: its parameter
};

constexpr std::array<uint8_t, 256> MakeByteFlags() {
  std::array<uint8_t, 256> t{};
  for (uint8_t ch : {'\\', '{', '}'}) t[ch] = kGroupStop | kTextStop;
  for (uint8_t ch : {'\r', '\n', '\0', '\t'}) t[ch] = kTextStop;
  for (int ch = 'a'; ch <= 'z'; ++ch) t[ch] = t[ch - 'a' + 'A'] = kLetter;
  for (int ch = '0'; ch <= '9'; ++ch) t[ch] = kDigit;
  return t;
}
inline constexpr std::array<uint8_t, 256> kByteFlags = MakeByteFlags();

inline bool IsTextStop(uint8_t ch) { return kByteFlags[ch] & kTextStop; }
inline bool IsGroupStop(uint8_t ch) { return kByteFlags[ch] & kGroupStop; }
inline bool IsLetter(uint8_t ch) { return kByteFlags[ch] & kLetter; }
inline bool IsDigit(uint8_t ch) { return kByteFlags[ch] & kDigit; }

constexpr std::array<int8_t, 256> MakeHexValues() {
  std::array<int8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = -1;
  for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<int8_t>(i);
  for (int i = 0; i < 6; ++i) t['a' + i] = t['A' + i] = static_cast<int8_t>(10 + i);
  return t;
}
inline constexpr std::array<int8_t, 256> kHexValues = MakeHexValues();

/// The value of a hexadecimal digit (either case), or -1; takes 8-bit or UTF-16 units.
constexpr int HexDigitValue(char32_t ch) { return ch < 256 ? kHexValues[ch] : -1; }

}  // namespace rvrtf
