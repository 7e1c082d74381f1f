// Colour values as the platform's graphics layer knows them: 0x00BBGGRR, with a few
// special values for system colours and "no colour".
#pragma once
#include <cstdint>

using TColor = uint32_t;

constexpr TColor clWindowText = 0xFF000008;  // the automatic text colour
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;

// <windows.h> defines these as macros of the same meaning; then those serve.
#ifndef GetRValue
constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
#endif
constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b) {
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

/// Turns a system colour (high byte 0xFF) into its current plain value; other values pass
/// unchanged. Without a windowing system the classic Windows defaults are used.
TColor ColorToRGB(TColor c);

/// Name of a system colour ("clWindowText", ...), or an empty string for a plain colour.
const char* SystemColorName(TColor c);
