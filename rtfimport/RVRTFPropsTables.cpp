// Tables: the contents of each row are read into a one-row scratch table, and at the row end
// the row is laid onto a column grid made of every cell boundary seen so far, merging cells
// where a row's cell covers several grid columns. The finished table goes into its document.
#include <algorithm>
#include <cstdlib>

#include "RVRTFLikeness.h"
#include "RVRTFProps.h"
#include "TableItem.h"

namespace {

// Two positions closer than this are one column rule.
constexpr int kColumnTolerance = 1;

// Grid work a load may spend on tables (slots created or moved by growing grids): a base, and
// a credit for every cell and row end read. Rows past it are not laid onto the grid: their
// contents go into the table's last cell, so a hostile row definition repeated many times, or
// rows that split every column again, cost time and memory in proportion to the input instead
// of rows x columns, while tables of any size whose rows bring their cells are built whole.
constexpr int64_t kTableGridBase = 1'000'000;
constexpr int64_t kTableGridCreditPerEnd = 64;

// Width given to a cell that has text but no definition ("\cell" without "\cellx").
constexpr int kUndefinedCellWidthTw = 1440;

// Positions and lengths are held within +-2^28 twips (about 4.7 km), so that differences and
// the rules' spacing never overflow; sums over rows are 64-bit.
constexpr int64_t kMaxTw = int64_t{1} << 28;
int ClampTw(int64_t v) { return static_cast<int>(std::clamp(v, -kMaxTw, kMaxTw)); }

bool HasType(const TRVRTFParaBorder& b, TRVRTFSide side) {
  return b.FSides[side] && b.FSides[side]->FBorderType != rtf_brdr_None;
}

int SideWidth(const TRVRTFParaBorder& b, TRVRTFSide side) { return b.FSides[side]->FWidthTw; }

void SideColors(const TRVRTFParaBorder& b, TColor& Light, TColor& Dark) {
  Light = HasType(b, rtf_side_Left)  ? b.FSides[rtf_side_Left]->FColor
          : HasType(b, rtf_side_Top) ? b.FSides[rtf_side_Top]->FColor
                                     : clNone;
  Dark = HasType(b, rtf_side_Right)    ? b.FSides[rtf_side_Right]->FColor
         : HasType(b, rtf_side_Bottom) ? b.FSides[rtf_side_Bottom]->FColor
                                       : clNone;
}

// The first rule at or right of X (within the tolerance); the rule count when none is.
int FindColumnRule(const std::vector<int>& Rules, int X) {
  auto it = std::lower_bound(Rules.begin(), Rules.end(), X - kColumnTolerance);
  return static_cast<int>(it - Rules.begin());
}

bool HasContent(const TCustomRVData& d) {
  for (int i = 0; i < d.ItemCount(); ++i)
    if (!d.GetItem(i)->IsText() || !d.GetItemTextR(i).empty()) return true;
  return false;
}

bool Differs(int a, int b) { return std::abs(static_cast<int64_t>(a) - b) > kColumnTolerance; }

}  // namespace

/// The cell definitions of the row being laid onto the grid.
struct TRowCells {
  std::vector<const TRVRTFCellProperties*> defs;
  std::vector<std::unique_ptr<TRVRTFCellProperties>> made;  // for text without a definition
};

/// An open table: the table being built, its scratch row, its column rules and the sums its
/// look is computed from when it ends.
class TTableSubDataInfo : public TSubDataInfo {
 public:
  TTableSubDataInfo* AsTable() override { return this; }
  void ItemInserted() override { RowFinished = false; }

  std::string BookmarkName;
  std::vector<int> HRules;  // sorted twips; rule 0 the left edge, rule i+1 the right of column i
  std::unique_ptr<TRVTableItemInfo> table;
  std::unique_ptr<TRVTableItemInfo> lastrow;
  TRowCells RowCells;  // kept across rows to save an allocation per row
  TRVRTFAlignment Alignment = rtf_al_Left;
  bool AlignmentDefined = false;
  bool AlignmentEqual = true;
  int64_t VSpacingTw = 0, VBorderSpacing1Tw = 0, VBorderSpacing2Tw = 0, HSpacingTw = 0;
  int64_t CellHPaddingTw = 0, CellVPaddingTw = 0;
  int CellHPaddingCount = 0, CellVPaddingCount = 0;
  int BestWidth = 0;
  int64_t BorderWidthTw = 0, CellBorderWidthTw = 0;
  int BorderCount = 0, CellBorderCount = 0;
  int CellCount = 0;
  bool UseHSpacing = false, UseVSpacing = false, Word2000 = false;
  bool CellFlatBorder = true;
  bool DocViewSpecial = false;
  bool RowFinished = false;
  bool IsLastRow = false;
  bool Hidden = true;
  bool Overflow = false;  // the grid budget ran out: later rows go into the last cell

