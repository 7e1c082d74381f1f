// A small set of enumeration members stored as a bit mask, standing in for Delphi sets
// (font style extensions, protection, paragraph and list options, property masks).
#pragma once
#include <cstdint>
#include <initializer_list>

template <typename E>
struct TRVSet {
  uint64_t bits = 0;
  constexpr TRVSet() = default;
  constexpr TRVSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  constexpr bool Has(E m) const { return (bits >> static_cast<unsigned>(m)) & 1u; }
  constexpr void Include(E m) { bits |= uint64_t(1) << static_cast<unsigned>(m); }
  constexpr void Exclude(E m) { bits &= ~(uint64_t(1) << static_cast<unsigned>(m)); }
  constexpr void Set(E m, bool on) { on ? Include(m) : Exclude(m); }
  constexpr bool Empty() const { return bits == 0; }
  constexpr void Clear() { bits = 0; }
  /// The set of all members from the first up to and including `last`.
  static constexpr TRVSet UpTo(E last) {
    TRVSet s;
    s.bits = (static_cast<unsigned>(last) >= 63) ? ~uint64_t(0)
                                                 : ((uint64_t(1) << (static_cast<unsigned>(last) + 1)) - 1);
    return s;
  }
  friend constexpr bool operator==(TRVSet a, TRVSet b) { return a.bits == b.bits; }
  friend constexpr TRVSet operator|(TRVSet a, TRVSet b) { a.bits |= b.bits; return a; }
  friend constexpr TRVSet operator&(TRVSet a, TRVSet b) { a.bits &= b.bits; return a; }
};
