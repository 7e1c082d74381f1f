// Table grid operations: inserting and deleting rows and columns, merging cells, and finding
// the cell that covers a slot.
#include "TableItem.h"

#include <algorithm>
#include <stdexcept>

#include "RVPrefetch.h"

void TRVTableCellData::AssignAttributesFrom(const TRVTableCellData& s, bool IncludeSize,
                                            bool IncludeBorders, bool IncludeRotation) {
  Color = s.Color;
  VAlign = s.VAlign;
  if (IncludeSize) {
    BestWidth = s.BestWidth;
    BestHeight = s.BestHeight;
  }
  if (IncludeBorders) {
    BorderColor = s.BorderColor;
    BorderLightColor = s.BorderLightColor;
    VisibleBorders = s.VisibleBorders;
  }
  if (IncludeRotation) Rotation = s.Rotation;
}

TRVCellSideColors CellSideColors(const TRVTableItemInfo& table, const TRVTableCellData& cell) {
  const TColor own = cell.BorderColor != clNone ? cell.BorderColor : cell.BorderLightColor;
  const TColor light = cell.BorderLightColor != clNone ? cell.BorderLightColor : cell.BorderColor;
  if (own == clNone) return {table.CellBorderColor, table.CellBorderColor};
  return {own, light};
}

std::unique_ptr<TRVTableCellData> TRVTableRows::NewCell() {
  return std::make_unique<TRVTableCellData>(table_.ParentData());
}

void TRVTableRows::Reset(int rowCount, int colCount) {
  table_.GridChanged();
  rows_.clear();
  rows_.resize(static_cast<size_t>(std::max(rowCount, 0)));
  for (TRVTableRow& r : rows_)
    for (int c = 0; c < colCount; ++c) r.Append(NewCell());
  Renumber(0);
}

void TRVTableRows::Renumber(int firstRow, int firstCol) {
  for (size_t r = static_cast<size_t>(std::max(firstRow, 0)); r < rows_.size(); ++r) {
    auto& slots = rows_[r].slots_;
    for (size_t c = static_cast<size_t>(std::max(firstCol, 0)); c < slots.size(); ++c)
      if (TRVTableCellData* cell = slots[c].cell.get()) {
        cell->gridRow_ = static_cast<int>(r);
        cell->gridCol_ = static_cast<int>(c);
      }
  }
}

TRVTableCellData* TRVTableRows::GetMainCell(int row, int col, int& MRow, int& MCol) const {
  MRow = MCol = -1;
  if (row < 0 || row >= Count() || col < 0 || col >= rows_[0].Count()) return nullptr;
  TRVTableCellData* const cell = rows_[static_cast<size_t>(row)].slots_[static_cast<size_t>(col)].owner;
  if (!cell) return nullptr;
  MRow = cell->gridRow_;
  MCol = cell->gridCol_;
  return cell;
}

namespace {

bool HasContent(const TCustomRVData& d) {
  for (int i = 0; i < d.ItemCount(); ++i)
    if (d.GetItemStyle(i) < 0 || !d.GetItemTextR(i).empty()) return true;
  return false;
}

}  // namespace

bool TRVTableRows::MergeCells(int row, int col, int ColSpan, int RowSpan, bool AllowMerge,
                              bool ChangeBestWidth) {
  if (!AllowMerge || row < 0 || row >= Count() || col < 0 || col >= rows_[0].Count())
    return false;
  TRVTableCellData* main = rows_[static_cast<size_t>(row)][col];
  if (!main) return false;
  // A single cell merged with nothing but its own slot stays exactly as it is; the import
  // asks for that once per cell of every row.
  if (ColSpan <= 1 && RowSpan <= 1 && main->ColSpan == 1 && main->RowSpan == 1 && !ChangeBestWidth)
    return true;
  table_.GridChanged();
  int r1 = row, c1 = col;
  int r2 = std::min(row + std::max(RowSpan, 1), Count()) - 1;
  int c2 = std::min(col + std::max(ColSpan, 1), rows_[0].Count()) - 1;
  // The slots the main cell already covers need no look: only the rest of the area can hold
  // cells that stick out of it. This keeps growing a span row by row linear in its size.
  const int or2 = row + main->RowSpan - 1, oc2 = col + main->ColSpan - 1;
  auto ownSlot = [&](int r, int c) { return r >= row && r <= or2 && c >= col && c <= oc2; };
  // A row the main cell already spans across the whole area holds nothing else to look at.
  auto ownRow = [&](int r) { return r >= row && r <= or2 && c1 == col && c2 == oc2; };
  // Widen the area until no cell sticks out of it, so spans stay rectangles.
  for (bool grown = true; grown;) {
    grown = false;
    for (int r = r1; r <= r2; ++r) {
      if (ownRow(r)) {
        r = or2;
        continue;
      }
      for (int c = c1; c <= c2; ++c) {
        if (ownSlot(r, c)) {
          c = oc2;  // skip the rest of the main cell's own slots in this row
          continue;
        }
        int mr, mc;
        TRVTableCellData* m = GetMainCell(r, c, mr, mc);
        if (!m) continue;
        int er = mr + m->RowSpan - 1, ec = mc + m->ColSpan - 1;
        if (mr < r1 || mc < c1 || er > r2 || ec > c2) {
          r1 = std::min(r1, mr);
          c1 = std::min(c1, mc);
          r2 = std::max(r2, er);
          c2 = std::max(c2, ec);
          grown = true;
        }
      }
    }
  }
  main = rows_[static_cast<size_t>(r1)][c1];
  if (!main) return false;
  const bool sameMain = r1 == row && c1 == col;
  int width = 0;
  for (int r = r1; r <= r2; ++r) {
    // Below its first row the main cell's own slots are empty and give no width.
    if (sameMain && r > row && ownRow(r)) {
      r = or2;
      continue;
    }
    for (int c = c1; c <= c2; ++c) {
      if (sameMain && c != col && ownSlot(r, c) && !(r == r1 && ChangeBestWidth)) {
        c = oc2;
        continue;
      }
      TRVTableRow::TSlot& place = rows_[static_cast<size_t>(r)].slots_[static_cast<size_t>(c)];
      place.owner = main;
      auto& slot = place.cell;
      if (!slot) continue;
      if (r == r1) width += std::max(slot->BestWidth, 0);
      if (slot.get() == main) continue;
      if (HasContent(*slot)) main->DrainFrom(*slot);
      slot.reset();
    }
  }
  main->ColSpan = c2 - c1 + 1;
  main->RowSpan = r2 - r1 + 1;
  if (ChangeBestWidth) main->BestWidth = width;
  return true;
}

