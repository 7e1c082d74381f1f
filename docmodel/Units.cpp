// Twips, pixels and collection units; conversions go through doubles and round half to even
// so that a twips value and its pixel value agree whichever way they are computed.
#include "Units.h"

#include <cmath>
#include <limits>

// Lengths come from documents: a value outside the int range saturates instead of overflowing.
int RVRoundHalfEven(double x) {
  double r = std::nearbyint(x);
  if (!(r > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(r < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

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
