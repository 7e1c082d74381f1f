// Length units of a style collection and the screen resolution the pixel conversions use.
#pragma once
#include <cstdint>

/// Units in which a style collection keeps its lengths (indents, spacing, borders).
enum TRVStyleUnits : uint8_t { rvstuPixels, rvstuTwips };

#include "Screen.h"

/// Rounds to the nearest integer, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RVRoundHalfEven(double x);

/// Converts `twips` to `units` at `pixelsPerInch`, rounding half to even. Pure.
int RVTwipsToUnits(int twips, TRVStyleUnits units, int pixelsPerInch);
/// Converts screen pixels to `units` at `pixelsPerInch`, rounding half to even. Pure.
int RVPixelsToUnits(int pixels, TRVStyleUnits units, int pixelsPerInch);
/// Converts a length in `units` back to twips, rounding half to even. Pure.
int RVUnitsToTwips(int value, TRVStyleUnits units, int pixelsPerInch);
/// Converts a length in `units` to screen pixels, rounding half to even. Pure.
int RVUnitsToPixels(int value, TRVStyleUnits units, int pixelsPerInch);
