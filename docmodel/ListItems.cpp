// Marker and sequence items: copying, counter formatting and marker text.
#include "ListItems.h"

#include "RVStyle.h"

namespace {

std::string Roman(int v) {
  if (v <= 0 || v >= 4000) return std::to_string(v);
  static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
  static const char* digits[] = {"m", "cm", "d", "cd", "c", "xc", "l", "xl", "x", "ix", "v", "iv", "i"};
  std::string r;
  for (int i = 0; i < 13; ++i)
    while (v >= values[i]) {
      r += digits[i];
      v -= values[i];
    }
  return r;
}

std::string Alpha(int v) {
  if (v <= 0) return std::to_string(v);
  std::string r;
  while (v > 0) {  // a..z, aa..zz, ... as spreadsheets count
    --v;
    r.insert(r.begin(), static_cast<char>('a' + v % 26));
    v /= 26;
  }
  return r;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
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

std::string RVFormatCounter(int value, TRVSeqType type) {
  switch (type) {
    case rvseqLowerAlpha: return Alpha(value);
    case rvseqUpperAlpha: return Upper(Alpha(value));
    case rvseqLowerRoman: return Roman(value);
    case rvseqUpperRoman: return Upper(Roman(value));
    default: return std::to_string(value);
  }
}

void TRVMarkerItemInfo::Assign(const TCustomRVItemInfo& s) {
  TCustomRVItemInfo::Assign(s);
  if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&s)) {
    ListNo = m->ListNo;
    Level = m->Level;
    StartFrom = m->StartFrom;
    Reset = m->Reset;
  }
}

TRVUnicodeString TRVMarkerItemInfo::GetMarkerText(const TRVStyle& style) const {
  if (ListNo < 0 || ListNo >= style.ListStyles.Count()) return {};
  const TRVListInfo& list = style.ListStyles[ListNo];
  if (Level < 0 || Level >= list.Levels.Count()) return {};
  const TRVListLevel& level = list.Levels[Level];
  TRVUnicodeString out;
  if (level.ListType == rvlstUnicodeBullet) return level.FormatStringW;
  const bool symbol = level.Font.Charset == SYMBOL_CHARSET || level.Font.Name == "Symbol";
  auto counterText = [&](int lvl) -> std::string {
    if (lvl < 0 || lvl >= list.Levels.Count()) return {};
    int v = lvl < static_cast<int>(LevelCounters.size()) ? LevelCounters[static_cast<size_t>(lvl)] : 0;
    return RVFormatCounter(v, SeqTypeOfList(list.Levels[lvl].ListType));
  };
  const TRVAnsiString& f = level.FormatString;
  for (size_t i = 0; i < f.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(f[i]);
    const bool numbered = level.ListType != rvlstBullet && level.ListType != rvlstPicture;
    if (numbered && c == '%' && i + 1 < f.size()) {
      if (f[i + 1] == 's') {
        for (char d : counterText(Level)) out += static_cast<char16_t>(d);
        ++i;
        continue;
      }
      size_t j = i + 1;
      int n = 0;
      while (j < f.size() && f[j] >= '0' && f[j] <= '9') n = n * 10 + (f[j++] - '0');
      if (j > i + 1 && j + 1 < f.size() && f[j] == ':' && f[j + 1] == 's') {
        for (char d : counterText(n)) out += static_cast<char16_t>(d);
        i = j + 1;
        continue;
      }
    }
    // The Symbol font's bullet sits at 0xB7, where Unicode has the middle dot.
    out += (symbol && c == 0xB7) ? u'\u2022' : static_cast<char16_t>(c);
  }
  return out;
}

void TRVSeqItemInfo::Assign(const TCustomRVItemInfo& s) {
  TCustomRVItemInfo::Assign(s);
  if (auto* q = dynamic_cast<const TRVSeqItemInfo*>(&s)) {
    SeqName = q->SeqName;
    NumberingType = q->NumberingType;
    TextStyleNo = q->TextStyleNo;
    StartFrom = q->StartFrom;
    Reset = q->Reset;
  }
}
