// The ASCII fast paths: every length around the 16-character blocks, with a character that
// is not plain ASCII in a block or in the tail, which must leave the output as it was.
#include "RVAscii.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Wide(const std::string& s) {
  std::string w;
  for (char c : s) w += std::string{c, '\0'};
  return w;
}

TEST(Ascii, WidensAndNarrowsEveryLength) {
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 70u}) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += static_cast<char>(0x20 + (i * 7) % 95);
    std::string wide = "x";
    ASSERT_TRUE(AppendPrintableAsciiAsUtf16LE(text, wide)) << n;
    EXPECT_EQ(wide, "x" + Wide(text)) << n;
    std::string narrow = "y";
    ASSERT_TRUE(AppendAsciiFromUtf16LE(Wide(text) + "z", narrow)) << n;  // odd byte ignored
    EXPECT_EQ(narrow, "y" + text) << n;
  }
}

TEST(Ascii, RefusesOtherCharactersAndLeavesTheOutput) {
  const std::string base(40, 'a');
  for (size_t at : {0u, 7u, 15u, 16u, 31u, 32u, 39u}) {
    for (char bad : {'\t', '\x7F', '\x80', '\xE9', '\xFF'}) {
      std::string text = base;
      text[at] = bad;
      std::string out = "keep";
      EXPECT_FALSE(AppendPrintableAsciiAsUtf16LE(text, out)) << at << " " << int(bad);
      EXPECT_EQ(out, "keep");
    }
    // UTF-16: a low byte from 0x80 up, or any high byte, is not ASCII.
    for (std::string unit : {std::string("\x80\0", 2), std::string("a\x01", 2), std::string("\0\x80", 2)}) {
      std::string wide = Wide(base);
      wide.replace(2 * at, 2, unit);
      std::string out = "keep";
      EXPECT_FALSE(AppendAsciiFromUtf16LE(wide, out)) << at;
      EXPECT_EQ(out, "keep");
    }
  }
}

}  // namespace
