// Marker and sequence items: copying and counter formatting.
#include "ListItems.h"

#include "RVData.h"

namespace {

std::string Roman(int v) {
  // Values outside 1..3999 fall back to decimal digits.
  if (v <= 0 || v >= 4000) return std::to_string(v);
  static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
  static const char* digits[] = {"m", "cm", "d", "cd", "c", "xc", "l", "xl", "x", "ix", "v", "iv", "i"};
  std::string r;
  // The loop is greedy over the 13 values, largest first. For example, 1994 gives m, cm, xc, iv,
  // which makes "mcmxciv".
  for (int i = 0; i < 13; ++i)
    while (v >= values[i]) {
      r += digits[i];
      v -= values[i];
    }
  return r;
}

std::string Alpha(int v) {
  // Zero and negative values fall back to decimal digits.
  if (v <= 0) return std::to_string(v);
  std::string r;
  while (v > 0) {  // a..z, aa..zz, ... as spreadsheets count
    // Decrementing first gives base-26 letters with no zero digit. For example, 26 gives "z" and
    // 27 gives "aa"; for 28, 27 gives 'b' and then 1 gives 'a', which makes "ab".
    --v;
    r.insert(r.begin(), static_cast<char>('a' + v % 26));
    v /= 26;
  }
  return r;
}

std::string Upper(std::string s) {
  // Only ASCII lowercase letters change, so the '-' and digits of a negative fallback stay as they
  // are.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string RVFormatCounter(int value, TRVSeqType type) {
  switch (type) {
    case rvseqLowerAlpha: return Alpha(value);
    case rvseqUpperAlpha: return Upper(Alpha(value));
    case rvseqLowerRoman: return Roman(value);
    case rvseqUpperRoman: return Upper(Roman(value));
    // Decimal and any other sequence type give plain decimal digits; the upper forms above are the
    // lower ones uppercased.
    default: return std::to_string(value);
  }
}

void TRVMarkerItemInfo::Assign(const TCustomRVItemInfo& s) {
  TCustomRVItemInfo::Assign(s);
  // Marker fields are copied only from another marker item.
  if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&s)) {
    ListNo = m->ListNo;
    Level = m->Level;
    StartFrom = m->StartFrom;
    Reset = m->Reset;
  }
}

void TRVMarkerItemInfo::AttachTo(TCustomRVData* owner) {
  // A null owner is skipped.
  if (owner) owner->NoteMarkerBelow();
}

void TRVSeqItemInfo::Assign(const TCustomRVItemInfo& s) {
  TCustomRVItemInfo::Assign(s);
  // Sequence fields are copied only from another sequence item.
  if (auto* q = dynamic_cast<const TRVSeqItemInfo*>(&s)) {
    SeqName = q->SeqName;
    NumberingType = q->NumberingType;
    TextStyleNo = q->TextStyleNo;
    StartFrom = q->StartFrom;
    Reset = q->Reset;
  }
}
