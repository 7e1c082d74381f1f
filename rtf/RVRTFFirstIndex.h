// Finds the first position of a table whose key (a font, style, list or override number)
// equals a value, with the answer a scan from the front gives, in constant time on average.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

/// A hash index over a table's keys. The last entry of a table may still be changing while
/// the reader fills it, so the positions from the last one on are compared directly; the
/// others are indexed as the table grows. The owner calls Reset when it empties the table or
/// hands out an entry that may change.
class TRVRTFFirstIndex {
 public:
  /// Forgets the index. Costs nothing until the next Find: a caller that walks a large table
  /// through its mutable accessor resets once per entry, and clearing the hash buckets each
  /// time would make that walk quadratic.
  void Reset() { indexed_ = 0; }

  /// Position of the first of `count` entries whose key (keyAt(position)) is `key`, or -1.
  template <class KeyAt>
  int32_t Find(int32_t key, size_t count, KeyAt keyAt) {
    if (count < indexed_) indexed_ = 0;  // the table was emptied behind our back
    if (indexed_ == 0 && !map_.empty()) map_.clear();
    const size_t stable = count > 0 ? count - 1 : 0;
    for (; indexed_ < stable; ++indexed_) map_.emplace(keyAt(indexed_), static_cast<int32_t>(indexed_));
    const auto it = map_.find(key);
    if (it != map_.end()) return it->second;
    for (size_t i = indexed_; i < count; ++i)
      if (keyAt(i) == key) return static_cast<int32_t>(i);
    return -1;
  }

 private:
  std::unordered_map<int32_t, int32_t> map_;  // key -> first position, for [0, indexed_)
  size_t indexed_ = 0;
};
