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