  void Finalize(TRVRTFReaderProperties& props, int DefStyleNo, int DefParaNo,
                bool ExplicitTableWidth, bool AutoHideGridLines, bool UseSingleCellPadding);
};

namespace {

int Avg(int64_t sum, int count) {
  return count > 0 ? RVNearest(static_cast<double>(sum) / count) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cells

void TRVRTFReaderProperties::MakeFillerCell(TTableSubDataInfo& I, int Row, int Col) {
  TRVTableItemInfo& t = *I.table;
  if (Row < 0 || Row >= t.RowCount() || Col < 0 || Col >= t.ColCount()) return;
  TRVTableCellData* cell = t.Cells(Row, Col);
  if (!cell) return;
  cell->VisibleBorders = {false, false, false, false};
  cell->Clear();
  // The styles are chosen (and made when missing) in any case, so that the styles are made in
  // the same order whichever cells are spare.
  const int styleNo = DefaultTextStyleNo();
  const int paraNo = PlainParaNo(rvaLeft, 0);
  // Cells right of the last rule are spare and go when the table ends; no text of theirs is
  // ever kept, so they are left empty.
  if (Col >= static_cast<int>(I.HRules.size()) - 1) return;
  cell->AddNLR("", styleNo, paraNo);
}

void TRVRTFReaderProperties::RejoinSplitColumn(TRVTableItemInfo& T, int Col) {
  if (T.RowCount() == 0 || Col >= T.Rows[0].Count() - 2) return;
  for (int r = 0; r + 1 < T.RowCount(); ++r) {
    TRVTableCellData* fresh = T.Cells(r, Col);
    TRVTableCellData* next = T.Cells(r, Col + 1);
    if (!fresh || !next) continue;  // covered by a span that InsertCols already widened
    fresh->Clear();
    fresh->AssignAttributesFrom(*next, true, true, true);
    T.MergeCells(r, Col, next->ColSpan + 1, next->RowSpan, true, false);
  }
}

void TRVRTFReaderProperties::SetCellFromRTF(TTableSubDataInfo& I, TRVTableCellData& Cell,
                                            const TRVRTFCellProperties& CP,
                                            const TRVRTFRowProperties& RP, int FirstCol,
                                            int EndCol) {
  ++I.CellCount;
  Cell.Color = CP.FColor;
  if (RP.DocViewSpecial)
    Cell.BestHeight = TwipsToUnits(CP.BestHeightTw);
  else if (RP.FHeightTw > 0)
    Cell.BestHeight = TwipsToUnits(RP.FHeightTw);
  const TRVRTFParaBorder& b = CP.Border();
  bool* visible[4] = {&Cell.VisibleBorders.Left, &Cell.VisibleBorders.Top,
                      &Cell.VisibleBorders.Right, &Cell.VisibleBorders.Bottom};
  for (int s = 0; s < 4; ++s) {
    const TRVRTFSide side = static_cast<TRVRTFSide>(s);
    *visible[s] = HasType(b, side);
    if (*visible[s]) {
      I.CellBorderWidthTw += SideWidth(b, side);
      ++I.CellBorderCount;
    }
  }
  TColor light, dark;
  SideColors(b, light, dark);
  Cell.BorderColor = light;
  Cell.BorderLightColor = dark;
  if (light != dark && light != clNone && dark != clNone) I.CellFlatBorder = false;
  if (RP.DocViewSpecial) {
    Cell.BestWidth = CP.FBestWidth > 0 ? TwipsToUnits(CP.FBestWidth) : CP.FBestWidth;
  } else {
    if (CP.FBestWidth != 0) I.Word2000 = true;
    if (I.Word2000)
      Cell.BestWidth = CP.FBestWidth <= 0 ? CP.FBestWidth / 50 : TwipsToUnits(CP.FBestWidth);
    else
      Cell.BestWidth = TwipsToUnits(I.HRules[static_cast<size_t>(EndCol)] -
                                    I.HRules[static_cast<size_t>(FirstCol)]);
  }
  if (CP.FTextFlow == rtf_ctf_TopDown) Cell.Rotation = rvrot90;
  if (CP.FTextFlow == rtf_ctf_BottomUp) Cell.Rotation = rvrot270;
  switch (CP.FVAlign) {
    case rtf_val_Top: Cell.VAlign = rvcTop; break;
    case rtf_val_Bottom: Cell.VAlign = rvcBottom; break;
    case rtf_val_Center: Cell.VAlign = rvcMiddle; break;
  }
}

// ---------------------------------------------------------------------------------------------
// Rows

namespace {

// The row's cell definitions, with one made up for every scratch cell that has text but no
// "\cellx", so that no text read is dropped. `rc` is the open table's, kept from row to row.
void CellsOfRow(const TRVRTFRowProperties& RP, int scratchCells, TRowCells& rc) {
  rc.defs.clear();
  rc.made.clear();
  const TRVRTFCellPropsList& list = RP.CellProps();
  for (int k = 0; k < list.Count(); ++k) rc.defs.push_back(&list.Items(k));
  int right = ClampTw(rc.defs.empty() ? RP.FLeftTw : rc.defs.back()->FRightBoundaryTw);
  while (static_cast<int>(rc.defs.size()) < scratchCells) {
    right = ClampTw(int64_t{right} + kUndefinedCellWidthTw);
    rc.made.push_back(std::make_unique<TRVRTFCellProperties>());
    rc.made.back()->FRightBoundaryTw = right;
    rc.defs.push_back(rc.made.back().get());
  }
}

}  // namespace

bool TRVRTFReaderProperties::SpendTableGrid(int64_t slots) {
  if (FTableGridWork + slots > kTableGridBase + FTableGridCredit) return false;
  FTableGridWork += slots;
  return true;
}

void TRVRTFReaderProperties::FoldRowIntoLastCell(TTableSubDataInfo& I) {
  TRVTableItemInfo& T = *I.table;
  TRVTableItemInfo& S = *I.lastrow;
  // The last cell left of the spare columns, which go when the table ends.
  const int lastCol = std::min(T.ColCount(), static_cast<int>(I.HRules.size()) - 1) - 1;
  TRVTableCellData* target = nullptr;
  for (int r = T.RowCount() - 1; r >= 0 && !target; --r)
    for (int c = lastCol; c >= 0 && !target; --c) {
      int mr, mc;
      target = T.Rows.GetMainCell(r, c, mr, mc);
    }
  if (!target) return;
  for (int k = 0; k < std::min(S.ColCount(), CurrentCol + 1); ++k)
    if (TRVTableCellData* cell = S.Cells(0, k)) target->DrainFrom(*cell);
}

void TRVRTFReaderProperties::AddTableRow(TTableSubDataInfo& I) {
  TRVTableItemInfo& T = *I.table;
  TRVTableItemInfo& S = *I.lastrow;
  std::vector<int>& H = I.HRules;
  const int R = CurrentRow;
  if (I.Overflow) {
    FoldRowIntoLastCell(I);
    return;
  }
  TRVRTFRowProperties& RP = Reader->RTFState().RowProps();
  // The scratch row ends with the pending cell the last "\cell" opened, and cells past it
  // belong to earlier, wider rows; only cells with text need a definition.
  int filled = std::min(S.ColCount(), CurrentCol + 1);
  while (filled > 0 && S.Cells(0, filled - 1)->ItemCount() == 0) --filled;
  CellsOfRow(RP, filled, I.RowCells);
  const std::vector<const TRVRTFCellProperties*>& defs = I.RowCells.defs;
  const int n = static_cast<int>(defs.size());

  // 1. The row, and columns for every scratch cell plus one spare column at the right.
  const int wantCols = std::max(filled, n) + 1;  // one spare column at the right
  const int64_t cost = std::max(T.ColCount(), wantCols) +
                       static_cast<int64_t>(T.RowCount()) * std::max(wantCols - T.ColCount(), 0);
  if ((R > 0 && H.empty()) || !SpendTableGrid(cost)) {
    I.Overflow = true;
    FoldRowIntoLastCell(I);
    return;
  }
  T.InsertRows(T.RowCount(), 1);
  if (T.ColCount() < wantCols) {
    const int first = T.ColCount();
    const int added = wantCols - first;
    T.InsertCols(first, added);
    if (R > 0) {
      T.MergeCells(0, first, added, T.RowCount(), true, false);
      MakeFillerCell(I, 0, first);
    }
  }
  // 2., 3. Heading rows and alignment.
  if (RP.FHeading) T.HeadingRowCount = T.RowCount();
  if (R == 0) {
    I.Alignment = RP.FAlignment;
    I.AlignmentDefined = I.AlignmentEqual = RP.FAlignmentDefined;
  } else if (!RP.FAlignmentDefined || RP.FAlignment != I.Alignment) {
    I.AlignmentEqual = false;
  }
  // 4., 5. Vertical spacing and the outer borders.
  const TRVRTFParaBorder& rb = RP.Border();
  if (RP.FUseSpacing[rtf_side_Top]) {
    if (R == 0) {
      I.VBorderSpacing1Tw = RP.FSpacingTw[rtf_side_Top];
      T.VisibleBorders.Top = HasType(rb, rtf_side_Top);
      T.VisibleBorders.Left = HasType(rb, rtf_side_Left);
      T.VisibleBorders.Right = HasType(rb, rtf_side_Right);
    } else {
      I.VSpacingTw += RP.FSpacingTw[rtf_side_Top];
    }
  }
  T.VisibleBorders.Bottom = HasType(rb, rtf_side_Bottom);
  I.VSpacingTw += I.VBorderSpacing2Tw;
  for (int s = 0; s < 4; ++s) {
    if (!RP.FUseSpacing[s]) continue;
    if (RP.FSpacingTw[s] < 0) {
      RP.FUseSpacing[s] = false;
      continue;
    }
    if (s == rtf_side_Left || s == rtf_side_Right)
      I.UseHSpacing = true;
    else
      I.UseVSpacing = true;
  }
  if (RP.FUseSpacing[rtf_side_Bottom]) I.VBorderSpacing2Tw = RP.FSpacingTw[rtf_side_Bottom];
  // 6., 7. Horizontal spacing, border widths and paddings.
  for (TRVRTFSide s : {rtf_side_Left, rtf_side_Right})
    I.HSpacingTw += RP.FUseSpacing[s] ? int64_t{RP.FSpacingTw[s]}
                                      : int64_t{RP.FGapHTw} - (RP.FUsePadding[s] ? RP.FPaddingTw[s] : 0);
  for (int s = 0; s < 4; ++s) {
    const TRVRTFSide side = static_cast<TRVRTFSide>(s);
    if (HasType(rb, side)) {
      I.BorderWidthTw += SideWidth(rb, side);
      ++I.BorderCount;
    }
    const int pad = RP.FUsePadding[s] ? RP.FPaddingTw[s] : 0;
    if (side == rtf_side_Left || side == rtf_side_Right) {
      I.CellHPaddingTw += pad;
      ++I.CellHPaddingCount;
    } else {
      I.CellVPaddingTw += pad;
      ++I.CellVPaddingCount;
    }
  }
  // 8. Width: the first nonzero width decides between percent and twips, then the widest wins.
  if (RP.DocViewSpecial) {
    I.BestWidth = RP.FBestWidth;
    I.DocViewSpecial = true;
  } else if ((I.BestWidth < 1 && RP.FBestWidth < I.BestWidth) ||
             (I.BestWidth >= 0 && RP.FBestWidth > I.BestWidth)) {
    I.BestWidth = RP.FBestWidth;
  }
  // 9. Outer border colours.
  TColor light, dark;
  SideColors(rb, light, dark);
  if (light != clNone) T.BorderLightColor = light;
  if (dark != clNone) T.BorderColor = dark;
  // 10., 11. The row's left edge, and the first row's rules.
  int left = ClampTw(RP.FLeftTw);
  if (n > 0 && left > ClampTw(defs[0]->FRightBoundaryTw) + kColumnTolerance)
    left = ClampTw(defs[0]->FRightBoundaryTw) - 10;
  if (R == 0) {
    H.clear();
    H.push_back(left);
    for (const TRVRTFCellProperties* cp : defs) H.push_back(ClampTw(cp->FRightBoundaryTw));
    // Boundaries out of order (hostile or broken input) would leave the rules unsorted.
    for (size_t k = 1; k < H.size(); ++k) H[k] = std::max(H[k], H[k - 1] + kColumnTolerance + 1);
  }
  T.Rows[R].KeepTogether = RP.FKeepTogether;

  auto scratch = [&S](int k) -> TRVTableCellData* {
    return k < S.ColCount() ? S.Cells(0, k) : nullptr;
  };
  auto fill = [&](int row, int col, int k, int firstCol, int endCol) {
    TRVTableCellData* cell = T.Cells(row, col);
    if (!cell) {
      // A cell merged away: text it holds joins the cell that covers it.
      TRVTableCellData* src = scratch(k);
      int mr, mc;
      if (src && HasContent(*src))
        if (TRVTableCellData* main = T.Rows.GetMainCell(row, col, mr, mc)) main->DrainFrom(*src);
      return;
    }
    SetCellFromRTF(I, *cell, *defs[static_cast<size_t>(k)], RP, firstCol, endCol);
    cell->Clear();
    if (TRVTableCellData* src = scratch(k)) cell->DrainFrom(*src);
  };

  // 13. The first row: one grid column per cell definition.
  if (R == 0) {
    for (int k = 0; k < n; ++k) {
      if (defs[static_cast<size_t>(k)]->FHMerge == rtf_cm_Merged && k > 0) {
        int mr, mc;
        if (T.Rows.GetMainCell(R, k - 1, mr, mc)) T.MergeCells(mr, mc, k - mc + 1, 1, true, false);
      }
      fill(R, k, k, k, k + 1);
    }
    return;
  }

  // Inserting a column touches every slot of the grid.
  auto canGrow = [&] { return SpendTableGrid(static_cast<int64_t>(T.RowCount()) * T.ColCount()); };
  auto rules = [&H] { return static_cast<int>(H.size()); };

  // 14. Where the row starts against the grid.
  int X = left;
  int i = FindColumnRule(H, X);
  int C = 0;
  if (i == 0) {
    if (Differs(H[0], X) && canGrow()) {
      H.insert(H.begin(), X);
      T.InsertCols(0, 1);
      if (TRVTableCellData* c1 = T.Cells(R, 1))
        if (TRVTableCellData* c0 = T.Cells(R, 0)) {
          c0->Clear();
          c0->AssignAttributesFrom(*c1, true, true, true);
        }
      T.MergeCells(0, 0, 1, R, true, false);
      MakeFillerCell(I, 0, 0);
    }
  } else if (i == rules()) {
    if (canGrow()) {
      H.push_back(X);
      T.InsertCols(i - 1, 2);
      T.MergeCells(0, i, 1, R, true, false);
      MakeFillerCell(I, 0, i);
      RejoinSplitColumn(T, i - 1);
      T.MergeCells(R, 0, i, 1, true, false);
      MakeFillerCell(I, R, 0);
      if (TRVTableCellData* f = T.Cells(R, 0))
        f->BestWidth = TwipsToUnits(
            ClampTw(int64_t{H[static_cast<size_t>(i)]} - H[0] - 2 * int64_t{RP.FGapHTw}));
      C = i;
    } else {
      C = rules() - 1;
    }
  } else {
    if (Differs(H[static_cast<size_t>(i)], X) && canGrow()) {
      H.insert(H.begin() + i, X);
      T.InsertCols(i - 1, 1);
      MakeFillerCell(I, R, i - 1);
      RejoinSplitColumn(T, i - 1);
    }
    T.MergeCells(R, 0, i, 1, true, false);
    MakeFillerCell(I, R, 0);
    if (TRVTableCellData* f = T.Cells(R, 0))
      f->BestWidth = TwipsToUnits(H[static_cast<size_t>(i)] - H[0]);
    C = i;
  }

  // 15. Each cell definition of the row.
  for (int k = 0; k < n; ++k) {
    const TRVRTFCellProperties& cp = *defs[static_cast<size_t>(k)];
    const int nextRight = ClampTw(k + 1 < n ? defs[static_cast<size_t>(k) + 1]->FRightBoundaryTw
                                            : cp.FRightBoundaryTw);
    int E = ClampTw(cp.FRightBoundaryTw);
    if (cp.FHMerge == rtf_cm_First) {
      if (C < rules() - 1)
        E = std::min(H[static_cast<size_t>(C) + 1], nextRight);
      else
        E = nextRight;
    }
    int j = FindColumnRule(H, E);
    if (j == rules()) {
      if (canGrow()) {
        const int m = j - 1;
        T.InsertCols(m, 1);
        H.push_back(E);
        T.MergeCells(0, m, 1, R, true, false);
        MakeFillerCell(I, 0, m);
        if (TRVTableCellData* f = T.Cells(0, m))
          f->BestWidth = TwipsToUnits(H[static_cast<size_t>(m) + 1] - H[static_cast<size_t>(m)]);
      } else {
        j = rules() - 1;  // out of budget: the cell ends at the last rule
      }
    } else if (Differs(H[static_cast<size_t>(j)], E) && canGrow()) {
      H.insert(H.begin() + j, E);
      T.InsertCols(j - 1, 1);
      RejoinSplitColumn(T, j - 1);
    }
    if (j <= C) {
      // The boundary lies left of where the row has got to (out of order, or no budget left
      // for a new column): the text joins the row's cell before it.
      int mr, mc;
      TRVTableCellData* prev = C > 0 ? T.Rows.GetMainCell(R, C - 1, mr, mc) : nullptr;
      if (prev && k < S.ColCount())
        if (TRVTableCellData* src = scratch(k)) prev->DrainFrom(*src);
      continue;
    }
    T.MergeCells(R, C, j - C, 1, true, false);
    int mr, mc;
    if (cp.FHMerge == rtf_cm_Merged && C > 0)
      if (TRVTableCellData* m = T.Rows.GetMainCell(R, C - 1, mr, mc))
        T.MergeCells(mr, mc, std::max(m->ColSpan, j - mc), R - mr + 1, true, false);
    if (cp.FVMerge == rtf_cm_Merged)
      if (TRVTableCellData* m = T.Rows.GetMainCell(R - 1, C, mr, mc))
        T.MergeCells(mr, mc, std::max(m->ColSpan, j - mc), R - mr + 1, true, false);
    fill(R, C, k, C, j);
    C = j;
  }
  // 16. The rest of the row is filler.
  for (int c = C; c < T.ColCount(); ++c) MakeFillerCell(I, R, c);
}

// ---------------------------------------------------------------------------------------------
// Table start and end

void TRVRTFReaderProperties::TableStart() {
  auto I = std::make_unique<TTableSubDataInfo>();
  I->table = std::make_unique<TRVTableItemInfo>(CurrentRVData);
  TRVTableItemInfo& t = *I->table;
  if (PageBreak && PageBreakRVData == CurrentRVData) {
    t.SetPageBreakBefore(true);
    PageBreak = false;
    PageBreakRVData = nullptr;
  }
  I->BookmarkName = std::move(FBookmarkName);
  FBookmarkName.clear();
  t.BeforeLoading(rvlfRTF);
  t.Color = clNone;
  t.BorderStyle = rvtbRaisedColor;
  t.CellBorderStyle = rvtbLoweredColor;
  t.CellBorderColor = t.BorderColor = t.BorderLightColor = t.CellBorderLightColor = clWindowText;
  I->lastrow = std::make_unique<TRVTableItemInfo>(CurrentRVData, 1, 1);
  I->lastrow->BeforeLoading(rvlfRTF);
  I->ParentRow = CurrentRow;
  I->ParentCol = CurrentCol;
  I->PrevRVData = CurrentRVData;
  I->RTFParaStyleTemplate = FRTFParaStyleTemplate;
  I->ParaStyleTemplate = FParaStyleTemplate;
  CurrentRow = CurrentCol = 0;
  CurrentRVData = I->lastrow->Cells(0, 0);
  CurrentRVData->Clear();
  RVStyle = CurrentRVData->GetRVStyle();
  SubDataList.push_back(std::move(I));
}

void TRVRTFReaderProperties::EndTablesAbove(size_t depth) {
  while (SubDataList.size() > depth && InnermostTable()) TableEnd(true);
}

TTableSubDataInfo* TRVRTFReaderProperties::InnermostTable() const {
  if (SubDataList.empty()) return nullptr;
  return SubDataList.back()->AsTable();
}

void TTableSubDataInfo::Finalize(TRVRTFReaderProperties& props, int DefStyleNo, int DefParaNo,
                                 bool ExplicitTableWidth, bool AutoHideGridLines,
                                 bool UseSingleCellPadding) {
  TRVTableItemInfo& T = *table;
  auto U = [&props](int64_t tw) { return props.TwipsToUnits(ClampTw(tw)); };
  if (CellFlatBorder) T.CellBorderStyle = rvtbColor;
  if (T.BorderColor == T.BorderLightColor) T.BorderStyle = rvtbColor;
  if (UseSingleCellPadding)
    T.SetCellPadding(U(Avg(static_cast<int64_t>(CellHPaddingTw) + CellVPaddingTw,
                           CellHPaddingCount + CellVPaddingCount)));
  else {
    T.CellHPadding = U(Avg(CellHPaddingTw, CellHPaddingCount));
    T.CellVPadding = U(Avg(CellVPaddingTw, CellVPaddingCount));
  }
  for (int r = 0; r < T.RowCount(); ++r)
    for (int c = 0; c < T.ColCount(); ++c) {
      TRVTableCellData* cell = T.Cells(r, c);
      if (!cell) continue;
      if (!DocViewSpecial && cell->BestWidth > 2 * T.CellHPadding) cell->BestWidth -= 2 * T.CellHPadding;
      if (cell->ItemCount() == 0) cell->AddNLR("", DefStyleNo, DefParaNo);
    }
  if (DocViewSpecial) {
    T.BestWidth = BestWidth <= 0 ? BestWidth : U(BestWidth);
  } else if (BestWidth < 0) {
    T.BestWidth = BestWidth / 50;
  } else if (BestWidth == 0) {
    if (ExplicitTableWidth && !HRules.empty()) T.BestWidth = U(HRules.back() - HRules.front());
  } else {
    T.BestWidth = BorderCount == 0
                      ? U(BestWidth)
                      : U(RVNearest(BestWidth - static_cast<double>(BorderWidthTw) / BorderCount));
  }
  const bool pixels = props.RVStyle && props.RVStyle->Units == rvstuPixels;
  // Borders thinner than a pixel are drawn one pixel wide: typed sides of a few twips each (a
  // table LibreOffice writes has 5 and 1) would otherwise leave a bordered table with none.
  auto avgWidth = [&](int64_t sum, int count) {
    int w = U(Avg(sum, count));
    if (w == 0 && pixels && sum > 0) w = 1;
    return w;
  };
  if (CellBorderCount > 0) T.CellBorderWidth = avgWidth(CellBorderWidthTw, CellBorderCount);
  if (BorderCount > 0) T.BorderWidth = avgWidth(BorderWidthTw, BorderCount);
  const int rows = T.RowCount();
  if (UseVSpacing) {
    if (rows >= 2) T.CellVSpacing = U(Avg(VSpacingTw, rows - 1));
    T.BorderVSpacing = U(VBorderSpacing1Tw + VBorderSpacing2Tw);
  } else {
    T.CellVSpacing = -T.CellBorderWidth;
    T.BorderVSpacing = -std::max(T.BorderWidth, T.CellBorderWidth);
  }
  if (UseHSpacing) {
    T.CellHSpacing = rows > 0 ? U(Avg(HSpacingTw, rows)) : 0;
    T.BorderHSpacing = T.CellHSpacing;
  } else {
    T.CellHSpacing = -T.CellBorderWidth;
    T.BorderHSpacing = -std::max(T.BorderWidth, T.CellBorderWidth);
  }
  if (!UseHSpacing && !UseVSpacing && T.BorderWidth == T.CellBorderWidth)
    T.BorderWidth = T.BorderHSpacing = T.BorderVSpacing = 0;
  if (AutoHideGridLines) T.Options.Include(rvtoHideGridLines);
}

bool TRVRTFReaderProperties::TableEnd(bool Forced) {
  TTableSubDataInfo* Ip = InnermostTable();
  if (!Ip) return true;
  TTableSubDataInfo& I = *Ip;
  if (!Forced && !I.RowFinished) return false;
  // Off the stack before the table goes into its parent, so that the insertion counts as an
  // item of the enclosing table's cell.
  std::unique_ptr<TSubDataInfo> owned = std::move(SubDataList.back());
  SubDataList.pop_back();
  TRVTableItemInfo& T = *I.table;
  // The spare columns right of the last rule go before the cells are finished.
  const int rules = static_cast<int>(I.HRules.size());
  if (rules > 0) T.DeleteCols(rules - 1, T.ColCount(), false);
  I.Finalize(*this, DefaultTextStyleNo(), PlainParaNo(rvaLeft, 0), FExplicitTableWidth,
             FHideTableGridLines, FUseSingleCellPadding);
  // A break asked for inside the table's last cell waits for the document the table is in.
  bool savedBreak = PageBreak;
  TCustomRVData* savedBreakData = PageBreakRVData;
  if (PageBreak && PageBreakRVData == CurrentRVData) savedBreakData = I.PrevRVData;
  PageBreak = false;
  PageBreakRVData = nullptr;
  CurrentRVData = I.PrevRVData;
  RVStyle = CurrentRVData->GetRVStyle();
  CurrentRow = I.ParentRow;
  CurrentCol = I.ParentCol;
  FRTFParaStyleTemplate = I.RTFParaStyleTemplate;
  FParaStyleTemplate = I.ParaStyleTemplate;
  const TRVAlignment align =
      I.AlignmentDefined ? static_cast<TRVAlignment>(I.Alignment) : rvaLeft;
  T.ParaNo = PlainParaNo(align, I.HRules.empty() ? 0 : I.HRules[0]);
  FBookmarkName = I.BookmarkName;
  bool hasCells = false;
  for (int r = 0; r < T.RowCount() && !hasCells; ++r)
    for (int c = 0; c < T.ColCount() && !hasCells; ++c) hasCells = T.Cells(r, c) != nullptr;
  if (hasCells) {
    T.DeleteEmptyRows();
    T.SetHidden(I.Hidden);
    TRVRawByteString none;
    InsertImportedItem(none, std::move(I.table), rtf_ts_NewPara);
  }
  if (!I.RowFinished) {
    // Forced end inside a row: the text of the row's cells follows the table as paragraphs
    // (without list markers), so nothing read is lost.
    IgnoreLists = true;
    TRVTableItemInfo& S = *I.lastrow;
    std::vector<std::unique_ptr<TCustomRVItemInfo>> items;
    for (int k = 0; k < S.ColCount(); ++k) {
      // Taken from the back, so that a cell costs time in proportion to its items.
      TRVTableCellData& cell = *S.Cells(0, k);
      items.clear();
      for (int i = cell.ItemCount() - 1; i >= 0; --i) items.push_back(cell.ExtractItem(i));
      for (auto item = items.rbegin(); item != items.rend(); ++item) {
        TRVRawByteString text = std::move((*item)->ItemText);
        InsertImportedItem(text, std::move(*item), rtf_ts_NewPara);
      }
    }
    IgnoreLists = false;
    LastMarkerIndex = -1;
    LastNoteRefIndex = -1;
  }
  PageBreak = savedBreak;
  PageBreakRVData = savedBreakData;
  return true;
}

// ---------------------------------------------------------------------------------------------
// The reader's table events

void TRVRTFReaderProperties::DoTable(TRVRTFReader&, TRVRTFTableEventKind WhatHappens,
                                     bool& Processed) {
  Processed = true;
  if (WhatHappens == rvf_tbl_CellEnd || WhatHappens == rvf_tbl_RowEnd)
    FTableGridCredit += kTableGridCreditPerEnd;
  const bool hidden = Reader->RTFState().CharProps().FHidden;
  switch (WhatHappens) {
    case rvf_tbl_TableStart:
      TableStart();
      break;
    case rvf_tbl_TableEnd:
      Processed = TableEnd(false);
      break;
    case rvf_tbl_TableForcedEnd:
      TableEnd(true);
      break;
    case rvf_tbl_CellEnd: {
      TTableSubDataInfo* I = InnermostTable();
      if (!I) break;
      if (!hidden) I->Hidden = false;
      if (I->IsLastRow) {
        I->IsLastRow = false;
        if (TableEnd(false)) {
          TableStart();
          I = InnermostTable();
        }
      }
      TRVTableItemInfo& S = *I->lastrow;
      if (CurrentCol < S.ColCount() && S.Cells(0, CurrentCol)->ItemCount() == 0) {
        DoNewText(*Reader, TRVAnsiString(), rtf_ts_NewPara);
        UpdateLastMarker();
      }
      ++CurrentCol;
      if (S.ColCount() <= CurrentCol) S.InsertCols(S.ColCount(), CurrentCol + 1 - S.ColCount());
      CurrentRVData = S.Cells(0, CurrentCol);
      CurrentRVData->Clear();
      break;
    }
    case rvf_tbl_RowEnd: {
      TTableSubDataInfo* I = InnermostTable();
      if (!I) break;
      AddTableRow(*I);
      if (!hidden) I->Hidden = false;
      I->RowFinished = true;
      // The scratch cells were drained into the table; they stay for the next row, which
      // saves making and freeing a document per cell.
      for (int k = 0; k < std::min(I->lastrow->ColCount(), CurrentCol + 1); ++k)
        I->lastrow->Cells(0, k)->Clear();
      ++CurrentRow;
      CurrentCol = 0;
      I->IsLastRow = Reader->RTFState().RowProps().FLastRow;
      CurrentRVData = I->lastrow->Cells(0, 0);
      CurrentRVData->Clear();
      break;
    }
  }
  if (CurrentRVData) RVStyle = CurrentRVData->GetRVStyle();
}
