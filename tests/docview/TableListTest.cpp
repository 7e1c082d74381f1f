// Tables and lists with the stub metrics: column widths from best widths (pixels, percent,
// automatic), merged cells, vertical alignment, and list markers with their numbers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LayoutHarness.h"
#include "ListItems.h"
#include "TableItem.h"

namespace {

// Cell colours are 1, 2, 3, ... so that each cell's rectangle can be found among the fills.
struct TableHarness : LayoutHarness {
  TRVTableItemInfo* table = nullptr;
  TableHarness(int rows, int cols) {
    auto t = std::make_unique<TRVTableItemInfo>(&doc, rows, cols);
    table = t.get();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) table->Cells(r, c)->Color = static_cast<TColor>(r * cols + c + 1);
    doc.AddItem("", std::move(t));
  }
  void CellText(int r, int c, const std::u16string& text) { table->Cells(r, c)->AddNLW(text, 0, 0); }
  const TDrawOp* CellRect(int r, int c) const {
    const TColor color = static_cast<TColor>(r * table->ColCount() + c + 1);
    for (const TDrawOp& op : list.Ops)
      if (op.Kind == TDrawKind::Fill && op.Color == color) return &op;
    return nullptr;
  }
  std::vector<int> ColumnWidths() const {
    std::vector<int> w;
    for (int c = 0; c < table->ColCount(); ++c) w.push_back(CellRect(0, c) ? CellRect(0, c)->W : -1);
    return w;
  }
};

struct WidthCase {
  const char* what;
  std::vector<int> cellBest;  // per column
  int tableBest;
  std::vector<std::u16string> texts;
  std::vector<int> widths;  // at 200 pixels of text width, less 2 on each side and 2 between columns
};

class ColumnWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidths, FromBestWidthsAndContent) {
  const WidthCase& c = GetParam();
  TableHarness h(1, static_cast<int>(c.cellBest.size()));
  h.table->BestWidth = c.tableBest;
  for (size_t i = 0; i < c.cellBest.size(); ++i) {
    h.table->Cells(0, static_cast<int>(i))->BestWidth = c.cellBest[i];
    h.CellText(0, static_cast<int>(i), c.texts[i]);
  }
  h.Lay(210);
  EXPECT_EQ(h.ColumnWidths(), c.widths) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWidths,
    ::testing::Values(
        // A best width is the text's: the padding of 1 on each side comes on top.
        WidthCase{"pixels", {50, 60, 70}, 0, {u"a", u"b", u"c"}, {52, 62, 72}},
        WidthCase{"a fixed width below the content grows", {5, 60}, 0, {u"aaaa", u"b"}, {26, 62}},
        WidthCase{"percent of the space the columns have", {-50, -25, -25}, 0, {u"a", u"b", u"c"}, {96, 48, 48}},
        WidthCase{"automatic: as wide as the content", {0, 0}, 0, {u"a", u"aaaa aaaa"}, {8, 2 + 51}},
        WidthCase{"automatic in a table of a given width", {0, 0, 0}, 100, {u"a", u"b", u"c"}, {30, 30, 30}},
        WidthCase{"automatic in a table of a percent width", {0, 0}, -50, {u"a", u"b"}, {47, 47}},
        WidthCase{"content wider than the page wraps", {0, 0}, 0,
                  {u"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa", u"b"}, {200 - 6 - 8, 8}}));

TEST(Tables, MergedCellSpansItsColumnsAndTheSpacing) {
  TableHarness h(2, 2);
  for (int c = 0; c < 2; ++c) h.table->Cells(1, c)->BestWidth = 40 + 20 * c;
  h.table->MergeCells(0, 0, 2, 1);
  h.CellText(0, 0, u"merged");
  h.Lay(210);
  const TDrawOp* merged = h.CellRect(0, 0);
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->W, (40 + 2) + 2 + (60 + 2));  // each column: width and padding; spacing
  EXPECT_EQ(h.CellRect(1, 0)->X, merged->X);
  EXPECT_EQ(h.CellRect(1, 0)->Y, merged->Y + merged->H + 2);
}

