// Lookup in the sorted keyword table: the first byte selects a range, a binary search
// finds the word inside it.
#include "RVRTFKeywords.h"

#include <array>

namespace {

struct FirstByteRanges {
  std::array<uint16_t, 257> start{};  // records with first byte b: [start[b], start[b+1])
};

constexpr FirstByteRanges MakeRanges() {
  FirstByteRanges r;
  int i = 0;
  for (int b = 0; b < 256; ++b) {
    r.start[b] = static_cast<uint16_t>(i);
    while (i < RVRTFKeywordCount &&
           static_cast<uint8_t>(RVRTFKeywordTable[i].Keyword[0]) == b)
      ++i;
  }
  r.start[256] = static_cast<uint16_t>(i);
  return r;
}

const FirstByteRanges& Ranges() {
  static const FirstByteRanges ranges = MakeRanges();
  return ranges;
}

// Byte-wise comparison: a word that is a prefix of another sorts before it.
int Compare(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    uint8_t x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int FindKeyword(std::string_view Keyword) {
  if (Keyword.empty()) return -1;
  const auto& r = Ranges();
  uint8_t first = static_cast<uint8_t>(Keyword[0]);
  int lo = r.start[first], hi = r.start[first + 1] - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = Compare(RVRTFKeywordTable[mid].Keyword, Keyword);
    if (c == 0) return mid;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}
