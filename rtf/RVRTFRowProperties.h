// The current table row definition: row formatting and one record per cell, the last of
// which is the pending cell that collects the keywords of the next "\cellx".
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Color.h"
#include "RVRTFParaProperties.h"
#include "RVRTFTypes.h"

/// Preferred widths (BestWidth of rows and cells): 0 automatic, positive twips, negative
/// fiftieths of a percent (-5000 is 100 %).
class TRVRTFCellProperties {
 public:
  /// A new cell holds the values of Reset, with four absent border sides.
  TRVRTFCellProperties() = default;
  TRVRTFCellProperties(const TRVRTFCellProperties&) = delete;
  TRVRTFCellProperties& operator=(const TRVRTFCellProperties&) = delete;

  /// Every field back to the values given here, except InvertWidth; the border is reset.
  void Reset();
  /// Back to the state of a new cell: Reset, InvertWidth false, no border sides.
  void Renew();
  /// Copies every field except InvertWidth (the border deeply).
  void Assign(const TRVRTFCellProperties& Source);

  TRVRTFParaBorder& Border() { return FBorder; }
  const TRVRTFParaBorder& Border() const { return FBorder; }

  TRVRTFCellMerge FHMerge = rtf_cm_None;
  TRVRTFCellMerge FVMerge = rtf_cm_None;
  bool InvertWidth = false;           // "\clftsWidth2" seen: later widths are stored negated
  int32_t FBestWidth = 0;
  TColor FColor = clNone;             // background, shading folded in at the row end
  TRVRTFVAlign FVAlign = rtf_val_Top;
  TRVRTFParaBorder FBorder;           // owned, exists with the cell
  TRVRTFSide FCurBorderSide = rtf_side_Left;
  int32_t FRightBoundaryTw = 0;       // the "\cellx" value
  TColor ForeColor = 0;               // pattern colour of the shading
  TRVRTFCellTextFlow FTextFlow = rtf_ctf_Normal;
  int32_t Shading = 0;                // hundredths of a percent; 0 after the row end
  int32_t BestHeightTw = 0;
};

class TRVRTFCellPropsList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  /// Throws std::out_of_range for a bad index.
  TRVRTFCellProperties& Items(int32_t Index) { return *FItems.at(static_cast<size_t>(Index)); }
  const TRVRTFCellProperties& Items(int32_t Index) const {
    return *FItems.at(static_cast<size_t>(Index));
  }
  /// Appends a new cell and returns it.
  TRVRTFCellProperties& AddNew();
  void Delete(int32_t Index);
  void Clear();
  /// Empties the list and appends a copy (Assign) of each cell of Source.
  void AssignItems(const TRVRTFCellPropsList& Source);

  std::vector<std::unique_ptr<TRVRTFCellProperties>> FItems;

 private:
  // Records of cells cleared or deleted, renewed for the cells of the next rows: a table
  // defines its cells again for every row.
  std::vector<std::unique_ptr<TRVRTFCellProperties>> FSpare;
};

class TRVRTFRowProperties {
 public:
  /// A new row holds the values of Reset: reset border and one new cell.
  TRVRTFRowProperties();
  TRVRTFRowProperties(const TRVRTFRowProperties&) = delete;
  TRVRTFRowProperties& operator=(const TRVRTFRowProperties&) = delete;

  /// Back to the values of "\trowd": border reset, cells emptied and one new pending cell.
  void Reset();
  /// Copies every field except Heading (border and cells deeply).
  void Assign(const TRVRTFRowProperties& Source);

  TRVRTFParaBorder& Border() { return FBorder; }
  const TRVRTFParaBorder& Border() const { return FBorder; }
  TRVRTFCellPropsList& CellProps() { return FCellProps; }
  const TRVRTFCellPropsList& CellProps() const { return FCellProps; }

  int32_t GetPaddingTw(TRVRTFSide Side) const { return FPaddingTw[Side]; }
  int32_t GetSpacingTw(TRVRTFSide Side) const { return FSpacingTw[Side]; }
  bool GetUsePadding(TRVRTFSide Side) const { return FUsePadding[Side]; }
  bool GetUseSpacing(TRVRTFSide Side) const { return FUseSpacing[Side]; }

  /// The cell that cell keywords address: the last of CellProps. A row ended without any
  /// "\cellx" has no cells left; a cell keyword after it starts a pending cell rather than
  /// ending the read. Inline: every cell and cell-border keyword asks.
  TRVRTFCellProperties& LastCell() {
    if (FCellProps.FItems.empty()) AddPendingCell();
    return *FCellProps.FItems.back();
  }
  /// At "\row": drops the pending cell, then folds each cell's shading into its colour once.
  void FinalizeCells();

  bool InvertWidth = false;           // "\trftsWidth2" seen
  bool FHeading = false;              // "\trhdr"
  bool FLastRow = false;
  int32_t FGapHTw = 0;                // half the space between cells
  int32_t FLeftTw = 0;
  int32_t FHeightTw = 0;              // sign dropped
  int32_t FBestWidth = 0;
  TRVRTFParaBorder FBorder;           // owned, exists with the row
  TRVRTFSide FCurBorderSide = rtf_side_Left;
  TRVRTFCellPropsList FCellProps;     // closed cells plus the pending one
  bool NewCellProps = true;           // the cells still need their shading folded in
  bool AssumedLastCell = true;        // the last cell is the pending one
  TRVRTFAlignment FAlignment = rtf_al_Left;
  bool FAlignmentDefined = false;
  bool FKeepTogether = false;
  bool DocViewSpecial = false;        // a private width/height keyword was given
  std::array<int32_t, 4> FPaddingTw{};   // by TRVRTFSide
  std::array<int32_t, 4> FSpacingTw{};
  std::array<bool, 4> FUsePadding{};     // that side's padding is in twips
  std::array<bool, 4> FUseSpacing{};

 private:
  void AddPendingCell();
};
