// Paragraph formatting of an RTF group, with its borders and tab stops.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Color.h"
#include "RVRTFTypes.h"

class TRVRTFMarkerProperties;

/// Folds a shading (hundredths of a percent of ForeColor over Color) into one plain colour;
/// a missing background (clNone) counts as white. Used for paragraphs and table cells.
TColor RVRTFMixShading(TColor Color, TColor ForeColor, int32_t Shading);

/// One side of a border. A new side is all zero (color 0), unlike after Reset.
class TRVRTFBorderSide {
 public:
  TRVRTFBorderType FBorderType = rtf_brdr_None;
  int32_t FWidthTw = 0;
  TColor FColor = 0;
  int32_t FSpaceTw = 0;  // between border and text

  void Reset();
  void Assign(const TRVRTFBorderSide& Source) { *this = Source; }
};

/// Four border sides, each created on first use. A side is held in place (a row's every cell
/// has four), so creating one allocates nothing.
class TRVRTFParaBorder {
 public:
  TRVRTFParaBorder() = default;
  TRVRTFParaBorder(const TRVRTFParaBorder&) = delete;
  TRVRTFParaBorder& operator=(const TRVRTFParaBorder&) = delete;
  TRVRTFParaBorder(TRVRTFParaBorder&&) = default;
  TRVRTFParaBorder& operator=(TRVRTFParaBorder&&) = default;

  /// The side, created (all zero) when missing; throws std::out_of_range for a bad index.
  TRVRTFBorderSide& GetSides(TRVRTFSide Index) {
    auto& side = FSides.at(Index);
    if (!side) side.emplace();
    return *side;
  }
  TRVRTFBorderSide& Sides(TRVRTFSide Index) { return GetSides(Index); }
  bool HasSide(TRVRTFSide Index) const { return FSides[Index].has_value(); }
  /// Resets the sides that exist; creates none.
  void Reset();
  /// Copies each side that exists in Source and frees each one that does not.
  void Assign(const TRVRTFParaBorder& Source);

  std::array<std::optional<TRVRTFBorderSide>, 4> FSides;
};

/// A tab stop; a new one is all zero.
class TRVRTFTab {
 public:
  int32_t FPositionTW = 0;  // twips from the left margin
  TRVRTFTabAlign FAlign = rtf_tab_Left;
  TRVRTFTabLeader FLeader = rtf_tl_None;
  bool FIsListTab = false;
};

class TRVRTFTabList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// Throws std::out_of_range for a bad index.
  TRVRTFTab& Items(int32_t Index) { return FItems.at(static_cast<size_t>(Index)); }
  const TRVRTFTab& Items(int32_t Index) const { return FItems.at(static_cast<size_t>(Index)); }
  /// Appends a new all-zero tab and returns it.
  TRVRTFTab& Add();
  void Delete(int32_t Index);
  void Clear() { FItems.clear(); }
  /// Empties the list and appends a copy of each tab of Source.
  void Assign(const TRVRTFTabList& Source) { FItems = Source.FItems; }

  std::vector<TRVRTFTab> FItems;
};

/// The values of a paragraph formatting record, apart from its border, marker and tabs:
/// plain data, so that a record copies them in one block (the reader copies a record at every
/// brace).
struct TRVRTFParaValues {
  // All set by Reset to the values given here (NestingLevel, InTable: see Reset).
  int32_t FLeftIndentTw = 0;
  int32_t FRightIndentTw = 0;
  int32_t FFirstIndentTw = 0;         // relative to the left indent; negative for hanging
  int32_t FMarkerTabTw = -1000;       // list tab (\jclisttab); -1000 for none
  int32_t FOutlineLevel = 0;          // \outlinelevel + 1; 0 for body text
  int32_t FSpaceBeforeTw = 0;
  int32_t FSpaceAfterTw = 0;
  TRVRTFAlignment FAlignment = rtf_al_Left;
  TRVRTFBiDiMode FBiDiMode = rtf_bidi_Unspecified;
  TRVRTFSide FCurBorderSide = rtf_side_Left;
  int32_t FLineSpacing = 240;         // twips, or 240ths of a line when multiple
  bool FLineSpacingMulti = true;
  TColor FColor = clNone;             // background
  int32_t FNestingLevel = 1;          // \itap
  bool FInTable = false;
  int32_t Shading = 0;                // hundredths of a percent; 0 after Finalize
  TColor ForeColor = 0;               // pattern colour of the shading
  int32_t FListOverrideIndex = -1;    // position in the list override table
  int32_t FListLevel = 0;
  int32_t FStyleSheetIndex = -1;      // position of the \s style in the style sheet
  bool FKeepLinesTogether = false;
  bool FKeepWithNext = false;
  bool NoTableEv = false;             // this paragraph does not close open tables
  bool NoResetLev = false;            // the next Reset keeps NestingLevel and InTable
  bool FTabsReady = false;            // Finalize has cleaned the tab list
};

class TRVRTFParaProperties : public TRVRTFParaValues {
 public:
  /// A new record holds the values of Reset.
  TRVRTFParaProperties();
  ~TRVRTFParaProperties();
  TRVRTFParaProperties(const TRVRTFParaProperties&) = delete;
  TRVRTFParaProperties& operator=(const TRVRTFParaProperties&) = delete;

  /// Back to the defaults of "\pard"; frees border, marker and tabs. With NoResetLev set,
  /// NestingLevel and InTable are kept; NoTableEv and NoResetLev always become false.
  void Reset();
  /// Copies every scalar field; border, marker and tabs deeply, or frees them here when
  /// Source has none (tabs are copied only when Source HasTabs).
  void Assign(const TRVRTFParaProperties& Source);
  /// Prepares the record for a content event: folds the shading into Color, and (once)
  /// drops the pending tab and moves list tabs into MarkerTabTw.
  void Finalize();

  /// What "\\intbl" does: the paragraph is in a table, at level 1 when it had none.
  void MarkInTable() {
    FInTable = true;
    if (FNestingLevel == 0) FNestingLevel = 1;
  }
  /// A border exists with at least one side whose type is not rtf_brdr_None.
  bool HasBorder() const;
  bool HasMarker() const { return FMarkerProps != nullptr; }
  /// Tabs exist and hold at least one tab.
  bool HasTabs() const { return FTabs && FTabs->Count() > 0; }

  // Created on first use, so they never yield nothing.
  TRVRTFParaBorder& Border();
  TRVRTFMarkerProperties& MarkerProps();
  TRVRTFTabList& Tabs();

  std::unique_ptr<TRVRTFParaBorder> FBorder;
  std::unique_ptr<TRVRTFMarkerProperties> FMarkerProps;
  std::unique_ptr<TRVRTFTabList> FTabs;
};
