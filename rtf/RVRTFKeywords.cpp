// Lookup in the sorted keyword table through an open-addressing hash index built once: a
// lookup hashes the word and usually compares it with one record. Where the table holds a
// word twice, the first record is found, as a search from the front would.
#include "RVRTFKeywords.h"

#include <array>
#include <cstddef>

namespace {

constexpr size_t kSlots = 1024;  // 2^10, well above twice the table's size
static_assert(kSlots >= 2 * RVRTFKeywordCount, "the keyword index needs free slots");

// Mixes the length and four bytes of a non-empty word: cheap, and the table's words spread
// with about 1.4 probes a hit.
uint32_t Hash(std::string_view word) {
  const size_t n = word.size();
  auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(word[i])); };
  uint32_t x = at(0) | at(n - 1) << 8 | at(n / 2) << 16 | static_cast<uint32_t>(n) << 24;
  if (n > 2) x ^= at(1) << 4;
  return (x * 0x9E3779B1u) >> 22;  // the top ten bits: kSlots is 1024
}

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

struct KeywordIndex {
  std::array<uint16_t, kSlots> slots{};  // record number + 1; 0 is a free slot

  KeywordIndex() {
    for (int i = 0; i < RVRTFKeywordCount; ++i) {
      const std::string_view kw = RVRTFKeywordTable[i].Keyword;
      size_t s = Hash(kw) & (kSlots - 1);
      bool present = false;
      for (; slots[s] != 0; s = (s + 1) & (kSlots - 1))
        if (SameWord(RVRTFKeywordTable[slots[s] - 1].Keyword, kw)) present = true;
      if (!present) slots[s] = static_cast<uint16_t>(i + 1);
    }
  }
};

// Built on first use: the keyword table is another file's global, and not every compiler
// initialises it before this file's globals.
const KeywordIndex& Index() {
  static const KeywordIndex index;
  return index;
}

}  // namespace

int FindKeyword(std::string_view Keyword) {
  if (Keyword.empty()) return -1;
  const KeywordIndex& index = Index();
  for (size_t s = Hash(Keyword) & (kSlots - 1); index.slots[s] != 0; s = (s + 1) & (kSlots - 1)) {
    const int record = index.slots[s] - 1;
    if (SameWord(RVRTFKeywordTable[record].Keyword, Keyword)) return record;
  }
  return -1;
}