// Rows with different boundaries make columns that only merged cells cover; the merged cells'
// widths give those columns theirs.
TEST(Tables, MergedCellsOfAFixedWidthGiveItToColumnsWithoutOne) {
  TableHarness h(3, 3);
  h.table->MergeCells(0, 0, 2, 1);
  h.table->Cells(0, 0)->BestWidth = 100;
  h.table->Cells(0, 2)->BestWidth = 50;
  h.table->Cells(1, 0)->BestWidth = 40;
  h.table->MergeCells(1, 1, 2, 1);
  h.table->Cells(1, 1)->BestWidth = 90;  // its columns are wider already
  h.Lay(400);
  std::vector<int> widths;
  for (int c = 0; c < 3; ++c) widths.push_back(h.CellRect(2, c) ? h.CellRect(2, c)->W : -1);
  // Widths plus the padding of 1 a side; the middle column is what the first merged cell
  // lacks after the first column and the spacing of 2.
  EXPECT_EQ(widths, (std::vector<int>{42, 102 - 42 - 2, 52}));
  EXPECT_EQ(h.CellRect(0, 0)->W, 102);
}

TEST(Tables, RowsAreAsTallAsTheirTallestCellAndCellsAlignInThem) {
  TableHarness h(1, 3);
  h.CellText(0, 0, u"a");
  h.table->Cells(0, 0)->AddNLW(u"b", 0, 0);
  h.table->Cells(0, 0)->AddNLW(u"c", 0, 0);
  h.CellText(0, 1, u"m");
  h.table->Cells(0, 1)->VAlign = rvcMiddle;
  h.CellText(0, 2, u"z");
  h.table->Cells(0, 2)->VAlign = rvcBottom;
  h.Lay(210);
  const TDrawOp* tall = h.CellRect(0, 0);
  EXPECT_EQ(tall->H, 3 * 12 + 2);
  for (int c = 1; c < 3; ++c) EXPECT_EQ(h.CellRect(0, c)->H, tall->H);
  int topA = 0, topM = 0, topZ = 0;
  for (const TDrawOp* op : h.Runs()) {
    if (h.RunText(*op) == u"a") topA = op->LineTop;
    if (h.RunText(*op) == u"m") topM = op->LineTop;
    if (h.RunText(*op) == u"z") topZ = op->LineTop;
  }
  EXPECT_EQ(topM, topA + 12);
  EXPECT_EQ(topZ, topA + 24);
  EXPECT_EQ(h.list.DocHeight, 5 + 2 + tall->H + 2 + 5);
}

TEST(Tables, CellsSpanningRowsMakeTheirLastRowTallEnough) {
  TableHarness h(3, 3);
  h.table->MergeCells(0, 0, 1, 2);
  h.table->MergeCells(0, 2, 1, 2);
  h.CellText(0, 0, u"a");
  for (int i = 0; i < 4; ++i) h.table->Cells(0, 0)->AddNLW(u"a", 0, 0);  // five lines
  h.CellText(0, 2, u"x");
  h.table->Cells(0, 2)->AddNLW(u"x", 0, 0);  // two lines: fits the rows as they are
  for (int r = 0; r < 3; ++r) h.CellText(r, 1, u"m");
  h.Lay(210);
  const TDrawOp* tall = h.CellRect(0, 0);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->H, 5 * 12 + 2);
  EXPECT_EQ(h.CellRect(0, 2)->H, tall->H);
  EXPECT_EQ(h.CellRect(0, 1)->H, 12 + 2);
  EXPECT_EQ(h.CellRect(1, 1)->Y + h.CellRect(1, 1)->H, tall->Y + tall->H) << "the last row takes the rest";
  EXPECT_EQ(h.CellRect(2, 1)->Y, tall->Y + tall->H + 2);
}

