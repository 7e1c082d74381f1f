// Likeness measures the closest-style searches add up, and the rounding the import uses
// whenever it halves or scales a number. Plain functions without state.
#pragma once
#include "../platform/Color.h"

/// Nearest integer, an exact half to the even neighbour; saturates outside the int range.
int RVNearest(double x);

/// How close B is to the reference A, scaled to Weight (Weight for equal values, negative
/// when B is more than twice as far from A as A is from 0). Saturates instead of overflowing.
int ValueSimilarity(int A, int B, int Weight);

/// How close two colours are: 3*Weight+Bonus for two clNone, 0 when only one is clNone,
/// otherwise minus the weighted channel differences, plus Bonus when both are light or both
/// dark.
int ColorSimilarity(TColor C1, TColor C2, int Weight, int Bonus);
