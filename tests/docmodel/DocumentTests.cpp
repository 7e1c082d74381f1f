// Document normalisation after a load, the first imported item, tabs, tables and the view.
#include <gtest/gtest.h>

#include "DocView.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "RVData.h"
#include "RVStyle.h"
#include "TableItem.h"

namespace {

class Doc : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDefaultStyle(style);
    style.TextStyles.Add().Unicode = false;  // style 1: 8-bit
    style.ParaStyles.Add();
  }
  // Appends an 8-bit text item; flags: 'c' continues the line, 'b' line break (as the import
  // flags it), 'p' page break before.
  TCustomRVItemInfo* Text(const char* text, int styleNo = 1, const char* flags = "") {
    auto item = std::make_unique<TRVTextItemInfo>(styleNo);
    for (const char* f = flags; *f; ++f) {
      if (*f == 'c') item->ItemOptions.Include(rvioSameAsPrev);
      if (*f == 'b') item->ItemOptions.Include(rvioBR);
      if (*f == 'p') item->SetPageBreakBefore(true);
    }
    return data.AddItem(text, std::move(item));
  }
  std::string Dump() const {
    std::string s;
    for (int i = 0; i < data.ItemCount(); ++i) {
      const TCustomRVItemInfo* it = data.GetItem(i);
      s += data.IsParaStart(i) ? "|" : data.IsFromNewLine(i) ? "/" : "+";
      if (it->PageBreakBefore()) s += "^";
      s += it->StyleNo == rvsListMarker ? "*" : "[" + it->ItemText + "]";
    }
    return s;
  }
  TRVStyle style;
  TCustomRVData data{&style};
};

TEST_F(Doc, NormalizeJoinsContinuationsAndDropsEmptyItems) {
  Text("ab");
  Text("cd", 1, "c");
  Text("", 1, "c");     // empty, shares its line: dropped
  Text("");             // only item of its paragraph: kept
  Text("x", 0);
  Text("y", 1, "c");    // other style: kept apart
  Text("z", 1, "b");    // line break: kept apart
  Text("", 1, "p");     // starts a paragraph with a page break; the next item takes over
  Text("t", 0, "c");
  Text("", 1, "b");     // only item of its line: kept
  Text("", 1, "b");     // starts a line; the next item takes over the line break
  Text("u", 1, "c");
  Text("v", 1, "c");
  data.Normalize(0);
  EXPECT_EQ(Dump(), "|[abcd]|[]|[x]+[y]/[z]|^[t]/[]/[uv]");
  const TCustomRVItemInfo& uv = *data.GetItem(data.ItemCount() - 1);
  EXPECT_FALSE(uv.SameAsPrev());
  EXPECT_TRUE(uv.ItemOptions.Has(rvioBR));
}

TEST_F(Doc, LineBreakItemsStartLinesButNotParagraphs) {
  struct Case {
    const char* flags;
    bool paraStart, newLine;
  } cases[] = {{"", true, true}, {"c", false, false}, {"b", false, true}, {"cb", false, true}};
  for (const Case& c : cases) {
    data.Clear();
    Text("a");
    Text("b", 0, c.flags);
    EXPECT_EQ(data.IsParaStart(1), c.paraStart) << c.flags;
    EXPECT_EQ(data.IsFromNewLine(1), c.newLine) << c.flags;
  }
}

TEST_F(Doc, NormalizeKeepsCheckpointsMarkersAndItemsBeforeTheRange) {
  Text("a");
  Text("b", 1, "c");
  Text("c", 1, "c");
  Text("d", 1, "c")->Checkpoint = std::make_unique<TRVCPInfo>();
  auto marker = std::make_unique<TRVMarkerItemInfo>(0, 0);
  data.AddItem("", std::move(marker));
  Text("", 1, "c");     // the marker alone does not count as content
  data.Normalize(1);
  EXPECT_EQ(Dump(), "|[a]+[bc]+[d]|*+[]");
  EXPECT_EQ(data.GetItem(2)->Checkpoint->ItemNo, 2);
}

