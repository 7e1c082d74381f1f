// Table items: a grid of cells, each a document of its own, where a cell may span several
// rows and columns (the cells it covers are empty slots), with the table's look.
#pragma once
#include <memory>
#include <vector>

#include "Color.h"
#include "Items.h"
#include "ParaInfo.h"
#include "RVData.h"
#include "RVFixedPool.h"
#include "RVSet.h"

enum TRVTableBorderStyle : uint8_t { rvtbRaised, rvtbLowered, rvtbColor, rvtbRaisedColor, rvtbLoweredColor };
enum TRVCellVAlign : uint8_t { rvcTop, rvcMiddle, rvcBottom, rvcVDefault };
enum TRVDocRotation : uint8_t { rvrotNone, rvrot90, rvrot180, rvrot270 };
enum TRVTableOption : uint8_t {
  rvtoEditing, rvtoRowSizing, rvtoColSizing, rvtoRowSelect, rvtoColSelect, rvtoNoCellSelect,
  rvtoRTFSaveCellPixelBestWidth, rvtoRTFAllowAutofit, rvtoHideGridLines, rvtoCellBelowBorders,
  rvtoOverlappingCorners, rvtoIgnoreContentWidth, rvtoIgnoreContentHeight
};
using TRVTableOptions = TRVSet<TRVTableOption>;

/// A cell: a document with the cell's look. Widths: 0 automatic, positive in the collection's
/// units, negative a percentage.
class TRVTableCellData : public TCustomRVData, public TRVPoolAllocated<TRVTableCellData> {
 public:
  explicit TRVTableCellData(TCustomRVData* parent) : TCustomRVData(nullptr, parent) {}
  TColor Color = clNone;
  TColor BorderColor = clNone;
  TColor BorderLightColor = clNone;
  int BestWidth = 0;
  int BestHeight = 0;
  TRVBooleanRect VisibleBorders;
  TRVCellVAlign VAlign = rvcVDefault;
  TRVDocRotation Rotation = rvrotNone;
  int ColSpan = 1;
  int RowSpan = 1;

  /// Copies the look of `source`: colour and vertical alignment always, the best sizes when
  /// IncludeSize, the border colours and visible sides when IncludeBorders, the rotation when
  /// IncludeRotation. Spans and content stay.
  void AssignAttributesFrom(const TRVTableCellData& source, bool IncludeSize,
                            bool IncludeBorders, bool IncludeRotation);

 private:
  friend class TRVTableRows;
  friend class TRVTableItemInfo;
  // The cell's slot in its table, kept by the table as its grid changes.
  int gridRow_ = -1;
  int gridCol_ = -1;
};

class TRVTableItemInfo;

/// A row: one slot per column; a slot covered by another cell's span is null.
class TRVTableRow {
 public:
  int Count() const { return static_cast<int>(slots_.size()); }
  /// The cell in column `col`, or null for a covered slot. Throws std::out_of_range.
  TRVTableCellData* operator[](int col) const { return slots_.at(static_cast<size_t>(col)).cell.get(); }
  bool KeepTogether = false;
  bool PageBreakBefore = false;

 private:
  friend class TRVTableRows;
  friend class TRVTableItemInfo;
  // A slot: the cell standing in it (null when a span covers it), and the cell whose span
  // covers it (the cell itself in its own slot; null when none does). With the slot each
  // cell keeps, the main cell of a slot is found at once, however long the spans around it.
  struct TSlot {
    std::unique_ptr<TRVTableCellData> cell;
    TRVTableCellData* owner = nullptr;
  };
  // Appends a slot: `cell` stands in it, or (when null) `owner` covers it.
  void Append(std::unique_ptr<TRVTableCellData> cell, TRVTableCellData* owner = nullptr) {
    TRVTableCellData* const covering = cell ? cell.get() : owner;
    slots_.push_back({std::move(cell), covering});
  }
  std::vector<TSlot> slots_;
};

/// The rows of a table. Every row has the same number of slots.
class TRVTableRows {
 public:
  explicit TRVTableRows(TRVTableItemInfo& table) : table_(table) {}
  int Count() const { return static_cast<int>(rows_.size()); }
  /// Throws std::out_of_range.
  TRVTableRow& operator[](int row) { return rows_.at(static_cast<size_t>(row)); }
  const TRVTableRow& operator[](int row) const { return rows_.at(static_cast<size_t>(row)); }
  /// Replaces the content by `rowCount` x `colCount` fresh cells.
  void Reset(int rowCount, int colCount);
  /// The cell covering (row, col), also for a covered slot, with its position in MRow/MCol;
  /// null (and -1, -1) when nothing covers it or the position is outside the table.
  TRVTableCellData* GetMainCell(int row, int col, int& MRow, int& MCol) const;
  /// Makes the cell at (row, col) span ColSpan x RowSpan slots (clipped to the table and
  /// widened to take in whole cells that overlap the area). The covered cells' content (when
  /// not empty) is appended to the main cell and they become null slots. With
  /// ChangeBestWidth the main cell's BestWidth becomes the sum of the merged widths. Returns
  /// false when (row, col) is outside the table or not a main cell, or AllowMerge is false.
  bool MergeCells(int row, int col, int ColSpan, int RowSpan, bool AllowMerge,
                  bool ChangeBestWidth);

