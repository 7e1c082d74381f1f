// Base of every style kind in a style collection: its name and whether it is a predefined one.
#pragma once
#include <string>

class TCustomRVInfo {
 public:
  virtual ~TCustomRVInfo() = default;
  std::string StyleName;  // UTF-8
  bool Standard = true;   // false for styles the import adds
};
