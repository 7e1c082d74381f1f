// Fonts whose characters are pictures at Latin codes: which fonts they are, and the Unicode
// characters that look like their pictures, for where the fonts themselves are not installed.
#pragma once
#include <string>

enum class TRVSymbolFont {
  None,       // a text font
  Symbol,     // "Symbol": Greek letters, arrows, card suits, the bullet
  Wingdings,  // "Wingdings": bullets, squares, arrows, ticks
  Other,      // another font of pictures ("Wingdings 2", "Wingdings 3", "Webdings"): codes stay
};

/// Which symbol font `name` is (letter case aside).
TRVSymbolFont RVSymbolFontOf(const std::string& name);

/// The Unicode character `font` shows at `code`, a byte or the same byte in the private use
/// area (U+F020..U+F0FF); `code` itself where no character looks like the picture.
char32_t RVSymbolFontChar(TRVSymbolFont font, char32_t code);
