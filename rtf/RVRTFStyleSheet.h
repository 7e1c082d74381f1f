// The style sheet of "\stylesheet": entries in definition order with their own formatting
// records, found by style number; links between entries are positions, -1 for none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "RVRTFCharProperties.h"
#include "RVRTFParaProperties.h"
#include "RVRTFFirstIndex.h"
#include "RVRTFTypes.h"
#include "RVStrings.h"

class TRVRTFReaderState;

class TRVRTFStyleSheetEntry {
 public:
  /// Reset records (character record with language 0, font position 0), a character style.
  TRVRTFStyleSheetEntry();
  ~TRVRTFStyleSheetEntry();
  TRVRTFStyleSheetEntry(const TRVRTFStyleSheetEntry&) = delete;
  TRVRTFStyleSheetEntry& operator=(const TRVRTFStyleSheetEntry&) = delete;

  /// Takes the state's paragraph and character formatting.
  void Assign(const TRVRTFReaderState& Source);

  TRVRTFParaProperties& ParaProps() { return *FParaProps; }
  const TRVRTFParaProperties& ParaProps() const { return *FParaProps; }
  TRVRTFCharProperties& CharProps() { return *FCharProps; }
  const TRVRTFCharProperties& CharProps() const { return *FCharProps; }

  std::unique_ptr<TRVRTFParaProperties> FParaProps;
  std::unique_ptr<TRVRTFCharProperties> FCharProps;
  bool FAdditive = false;
  bool FHidden = false;
  int32_t FNumber = 0;                // the number of \s, \cs, \ds or \ts
  TRVRTFStyleSheetType FStyleType = rtf_sst_Char;
  int32_t FBasedOnIndex = -1;         // positions, computed by CalculateLinks
  int32_t FNextIndex = -1;
  int32_t FLinkIndex = -1;
  int32_t FBasedOnNumber = -1;        // style numbers as read
  int32_t FNextNumber = -1;
  int32_t FLinkNumber = -1;
  TRVUnicodeString FName;
  bool FQuickAccess = false;
};

class TRVRTFStyleSheet {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// Throws std::out_of_range for a bad index.
  /// An entry to change. Changing an entry before the last one may change its number, so the
  /// number index starts again.
  TRVRTFStyleSheetEntry& Items(int32_t Index) {
    if (Index + 1 < Count()) FIndex.Reset();
    return *FItems.at(static_cast<size_t>(Index));
  }
  const TRVRTFStyleSheetEntry& Items(int32_t Index) const {
    return *FItems.at(static_cast<size_t>(Index));
  }
  /// Appends the entry a "{" inside the style sheet starts: number 0, a paragraph style,
  /// the rest as a new entry. Returns it.
  TRVRTFStyleSheetEntry& AddNew();
  /// Empties the list; the cached positions survive (they are checked on every use).
  void Clear() {
    FItems.clear();
    FIndex.Reset();
  }

  /// Position of the first entry numbered Number, whatever its type; -1 when none or negative.
  int32_t GetEntry(int32_t Number) const;
  /// GetEntry through a one-entry cache (FLastParaIndex / FLastCharIndex); no type check.
  int32_t GetParaEntry(int32_t Number);
  int32_t GetCharEntry(int32_t Number);
  /// Trims every name of blanks and control characters and resolves the based-on, next and
  /// link numbers into positions.
  void CalculateLinks();

  std::vector<std::unique_ptr<TRVRTFStyleSheetEntry>> FItems;
  mutable TRVRTFFirstIndex FIndex;  // style numbers
  int32_t FLastParaIndex = 0;
  int32_t FLastCharIndex = 0;
};
