// The item list keeps a single item in place and moves to a vector from the second on; every
// operation must leave it holding what a plain vector would hold.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ItemList.h"
#include "Items.h"

namespace {

// The style numbers of the items, in order: what identifies them here.
std::vector<int> Contents(const TRVItemList& list) {
  std::vector<int> out;
  for (const auto& item : list) out.push_back(item->StyleNo);
  return out;
}

std::unique_ptr<TCustomRVItemInfo> Item(int n) { return std::make_unique<TRVTextItemInfo>(n); }

TEST(ItemList, EveryOperationMatchesAPlainVector) {
  std::mt19937 rng(7);
  TRVItemList list;
  std::vector<int> model;
  int next = 0;
  for (int step = 0; step < 20000; ++step) {
    const size_t n = model.size();
    switch (rng() % 7) {
      case 0:
      case 1: {  // insert anywhere, most often at the end
        const size_t at = rng() % 2 ? n : rng() % (n + 1);
        list.insert(at, Item(next));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), next++);
        break;
      }
      case 2:
        list.push_back(Item(next));
        model.push_back(next++);
        break;
      case 3:
        if (n > 0) {
          const size_t a = rng() % n, b = a + rng() % (n - a + 1);
          list.erase(a, b);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(a),
                      model.begin() + static_cast<std::ptrdiff_t>(b));
        }
        break;
      case 4:
        if (n > 0) {
          const size_t keep = rng() % (n + 1);
          list.shrink_to(keep);
          model.resize(keep);
        }
        break;
      case 5:
        if (rng() % 8 == 0) {
          list.clear();
          model.clear();
        }
        break;
      case 6: {  // replaced by a vector of fresh items, as a join pass does
        std::vector<std::unique_ptr<TCustomRVItemInfo>> fresh;
        model.clear();
        for (size_t k = rng() % 3; k > 0; --k) {
          fresh.push_back(Item(next));
          model.push_back(next++);
        }
        list.assign(std::move(fresh));
        break;
      }
    }
    ASSERT_EQ(Contents(list), model) << "after step " << step;
    ASSERT_EQ(list.size(), model.size());
    ASSERT_EQ(list.empty(), model.empty());
  }
}

TEST(ItemList, SingleItemMovedOutLeavesAnEmptyList) {
  TRVItemList list;
  list.push_back(Item(1));
  auto taken = std::move(list[0]);  // as a document hands out its only item
  list.erase(0, 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  list.append(&taken, &taken + 1);
  EXPECT_EQ(Contents(list), std::vector<int>{1});
  EXPECT_THROW(list.at(1), std::out_of_range);
}

}  // namespace