TEST(Tables, CellsAndBordersDrawBehindAndAroundTheText) {
  TableHarness h(1, 1);
  h.table->BorderWidth = 1;
  h.table->CellBorderWidth = 1;
  h.table->BorderColor = 0x111111;
  h.table->CellBorderColor = 0x222222;
  h.CellText(0, 0, u"x");
  h.Lay(210);
  int outer = 0, inner = 0;
  for (const TDrawOp& op : h.list.Ops) {
    outer += op.Kind == TDrawKind::Fill && op.Color == 0x111111;
    inner += op.Kind == TDrawKind::Fill && op.Color == 0x222222;
  }
  EXPECT_EQ(outer, 4);
  EXPECT_EQ(inner, 4);
  EXPECT_LT(h.CellRect(0, 0) - h.list.Ops.data(), h.Runs()[0] - h.list.Ops.data());
}

// The RTF import gives a cell the colour of its left or top side and that of its right or
// bottom side; a cell that has only a right border (or only a bottom one) must not show it in
// the table's colour.
TEST(Tables, CellSidesTakeTheirOwnColours) {
  struct Case {
    const char* name;
    TColor leftTop, rightBottom;       // the cell's BorderColor and BorderLightColor
    TColor wantLeftTop, wantRightBottom;
  } cases[] = {
      {"both", 0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00},
      {"right and bottom only", clNone, 0x00FF00, 0x00FF00, 0x00FF00},
      {"left and top only", 0x0000FF, clNone, 0x0000FF, 0x0000FF},
      {"none: the table's", clNone, clNone, 0x222222, 0x222222},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableHarness h(1, 1);
    h.table->CellBorderWidth = 1;
    h.table->CellBorderColor = 0x222222;
    TRVTableCellData* cell = h.table->Cells(0, 0);
    cell->BorderColor = c.leftTop;
    cell->BorderLightColor = c.rightBottom;
    h.CellText(0, 0, u"x");
    h.Lay(210);
    const TDrawOp* box = h.CellRect(0, 0);
    ASSERT_NE(box, nullptr);
    std::map<std::string, TColor> side;
    for (const TDrawOp& op : h.list.Ops) {
      if (op.Kind != TDrawKind::Fill || &op == box || op.Color == clNone) continue;
      if (op.H == 1 && op.Y == box->Y) side["top"] = op.Color;
      if (op.H == 1 && op.Y == box->Y + box->H - 1) side["bottom"] = op.Color;
      if (op.W == 1 && op.X == box->X) side["left"] = op.Color;
      if (op.W == 1 && op.X == box->X + box->W - 1) side["right"] = op.Color;
    }
    EXPECT_EQ(side["left"], c.wantLeftTop);
    EXPECT_EQ(side["top"], c.wantLeftTop);
    EXPECT_EQ(side["right"], c.wantRightBottom);
    EXPECT_EQ(side["bottom"], c.wantRightBottom);
  }
}

// Word's tables share the border between neighbouring cells: the import gives them a spacing
// of minus the border width, and the cells then overlap by it, so the line is drawn once.
TEST(Tables, NegativeSpacingMakesNeighboursShareTheirBorders) {
  TableHarness h(2, 2);
  h.table->CellBorderWidth = 1;
  h.table->CellHSpacing = h.table->CellVSpacing = -1;
  h.Lay(210);
  const TDrawOp *a = h.CellRect(0, 0), *right = h.CellRect(0, 1), *below = h.CellRect(1, 0);
  ASSERT_TRUE(a && right && below);
  EXPECT_EQ(right->X, a->X + a->W - 1);
  EXPECT_EQ(below->Y, a->Y + a->H - 1);
  // No more overlap than the border is wide.
  h.table->CellHSpacing = h.table->CellVSpacing = -5;
  h.Lay(210);
  EXPECT_EQ(h.CellRect(0, 1)->X, h.CellRect(0, 0)->X + h.CellRect(0, 0)->W - 1);
}