TEST_F(Doc, MassSimpleConcateAllJoinsOnlyJoinableNeighbours) {
  Text("a");
  Text("b", 1, "c");
  Text("c", 1, "b");
  Text("d");
  style.TextStyles[1].Protection.Include(rvprConcateProtect);
  data.MassSimpleConcateAll();
  EXPECT_EQ(Dump(), "|[a]+[b]/[c]|[d]");
  style.TextStyles[1].Protection.Clear();
  data.MassSimpleConcateAll();
  EXPECT_EQ(Dump(), "|[ab]/[c]|[d]");
}

TEST_F(Doc, InsertFirstItemDropsEmptyContinuationAndRefusesInsideProtectedText) {
  Text("a");
  Text("b", 1, "b");  // a line break keeps both items in one paragraph
  int index = 1, listNo = 0;
  bool full = false;
  TRVRawByteString text;
  TCustomRVItemInfo* item = new TRVTextItemInfo(1);
  item->ItemOptions.Include(rvioSameAsPrev);
  EXPECT_TRUE(data.InsertFirstRVFItem(index, text, item, false, full, listNo));
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(data.ItemCount(), 2);

  style.TextStyles[1].Protection.Include(rvprModifyProtect);
  item = new TRVTextItemInfo(1);
  text = "x";
  EXPECT_FALSE(data.InsertFirstRVFItem(index, text, item, true, full, listNo));
  EXPECT_EQ(item, nullptr);

  item = new TRVTextItemInfo(1);
  index = 1;
  EXPECT_TRUE(data.InsertFirstRVFItem(index, text, item, false, full, listNo));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(data.GetItem(1), item);
  EXPECT_TRUE(full);
  EXPECT_EQ(Dump(), "|[a]|[x]/[b]");
}

TEST_F(Doc, ReplaceTabsInUnicodeAndAnsiText) {
  style.SpacesInTab = 2;
  TRVRawByteString ansi = "a\tb";
  data.ReplaceTabs(ansi, 1, true);
  EXPECT_EQ(ansi, "a  b");
  TRVRawByteString wide = RVEncodeUtf16LE(u"\tx\u0900");  // U+0900 has a 0x00 low byte
  data.ReplaceTabs(wide, 0, false);
  EXPECT_EQ(RVDecodeUtf16LE(wide), u"  x\u0900");
  style.SpacesInTab = 0;
  data.ReplaceTabs(ansi = "\t", 1, false);
  EXPECT_EQ(ansi, "\t");
}

TEST_F(Doc, MarkersAreNumberedInDocumentOrder) {
  TRVListInfo& list = style.ListStyles.Add();
  TRVListLevel& l0 = list.Levels.Add();
  l0.ListType = rvlstDecimal;
  l0.FormatString = "%s.";
  TRVListLevel& l1 = list.Levels.Add();
  l1.ListType = rvlstLowerRoman;
  l1.FormatString = "%0:s.%1:s";
  auto add = [&](int level, bool reset = false) {
    return static_cast<TRVMarkerItemInfo*>(
        data.AddItem("", std::make_unique<TRVMarkerItemInfo>(0, level, 5, reset)));
  };
  add(0);
  TRVMarkerItemInfo* sub1 = add(1);
  TRVMarkerItemInfo* sub2 = add(1);
  add(0);
  TRVMarkerItemInfo* sub3 = add(1);
  TRVMarkerItemInfo* restart = add(0, true);
  data.RecalcMarkers();
  EXPECT_EQ(sub1->GetMarkerText(style), u"1.i");
  EXPECT_EQ(sub2->GetMarkerText(style), u"1.ii");
  EXPECT_EQ(sub3->GetMarkerText(style), u"2.i") << "a number at level 0 restarts level 1";
  EXPECT_EQ(restart->GetMarkerText(style), u"5.");
}

