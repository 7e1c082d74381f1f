// The owned items of a document, in order. Most documents of a large file are table cells
// holding a single item; such a list keeps that item in place, so a cell costs no list
// allocation and a walk over many cells reaches each item one pointer sooner. A second item
// moves the list to a vector, which it then keeps (with its capacity) until cleared.
#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

class TCustomRVItemInfo;

class TRVItemList {
 public:
  using Ptr = std::unique_ptr<TCustomRVItemInfo>;

  size_t size() const { return many_.empty() ? (one_ ? 1 : 0) : many_.size(); }
  bool empty() const { return size() == 0; }

  Ptr* begin() { return many_.empty() ? &one_ : many_.data(); }
  Ptr* end() { return begin() + size(); }
  const Ptr* begin() const { return many_.empty() ? &one_ : many_.data(); }
  const Ptr* end() const { return begin() + size(); }

  Ptr& operator[](size_t i) { return begin()[i]; }
  const Ptr& operator[](size_t i) const { return begin()[i]; }
  const Ptr& at(size_t i) const {
    if (i >= size()) throw std::out_of_range("item index out of range");
    return begin()[i];
  }
  Ptr& back() { return end()[-1]; }

  void push_back(Ptr item) { insert(size(), std::move(item)); }

  /// Inserts a non-null item before position `i` (0..size()).
  void insert(size_t i, Ptr item) {
    if (many_.empty() && !one_) {
      one_ = std::move(item);
      return;
    }
    Spill();
    many_.insert(many_.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
  }

  /// Appends the items of [first, last), moved out of their places.
  template <class It>
  void append(It first, It last) {
    for (; first != last; ++first) push_back(std::move(*first));
  }

  /// Removes the items in [first, last).
  void erase(size_t first, size_t last) {
    if (first >= last) return;
    if (many_.empty()) {
      one_.reset();
      return;
    }
    many_.erase(many_.begin() + static_cast<std::ptrdiff_t>(first),
                many_.begin() + static_cast<std::ptrdiff_t>(last));
  }

  /// Keeps the first `n` items (n <= size()).
  void shrink_to(size_t n) { erase(n, size()); }

  /// Removes every item; a vector keeps its capacity for the items to come.
  void clear() {
    one_.reset();
    many_.clear();
  }

  /// Replaces the content by `items`, which must hold no null item.
  void assign(std::vector<Ptr>&& items) {
    one_.reset();
    many_ = std::move(items);
  }

 private:
  // Moves the single item, if any, to the vector.
  void Spill() {
    if (one_) many_.push_back(std::move(one_));
  }

  // Invariant: when `many_` is empty, the list is `one_` (empty when null); otherwise it is
  // `many_`, and `one_` is null.
  Ptr one_;
  std::vector<Ptr> many_;
};
