// List markers: the old-style "\pn" marker record and the Word 97 list and list override
// tables with their levels. Records hold positions in the reader's tables, -1 for none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Color.h"
#include "FontStyle.h"
#include "RVRTFFirstIndex.h"
#include "RVRTFTypes.h"
#include "RVStrings.h"

class TRVRTFCharProperties;

/// Formatting shared by both kinds of marker.
class TRVRTFCustomMarkerProperties {
 public:
  void Reset();
  /// Always copies ListType, Alignment, IndentTw, SpaceTw, Start and the fixed set. FontIndex,
  /// FontStyle, Color and FontSize are copied too, except (with FromDefaults) those whose flag
  /// is in the fixed set.
  void Assign(const TRVRTFCustomMarkerProperties& Source, bool FromDefaults);
  /// Makes the marker follow the text: colour, font, size, bold, italic and strikeout (not
  /// underline), each unless fixed.
  void UpdateFrom(const TRVRTFCharProperties& CharProps);

  // All reset by Reset to the values given here.
  TRVRTFParaListType FListType = rtf_pn_Default;
  int32_t FFontIndex = -1;            // position in the font table
  int32_t FIndentTw = 0;
  int32_t FSpaceTw = 0;
  int32_t FStart = 0;
  TFontStyles FFontStyle;
  TColor FColor = clWindowText;
  TRVRTFAlignment FAlignment = rtf_al_Left;
  TRVRTFMarkerProps FFixedProperties;
  int32_t FFontSize = 12;             // whole points
};

/// The old-style marker of a "\pn" group (or a section default of "\pnseclvl").
class TRVRTFMarkerProperties : public TRVRTFCustomMarkerProperties {
 public:
  void Reset();
  /// The shared fields as above, then TextAfter, TextBefore, Hanging; Level only when
  /// FromDefaults is false.
  void Assign(const TRVRTFMarkerProperties& Source, bool FromDefaults);

  int32_t FLevel = 0;                 // 1-9 numbered, 10 body, 11 bullet
  bool FHanging = false;
  TRVAnsiString FTextAfter;           // bytes in the code page of the marker font
  TRVAnsiString FTextBefore;
};

/// One level of a Word 97 list.
class TRVRTFListLevel97 : public TRVRTFCustomMarkerProperties {
 public:
  /// Resets the shared fields and this level's own, except LeftIndentTw and FirstIndentTw.
  void Reset();
  /// The shared fields (FromDefaults false), OldStyle, Legal, NoRestart, Text, TextW, Numbers,
  /// Follow and IndentsUpdated; not the indents, TabPosTw or FontSizeDefined.
  void Assign(const TRVRTFListLevel97& Source);

  bool FOldStyle = false;
  bool FLegal = false;
  bool FNoRestart = false;
  TRVUnicodeString FText;             // first character: count of characters that follow
  TRVAnsiString FNumbers;
  TRVUnicodeString FTextW;            // never filled by the reader
  TRVRTFLevelFollow97 FFollow = rtf_lf_Tab;
  int32_t FLeftIndentTw = 0;
  int32_t FFirstIndentTw = 0;
  int32_t FTabPosTw = -1000;          // -1000 for none
  bool FFontSizeDefined = false;
  bool FIndentsUpdated = false;       // set by the import only
};

/// A Word 97 list: its levels in order.
class TRVRTFList97 {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// The level at Index as it stands; throws std::out_of_range for a bad index.
  TRVRTFListLevel97& Items(int32_t Index) { return *FItems.at(static_cast<size_t>(Index)); }
  const TRVRTFListLevel97& Items(int32_t Index) const { return *FItems.at(static_cast<size_t>(Index)); }
  /// Appends a new, reset level and returns it.
  TRVRTFListLevel97& AddNew();
  /// The level at Index; missing levels below 9 are first appended as copies of the last
  /// existing one, each 720 twips further indented. Throws std::out_of_range when the list
  /// has no level or Index is negative or 9 or more and missing.
  TRVRTFListLevel97& Get(int32_t Index);

  int32_t Id = 0;                     // \listid
  int32_t TemplateId = 0;
  bool Simple = false;                // \listsimple
  TRVAnsiString Name;                 // \listname
  std::vector<std::unique_ptr<TRVRTFListLevel97>> FItems;
};

/// The lists of "\listtable" in definition order.
class TRVRTFListTable97 {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// A list to change; as with the style sheet, changing one before the last resets the index.
  TRVRTFList97& Items(int32_t Index) {
    if (Index + 1 < Count()) FIndex.Reset();
    return *FItems.at(static_cast<size_t>(Index));
  }
  const TRVRTFList97& Items(int32_t Index) const { return *FItems.at(static_cast<size_t>(Index)); }
  /// A list to change in anything but its Id (its levels, say): the index stays.
  TRVRTFList97& ItemKeepingId(int32_t Index) { return *FItems.at(static_cast<size_t>(Index)); }
  TRVRTFList97& AddNew();
  void Clear() {
    FItems.clear();
    FIndex.Reset();
  }
  /// Position of the first list whose Id is Id, or -1.
  int32_t FindListIndex(int32_t Id) const;

  std::vector<std::unique_ptr<TRVRTFList97>> FItems;
  mutable TRVRTFFirstIndex FIndex;  // list ids
};

/// A restart value of one level of a list override ("\lfolevel").
class TRVRTFListOverrideLevel97 {
 public:
  bool FUseStart = false;
  int32_t FStart = 1;
  bool Used = false;                  // set by the import only
  int32_t FFormatLevel = -1;          // its restated level ("\listoverrideformat") in the
                                      // override's format list, -1 for none
};

/// A list override: the number paragraphs use with "\ls" and the list it refers to.
class TRVRTFListOverride97 {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TRVRTFListOverrideLevel97& Items(int32_t Index) { return *FItems.at(static_cast<size_t>(Index)); }
  const TRVRTFListOverrideLevel97& Items(int32_t Index) const {
    return *FItems.at(static_cast<size_t>(Index));
  }
  /// Appends a new override level and returns it.
  TRVRTFListOverrideLevel97& AddNew();
  /// The last override level; throws std::out_of_range when there is none.
  TRVRTFListOverrideLevel97& GetLastLevel();

  int32_t FListIndex = -1;            // position in the list table, -1 when undefined
  int32_t FNumber = 0;                // the \ls number
  int32_t FOverrideCount = 0;
  int32_t FFormatList = -1;           // position in the list table of its restated levels
  std::vector<std::unique_ptr<TRVRTFListOverrideLevel97>> FItems;
};

/// The overrides of "\listoverridetable" in definition order.
class TRVRTFListOverrideTable97 {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// An override to change; changing one before the last resets the index.
  TRVRTFListOverride97& Items(int32_t Index) {
    if (Index + 1 < Count()) FIndex.Reset();
    return *FItems.at(static_cast<size_t>(Index));
  }
  const TRVRTFListOverride97& Items(int32_t Index) const {
    return *FItems.at(static_cast<size_t>(Index));
  }
  /// An override to change in anything but its Number (its levels' use, say): the index stays.
  TRVRTFListOverride97& ItemKeepingNumber(int32_t Index) {
    return *FItems.at(static_cast<size_t>(Index));
  }
  TRVRTFListOverride97& AddNew();
  void Clear() {
    FItems.clear();
    FIndex.Reset();
  }
  /// Position of the first override whose Number is Number, or -1.
  int32_t FindOverrideIndex(int32_t Number) const;

  std::vector<std::unique_ptr<TRVRTFListOverride97>> FItems;
  mutable TRVRTFFirstIndex FIndex;  // override numbers
};