// Numbering skips documents that never held a marker; markers put into a table or a note
// before it joins the document, or into a cell of a table already in it, must still count.
TEST_F(Doc, MarkersInCellsAndNotesAttachedLaterAreNumbered) {
  TRVListInfo& list = style.ListStyles.Add();
  TRVListLevel& l0 = list.Levels.Add();
  l0.ListType = rvlstDecimal;
  l0.FormatString = "%s.";
  auto marker = [] { return std::make_unique<TRVMarkerItemInfo>(0, 0); };
  data.AddNLR("text", 0, 0);  // the document itself holds no marker at first

  auto table = std::make_unique<TRVTableItemInfo>(nullptr, 1, 2);  // built apart
  auto* inTable = static_cast<TRVMarkerItemInfo*>(table->Cells(0, 1)->AddItem("", marker()));
  TRVTableItemInfo* t = static_cast<TRVTableItemInfo*>(data.AddItem("", std::move(table)));

  auto note = std::make_unique<TRVFootnoteItemInfo>();
  note->Document = std::make_unique<TCustomRVData>();
  auto* inNote = static_cast<TRVMarkerItemInfo*>(note->Document->AddItem("", marker()));
  data.AddItem("", std::move(note));

  data.RecalcMarkers();
  EXPECT_EQ(inTable->GetMarkerText(style), u"1.");
  EXPECT_EQ(inNote->GetMarkerText(style), u"2.");

  // A cell of the table already in the document gets its marker last.
  auto* late = static_cast<TRVMarkerItemInfo*>(t->Cells(0, 0)->AddItem("", marker()));
  data.RecalcMarkers();
  EXPECT_EQ(late->GetMarkerText(style), u"1.");
  EXPECT_EQ(inTable->GetMarkerText(style), u"2.");
  EXPECT_EQ(inNote->GetMarkerText(style), u"3.");
}

TEST(Table, MergeInsertAndDeleteKeepSpansRectangular) {
  TRVStyle style;
  InitDefaultStyle(style);
  TCustomRVData doc(&style);
  TRVTableItemInfo t(&doc, 3, 3);
  t.Cells(0, 1)->AddNLR("b", 0, 0);
  ASSERT_TRUE(t.MergeCells(0, 0, 2, 2));
  EXPECT_EQ(t.Cells(0, 0)->ColSpan, 2);
  EXPECT_EQ(t.Cells(0, 0)->RowSpan, 2);
  EXPECT_EQ(t.Cells(0, 1), nullptr);
  EXPECT_EQ(t.Cells(0, 0)->ItemCount(), 1) << "content of the covered cell moves in";
  int r, c;
  EXPECT_EQ(t.Rows.GetMainCell(1, 1, r, c), t.Cells(0, 0));
  EXPECT_EQ(r * 10 + c, 0);
  EXPECT_EQ(t.Cells(0, 0)->GetRVStyle(), &style);

  t.InsertCols(1, 1);  // inside the span: widens it
  EXPECT_EQ(t.ColCount(), 4);
  EXPECT_EQ(t.Cells(0, 0)->ColSpan, 3);
  EXPECT_NE(t.Cells(2, 1), nullptr);

  t.DeleteCols(0, 1, false);  // the main cell moves right into its span
  ASSERT_NE(t.Cells(0, 0), nullptr);
  EXPECT_EQ(t.Cells(0, 0)->ColSpan, 2);
  EXPECT_EQ(t.Cells(0, 0)->ItemCount(), 1);

  ASSERT_TRUE(t.MergeCells(0, 2, 1, 2));
  EXPECT_EQ(t.RowCount(), 3);
  t.DeleteEmptyRows();  // row 1 is fully covered now
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.Cells(0, 0)->RowSpan, 1);
  EXPECT_EQ(t.Cells(0, 2)->RowSpan, 1);

  // Empty rows between rows that stay: each span loses just the empty rows it covers, and
  // the rows below move up.
  TRVTableItemInfo u(&doc, 5, 2);
  u.Cells(4, 1)->AddNLR("last", 0, 0);
  ASSERT_TRUE(u.MergeCells(0, 0, 1, 5));
  ASSERT_TRUE(u.MergeCells(1, 1, 1, 3));  // rows 2 and 3 now hold no cell
  u.DeleteEmptyRows();
  ASSERT_EQ(u.RowCount(), 3);
  EXPECT_EQ(u.Cells(0, 0)->RowSpan, 3);
  EXPECT_EQ(u.Cells(1, 1)->RowSpan, 1);
  ASSERT_NE(u.Cells(2, 1), nullptr);
  EXPECT_EQ(u.Cells(2, 1)->ItemCount(), 1);
  EXPECT_EQ(u.Rows.GetMainCell(2, 0, r, c), u.Cells(0, 0));
  EXPECT_EQ(u.Rows.GetMainCell(2, 1, r, c), u.Cells(2, 1));
  EXPECT_EQ(r * 10 + c, 21) << "the moved cell knows its new row";
}

