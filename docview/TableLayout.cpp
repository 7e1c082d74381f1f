// Table layout: column widths from the cells' and the table's best widths (pixels, percent or
// automatic from the content), rows as tall as their tallest cell, merged cells, padding,
// spacing, borders, cell colours and vertical alignment.
#include <algorithm>
#include <climits>

#include "LayoutEngine.h"
#include "RVStyle.h"
#include "TableItem.h"

namespace {

struct CellPlace {
  const TRVTableCellData* Cell = nullptr;
  int Row = 0, Col = 0, RowSpan = 1, ColSpan = 1;
  size_t BackSlot = 0, OpStart = 0, OpEnd = 0;
  int ContentH = 0;
};

int Sat(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX / 4)); }

}  // namespace

void TLayoutEngine::LayoutTable(const TRVTableItemInfo& t, int left, int right, int align, int& y, int depth,
                                bool emit, TNaturalWidth* natural) {
  const int rows = t.RowCount(), cols = t.ColCount();
  if (rows == 0 || cols == 0 || depth > kMaxLayoutDepth) return;
  const int hpad = std::max(0, Px(t.CellHPadding)), vpad = std::max(0, Px(t.CellVPadding));
  const int bw = std::clamp(Px(t.BorderWidth), 0, 100), cbw = std::clamp(Px(t.CellBorderWidth), 0, 100);
  // Spacing below zero makes neighbours share their borders: cells overlap by up to their
  // border width, and the cells at the edge overlap the table's border by up to its width.
  const int hsp = std::max(-cbw, Px(t.CellHSpacing)), vsp = std::max(-cbw, Px(t.CellVSpacing));
  const int bhsp = std::max(-bw, Px(t.BorderHSpacing)), bvsp = std::max(-bw, Px(t.BorderVSpacing));
  const int avail = std::max(1, right - left);
  const long long overhead = 2LL * bw + 2LL * bhsp + static_cast<long long>(cols - 1) * hsp;
  const int cellExtra = 2 * hpad + 2 * cbw;

  // What each column needs and asks for.
  std::vector<int> colMin(static_cast<size_t>(cols), cellExtra), colMax(static_cast<size_t>(cols), cellExtra);
  std::vector<int> colFixed(static_cast<size_t>(cols), -1), colPct(static_cast<size_t>(cols), 0);
  std::vector<CellPlace> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const TRVTableCellData* cell = t.Cells(r, c);
      if (!cell) continue;
      CellPlace p;
      p.Cell = cell;
      p.Row = r;
      p.Col = c;
      p.RowSpan = std::clamp(cell->RowSpan, 1, rows - r);
      p.ColSpan = std::clamp(cell->ColSpan, 1, cols - c);
      cells.push_back(p);
    }
  for (const CellPlace& p : cells) {
    TNaturalWidth nw;
    int yy = 0;
    LayoutDoc(*p.Cell, 0, INT_MAX / 8, yy, depth, false, false, &nw);
    const int need = Sat(static_cast<long long>(nw.Min) + cellExtra);
    const int want = Sat(static_cast<long long>(std::max(nw.Max, nw.Min)) + cellExtra);
    if (p.ColSpan == 1) {
      const size_t c = static_cast<size_t>(p.Col);
      colMin[c] = std::max(colMin[c], need);
      colMax[c] = std::max(colMax[c], want);
      // A cell's best width is its text's: the padding and the borders come on top.
      if (p.Cell->BestWidth > 0)
        colFixed[c] = std::max(colFixed[c], Sat(static_cast<long long>(Px(p.Cell->BestWidth)) + cellExtra));
      if (p.Cell->BestWidth < 0) colPct[c] = std::max(colPct[c], std::min(100, -p.Cell->BestWidth));
    } else {
      // A merged cell spreads what its columns lack over them evenly.
      long long haveMin = static_cast<long long>(p.ColSpan - 1) * hsp, haveMax = haveMin;
      for (int c = p.Col; c < p.Col + p.ColSpan; ++c) {
        haveMin += colMin[static_cast<size_t>(c)];
        haveMax += colMax[static_cast<size_t>(c)];
      }
      for (int c = p.Col; c < p.Col + p.ColSpan; ++c) {
        if (need > haveMin) colMin[static_cast<size_t>(c)] += Sat((need - haveMin + p.ColSpan - 1) / p.ColSpan);
        if (want > haveMax) colMax[static_cast<size_t>(c)] += Sat((want - haveMax + p.ColSpan - 1) / p.ColSpan);
      }
    }
  }
  for (int c = 0; c < cols; ++c) colMax[static_cast<size_t>(c)] = std::max(colMax[static_cast<size_t>(c)], colMin[static_cast<size_t>(c)]);
  // A merged cell of a fixed width shares what its columns lack of it among those of them that
  // have no fixed width, so that a column that only merged cells cover (a grid from rows with
  // different boundaries) gets its width and not just that of its content. Narrow spans first:
  // they say the most about single columns.
  std::vector<const CellPlace*> fixedSpans;
  for (const CellPlace& p : cells)
    if (p.ColSpan > 1 && p.Cell->BestWidth > 0) fixedSpans.push_back(&p);
  std::stable_sort(fixedSpans.begin(), fixedSpans.end(),
                   [](const CellPlace* a, const CellPlace* b) { return a->ColSpan < b->ColSpan; });
  for (const CellPlace* p : fixedSpans) {
    const long long want = static_cast<long long>(Px(p->Cell->BestWidth)) + cellExtra;
    long long have = static_cast<long long>(p->ColSpan - 1) * hsp;
    int open = 0;
    for (int c = p->Col; c < p->Col + p->ColSpan; ++c) {
      if (colFixed[static_cast<size_t>(c)] > 0) have += colFixed[static_cast<size_t>(c)];
      else ++open;
    }
    if (open == 0 || want <= have) continue;
    const int share = Sat((want - have + open - 1) / open);
    for (int c = p->Col; c < p->Col + p->ColSpan; ++c)
      if (colFixed[static_cast<size_t>(c)] <= 0) colFixed[static_cast<size_t>(c)] = std::max(share, 1);
  }

  int tableBest = 0;
  if (t.BestWidth > 0) tableBest = Px(t.BestWidth);
  if (t.BestWidth < 0) tableBest = static_cast<int>(static_cast<long long>(avail) * std::min(100, -t.BestWidth) / 100);

  if (!emit) {
    if (natural) {
      long long mn = overhead, mx = overhead;
      for (int c = 0; c < cols; ++c) {
        const size_t k = static_cast<size_t>(c);
        mn += colFixed[k] > 0 ? std::max(colFixed[k], colMin[k]) : colMin[k];
        mx += colFixed[k] > 0 ? std::max(colFixed[k], colMin[k]) : colMax[k];
      }
      if (t.BestWidth > 0) mx = std::max<long long>(mn, tableBest);
      natural->Min = std::max(natural->Min, Sat(mn));
      natural->Max = std::max(natural->Max, Sat(mx));
    }
    return;
  }

  // Column widths.
  const long long target = (tableBest > 0 ? tableBest : avail) - overhead;
  std::vector<int> w(static_cast<size_t>(cols), 0);
  long long used = 0, autoMin = 0, autoMax = 0;
  for (int c = 0; c < cols; ++c) {
    const size_t k = static_cast<size_t>(c);
    if (colFixed[k] > 0) w[k] = std::max(colFixed[k], colMin[k]);
    else if (colPct[k] > 0) w[k] = std::max(colMin[k], Sat(target * colPct[k] / 100));
    else {
      w[k] = -1;
      autoMin += colMin[k];
      autoMax += colMax[k];
      continue;
    }
    used += w[k];
  }
  const long long rest = target - used;
  for (int c = 0; c < cols; ++c) {
    const size_t k = static_cast<size_t>(c);
    if (w[k] >= 0) continue;
    if (autoMax <= rest) {
      // Room for every automatic column: a table of a given width fills it.
      w[k] = colMax[k];
      if (tableBest > 0 && autoMax > 0) w[k] = Sat(static_cast<long long>(colMax[k]) * rest / autoMax);
    } else if (rest > autoMin && autoMax > autoMin) {
      w[k] = Sat(colMin[k] + (rest - autoMin) * (colMax[k] - colMin[k]) / (autoMax - autoMin));
    } else {
      w[k] = colMin[k];
    }
  }
  long long tableW = overhead;
  for (int v : w) tableW += v;
  int x0 = left;
  if (tableW < avail) {
    if (align == rvaCenter) x0 = left + static_cast<int>((avail - tableW) / 2);
    else if (align == rvaRight) x0 = right - static_cast<int>(tableW);
  }
  std::vector<int> colX(static_cast<size_t>(cols) + 1);
  {
    long long x = static_cast<long long>(x0) + bw + bhsp;
    for (int c = 0; c < cols; ++c) {
      colX[static_cast<size_t>(c)] = Sat(x);
      x += w[static_cast<size_t>(c)] + hsp;
    }
    colX[static_cast<size_t>(cols)] = Sat(x);
  }
  // A cell spanning columns c..c+n-1 ends where column c+n would start, less the spacing.
  auto cellRight = [&](int c, int n) { return colX[static_cast<size_t>(c + n)] - hsp; };
  const int tableRight = Sat(static_cast<long long>(cellRight(0, cols)) + bhsp + bw);

  // Rows.
  const size_t tableSlot = Out.Ops.size();
  Out.Ops.emplace_back();  // the table's colour, once the height is known
  const int top = y;
  std::vector<int> rowTop(static_cast<size_t>(rows)), rowH(static_cast<size_t>(rows), 0);
  // The cells that span rows, by the row they end in (in cell order within a row), so that
  // each row looks only at the spans that end in it.
  std::vector<size_t> spans;
  for (size_t k = 0; k < cells.size(); ++k)
    if (cells[k].RowSpan > 1) spans.push_back(k);
  std::stable_sort(spans.begin(), spans.end(), [&cells](size_t a, size_t b) {
    return cells[a].Row + cells[a].RowSpan < cells[b].Row + cells[b].RowSpan;
  });
  size_t nextSpan = 0;
  int cy = y + bw + bvsp;
  size_t next = 0;
  for (int r = 0; r < rows; ++r) {
    rowTop[static_cast<size_t>(r)] = cy;
    for (; next < cells.size() && cells[next].Row == r; ++next) {
      CellPlace& p = cells[next];
      const int cx = colX[static_cast<size_t>(p.Col)] + cbw + hpad;
      const int cr = std::max(cx + 1, cellRight(p.Col, p.ColSpan) - cbw - hpad);
      p.BackSlot = Out.Ops.size();
      Out.Ops.emplace_back();
      p.OpStart = Out.Ops.size();
      int yy = cy + cbw + vpad;
      if (next > 0 || r > 0) Out.PlainText += u'\t';
      LayoutDoc(*p.Cell, cx, cr, yy, depth, false, true, nullptr);
      p.OpEnd = Out.Ops.size();
      p.ContentH = yy - (cy + cbw + vpad);
      const int need = std::max(p.ContentH + 2 * vpad + 2 * cbw, Px(p.Cell->BestHeight));
      if (p.RowSpan == 1) rowH[static_cast<size_t>(r)] = std::max(rowH[static_cast<size_t>(r)], need);
    }
    for (; nextSpan < spans.size() && cells[spans[nextSpan]].Row + cells[spans[nextSpan]].RowSpan - 1 == r;
         ++nextSpan) {
      const CellPlace& p = cells[spans[nextSpan]];
      const int need = std::max(p.ContentH + 2 * vpad + 2 * cbw, Px(p.Cell->BestHeight));
      long long have = static_cast<long long>(p.RowSpan - 1) * vsp;
      for (int k = p.Row; k <= r; ++k) have += rowH[static_cast<size_t>(k)];
      if (have < need) rowH[static_cast<size_t>(r)] += static_cast<int>(need - have);
    }
    cy = Sat(static_cast<long long>(cy) + rowH[static_cast<size_t>(r)] + vsp);
  }
  const int bottom = Sat(static_cast<long long>(cy) - vsp + bvsp + bw);

  // Cells: colour, vertical alignment, borders.
  for (const CellPlace& p : cells) {
    const int cellTop = rowTop[static_cast<size_t>(p.Row)];
    long long h = static_cast<long long>(p.RowSpan - 1) * vsp;
    for (int k = p.Row; k < p.Row + p.RowSpan; ++k) h += rowH[static_cast<size_t>(k)];
    const int cellH = Sat(h);
    const int x1 = colX[static_cast<size_t>(p.Col)], x2 = cellRight(p.Col, p.ColSpan);
    const int room = cellH - 2 * vpad - 2 * cbw - p.ContentH;
    int dy = 0;
    if (room > 0 && p.Cell->VAlign == rvcMiddle) dy = room / 2;
    if (room > 0 && p.Cell->VAlign == rvcBottom) dy = room;
    if (dy)
      for (size_t k = p.OpStart; k < p.OpEnd; ++k) {
        Out.Ops[k].Y += dy;
        if (Out.Ops[k].Kind == TDrawKind::Text) Out.Ops[k].LineTop += dy;
      }
    TDrawOp& back = Out.Ops[p.BackSlot];
    back.Kind = TDrawKind::Fill;
    back.Color = p.Cell->Color == clNone ? clNone : ColorToRGB(p.Cell->Color);
    back.X = x1;
    back.Y = cellTop;
    back.W = x2 - x1;
    back.H = cellH;
    if (cbw > 0 && !t.Options.Has(rvtoHideGridLines)) {
      const TRVCellSideColors c = CellSideColors(t, *p.Cell);
      const TRVBooleanRect& v = p.Cell->VisibleBorders;
      Frame(x1, cellTop, x2, cellTop + cellH, cbw, ColorToRGB(c.LeftTop), v.Left, v.Top, false, false);
      Frame(x1, cellTop, x2, cellTop + cellH, cbw, ColorToRGB(c.RightBottom), false, false, v.Right, v.Bottom);
    }
  }
  TDrawOp& tableBack = Out.Ops[tableSlot];
  tableBack.Kind = TDrawKind::Fill;
  tableBack.Color = t.Color == clNone ? clNone : ColorToRGB(t.Color);
  tableBack.X = x0;
  tableBack.Y = top;
  tableBack.W = tableRight - x0;
  tableBack.H = bottom - top;
  if (bw > 0) {
    const TRVBooleanRect& v = t.VisibleBorders;
    Frame(x0, top, tableRight, bottom, bw, ColorToRGB(t.BorderColor), v.Left, v.Top, v.Right, v.Bottom);
  }
  if (tableRight > Out.DocWidth) Out.DocWidth = tableRight;
  Out.PlainText += u'\n';
  y = bottom;
}
