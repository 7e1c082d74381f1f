// Likeness measures of the closest-style searches.
#include "RVRTFLikeness.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Clamps a 64-bit product to the int range, for example (1 - |B|) * Weight when B is INT_MIN.
int Saturate(int64_t v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// A colour is light when any channel exceeds 64, so (70,0,0) is light and (64,64,64) is dark.
bool IsLight(TColor c) { return GetRValue(c) > 64 || GetGValue(c) > 64 || GetBValue(c) > 64; }

}  // namespace

int RVNearest(double x) {
  // The range checks come before the cast because converting an out-of-range double to int is
  // undefined.
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::nearbyint(x));  // the default rounding mode ties to even
}

int ValueSimilarity(int A, int B, int Weight) {
  if (A != 0) {
    const double a = A, b = B;
    // For A=10, B=15, Weight=100 this gives (1 - 5/10) * 100 = 50, and B=35 gives -150.
    return RVNearest((1.0 - std::fabs(a - b) / std::fabs(a)) * Weight);
  }
  // With A=0 there is nothing to divide by, so B=0 scores Weight, B=±1 scores 0, and any larger
  // |B| scores below zero.
  return Saturate((1 - std::llabs(static_cast<int64_t>(B))) * static_cast<int64_t>(Weight));
}

int ColorSimilarity(TColor C1, TColor C2, int Weight, int Bonus) {
  if (C1 == clNone || C2 == clNone)
    return (C1 == clNone && C2 == clNone) ? 3 * Weight + Bonus : 0;
  const TColor a = ColorToRGB(C1), b = ColorToRGB(C2);
  int r = 0;
  // Each channel truncates separately, and a full 255 difference costs the whole Weight, so
  // opposite colours score -3*Weight plus any Bonus.
  r -= std::abs(GetRValue(a) - GetRValue(b)) * Weight / 255;
  r -= std::abs(GetGValue(a) - GetGValue(b)) * Weight / 255;
  r -= std::abs(GetBValue(a) - GetBValue(b)) * Weight / 255;
  if (IsLight(a) == IsLight(b)) r += Bonus;
  return r;
}
