// Per-load indexes for the import's exact style searches: the properties those searches
// compare form a key, and each key maps to the styles that have it, lowest number first, so a
// load that adds tens of thousands of styles does not compare every new run with all of them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "FontInfo.h"
#include "ParaInfo.h"

/// What the exact text-style search compares (the hypertext rule and a comparer aside).
struct TRVTextStyleKey {
  std::string FontNameLower;
  int Size = 0, CharScale = 0, CharSpacing = 0, VShift = 0;
  TColor Color = 0, BackColor = 0, UnderlineColor = 0;
  uint64_t StyleEx = 0, Protection = 0;
  uint8_t Style = 0, BiDi = 0, Charset = 0, SScript = 0, UnderlineType = 0;
  bool Unicode = false, Hidden = false;
  bool operator==(const TRVTextStyleKey&) const = default;
};
struct TRVTextStyleKeyHash {
  size_t operator()(const TRVTextStyleKey& k) const;
};
/// The key of an existing text style.
TRVTextStyleKey TextStyleKeyOf(const TCustomRVFontInfo& f);

/// What the exact paragraph-style search compares. Lengths are in the collection's units.
struct TRVParaStyleKey {
  int Alignment = 0, Left = 0, Right = 0, First = 0, Before = 0, After = 0, Outline = 0;
  int LineSpacing = 0;
  uint8_t LineSpacingType = 0, BiDi = 0;
  TColor Background = 0;
  bool KeepLines = false, KeepNext = false;
  uint8_t BorderStyle = 0;
  int BorderWidth = 0, BorderInternal = 0;
  TColor BorderColor = 0;
  TRVBooleanRect Visible;
  TRVRect Offsets;
  std::vector<TRVTabInfo> Tabs;
  bool operator==(const TRVParaStyleKey&) const = default;
};
struct TRVParaStyleKeyHash {
  size_t operator()(const TRVParaStyleKey& k) const;
};
/// The key of a paragraph style; false when the exact search can never choose the style
/// (a protecting option, or a border whose background offsets differ from the border's).
bool ParaStyleKeyOf(const TCustomRVParaInfo& p, bool compareTabs, TRVParaStyleKey& key);

/// Text styles by key. The index follows the collection as styles are appended; it starts
/// over when the collection shrinks or another collection is searched.
class TRVTextStyleIndex {
 public:
  void Reset();
  /// Numbers of the styles with `key`, ascending; null when none.
  const std::vector<int>* Find(const TFontInfos& styles, const TRVTextStyleKey& key);
  void CountCandidate() { ++candidates_; }
  int64_t Candidates() const { return candidates_; }

 private:
  const TFontInfos* owner_ = nullptr;
  int indexed_ = 0;
  std::unordered_map<TRVTextStyleKey, std::vector<int>, TRVTextStyleKeyHash> map_;
  int64_t candidates_ = 0;
};

/// Paragraph styles by key: the lowest number with each key.
class TRVParaStyleIndex {
 public:
  void Reset();
  /// Lowest number of a style with `key`, or -1.
  int Find(const TParaInfos& styles, bool compareTabs, const TRVParaStyleKey& key);
  int64_t Candidates() const { return candidates_; }

 private:
  const TParaInfos* owner_ = nullptr;
  bool compareTabs_ = false;
  int indexed_ = 0;
  std::unordered_map<TRVParaStyleKey, int, TRVParaStyleKeyHash> map_;
  int64_t candidates_ = 0;
};
