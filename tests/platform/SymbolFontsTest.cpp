#include <gtest/gtest.h>

#include "SymbolFonts.h"

TEST(SymbolFonts, KnownByNameInAnyCase) {
  EXPECT_EQ(RVSymbolFontOf("SYMBOL"), TRVSymbolFont::Symbol);
  EXPECT_EQ(RVSymbolFontOf("wingdings"), TRVSymbolFont::Wingdings);
  // Fonts of other pictures are symbol fonts, but the Wingdings table is not theirs.
  EXPECT_EQ(RVSymbolFontOf("Wingdings 2"), TRVSymbolFont::Other);
  EXPECT_EQ(RVSymbolFontOf("Webdings"), TRVSymbolFont::Other);
  EXPECT_EQ(RVSymbolFontOf("Symbolic"), TRVSymbolFont::None);
  EXPECT_EQ(RVSymbolFontOf("Arial"), TRVSymbolFont::None);
}

TEST(SymbolFonts, PicturesAsUnicode) {
  struct Case {
    TRVSymbolFont font;
    char32_t code, want;
  } cases[] = {
      {TRVSymbolFont::Symbol, 0xB7, 0x2022},    // the bullet
      {TRVSymbolFont::Symbol, 0xF0B7, 0x2022},  // the same through the private use area
      {TRVSymbolFont::Symbol, 'p', 0x03C0},     // pi
      {TRVSymbolFont::Symbol, 'Z', 0x0396},
      {TRVSymbolFont::Symbol, '1', '1'},         // digits are digits
      {TRVSymbolFont::Symbol, 0xF031, 0xF031},   // and keep their private-area code
      {TRVSymbolFont::Wingdings, 0xA7, 0x25AA},  // small square
      {TRVSymbolFont::Wingdings, 0xF0FC, 0x2714},
      {TRVSymbolFont::Wingdings, 'p', 'p'},      // not Greek
      {TRVSymbolFont::Other, 0xA7, 0xA7},
      {TRVSymbolFont::None, 0xF0B7, 0xF0B7},
      {TRVSymbolFont::Symbol, 0x3B1, 0x3B1},     // a real Unicode character passes
  };
  for (const Case& c : cases)
    EXPECT_EQ(RVSymbolFontChar(c.font, c.code), c.want) << std::hex << static_cast<uint32_t>(c.code);
}
