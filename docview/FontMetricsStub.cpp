// The deterministic metrics tests and fuzzers lay out with.
#include "FontMetrics.h"

#include <algorithm>

#include "LineBreak.h"

// Example: Height 13, bold, Scale 100 gives 6 + 1 = 7 pixels for a letter and 3 + 1 = 4 for a
// space; Scale 150 makes the letter 10.
int TStubFontMetrics::CharWidth(const TLayoutFont& font, char16_t c) {
  if (IsClusterContinuation(c)) return 0;
  const int h = font.Height < 1 ? 1 : font.Height;
  int w = c == u' ' ? h / 4 : h / 2;
  if (w < 1) w = 1;
  w += font.Bold ? 1 : 0;
  return std::max(1, static_cast<int>(static_cast<long long>(w) * std::clamp(font.Scale, 1, 1000) / 100));
}

void TStubFontMetrics::Measure(const TLayoutFont& font, std::u16string_view text, std::vector<int>& ends) {
  ends.resize(text.size());
  int x = 0;
  // Each end adds the character's width to the one before, so ends is a running sum.
  for (size_t i = 0; i < text.size(); ++i) {
    x += CharWidth(font, text[i]);
    ends[i] = x;
  }
}

TFontExtent TStubFontMetrics::Extent(const TLayoutFont& font) {
  const int h = font.Height < 1 ? 1 : font.Height;
  TFontExtent e;
  e.Ascent = h * 4 / 5;
  e.Descent = h / 5 < 1 ? 1 : h / 5;
  return e;
}
