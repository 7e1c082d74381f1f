// An ordered style collection with a hash index for equal-style lookups. The index gives the
// same lowest-numbered match as a linear search, without a quadratic cost over a load that
// adds tens of thousands of styles.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <vector>

/// Style is the stored class; Base the class compared against (Style derives from it);
/// Mask the property set. Base must offer IsEqual(const Base&[, Mask]) and FullHash().
///
/// Entries reached through the non-const accessor or Add are re-indexed at the next lookup, so
/// a reference obtained that way must not be kept and changed across a lookup; call
/// InvalidateIndex after such a change.
template <class Style, class Base, class Mask>
class TRVIndexedStyles {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  /// Read access; throws std::out_of_range when index is outside [0, Count()).
  const Style& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
  /// Write access; marks the entry for re-indexing. Throws std::out_of_range when out of range.
  Style& operator[](int index) {
    Style& s = items_.at(static_cast<size_t>(index));
    MarkDirty(static_cast<size_t>(index));
    return s;
  }
  /// Appends a style with default values and returns it (owned by the collection).
  Style& Add() { return Add(Style()); }
  /// Appends a copy of `style` and returns the new entry.
  Style& Add(const Style& style) {
    items_.push_back(style);
    isDirty_.push_back(false);
    MarkDirty(items_.size() - 1);
    return items_.back();
  }
  /// Removes every style.
  void Clear() {
    items_.clear();
    InvalidateIndex();
  }
  /// Lowest index of a style equal to `style` in every property, or -1.
  int FindEqual(const Base& style) const {
    Refresh();
    int best = -1;
    auto range = index_.equal_range(style.FullHash());
    for (auto it = range.first; it != range.second; ++it)
      if ((best < 0 || it->second < best) &&
          items_[static_cast<size_t>(it->second)].IsEqual(style))
        best = it->second;
    return best;
  }
  /// Lowest index of a style equal to `style` in the properties of `mask`, or -1. Linear.
  int FindSuchStyle(const Base& style, Mask mask) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<size_t>(i)].IsEqual(style, mask)) return i;
    return -1;
  }
  /// Forgets the hash index; the next lookup rebuilds it from scratch.
  void InvalidateIndex() const {
    index_.clear();
    hashes_.clear();
    dirty_.clear();
    indexed_ = 0;
    isDirty_.assign(items_.size(), true);
    for (size_t i = 0; i < items_.size(); ++i) dirty_.push_back(i);
  }

 private:
  void MarkDirty(size_t i) const {
    if (!isDirty_[i]) {
      isDirty_[i] = true;
      dirty_.push_back(i);
    }
  }
  void Refresh() const {
    if (hashes_.size() < items_.size()) hashes_.resize(items_.size(), 0);
    for (size_t k : dirty_) {
      int i = static_cast<int>(k);
      if (k < indexed_) {  // filed at the last lookup: take the old slot out
        auto range = index_.equal_range(hashes_[k]);
        for (auto it = range.first; it != range.second; ++it)
          if (it->second == i) {
            index_.erase(it);
            break;
          }
      }
      hashes_[k] = items_[k].FullHash();
      index_.emplace(hashes_[k], i);
      isDirty_[k] = false;
    }
    dirty_.clear();
    indexed_ = items_.size();
  }

  std::vector<Style> items_;
  mutable std::unordered_multimap<size_t, int> index_;
  mutable std::vector<size_t> hashes_;  // hash under which each filed entry sits in index_
  mutable std::vector<size_t> dirty_;   // entries changed or added since the last lookup
  mutable std::vector<bool> isDirty_;
  mutable size_t indexed_ = 0;          // entries [0, indexed_) are filed in index_
};
