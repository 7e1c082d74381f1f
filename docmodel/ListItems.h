// Numbering items: the list marker that starts a listed paragraph, and sequence fields.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RVStrings.h"
#include "Items.h"

class TRVStyle;

/// A level counter of a list that has not counted yet (a level may start at 0).
constexpr int rvMarkerNotCounted = INT32_MIN;

/// A list marker (StyleNo -11): names a list style and a level in it.
class TRVMarkerItemInfo : public TCustomRVItemInfo {
 public:
  /// ListNo -1 and Level -1 mean "not decided yet".
  TRVMarkerItemInfo(int listNo = -1, int level = -1, int startFrom = 1, bool reset = false)
      : TCustomRVItemInfo(rvsListMarker), ListNo(listNo), Level(level), StartFrom(startFrom),
        Reset(reset) {}
  int ListNo;
  int Level;
  int StartFrom;
  bool Reset;     // numbering restarts at StartFrom here
  int Counter = 0;  // this marker's number at its level, set by RecalcMarkers

  /// The marker as shown: the level's format with the counters of its list (LevelCounters, as
  /// RecalcMarkers computed them) filled in as a format function fills arguments ("%s" the
  /// next level's number from level 0 on, "%N:s" level N's), each in its level's numbering
  /// (decimal for every level with legal numbering), literal bytes decoded in the marker
  /// font's character set. Empty when the list or level does not exist. Never fails.
  TRVUnicodeString GetMarkerText(const TRVStyle& style) const;
  std::vector<int> LevelCounters;  // counters of levels 0..Level, set by RecalcMarkers

  void Assign(const TCustomRVItemInfo& source) override;
  /// The document (and those around it) now holds a marker to number.
  void AttachTo(TCustomRVData* owner) override;
};

/// Numbering types of sequences.
enum TRVSeqType : uint8_t {
  rvseqDecimal, rvseqLowerAlpha, rvseqUpperAlpha, rvseqLowerRoman, rvseqUpperRoman
};

/// A sequence field (StyleNo -202): a named counter shown in a text style.
class TRVSeqItemInfo : public TCustomRVItemInfo {
 public:
  TRVSeqItemInfo(const std::string& seqName = "", TRVSeqType numberingType = rvseqDecimal,
                 int textStyleNo = 0, int startFrom = 1, bool reset = false,
                 int styleNo = rvsSequence)
      : TCustomRVItemInfo(styleNo), SeqName(seqName), NumberingType(numberingType),
        TextStyleNo(textStyleNo), StartFrom(startFrom), Reset(reset) {}
  std::string SeqName;  // UTF-8
  TRVSeqType NumberingType;
  int TextStyleNo;
  int StartFrom;
  bool Reset;
  void Assign(const TCustomRVItemInfo& source) override;
};

/// Formats `value` as a sequence of `type` shows it ("3", "c", "C", "iii", "III").
std::string RVFormatCounter(int value, TRVSeqType type);
