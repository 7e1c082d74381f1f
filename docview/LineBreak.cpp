// A compact form of the Unicode line-breaking rules, enough for Latin, Vietnamese and CJK text.
#include "LineBreak.h"

namespace {

// FindLineBreaks allows a break on either side of any character in these ranges, unless a
// punctuation rule forbids it.
bool IsIdeographic(char16_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF01 && c <= 0xFF60) || c == 0x3000;
}

// Characters that must not start a line (closing punctuation, small kana, stops).
bool IsNoStart(char16_t c) {
  // FindLineBreaks checks these against the following character, so a line never breaks just
  // before one of them.
  switch (c) {
    case u')': case u']': case u'}': case u',': case u'.': case u':': case u';':
    case u'!': case u'?': case u'%': case u'\'': case u'"':
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x30FC: case 0x2019: case 0x201D:
    case 0xFF1A: case 0xFF1B: case 0x3009: case 0x300B:
      return true;
    default:
      return false;
  }
}

// Characters that must not end a line (opening punctuation).
bool IsNoEnd(char16_t c) {
  switch (c) {
    case u'(': case u'[': case u'{': case 0xFF08: case 0x300C: case 0x300E: case 0x3010:
    case 0x2018: case 0x201C: case 0x3008: case 0x300A:
      return true;
    default:
      return false;
  }
}

bool IsHyphen(char16_t c) { return c == u'-' || c == 0x2010 || c == 0x2013 || c == 0xAD; }

// Counts ASCII digits and letters, plus everything from 0xC0 up to below 0x2000 except 0xD7 and
// 0xF7. That keeps hyphens breakable between accented Latin letters.
bool IsAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7);
}

}  // namespace

bool IsClusterContinuation(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D ||
         (c >= 0xDC00 && c <= 0xDFFF);
}

bool IsBreakingSpace(char16_t c) { return c == u' ' || c == 0x3000 || c == 0x2002 || c == 0x2003; }

void FindLineBreaks(std::u16string_view t, std::vector<char>& after) {
  const size_t n = t.size();
  // Every flag starts at 0; only the cases below set a break.
  after.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = t[i];
    if (i + 1 == n) {
      // For example, text ending in '(' gets 0 here, so a break cannot follow it.
      after[i] = !IsNoEnd(c);
      break;
    }
    const char16_t next = t[i + 1];
    // Never breaks before a mark or a space, so a run of spaces breaks only after its last one.
    // Never breaks on either side of 0xA0 or 0x2060.
    if (IsClusterContinuation(next) || IsBreakingSpace(next) || c == 0x00A0 || next == 0x00A0 ||
        c == 0x2060 || next == 0x2060)
      continue;
    if (IsBreakingSpace(c) || c == 0x200B) {
      after[i] = 1;
      continue;
    }
    // Punctuation rules take precedence over the hyphen and ideograph rules below.
    if (IsNoStart(next) || IsNoEnd(c)) continue;
    if (IsHyphen(c)) {
      // "re-enter" breaks after the hyphen; a leading minus ("-5") does not.
      after[i] = i > 0 && IsAlnum(t[i - 1]) && IsAlnum(next);
      continue;
    }
    // For "A" followed by an ideograph, after[0] becomes 1.
    if (IsIdeographic(c) || IsIdeographic(next)) after[i] = 1;
  }
}

size_t ClusterStart(std::u16string_view t, size_t i) {
  while (i > 0 && IsClusterContinuation(t[i])) --i;
  return i;
}
