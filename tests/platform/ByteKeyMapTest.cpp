// The flat byte-key map: lookups survive growth, setting a key twice replaces its value, keys
// that differ in one byte anywhere stay apart, and clearing forgets everything.
#include "RVByteKeyMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace {

struct Key {
  int32_t a, b;
  uint8_t c, d, e, f;  // 12 bytes: a tail shorter than a word
};

TEST(ByteKeyMap, AgreesWithAnOrderedMapThroughGrowth) {
  TRVByteKeyMap<Key, int> map;
  std::map<std::tuple<int, int, int>, int> expected;
  EXPECT_EQ(map.Find(Key{1, 2, 3, 4, 5, 6}), nullptr);  // empty map
  for (int i = 0; i < 5000; ++i) {
    // Keys that differ only in the middle word or only in the tail bytes.
    const Key k{i % 7, i / 7, static_cast<uint8_t>(i % 3), 0, 0, static_cast<uint8_t>(i % 5)};
    map.Set(k, i);
    expected[{k.a, k.b, k.c * 256 + k.f}] = i;
  }
  EXPECT_EQ(map.Size(), expected.size());
  for (const auto& [t, v] : expected) {
    const Key k{std::get<0>(t), std::get<1>(t), static_cast<uint8_t>(std::get<2>(t) / 256), 0, 0,
                static_cast<uint8_t>(std::get<2>(t) % 256)};
    const int* found = map.Find(k);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, v);
  }
  EXPECT_EQ(map.Find(Key{1, 2, 0, 1, 0, 0}), nullptr);  // one byte off a stored key
}

TEST(ByteKeyMap, SetReplacesAndClearForgets) {
  TRVByteKeyMap<Key, int> map;
  const Key k{10, 20, 1, 2, 3, 4};
  map.Set(k, 1);
  map.Set(k, 2);
  EXPECT_EQ(map.Size(), 1u);
  ASSERT_NE(map.Find(k), nullptr);
  EXPECT_EQ(*map.Find(k), 2);
  map.Clear();
  EXPECT_EQ(map.Size(), 0u);
  EXPECT_EQ(map.Find(k), nullptr);
  map.Set(k, 3);  // usable again after clearing
  EXPECT_EQ(*map.Find(k), 3);
}

}  // namespace
