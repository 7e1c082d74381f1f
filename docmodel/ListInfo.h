// List styles: numbered and bulleted lists with their levels (marker type, format, font,
// indents), as list marker items refer to them by number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "FontStyle.h"
#include "RVStrings.h"
#include "RVSet.h"
#include "StyleInfo.h"
#include "StyleTypes.h"

enum TRVListType : uint8_t {
  rvlstBullet, rvlstPicture, rvlstUpperAlpha, rvlstLowerAlpha, rvlstUpperRoman,
  rvlstLowerRoman, rvlstDecimal, rvlstImageList, rvlstImageListCounter, rvlstUnicodeBullet
};

/// Alignment of the marker; set by ordinal from a paragraph alignment.
enum TRVMarkerAlignment : uint8_t { rvmaLeft, rvmaRight, rvmaCenter };

enum TRVListLevelOption : uint8_t { rvloContinuous, rvloLevelReset, rvloLegalStyleNumbering };
using TRVListLevelOptions = TRVSet<TRVListLevelOption>;

/// The font of a level's marker.
struct TRVMarkerFont {
  std::string Name = "Arial";  // UTF-8
  uint8_t Charset = DEFAULT_CHARSET;
  int Size = 8;                // points
  TFontStyles Style;
  TColor Color = clWindowText;
  friend bool operator==(const TRVMarkerFont&, const TRVMarkerFont&) = default;
};

/// One level of a list. Lengths in the collection's units. FormatString is 8-bit text in the
/// marker font's character set; "%s" stands for this level's number and "%N:s" for that of
/// level N.
class TRVListLevel {
 public:
  TRVListType ListType = rvlstBullet;
  TRVAnsiString FormatString = "\xB7";
  TRVUnicodeString FormatStringW;
  TRVMarkerAlignment MarkerAlignment = rvmaLeft;
  int LeftIndent = 0;
  int FirstIndent = 10;
  int MarkerIndent = 0;
  int StartFrom = 1;
  TRVListLevelOptions Options{rvloContinuous, rvloLevelReset};
  TRVMarkerFont Font{"Symbol", SYMBOL_CHARSET, 8, {}, clWindowText};
  friend bool operator==(const TRVListLevel&, const TRVListLevel&) = default;
};

/// The levels of a list style, level 0 first.
class TRVListLevelCollection {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  /// Throws std::out_of_range when out of range.
  const TRVListLevel& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
  TRVListLevel& operator[](int i) { return items_.at(static_cast<size_t>(i)); }
  /// Appends a level with default values and returns it.
  TRVListLevel& Add() { return items_.emplace_back(); }
  void Clear() { items_.clear(); }
  friend bool operator==(const TRVListLevelCollection&, const TRVListLevelCollection&) = default;

 private:
  std::vector<TRVListLevel> items_;
};

/// A list style.
class TRVListInfo : public TCustomRVInfo {
 public:
  TRVListLevelCollection Levels;
  int ListID = 0;
  bool OneLevelPreview = false;
};

/// The ordered list styles of a collection; the index is the list number.
class TRVListInfos {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  /// Throws std::out_of_range when out of range.
  const TRVListInfo& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
  TRVListInfo& operator[](int i) { return items_.at(static_cast<size_t>(i)); }
  /// Appends a list style without levels and returns it (owned by the collection).
  TRVListInfo& Add() { return items_.emplace_back(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<TRVListInfo> items_;
};