TRVTableItemInfo::TRVTableItemInfo(TCustomRVData* parent, int rowCount, int colCount)
    : TCustomRVItemInfo(rvsTable), Rows(*this), parent_(parent) {
  Rows.Reset(rowCount, colCount);
}

TRVTableItemInfo::~TRVTableItemInfo() = default;

void TRVTableItemInfo::InsertRows(int index, int count) {
  if (index < 0 || index > RowCount()) throw std::out_of_range("InsertRows: bad row index");
  if (count <= 0) return;
  GridChanged();
  const int cols = ColCount();
  if (index == RowCount()) {
    // Rows added at the end (a table being read, row by row) lie under no span.
    for (int k = 0; k < count; ++k) {
      const int row = RowCount();
      TRVTableRow& r = Rows.rows_.emplace_back();
      r.slots_.reserve(static_cast<size_t>(cols));
      for (int c = 0; c < cols; ++c) r.Append(Rows.NewCell());
      Rows.Renumber(row);
    }
    return;
  }
  // The span that covers each column across the new rows, if any.
  std::vector<TRVTableCellData*> covering(static_cast<size_t>(cols), nullptr);
  if (index > 0)
    for (int c = 0; c < cols; ++c) {
      int mr, mc;
      TRVTableCellData* m = Rows.GetMainCell(index, c, mr, mc);
      if (m && mr < index) {
        covering[static_cast<size_t>(c)] = m;
        if (mc == c) m->RowSpan += count;
      }
    }
  std::vector<TRVTableRow> fresh(static_cast<size_t>(count));
  for (TRVTableRow& r : fresh) {
    r.slots_.reserve(static_cast<size_t>(cols));
    for (TRVTableCellData* m : covering) r.Append(m ? nullptr : Rows.NewCell(), m);
  }
  Rows.rows_.insert(Rows.rows_.begin() + index, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
  Rows.Renumber(index);
}

void TRVTableItemInfo::InsertCols(int index, int count) {
  if (index < 0 || index > ColCount()) throw std::out_of_range("InsertCols: bad column index");
  if (count <= 0) return;
  GridChanged();
  const int rows = RowCount();
  // The span that covers each row across the new columns, if any.
  std::vector<TRVTableCellData*> covering(static_cast<size_t>(rows), nullptr);
  if (index > 0 && index < ColCount())
    for (int r = 0; r < rows; ++r) {
      int mr, mc;
      TRVTableCellData* m = Rows.GetMainCell(r, index, mr, mc);
      if (m && mc < index) {
        covering[static_cast<size_t>(r)] = m;
        if (mr == r) m->ColSpan += count;
      }
    }
  for (int r = 0; r < rows; ++r) {
    // One block per row, so inserting many columns costs the row's length once.
    TRVTableCellData* const m = covering[static_cast<size_t>(r)];
    std::vector<TRVTableRow::TSlot> fresh(static_cast<size_t>(count));
    for (TRVTableRow::TSlot& slot : fresh) {
      if (!m) slot.cell = Rows.NewCell();
      slot.owner = m ? m : slot.cell.get();
    }
    auto& slots = Rows.rows_[static_cast<size_t>(r)].slots_;
    slots.insert(slots.begin() + index, std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
  }
  Rows.Renumber(0, index);
}

void TRVTableItemInfo::DeleteCols(int index, int count, bool DecreaseWidth) {
  if (index < 0) {
    count += index;
    index = 0;
  }
  count = std::min(count, ColCount() - index);
  GridChanged();
  for (int k = 0; k < count; ++k) {
    const int c = index;  // the next column to delete has moved to `index`
    const int rows = RowCount();
    std::vector<TRVTableCellData*> mains(static_cast<size_t>(rows));
    std::vector<int> mainRow(static_cast<size_t>(rows)), mainCol(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
      mains[static_cast<size_t>(r)] = Rows.GetMainCell(r, c, mainRow[static_cast<size_t>(r)],
                                                       mainCol[static_cast<size_t>(r)]);
    for (int r = 0; r < rows; ++r) {
      auto& slots = Rows.rows_[static_cast<size_t>(r)].slots_;
      TRVTableCellData* m = mains[static_cast<size_t>(r)];
      if (!m || mainRow[static_cast<size_t>(r)] != r) continue;
      if (mainCol[static_cast<size_t>(r)] < c) {
        m->ColSpan -= 1;
      } else if (m->ColSpan > 1) {  // the cell moves one slot right, into its own span
        m->ColSpan -= 1;
        slots[static_cast<size_t>(c) + 1].cell = std::move(slots[static_cast<size_t>(c)].cell);
      } else if (DecreaseWidth && BestWidth > 0 && m->BestWidth > 0) {
        BestWidth = std::max(BestWidth - m->BestWidth, 0);
      }
    }
    for (int r = 0; r < rows; ++r) {
      auto& slots = Rows.rows_[static_cast<size_t>(r)].slots_;
      slots.erase(slots.begin() + c);
    }
    Rows.Renumber(0, c);
  }
}

void TRVTableItemInfo::DeleteEmptyRows() {
  GridChanged();
  std::vector<TRVTableRow>& rows = Rows.rows_;
  // emptyAbove[r]: how many of the rows before r hold no cell.
  std::vector<int> emptyAbove(rows.size() + 1, 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto& slots = rows[r].slots_;
    const bool empty = std::none_of(slots.begin(), slots.end(),
                                    [](const TRVTableRow::TSlot& slot) { return slot.cell != nullptr; });
    emptyAbove[r + 1] = emptyAbove[r] + (empty ? 1 : 0);
  }
  if (emptyAbove.back() == 0) return;
  // Every cell loses the empty rows its span covers, and the rows go in one pass: erasing them
  // one at a time would move the rows below once per empty row.
  const int count = static_cast<int>(rows.size());
  for (int r = 0; r < count; ++r)
    for (const TRVTableRow::TSlot& slot : rows[static_cast<size_t>(r)].slots_)
      if (TRVTableCellData* cell = slot.cell.get()) {
        const int end = std::min(count, r + std::max(cell->RowSpan, 1));
        cell->RowSpan -= emptyAbove[static_cast<size_t>(end)] - emptyAbove[static_cast<size_t>(r)];
      }
  size_t kept = 0;
  for (size_t r = 0; r < rows.size(); ++r)
    if (emptyAbove[r + 1] == emptyAbove[r]) {
      if (kept != r) rows[kept] = std::move(rows[r]);
      ++kept;
    }
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end());
  // Rows above the first empty one stay where they were.
  const auto firstEmpty = std::adjacent_find(emptyAbove.begin(), emptyAbove.end(),
                                             [](int a, int b) { return a != b; });
  Rows.Renumber(static_cast<int>(firstEmpty - emptyAbove.begin()));
}

bool TRVTableItemInfo::GetBoolValue(TRVItemBoolProperty prop) const {
  return prop == rvbpFullWidth || TCustomRVItemInfo::GetBoolValue(prop);
}

void TRVTableItemInfo::AttachTo(TCustomRVData* owner) {
  parent_ = owner;
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c)
      if (TRVTableCellData* cell = Cells(r, c)) cell->SetParentData(owner);
}

const std::vector<TRVTableCellData*>& TRVTableItemInfo::CellList() const {
  if (!cellListValid_) {
    cellList_.clear();
    const std::vector<TRVTableRow>& rows = Rows.rows_;
    for (size_t r = 0; r < rows.size(); ++r) {
      // Each row's cells are a block of their own on the heap: ask for the one four rows on.
      if (r + 4 < rows.size()) RVPrefetch(rows[r + 4].slots_.data());
      for (const TRVTableRow::TSlot& slot : rows[r].slots_)
        if (slot.cell) cellList_.push_back(slot.cell.get());
    }
    cellListValid_ = true;
  }
  return cellList_;
}

int TRVTableItemInfo::SubDocumentCount() const { return static_cast<int>(CellList().size()); }

TCustomRVData* TRVTableItemInfo::SubDocument(int index) const {
  const std::vector<TRVTableCellData*>& cells = CellList();
  return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(index)]
                                                                : nullptr;
}
