// The likeness measures and rounding the closest-style searches are built on.
#include <gtest/gtest.h>

#include <climits>

#include "RVRTFLikeness.h"

TEST(Likeness, ValueSimilarity) {
  struct Case { int a, b, w, expected; } cases[] = {
      {10, 10, 100, 100}, {10, 15, 100, 50}, {10, 30, 100, -100}, {0, 0, 100, 100},
      {0, 1, 100, 0},     {0, 3, 100, -200}, {4, 5, 10, 8},       {4, 7, 10, 2},
      {-10, -15, 100, 50},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValueSimilarity(c.a, c.b, c.w), c.expected) << c.a << " " << c.b << " " << c.w;
  // Far-off values saturate instead of overflowing.
  EXPECT_EQ(ValueSimilarity(0, 2000000000, 10000), INT_MIN);
}

TEST(Likeness, ColorSimilarity) {
  EXPECT_EQ(ColorSimilarity(clBlack, clWhite, 255, 1000), -765);
  EXPECT_EQ(ColorSimilarity(clNone, RGBColor(255, 0, 0), 77, 99), 0);
  EXPECT_EQ(ColorSimilarity(clNone, clNone, 10, 5), 35);
  EXPECT_EQ(ColorSimilarity(RGBColor(1, 2, 3), RGBColor(1, 2, 3), 3333, 3000), 3000);
  // The automatic text colour is compared as the plain colour it stands for (black).
  EXPECT_EQ(ColorSimilarity(clWindowText, clBlack, 3333, 3000), 3000);
}

TEST(Likeness, NearestRoundsHalfToEven) {
  EXPECT_EQ(RVNearest(2.5), 2);
  EXPECT_EQ(RVNearest(3.5), 4);
  EXPECT_EQ(RVNearest(-2.5), -2);
  EXPECT_EQ(RVNearest(2.6), 3);
}
