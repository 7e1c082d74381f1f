// Style lookups that add missing styles, and unit conversions of a collection.
#include "RVStyle.h"

// A match found by FindEqual is returned as is; otherwise a copy is appended and its number is the
// last index (with 5 styles, the copy gets 5).
int TRVStyle::FindTextStyle(const TFontInfo& style) {
  int n = TextStyles.FindEqual(style);
  if (n >= 0) return n;
  TextStyles.Add(style);
  return TextStyles.Count() - 1;
}

int TRVStyle::FindParaStyle(const TParaInfo& style) {
  int n = ParaStyles.FindEqual(style);
  if (n >= 0) return n;
  ParaStyles.Add(style);
  return ParaStyles.Count() - 1;
}

// Each conversion reads the screen resolution at call time, so pixel results follow the current
// screen.
int TRVStyle::TwipsToUnits(int twips) const {
  return RVTwipsToUnits(twips, Units, RVGetScreenPixelsPerInch());
}

int TRVStyle::PixelsToUnits(int pixels) const {
  return RVPixelsToUnits(pixels, Units, RVGetScreenPixelsPerInch());
}

int TRVStyle::GetAsTwips(int value) const {
  return RVUnitsToTwips(value, Units, RVGetScreenPixelsPerInch());
}

int TRVStyle::GetAsPixels(int value) const {
  return RVUnitsToPixels(value, Units, RVGetScreenPixelsPerInch());
}

// Assigning a fresh collection first discards every existing style, so both added styles get
// number 0.
void InitDefaultStyle(TRVStyle& style) {
  style = TRVStyle();
  TFontInfo& normal = style.TextStyles.Add();
  normal.StyleName = "Normal";
  normal.FontName = "Arial";
  normal.Size = 10;
  style.ParaStyles.Add().StyleName = "Normal";
}