 private:
  friend class TRVTableItemInfo;
  std::unique_ptr<TRVTableCellData> NewCell();
  TRVTableItemInfo& table_;
  std::vector<TRVTableRow> rows_;
  // Numbers the cells of rows [firstRow, end) from column firstCol on with their slots.
  void Renumber(int firstRow, int firstCol = 0);
};

/// A table (StyleNo -60); full-width in its line.
class TRVTableItemInfo : public TCustomRVItemInfo {
 public:
  /// `parent` is the document the table belongs to (cells reach its style collection).
  explicit TRVTableItemInfo(TCustomRVData* parent, int rowCount = 0, int colCount = 0);
  ~TRVTableItemInfo() override;

  TRVTableRows Rows;
  int RowCount() const { return Rows.Count(); }
  int ColCount() const { return Rows.Count() ? Rows[0].Count() : 0; }
  /// The cell at (row, col) or null for a covered slot. Throws std::out_of_range.
  TRVTableCellData* Cells(int row, int col) const { return Rows[row][col]; }
  TRVTableCellData* GetCells(int row, int col) const { return Cells(row, col); }

  TColor Color = clNone;
  TRVTableBorderStyle BorderStyle = rvtbRaised;
  TRVTableBorderStyle CellBorderStyle = rvtbLowered;
  TColor BorderColor = clWindowText;
  TColor BorderLightColor = clBtnFace;
  TColor CellBorderColor = clWindowText;
  TColor CellBorderLightColor = clBtnFace;
  int BorderWidth = 0;
  int CellBorderWidth = 0;
  int CellHPadding = 1;
  int CellVPadding = 1;
  int CellHSpacing = 2;
  int CellVSpacing = 2;
  int BorderHSpacing = 2;
  int BorderVSpacing = 2;
  int BestWidth = 0;
  int HeadingRowCount = 0;
  TRVTableOptions Options;
  TRVBooleanRect VisibleBorders;
  /// Sets both paddings.
  void SetCellPadding(int v) { CellHPadding = CellVPadding = v; }

  /// Inserts `count` rows before `index` (0..RowCount()); rows inserted inside a vertical span
  /// widen that span. Throws std::out_of_range for a bad index.
  void InsertRows(int index, int count);
  /// Inserts `count` columns before `index` (0..ColCount()); columns inserted inside a
  /// horizontal span widen that span. Throws std::out_of_range for a bad index.
  void InsertCols(int index, int count);
  /// Deletes `count` columns from `index` (clipped); spans crossing them shrink. With
  /// DecreaseWidth the table's positive BestWidth loses the deleted cells' positive widths.
  void DeleteCols(int index, int count, bool DecreaseWidth);
  /// Deletes rows that hold no cell (all slots covered from above); spans shrink.
  void DeleteEmptyRows();
  /// Rows.MergeCells.
  bool MergeCells(int row, int col, int ColSpan, int RowSpan, bool AllowMerge = true,
                  bool ChangeBestWidth = false) {
    return Rows.MergeCells(row, col, ColSpan, RowSpan, AllowMerge, ChangeBestWidth);
  }

  TCustomRVData* ParentData() const { return parent_; }
  bool GetBoolValue(TRVItemBoolProperty prop) const override;
  void AttachTo(TCustomRVData* owner) override;
  int SubDocumentCount() const override;
  TCustomRVData* SubDocument(int index) const override;

 private:
  friend class TRVTableRows;
  /// The cells in row order, rebuilt after the grid changed, so that walking the cells as
  /// sub-documents costs their number, not its square.
  const std::vector<TRVTableCellData*>& CellList() const;
  void GridChanged() { cellListValid_ = false; }
  TCustomRVData* parent_;
  mutable std::vector<TRVTableCellData*> cellList_;
  mutable bool cellListValid_ = false;
};

/// The colours a cell's sides are drawn in: the left and top sides in the cell's BorderColor,
/// the right and bottom sides in its BorderLightColor (where the RTF import puts the colours of
/// those sides). Either stands in for the other when it is clNone, and the table's
/// CellBorderColor when both are.
struct TRVCellSideColors {
  TColor LeftTop;
  TColor RightBottom;
};
TRVCellSideColors CellSideColors(const TRVTableItemInfo& table, const TRVTableCellData& cell);
