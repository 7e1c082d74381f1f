// The text a list marker shows: its level's format string with the counters of its list filled
// in, literal characters decoded in the marker font's character set (symbol fonts through
// their Unicode look-alikes).
#include <algorithm>

#include "CodePage.h"
#include "ListItems.h"
#include "RVStyle.h"
#include "SymbolFonts.h"

namespace {

TRVUnicodeString DecodeLiteral(const std::string& bytes, const TRVMarkerFont& font,
                               uint32_t defCodePage) {
  TRVUnicodeString out;
  TRVSymbolFont symbols = RVSymbolFontOf(font.Name);
  // Another font of the symbol character set reads as Symbol.
  if (symbols == TRVSymbolFont::None && font.Charset == SYMBOL_CHARSET) symbols = TRVSymbolFont::Symbol;
  if (symbols != TRVSymbolFont::None) {
    // Every character the tables give lies in the basic plane.
    for (char c : bytes)
      out += static_cast<char16_t>(RVSymbolFontChar(symbols, static_cast<unsigned char>(c)));
    return out;
  }
  const uint32_t cp = font.Charset == DEFAULT_CHARSET ? defCodePage : RVCharsetToCodePage(font.Charset);
  if (!MultiByteToWide(cp, bytes, out))
    for (char c : bytes) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

TRVSeqType SeqTypeOfList(TRVListType t) {
  switch (t) {
    case rvlstLowerAlpha: return rvseqLowerAlpha;
    case rvlstUpperAlpha: return rvseqUpperAlpha;
    case rvlstLowerRoman: return rvseqLowerRoman;
    case rvlstUpperRoman: return rvseqUpperRoman;
    default: return rvseqDecimal;
  }
}

}  // namespace

TRVUnicodeString TRVMarkerItemInfo::GetMarkerText(const TRVStyle& style) const {
  if (ListNo < 0 || ListNo >= style.ListStyles.Count()) return {};
  const TRVListInfo& list = style.ListStyles[ListNo];
  if (Level < 0 || Level >= list.Levels.Count()) return {};
  const TRVListLevel& level = list.Levels[Level];
  switch (level.ListType) {
    case rvlstUnicodeBullet: return level.FormatStringW;
    case rvlstPicture:
    case rvlstImageList:
    case rvlstImageListCounter: return {};
    default: break;
  }
  const bool numbered = level.ListType != rvlstBullet;
  const bool legal = level.Options.Has(rvloLegalStyleNumbering);
  // The number of level `lvl` (a level not yet counted shows its start value); legal
  // numbering shows every level in decimal.
  auto counterText = [&](int lvl) -> TRVUnicodeString {
    if (lvl < 0 || lvl > Level) return {};
    int v = lvl < static_cast<int>(LevelCounters.size()) ? LevelCounters[static_cast<size_t>(lvl)]
                                                         : rvMarkerNotCounted;
    if (v == rvMarkerNotCounted) v = list.Levels[lvl].StartFrom;
    const TRVSeqType type = legal ? rvseqDecimal : SeqTypeOfList(list.Levels[lvl].ListType);
    return Utf8ToUtf16(RVFormatCounter(v, type));
  };
  TRVUnicodeString out;
  std::string literal;
  auto flush = [&] {
    out += DecodeLiteral(literal, level.Font, style.DefCodePage);
    literal.clear();
  };
  // Placeholders work as in a format function: "%s" takes the next level's number, starting
  // at level 0, and "%N:s" takes level N's and moves the next one to N + 1. A bullet level
  // shows a number in its own format, a bullet (some writers put a level's number into a
  // bullet level's text).
  int next = 0;
  const TRVAnsiString& f = level.FormatString;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] == '%' && i + 1 < f.size()) {
      if (numbered && f[i + 1] == '%') {
        literal += '%';
        ++i;
        continue;
      }
      size_t j = i + 1;
      int n = -1;
      if (f[j] >= '0' && f[j] <= '9') {
        n = 0;
        while (j < f.size() && f[j] >= '0' && f[j] <= '9' && n < 1000) n = n * 10 + (f[j++] - '0');
        if (j < f.size() && f[j] == ':') ++j;
        else n = -2;
      }
      if (n != -2 && j < f.size() && f[j] == 's') {
        flush();
        if (n >= 0) next = n;
        out += numbered ? counterText(next++) : TRVUnicodeString(u"\u2022");
        i = j;
        continue;
      }
    }
    literal += f[i];
  }
  flush();
  return out;
}
