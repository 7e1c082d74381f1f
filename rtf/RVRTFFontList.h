// The font table of "\fonttbl": fonts in definition order, found by their RTF number.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RVRTFFirstIndex.h"
#include "RVRTFTypes.h"
#include "RVStrings.h"

class TRVRTFFont {
 public:
  TRVRTFFont() = default;
  explicit TRVRTFFont(int32_t ANumber) : Number(ANumber) {}

  int32_t Number = 0;                 // the RTF number of "\f"
  TRVUnicodeString Name;
  TRVRTFFontFamily Family = rtf_ff_Default;
  uint8_t Charset = 1;                // Windows character set; 1 is the default set
};

class TRVRTFFontList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// Throws std::out_of_range for a bad index.
  TRVRTFFont& Items(int32_t Index) { return FItems.at(static_cast<size_t>(Index)); }
  const TRVRTFFont& Items(int32_t Index) const { return FItems.at(static_cast<size_t>(Index)); }
  /// Appends a new font with that number and returns it.
  TRVRTFFont& Add(int32_t Number);
  void Clear() {
    FItems.clear();
    FIndex.Reset();
  }
  /// Position of the first font numbered Number; else of the first numbered Default; else 0.
  /// Never negative, and 0 for an empty table too: compare with Count before use.
  int32_t GetFontIndex(int32_t Number, int32_t Default) const;
  /// Cuts the charset suffix (" CYR", " Greek", ...) from the name of every font whose
  /// charset implies it; run when the font table closes.
  void TrimCharsetSuffixes();
  /// Name without the suffix that Charset implies, or Name unchanged.
  static TRVUnicodeString TrimCharsetSuffix(const TRVUnicodeString& Name, uint8_t Charset);

  std::vector<TRVRTFFont> FItems;
  // Font numbers, so a lookup does not scan the table. A font's number is given when it is
  // added and never changes.
  mutable TRVRTFFirstIndex FIndex;
};
