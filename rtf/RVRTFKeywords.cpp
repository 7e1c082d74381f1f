// Lookup in the sorted keyword table. Words are grouped by first byte and length, so a lookup
// compares the word with the few records of its group; within a group the records keep the
// table's order, so the answer is the one a binary search over the table gives.
#include "RVRTFKeywords.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMaxLen = 24;  // longer words share the last length bucket

struct KeywordIndex {
  // Records of bucket b are order[start[b] .. start[b+1]).
  std::vector<uint16_t> start;
  std::vector<uint16_t> order;

  static size_t Bucket(uint8_t first, size_t len) {
    return size_t(first) * (kMaxLen + 1) + (len < kMaxLen ? len : kMaxLen);
  }

  KeywordIndex() {
    const size_t buckets = 256 * (kMaxLen + 1);
    std::vector<uint16_t> count(buckets + 1, 0);
    for (int i = 0; i < RVRTFKeywordCount; ++i) {
      const std::string_view kw = RVRTFKeywordTable[i].Keyword;
      ++count[Bucket(static_cast<uint8_t>(kw[0]), kw.size()) + 1];
    }
    start.assign(buckets + 1, 0);
    for (size_t b = 0; b < buckets; ++b) start[b + 1] = static_cast<uint16_t>(start[b] + count[b + 1]);
    order.assign(RVRTFKeywordCount, 0);
    std::vector<uint16_t> fill(start.begin(), start.end() - 1);
    for (int i = 0; i < RVRTFKeywordCount; ++i) {
      const std::string_view kw = RVRTFKeywordTable[i].Keyword;
      order[fill[Bucket(static_cast<uint8_t>(kw[0]), kw.size())]++] = static_cast<uint16_t>(i);
    }
  }
};

const KeywordIndex& Index() {
  static const KeywordIndex index;
  return index;
}

}  // namespace

int FindKeyword(std::string_view Keyword) {
  if (Keyword.empty()) return -1;
  const KeywordIndex& ix = Index();
  const size_t b = KeywordIndex::Bucket(static_cast<uint8_t>(Keyword[0]), Keyword.size());
  for (uint16_t k = ix.start[b], end = ix.start[b + 1]; k < end; ++k) {
    const std::string_view kw = RVRTFKeywordTable[ix.order[k]].Keyword;
    if (kw.size() == Keyword.size() && std::memcmp(kw.data(), Keyword.data(), kw.size()) == 0)
      return ix.order[k];
  }
  return -1;
}
