// Generated RTF inputs for the benchmarks: deterministic, about `bytes` long.
#pragma once
#include <cstdint>
#include <string>

namespace rvbench {

// Small deterministic generator so every run sees the same input.
struct Lcg {
  // Every generator starts from this same seed, so a given sequence of calls always yields the
  // same bytes on every run and platform.
  uint32_t s = 12345;
  // The uint32_t multiply and add wrap modulo 2^32; the new state is both stored and returned.
  uint32_t Next() { return s = s * 1103515245u + 12345u; }
  // Returns a value in 0..n-1, so n must be at least 1. The shift drops the low 8 bits, whose
  // period is short in a power-of-two LCG, before the modulo.
  uint32_t Below(uint32_t n) { return (Next() >> 8) % n; }
};

// Picks one of the 18 entries uniformly enough for benchmarking. The returned pointer is to a
// static literal, so callers may append it without owning or freeing it.
inline const char* Word(Lcg& g) {
  static const char* const words[] = {"ke",    "toan",  "don",   "vi",     "hanh",  "chinh",
                                      "su",    "nghiep", "ORVAN", "report", "ledger", "budget",
                                      "the",   "account", "of",   "public", "units",  "and"};
  return words[g.Below(sizeof(words) / sizeof(words[0]))];
}

inline std::string Header() {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
         "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset0 Courier New;}}"
         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\n";
}

/// Plain paragraphs of words.
inline std::string PlainParagraphs(size_t bytes) {
  // A fresh Lcg for each call makes two calls with the same size return identical text.
  Lcg g;
  std::string s = Header();
  // The size is checked only before each paragraph, so the result overshoots `bytes` by up to one
  // paragraph plus the closing brace. A size of 0 still yields the header and "}".
  while (s.size() < bytes) {
    s += "\\pard\\plain ";
    for (int i = 0; i < 60; ++i) {
      s += Word(g);
      s += ' ';
    }
    s += "\\par\n";
  }
  return s + "}";
}

/// Every few words change font, size, colour, bold, italic or underline.
inline std::string FormattedRuns(size_t bytes) {
  Lcg g;
  std::string s = Header();
  static const char* const props[] = {"\\b ", "\\b0 ", "\\i ", "\\i0 ", "\\ul ", "\\ulnone ",
                                      "\\f1 ", "\\f0 ", "\\fs28 ", "\\fs20 ", "\\cf1 ", "\\cf0 ",
                                      "\\highlight3 ", "\\plain "};
  while (s.size() < bytes) {
    s += "\\pard\\sa120\\qj ";
    for (int i = 0; i < 20; ++i) {
      // Below(14) reaches all 14 entries, including "\\plain ", which resets the character
      // formatting that earlier picks switched on.
      s += props[g.Below(14)];
      s += Word(g);
      s += ' ';
      // About one word in four gets an extra word in its own group. The closing brace ends that \i
      // without touching the surrounding run.
      if (g.Below(4) == 0) {
        s += "{\\i ";
        s += Word(g);
        s += "}";
      }
    }
    s += "\\par\n";
  }
  return s + "}";
}

/// Plain and formatted paragraphs, with some \u characters.
inline std::string Mixed(size_t bytes) {
  Lcg g;
  std::string s = Header();
  while (s.size() < bytes) {
    // Plain and indented paragraphs are about equally likely.
    if (g.Below(2) == 0) {
      s += "\\pard ";
      for (int i = 0; i < 40; ++i) {
        s += Word(g);
        s += ' ';
      }
    } else {
      s += "\\pard\\li360\\fi-360 {\\b ";
      s += Word(g);
      s += "} \\u7871?\\u273?";
      for (int i = 0; i < 15; ++i) {
        // About one word in three is coloured \cf2; the others get \cf0.
        s += g.Below(3) == 0 ? "\\cf2 " : "\\cf0 ";
        s += Word(g);
        s += ' ';
      }
    }
    s += "\\par\n";
  }
  return s + "}";
}

/// Thousands of table rows of four cells.
inline std::string Tables(size_t bytes) {
  Lcg g;
  std::string s = Header();
  while (s.size() < bytes) {
    // Each row declares four cells with right edges at 2000, 4000, 6000 and 8000 twips, matching
    // the four \cell groups below.
    s += "\\trowd\\trgaph108\\trleft-108\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
         "\\cellx2000\\clcbpat1\\cellx4000\\cellx6000\\clvertalc\\cellx8000\n";
    for (int c = 0; c < 4; ++c) {
      s += "\\pard\\intbl ";
      s += Word(g);
      s += ' ';
      s += Word(g);
      s += "\\cell ";
    }
    s += "\\row\n";
  }
  return s + "\\pard}";
}

/// Word 97 numbered and bulleted list paragraphs on two levels, a plain paragraph now and then.
inline std::string Lists(size_t bytes) {
  Lcg g;
  std::string s = Header();
  s += "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
       "\\fi-360\\li720}{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'04\\'00.\\'01);}"
       "\\fi-360\\li1440}\\listid1}{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
       "\\fi-360\\li720}\\listid2}}"
       "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}\n";
  while (s.size() < bytes) {
    // k is 0..7. k == 0 (one paragraph in eight) gives a plain paragraph.
    const uint32_t k = g.Below(8);
    if (k == 0) {
      s += "\\pard ";
    } else {
      // The list is 1 + k % 2 and the level is 1 only when k % 3 == 0, because the bool becomes 0
      // or 1. For example, k = 3 gives \ls2\ilvl1, k = 4 gives \ls1\ilvl0 and k = 6 gives
      // \ls1\ilvl1.
      s += "\\pard\\ls" + std::to_string(1 + k % 2) + "\\ilvl" + std::to_string(k % 3 == 0) +
           "\\fi-360\\li720 ";
    }
    for (int i = 0; i < 12; ++i) {
      s += Word(g);
      s += ' ';
    }
    s += "\\par\n";
  }
  return s + "}";
}

/// One picture with hexadecimal data of about `bytes` characters, 128 per line.
inline std::string HexPicture(size_t bytes) {
  Lcg g;
  // Has no Header(), so almost all of the size is hexadecimal data.
  std::string s = "{\\rtf1{\\pict\\dibitmap0\\picw10\\pich10 ";
  static const char* hex = "0123456789abcdef";
  while (s.size() < bytes) {
    // Each line holds 128 random hex digits followed by a newline.
    for (int i = 0; i < 128; ++i) s += hex[g.Below(16)];
    s += '\n';
  }
  return s + "}}";
}

}  // namespace rvbench
