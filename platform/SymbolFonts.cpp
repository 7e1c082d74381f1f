/*
 * Sorts font names into symbol-font kinds and maps codes in those fonts to Unicode characters that
 * look like their pictures. RVSymbolFontOf lowercases the ASCII letters of a name and compares it
 * with fixed names. RVSymbolFontChar first turns a private-use code into its byte, then looks that
 * byte up in the table of the font's kind. Where the table has no entry, it returns the caller's
 * code unchanged. For the Other and None kinds it returns the code unchanged without any lookup.
 */
#include "SymbolFonts.h"

#include "RVStrings.h"

TRVSymbolFont RVSymbolFontOf(const std::string& name) {
  // Only A-Z are lowered, so "SYMBOL" and "Symbol" both match.
  const std::string lower = AsciiLower(name);
  if (lower == "symbol") return TRVSymbolFont::Symbol;
  if (lower == "wingdings") return TRVSymbolFont::Wingdings;
  if (lower == "wingdings 2" || lower == "wingdings 3" || lower == "webdings") return TRVSymbolFont::Other;
  return TRVSymbolFont::None;
}

namespace {

// Returns c itself when it has no look-alike; the caller tests for that.
char32_t SymbolChar(char32_t c) {
  // Greek letters in the order the Symbol font has them, from 'A' and from 'a'.
  static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
  static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
  // Letters index the Greek tables by their offset from 'A' or 'a': 'C' (0x43) gives upper[2].
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
  if (c >= 'a' && c <= 'z') return lower[c - 'a'];
  // Codes other than letters are looked up one by one; any code not listed falls to the default
  // and comes back unchanged.
  switch (c) {
    case 0x2D: return 0x2212; case 0xA3: return 0x2264; case 0xA5: return 0x221E; case 0xA7: return 0x2663;
    case 0xA8: return 0x2666; case 0xA9: return 0x2665; case 0xAA: return 0x2660; case 0xAB: return 0x2194;
    case 0xAC: return 0x2190; case 0xAD: return 0x2191; case 0xAE: return 0x2192; case 0xAF: return 0x2193;
    case 0xB0: return 0x00B0; case 0xB1: return 0x00B1; case 0xB3: return 0x2265; case 0xB4: return 0x00D7;
    case 0xB6: return 0x2202; case 0xB7: return 0x2022; case 0xB8: return 0x00F7; case 0xB9: return 0x2260;
    case 0xBA: return 0x2261; case 0xBB: return 0x2248; case 0xBC: return 0x2026; case 0xC6: return 0x2205;
    case 0xD6: return 0x221A; case 0xD7: return 0x22C5; case 0xDE: return 0x21D2; case 0xE0: return 0x25CA;
    case 0xE5: return 0x2211; case 0xF2: return 0x222B;
    default: return c;
  }
}

// Like SymbolChar but without letter tables, so letters come back unchanged.
char32_t WingdingsChar(char32_t c) {
  switch (c) {
    case 0x4A: return 0x263A; case 0x6C: return 0x25CF; case 0x6E: return 0x25A0; case 0x6F: return 0x25A1;
    case 0x71: return 0x2751; case 0x75: return 0x25C6; case 0x76: return 0x2756; case 0x77: return 0x2B25;
    case 0x9F: return 0x2022; case 0xA1: return 0x25CB; case 0xA7: return 0x25AA; case 0xA8: return 0x25FB;
    case 0xD8: return 0x27A2; case 0xE0: return 0x2192; case 0xE8: return 0x2794; case 0xF0: return 0x21E8;
    case 0xFB: return 0x2717; case 0xFC: return 0x2714; case 0xFE: return 0x2611;
    default: return c;
  }
}

}  // namespace

char32_t RVSymbolFontChar(TRVSymbolFont font, char32_t code) {
  // A private-use code becomes its byte: 0xF041 gives 0x41, while 0xF010 or 0x41 stay as they are.
  const char32_t c = code >= 0xF020 && code <= 0xF0FF ? code - 0xF000 : code;
  switch (font) {
    case TRVSymbolFont::Symbol: {
      const char32_t u = SymbolChar(c);
      // No look-alike: the original code is returned, still in the private-use area if it came
      // that way.
      return u == c ? code : u;
    }
    case TRVSymbolFont::Wingdings: {
      const char32_t u = WingdingsChar(c);
      return u == c ? code : u;
    }
    default:
      return code;
  }
}