TEST(Table, MergingACellWithItselfChangesOnlyAWidthAskedFor) {
  TRVStyle style;
  InitDefaultStyle(style);
  TCustomRVData doc(&style);
  TRVTableItemInfo t(&doc, 2, 2);
  t.Cells(0, 0)->BestWidth = -50;
  t.Cells(0, 0)->AddNLR("a", 0, 0);
  ASSERT_TRUE(t.MergeCells(0, 0, 1, 1, true, false));
  EXPECT_EQ(t.Cells(0, 0)->BestWidth, -50);
  EXPECT_EQ(t.Cells(0, 0)->ColSpan, 1);
  EXPECT_EQ(t.Cells(0, 0)->RowSpan, 1);
  EXPECT_EQ(t.Cells(0, 0)->ItemCount(), 1);
  EXPECT_NE(t.Cells(0, 1), nullptr);
  EXPECT_NE(t.Cells(1, 0), nullptr);
  // Summing the widths of the merged cells counts a percentage as nothing.
  ASSERT_TRUE(t.MergeCells(0, 0, 0, 0, true, true));
  EXPECT_EQ(t.Cells(0, 0)->BestWidth, 0);
  EXPECT_FALSE(t.MergeCells(0, 0, 1, 1, false, false)) << "merging not allowed";
}

// The main cell of every slot is the one cell whose span covers the slot, found here by looking
// at every cell. The slots are asked from (row, col) on, in row order, then in column order.
void ExpectMainCellsCoverTheirSlots(const TRVTableItemInfo& t, int row0, int col0,
                                    const std::string& when) {
  auto covering = [&t](int row, int col, int& mr, int& mc) -> TRVTableCellData* {
    for (int r = 0; r < t.RowCount(); ++r)
      for (int c = 0; c < t.ColCount(); ++c)
        if (TRVTableCellData* cell = t.Cells(r, c))
          if (r <= row && row < r + cell->RowSpan && c <= col && col < c + cell->ColSpan) {
            mr = r;
            mc = c;
            return cell;
          }
    return nullptr;
  };
  const int slots = t.RowCount() * t.ColCount();
  for (bool byRows : {true, false})
    for (int k = 0; k < slots; ++k) {
      const int i = (k + (byRows ? row0 * t.ColCount() + col0 : 0)) % slots;
      const int row = byRows ? i / t.ColCount() : i % t.RowCount();
      const int col = byRows ? i % t.ColCount() : i / t.RowCount();
      int r = -1, c = -1, er = -1, ec = -1;
      TRVTableCellData* want = covering(row, col, er, ec);
      EXPECT_EQ(t.Rows.GetMainCell(row, col, r, c), want) << when << " at " << row << "," << col;
      EXPECT_EQ(r * 100 + c, want ? er * 100 + ec : -101) << when << " at " << row << "," << col;
    }
}

