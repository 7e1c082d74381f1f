// Twips, pixels and collection units; conversions go through doubles and round half to even
// so that a twips value and its pixel value agree whichever way they are computed.
#include "Units.h"

#include <cmath>

int RichViewPixelsPerInch = 0;
int RVSystemPixelsPerInch = 96;

int RVGetScreenPixelsPerInch() {
  if (RichViewPixelsPerInch > 0) return RichViewPixelsPerInch;
  return RVSystemPixelsPerInch > 0 ? RVSystemPixelsPerInch : 96;
}

int RVRoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

int RVTwipsToUnits(int twips, TRVStyleUnits units, int pixelsPerInch) {
  if (units == rvstuTwips) return twips;
  return RVRoundHalfEven(static_cast<double>(twips) * pixelsPerInch / 1440.0);
}

int RVPixelsToUnits(int pixels, TRVStyleUnits units, int pixelsPerInch) {
  if (units == rvstuPixels) return pixels;
  return RVRoundHalfEven(static_cast<double>(pixels) * 1440.0 / pixelsPerInch);
}

int RVUnitsToTwips(int value, TRVStyleUnits units, int pixelsPerInch) {
  if (units == rvstuTwips) return value;
  return RVRoundHalfEven(static_cast<double>(value) * 1440.0 / pixelsPerInch);
}

int RVUnitsToPixels(int value, TRVStyleUnits units, int pixelsPerInch) {
  if (units == rvstuPixels) return value;
  return RVRoundHalfEven(static_cast<double>(value) * pixelsPerInch / 1440.0);
}
