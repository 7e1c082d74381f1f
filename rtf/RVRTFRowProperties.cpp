// Table row and cell records: reset and copy at braces, and the row-end preparation.
#include "RVRTFRowProperties.h"

// ---- TRVRTFCellProperties ----

void TRVRTFCellProperties::Reset() {
  // InvertWidth stays: it belongs to the width keywords of the cell being described.
  FHMerge = rtf_cm_None;
  FVMerge = rtf_cm_None;
  FBestWidth = 0;
  FColor = clNone;
  FVAlign = rtf_val_Top;
  // Reset keeps the border object. Renew instead replaces it with a new one, which also drops its
  // sides.
  FBorder.Reset();
  FCurBorderSide = rtf_side_Left;
  FRightBoundaryTw = 0;
  ForeColor = 0;
  FTextFlow = rtf_ctf_Normal;
  Shading = 0;
  BestHeightTw = 0;
}

// AddNew calls this on a reused spare record, so that it matches a newly constructed cell.
void TRVRTFCellProperties::Renew() {
  Reset();
  InvertWidth = false;
  FBorder = TRVRTFParaBorder();
}

void TRVRTFCellProperties::Assign(const TRVRTFCellProperties& Source) {
  FHMerge = Source.FHMerge;
  FVMerge = Source.FVMerge;
  FBestWidth = Source.FBestWidth;
  FColor = Source.FColor;
  FVAlign = Source.FVAlign;
  FBorder.Assign(Source.FBorder);
  FCurBorderSide = Source.FCurBorderSide;
  FRightBoundaryTw = Source.FRightBoundaryTw;
  ForeColor = Source.ForeColor;
  FTextFlow = Source.FTextFlow;
  Shading = Source.Shading;
  BestHeightTw = Source.BestHeightTw;
}

// ---- TRVRTFCellPropsList ----

TRVRTFCellProperties& TRVRTFCellPropsList::AddNew() {
  // Spare records are reused after Renew, so a list cleared and refilled for every row stops
  // allocating once the pool is large enough.
  if (FSpare.empty()) {
    FItems.push_back(std::make_unique<TRVRTFCellProperties>());
  } else {
    FItems.push_back(std::move(FSpare.back()));
    FSpare.pop_back();
    FItems.back()->Renew();
  }
  return *FItems.back();
}

void TRVRTFCellPropsList::Delete(int32_t Index) {
  // Items throws before anything moves, so a bad index leaves both vectors unchanged.
  Items(Index);  // range check
  FSpare.push_back(std::move(FItems[static_cast<size_t>(Index)]));
  FItems.erase(FItems.begin() + Index);
}

void TRVRTFCellPropsList::Clear() {
  // Records are parked, not freed: a reference to a cell still points at a live record, which the
  // next AddNew may renew.
  for (auto& cell : FItems) FSpare.push_back(std::move(cell));
  FItems.clear();
}

void TRVRTFCellPropsList::AssignItems(const TRVRTFCellPropsList& Source) {
  Clear();
  // Each copy ends with InvertWidth false: AddNew gives a new or renewed cell, and Assign skips
  // that field.
  for (const auto& cell : Source.FItems) AddNew().Assign(*cell);
}

// ---- TRVRTFRowProperties ----

TRVRTFRowProperties::TRVRTFRowProperties() { Reset(); }

void TRVRTFRowProperties::Reset() {
  InvertWidth = false;
  FHeading = false;
  FLastRow = false;
  FGapHTw = 0;
  FLeftTw = 0;
  FHeightTw = 0;
  FBestWidth = 0;
  FBorder.Reset();
  FCurBorderSide = rtf_side_Left;
  FCellProps.Clear();
  // Clear then AddNew leaves exactly one cell, the pending one that AssumedLastCell marks.
  FCellProps.AddNew();
  NewCellProps = true;
  AssumedLastCell = true;
  FAlignment = rtf_al_Left;
  FAlignmentDefined = false;
  FKeepTogether = false;
  DocViewSpecial = false;
  FPaddingTw = {};
  FSpacingTw = {};
  FUsePadding = {};
  FUseSpacing = {};
}

void TRVRTFRowProperties::Assign(const TRVRTFRowProperties& Source) {
  // Heading is not carried: a header-row flag given inside a group ends with it.
  InvertWidth = Source.InvertWidth;
  FLastRow = Source.FLastRow;
  FGapHTw = Source.FGapHTw;
  FLeftTw = Source.FLeftTw;
  FHeightTw = Source.FHeightTw;
  FBestWidth = Source.FBestWidth;
  FBorder.Assign(Source.FBorder);
  FCurBorderSide = Source.FCurBorderSide;
  // The destination's cells are replaced, not merged: a source of 3 cells leaves 3 here, whatever
  // the count was before.
  FCellProps.AssignItems(Source.FCellProps);
  NewCellProps = Source.NewCellProps;
  AssumedLastCell = Source.AssumedLastCell;
  FAlignment = Source.FAlignment;
  FAlignmentDefined = Source.FAlignmentDefined;
  FKeepTogether = Source.FKeepTogether;
  DocViewSpecial = Source.DocViewSpecial;
  FPaddingTw = Source.FPaddingTw;
  FSpacingTw = Source.FSpacingTw;
  FUsePadding = Source.FUsePadding;
  FUseSpacing = Source.FUseSpacing;
}

// LastCell calls this when no cell is left, and the new cell becomes the pending one again.
void TRVRTFRowProperties::AddPendingCell() {
  FCellProps.AddNew();
  AssumedLastCell = true;
}

void TRVRTFRowProperties::FinalizeCells() {
  if (AssumedLastCell) {
    // The pending cell collected keywords for a "\cellx" that never came. A definition without any
    // "\cellx" holds only that cell and ends with none; the Count check covers a list that is
    // already empty.
    if (FCellProps.Count() > 0) FCellProps.Delete(FCellProps.Count() - 1);
    AssumedLastCell = false;
  }
  // Done once per definition: a row repeated without a new "\trowd" keeps its colours.
  if (NewCellProps) {
    for (auto& cell : FCellProps.FItems) {
      if (cell->Shading > 0) {
        // Cells with zero or negative shading keep FColor untouched, clNone included. Zeroing
        // Shading marks the cell as folded.
        cell->FColor = RVRTFMixShading(cell->FColor, cell->ForeColor, cell->Shading);
        cell->Shading = 0;
      }
    }
    NewCellProps = false;
  }
}
