// The color table of "\colortbl": entry i is RTF color i, 0x00BBGGRR or clWindowText.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Color.h"

class TRVRTFColorList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// Throws std::out_of_range for a bad index.
  TColor& Items(int32_t Index) { return FItems.at(static_cast<size_t>(Index)); }
  TColor Items(int32_t Index) const { return FItems.at(static_cast<size_t>(Index)); }
  /// Appends clWindowText: the automatic colour, and an entry still waiting for components.
  void Add() { FItems.push_back(clWindowText); }
  void Delete(int32_t Index);
  void Clear() { FItems.clear(); }

  std::vector<TColor> FItems;
};
