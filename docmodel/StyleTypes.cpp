// Character set to code page mapping used to read 8-bit item text.
#include "StyleTypes.h"

uint32_t RVCharsetToCodePage(uint8_t charset) {
  switch (charset) {
    case 0: return 1252;     // ANSI
    case 2: return 42;       // symbol fonts map bytes to their own glyphs
    case 77: return 10000;   // Macintosh
    case 128: return 932;    // Shift-JIS
    case 129: return 949;    // Hangul
    case 130: return 1361;   // Johab
    case 134: return 936;    // GB2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Russian
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern Europe
    case 255: return 437;    // OEM
    default: return 0;
  }
}
