// The keyword index: every word of the keyword table hashed into a table of slots.
#include "RVRTFKeywords.h"

#include <array>

namespace {

static_assert(kRVRTFKeywordSlots >= 2 * RVRTFKeywordCount, "the keyword index needs free slots");

struct KeywordIndex {
  std::array<TRVRTFKeywordSlot, kRVRTFKeywordSlots> slots{};

  KeywordIndex() {
    for (int i = 0; i < RVRTFKeywordCount; ++i) {
      const std::string_view kw = RVRTFKeywordTable[i].Keyword;
      const uint32_t hash = KeywordHash(kw);
      size_t s = hash >> (32 - kRVRTFKeywordSlotBits);
      bool present = false;
      for (; slots[s].Record != 0; s = (s + 1) & (kRVRTFKeywordSlots - 1))
        if (RVRTFKeywordTable[slots[s].Record - 1].Keyword == kw) present = true;
      // A word the table holds twice keeps its first record.
      if (!present) slots[s] = TRVRTFKeywordSlot{hash, static_cast<uint16_t>(i + 1)};
    }
  }
};

}  // namespace

const TRVRTFKeywordSlot* RVRTFKeywordIndex() {
  static const KeywordIndex index;
  return index.slots.data();
}
