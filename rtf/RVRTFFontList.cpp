// Font table: lookup by RTF font number with fallbacks, and charset-suffix trimming.
#include "RVRTFFontList.h"

TRVRTFFont& TRVRTFFontList::Add(int32_t Number) {
  FItems.emplace_back(Number);
  return FItems.back();
}

int32_t TRVRTFFontList::GetFontIndex(int32_t Number, int32_t Default) const {
  const int32_t i = FIndex.Find(Number, FItems.size(), [this](size_t k) { return FItems[k].Number; });
  if (i >= 0) return i;
  if (Number != Default) return GetFontIndex(Default, Default);
  return 0;
}

namespace {

// Suffix that font enumeration appends to a face name for a non-default character set.
const char* CharsetSuffix(uint8_t Charset) {
  switch (Charset) {
    case 161: return "greek";
    case 162: return "tur";
    case 186: return "baltic";
    case 204: return "cyr";
    case 238: return "ce";
    default: return nullptr;
  }
}

}  // namespace

TRVUnicodeString TRVRTFFontList::TrimCharsetSuffix(const TRVUnicodeString& Name, uint8_t Charset) {
  const char* suffix = CharsetSuffix(Charset);
  if (!suffix) return Name;
  // The tail to compare: a blank followed by the suffix.
  TRVUnicodeString tail = u" ";
  for (const char* p = suffix; *p; ++p) tail += static_cast<char16_t>(*p);
  if (tail.size() - 1 >= Name.size()) return Name;  // the suffix must be shorter than the name
  const size_t start = Name.size() - tail.size();
  for (size_t i = 0; i < tail.size(); ++i) {
    char16_t c = Name[start + i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != tail[i]) return Name;
  }
  return Name.substr(0, start);
}

void TRVRTFFontList::TrimCharsetSuffixes() {
  for (auto& font : FItems) font.Name = TrimCharsetSuffix(font.Name, font.Charset);
}