TEST(Table, MainCellsFollowTheGridAsItChanges) {
  TRVStyle style;
  InitDefaultStyle(style);
  TCustomRVData doc(&style);
  TRVTableItemInfo t(&doc, 6, 4);
  int r, c;
  // A span grown row by row and one grown column by column, as the import makes them.
  for (int rows = 2; rows <= 5; ++rows) ASSERT_TRUE(t.MergeCells(1, 1, 1, rows));
  for (int cols = 2; cols <= 3; ++cols) ASSERT_TRUE(t.MergeCells(0, 1, cols, 1));
  ExpectMainCellsCoverTheirSlots(t, 0, 0, "after the merges");
  // Each change follows a question about the tall span, and the first question after it is
  // about the slot where the span's main cell was.
  t.Rows.GetMainCell(2, 1, r, c);
  t.InsertRows(0, 2);  // everything moves down
  ExpectMainCellsCoverTheirSlots(t, 1, 1, "after rows above");
  t.Rows.GetMainCell(4, 1, r, c);
  t.InsertRows(5, 1);  // inside the tall span: it grows
  EXPECT_EQ(t.Cells(3, 1)->RowSpan, 6);
  ExpectMainCellsCoverTheirSlots(t, 3, 1, "after a row inside the span");
  t.Rows.GetMainCell(4, 1, r, c);
  t.InsertCols(0, 1);  // everything moves right
  ExpectMainCellsCoverTheirSlots(t, 3, 1, "after a column left");
  t.Rows.GetMainCell(4, 2, r, c);
  t.DeleteCols(0, 2, false);  // the spans' main cells move into their own spans
  ExpectMainCellsCoverTheirSlots(t, 3, 2, "after deleting columns");
  ASSERT_TRUE(t.MergeCells(0, 0, 2, 3));  // reaches the wide span and widens to take it in
  ExpectMainCellsCoverTheirSlots(t, 0, 0, "after a merge around the span");
  t.Rows.GetMainCell(t.RowCount() - 1, 0, r, c);
  t.DeleteEmptyRows();
  ExpectMainCellsCoverTheirSlots(t, 2, 0, "after deleting empty rows");
  t.Rows.Reset(2, 2);
  ExpectMainCellsCoverTheirSlots(t, 0, 0, "after a reset");

  // Two spans grown side by side, a row at a time each, as two merged columns make them; then
  // the left one's column goes and the right one's main cell takes its place.
  TRVTableItemInfo u(&doc, 5, 3);
  for (int rows = 2; rows <= 5; ++rows) {
    u.Rows.GetMainCell(rows - 1, 0, r, c);
    ASSERT_TRUE(u.MergeCells(0, 0, 1, rows));
    u.Rows.GetMainCell(rows - 1, 1, r, c);
    ASSERT_TRUE(u.MergeCells(0, 1, 1, rows));
  }
  ExpectMainCellsCoverTheirSlots(u, 4, 1, "after side-by-side spans");
  u.DeleteCols(0, 1, false);
  ExpectMainCellsCoverTheirSlots(u, 4, 0, "after deleting the left span's column");
}

// A stand-in for the import: appends one text item per call.
class FakeImport : public TRVRTFReaderPropertiesBase {
 public:
  int ImportFromFile(const std::string&, TCustomRVData* d, bool) override {
    seenBasePath = BasePath;
    d->AddNLW(u"one", 0, 0);
    d->AddNLW(u"two", 0, -1);
    return 0;
  }
  int ImportFromStream(TStream&, TCustomRVData*, bool) override { return 3; }
  std::string seenBasePath;
};

TEST(View, LoadNormalisesAndFormatValidates) {
  TRVStyle style;
  InitDefaultStyle(style);
  TDocViewEdit view;
  view.SetStyle(&style);
  EXPECT_FALSE(view.LoadRTF("/x/a.rtf")) << "no import settings, no load";
  EXPECT_EQ(view.RVData().LoadRTF("/x/a.rtf"), rvLoadResultAssertion);
  auto fake = std::make_unique<FakeImport>();
  FakeImport* raw = fake.get();
  view.SetRTFReadProperties(std::move(fake));
  view.SetCurTextStyleNo(3);
  ASSERT_TRUE(view.LoadRTF("/x/y/a.rtf"));
  EXPECT_EQ(raw->seenBasePath, "/x/y/");
  EXPECT_EQ(raw->BasePath, "");
  ASSERT_EQ(view.RVData().ItemCount(), 1);
  EXPECT_EQ(view.RVData().GetItemTextW(0), u"onetwo");
  EXPECT_TRUE(view.Format());

  view.RVData().AddNLR("x", 5, 0);
  std::vector<std::string> problems;
  EXPECT_FALSE(view.Format(&problems));
  EXPECT_EQ(problems.size(), 1u);
  view.Clear();
  EXPECT_EQ(view.RVData().ItemCount(), 0);
  EXPECT_EQ(view.CurTextStyleNo(), 0);
  EXPECT_TRUE(view.Format());
}

}  // namespace