TEST(Tables, NestingBeyondTheLimitLaysOutWithoutRecursingForever) {
  LayoutHarness h;
  auto outer = std::make_unique<TRVTableItemInfo>(&h.doc, 1, 1);
  TRVTableItemInfo* t = outer.get();
  h.doc.AddItem("", std::move(outer));
  for (int depth = 0; depth < 200; ++depth) {
    TCustomRVData* cell = t->Cells(0, 0);
    auto inner = std::make_unique<TRVTableItemInfo>(cell, 1, 1);
    TRVTableItemInfo* next = inner.get();
    cell->AddItem("", std::move(inner));
    t = next;
  }
  t->Cells(0, 0)->AddNLW(u"deep", 0, 0);
  h.Lay(210);
  EXPECT_GT(h.list.DocHeight, 10);
  EXPECT_EQ(h.list.PlainText.find(u"deep"), std::u16string::npos);  // past the nesting limit
}

TEST(Lists, MarkersShowTheirNumbersAndTextStartsAtTheListIndent) {
  LayoutHarness h;
  TRVListInfo& list = h.style.ListStyles.Add();
  TRVListLevel& level = list.Levels.Add();
  level.ListType = rvlstDecimal;
  level.FormatString = "%s.";
  level.LeftIndent = 24;
  level.FirstIndent = 0;
  level.Font.Name = "Arial";
  level.Font.Charset = DEFAULT_CHARSET;
  level.Font.Size = 10;
  for (const char16_t* text : {u"one", u"two", u"three"}) {
    auto marker = std::make_unique<TRVMarkerItemInfo>(0, 0);
    h.doc.AddItem("", std::move(marker));
    h.More(text);
  }
  h.doc.RecalcMarkers();
  h.Lay(200);
  std::vector<std::u16string> texts;
  std::vector<int> xs;
  for (const TDrawOp* op : h.Runs()) {
    texts.push_back(h.RunText(*op));
    xs.push_back(op->X);
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"1.", u"one", u"2.", u"two", u"3.", u"three"}));
  EXPECT_EQ(xs, (std::vector<int>{5, 29, 5, 29, 5, 29}));

  // A marker wider than the indent pushes the text to just after it.
  h.style.ListStyles[0].Levels[0].FormatString = "Item %s:";
  h.doc.RecalcMarkers();
  h.Lay(200);
  EXPECT_EQ(h.Runs()[1]->X, 5 + 4 * 6 + 3 + 2 * 6);  // "Item 1:"
}

// A marker (here "1.", 12 pixels) starts, ends or is centred at the marker indent, never left
// of the text's edge; the text starts at the list's indent all the same.
TEST(Lists, MarkersStandAtTheirAlignment) {
  struct Case {
    TRVMarkerAlignment align;
    int markerIndent;
    int markerX;
  } cases[] = {{rvmaLeft, 20, 25}, {rvmaRight, 20, 13}, {rvmaCenter, 20, 19}, {rvmaRight, 4, 5}};
  for (const Case& c : cases) {
    LayoutHarness h;
    TRVListLevel& level = h.style.ListStyles.Add().Levels.Add();
    level.ListType = rvlstDecimal;
    level.FormatString = "%s.";
    level.MarkerIndent = c.markerIndent;
    level.LeftIndent = 36;
    level.FirstIndent = 0;
    level.MarkerAlignment = c.align;
    level.Font.Name = "Arial";
    level.Font.Charset = DEFAULT_CHARSET;
    level.Font.Size = 10;
    h.doc.AddItem("", std::make_unique<TRVMarkerItemInfo>(0, 0));
    h.More(u"text");
    h.doc.RecalcMarkers();
    h.Lay(200);
    const auto runs = h.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->X, c.markerX) << c.align << " " << c.markerIndent;
    EXPECT_EQ(runs[1]->X, 5 + 36) << c.align << " " << c.markerIndent;
  }
}

}  // namespace
