// System colour values for builds without a windowing system, and their names.
#include "Color.h"

namespace {
// One row of the fallback table: index is matched against the low byte of a system colour value,
// name is what SystemColorName returns, and value is the 0x00BBGGRR colour that ColorToRGB gives
// without a windowing system.
struct SysColor {
  uint8_t index;
  const char* name;
  TColor value;
};
// Index is the low byte of the system colour value (COLOR_* of the platform).
constexpr SysColor kSysColors[] = {
    {0, "clScrollBar", 0xC8C8C8},   {1, "clBackground", 0x000000},
    {2, "clActiveCaption", 0xD1B499}, {3, "clInactiveCaption", 0xDBCDBF},
    {4, "clMenu", 0xF0F0F0},        {5, "clWindow", 0xFFFFFF},
    {6, "clWindowFrame", 0x646464}, {7, "clMenuText", 0x000000},
    {8, "clWindowText", 0x000000},  {9, "clCaptionText", 0x000000},
    {10, "clActiveBorder", 0xB4B4B4}, {11, "clInactiveBorder", 0xFCF7F4},
    {12, "clAppWorkSpace", 0xABABAB}, {13, "clHighlight", 0xFF9933},
    {14, "clHighlightText", 0xFFFFFF}, {15, "clBtnFace", 0xF0F0F0},
    {16, "clBtnShadow", 0xA0A0A0},  {17, "clGrayText", 0x6D6D6D},
    {18, "clBtnText", 0x000000},    {19, "clInactiveCaptionText", 0x000000},
    {20, "clBtnHighlight", 0xFFFFFF}, {21, "cl3DDkShadow", 0x696969},
    {22, "cl3DLight", 0xE3E3E3},    {23, "clInfoText", 0x000000},
    {24, "clInfoBk", 0xE1FFFF},
};
}  // namespace

#ifndef _WIN32
// Only a high byte of 0xFF marks a system colour, so clNone (0x1FFFFFFF) and clDefault
// (0x20000000) pass through unchanged. For clWindowText (0xFF000008), the low byte 8 finds
// clWindowText's row, giving 0x000000.
TColor ColorToRGB(TColor c) {
  if ((c & 0xFF000000) != 0xFF000000) return c;
  for (const auto& s : kSysColors)
    if (s.index == (c & 0xFF)) return s.value;
  // A system colour whose low byte matches no row, 25 or above, becomes black.
  return 0;
}
#else
#include <windows.h>
TColor ColorToRGB(TColor c) {
  // On Windows, GetSysColor gives the current value for the low byte, and the table is not
  // consulted.
  if ((c & 0xFF000000) == 0xFF000000) return GetSysColor(static_cast<int>(c & 0xFF));
  return c;
}
#endif

const char* SystemColorName(TColor c) {
  // Uses the same high-byte test as ColorToRGB, and an unknown index also gives an empty string.
  if ((c & 0xFF000000) != 0xFF000000) return "";
  for (const auto& s : kSysColors)
    if (s.index == (c & 0xFF)) return s.name;
  return "";
}
