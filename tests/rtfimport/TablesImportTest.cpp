// Tables: the column grid, merges, fillers, nesting, table ends and the table's look.
#include <gtest/gtest.h>

#include "ImportHarness.h"
#include "TableShape.h"

namespace {

struct ShapeCase {
  const char* name;
  const char* body;
  // The expected text uses the DocText and Shape notation: "+" between paragraphs, "/" between
  // rows, "|" between cells, and ":CxR" on a spanning cell.
  const char* text;  // DocText of the document
};

// Boundaries 1 twip apart merge into one column, and 2 twips apart split it. For example, 1000 and
// 1002 make columns 0–1000, 1000–1002 and 1002–2000, so b spans 2 and so does c. A row at
// "\trleft-500" adds a column from −500 to 0 and puts an empty filler cell above it. "\trleft2500"
// makes a 2000–3000 filler after b and a 0–2500 filler before c. Covered slots are left out, so a
// vertical merge shows as "a:1x2|b/c".
const ShapeCase kShapes[] = {
    {"two rows", "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                 "\\intbl c\\cell d\\cell\\row\\pard end\\par",
     "[a|b/c|d]+end"},
    {"boundaries 1 twip apart share a column",
     "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
     "\\trowd\\cellx1001\\cellx2000\\intbl c\\cell d\\cell\\row\\pard end\\par",
     "[a|b/c|d]+end"},
    {"boundaries 2 twips apart split a column",
     "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
     "\\trowd\\cellx1002\\cellx2000\\intbl c\\cell d\\cell\\row\\pard end\\par",
     "[a|b:2x1/c:2x1|d]+end"},
    {"an extra boundary splits the column of earlier rows",
     "\\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
     "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl c\\cell d\\cell e\\cell\\row\\pard end\\par",
     "[a|b:2x1/c|d|e]+end"},
    {"a row starting left of the grid adds a column with a filler above",
     "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
     "\\trowd\\trleft-500\\cellx1000\\cellx2000\\intbl c\\cell d\\cell\\row\\pard end\\par",
     "[|a|b/c:2x1|d]+end"},
    {"a row starting right of the grid starts with a filler",
     "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
     "\\trowd\\trleft2500\\cellx3000\\intbl c\\cell\\row\\pard end\\par",
     "[a|b|:2x1/:3x1|c]+end"},
    {"horizontal merge", "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
                         "\\intbl a\\cell\\cell b\\cell\\row\\pard end\\par",
     "[a:2x1|b]+end"},
    {"vertical merge", "\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                       "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl \\cell c\\cell\\row\\pard end\\par",
     "[a:1x2|b/c]+end"},
    {"an empty cell gets one empty paragraph",
     "\\trowd\\cellx1000\\cellx2000\\intbl \\cell b\\cell\\row\\pard end\\par", "[|b]+end"},
    {"a nested table stays in its cell",
     "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell"
     "\\pard\\intbl\\itap2 n1\\nestcell n2\\nestcell"
     "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
     "\\pard\\intbl\\itap1 b\\cell\\row\\pard end\\par",
     "[a|[n1|n2]+b]+end"},
    // Before, the text of a merged-away cell and of cells without "\cellx" was dropped.
    {"text of a merged-away cell joins the merged cell",
     "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell b\\cell\\row\\pard end\\par",
     "[a+b:2x1]+end"},
    {"cells without a definition keep their text",
     "\\trowd\\cellx1000\\intbl a\\cell b\\cell c\\cell\\row\\pard end\\par", "[a|b|c]+end"},
    {"a forced end inside a row: the row's text follows the table",
     "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\intbl c\\cell d", "[a|b]+c+d"},
    // Before, a table left open in a note took the text after the note.
    {"a note ending inside a table row closes the table",
     "x{\\chftn}{\\footnote\\chftn\\trowd\\cellx1000\\intbl a\\cell b}y\\par", "xy"},
    {"a table without a finished row leaves its text",
     "\\trowd\\cellx1000\\intbl a\\cell b", "a+b"},
    // Before, cells whose paragraphs lacked "\\intbl" were read as plain paragraphs.
    {"cells without intbl still make a table",
     "\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row"
     "\\trowd\\cellx1000\\cellx2000 c\\cell d\\cell\\row\\pard end\\par",
     "[a|b/c|d]+end"},
};

// An empty fixture; each case is one value of kShapes.
class TableShapes : public testing::TestWithParam<ShapeCase> {};

}  // namespace

TEST_P(TableShapes, Import) {
  ImportHarness h;
  ASSERT_EQ(h.Load(Rtf(GetParam().body)), rtf_ec_OK);
  // Only the main document's text is compared. A note item is neither text nor table, so the note
  // case reads just "xy".
  EXPECT_EQ(DocText(h.doc), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableShapes, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& i) {
                           std::string n;
                           // gtest parameter names may hold only letters, digits and underscores,
                           // so every other character becomes "_". The cast to unsigned char is
                           // there because std::isalnum is undefined for negative values.
                           for (const char* p = i.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

TEST(Tables, LookFromRowAndCellDefinitions) {
  ImportHarness h;
  h.style.Units = rvstuTwips;
  // The padding words have "\trpaddf..3", which gives the values in twips. The cell border widths
  // 10 and 30 give a table border width of 20. "\trhdr" makes the row a heading row, and "\trkeep"
  // keeps it together.
  ASSERT_EQ(h.Load(Rtf("\\trowd\\trgaph100\\trpaddl108\\trpaddfl3\\trpaddr108\\trpaddfr3"
                       "\\trpaddt20\\trpaddft3\\trpaddb20\\trpaddfb3\\trhdr\\trkeep"
                       "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw30\\clcbpat1\\clvertalc"
                       "\\cltxbtlr\\cellx2000\\cellx4000"
                       "\\intbl a\\cell b\\cell\\row\\pard end\\par")),
            rtf_ec_OK);
  const TRVTableItemInfo* t = FirstTable(h.doc);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->CellHPadding, 108);
  EXPECT_EQ(t->CellVPadding, 20);
  EXPECT_EQ(t->CellBorderWidth, 20);
  EXPECT_EQ(t->HeadingRowCount, 1);
  EXPECT_TRUE(t->Rows[0].KeepTogether);
  // A spacing of minus the border width makes neighbouring cells overlap by one border.
  EXPECT_EQ(t->CellHSpacing, -20) << "no spacing stated: cells share their borders";
  const TRVTableCellData* a = t->Cells(0, 0);
  EXPECT_EQ(a->Color, 0x0000FFu);
  EXPECT_EQ(a->VAlign, rvcMiddle);
  EXPECT_EQ(a->Rotation, rvrot270);
  EXPECT_TRUE(a->VisibleBorders.Top);
  EXPECT_FALSE(a->VisibleBorders.Left);
  // The cell's best width is its boundary of 2000 minus left and right padding: 2000 − 2 × 108 =
  // 1784. The properties written before the first "\cellx" belong to cell a only, which is why
  // cell b has no colour.
  EXPECT_EQ(a->BestWidth, 2000 - 2 * 108);
  EXPECT_EQ(t->Cells(0, 1)->Color, clNone);
}

// Before, sides of 5 and 1 twips averaged 4 and the table drew no borders at all.
TEST(Tables, ThinBordersStayVisibleInPixels) {
  const struct {
    const char* sides;
    int width;
  } cases[] = {
      {"\\clbrdrt\\brdrdb\\brdrw5\\clbrdrl\\brdrdb\\brdrw5\\clbrdrb\\brdrdb\\brdrw1"
       "\\clbrdrr\\brdrdb\\brdrw5", 1},
      {"\\clbrdrt\\brdrs\\brdrw1", 1},
      {"\\clbrdrt\\brdrs\\brdrw0", 0},
      {"\\clbrdrt\\brdrs\\brdrw30", 2},
  };
  // In pixels, any non-zero side must give at least 1 px. The sides 5, 5, 1 and 5 average to 4
  // twips, under one 15-twip pixel, and must still give 1. A width of 30 twips gives 30 / 15 = 2
  // px, and 0 stays 0.
  for (const auto& c : cases) {
    ImportHarness h;
    ASSERT_EQ(h.style.Units, rvstuPixels);
    ASSERT_EQ(h.Load(Rtf(std::string("\\trowd") + c.sides + "\\cellx2000\\intbl a\\cell\\row")),
              rtf_ec_OK);
    const TRVTableItemInfo* t = FirstTable(h.doc);
    ASSERT_NE(t, nullptr) << c.sides;
    EXPECT_EQ(t->CellBorderWidth, c.width) << c.sides;
  }
}

TEST(Tables, FirstNonzeroWidthDecidesBetweenPercentAndTwips) {
  ImportHarness h;
  h.style.Units = rvstuTwips;
  // The first row states no width. The second row's "\trftsWidth2" width is in fiftieths of a
  // percent, so 5000 is 100%, stored as −100. The third row's 7200 twips is then ignored.
  ASSERT_EQ(h.Load(Rtf("\\trowd\\cellx1000\\intbl a\\cell\\row"
                       "\\trowd\\trftsWidth2\\trwWidth5000\\cellx1000\\intbl b\\cell\\row"
                       "\\trowd\\trftsWidth3\\trwWidth7200\\cellx1000\\intbl c\\cell\\row"
                       "\\pard end\\par")),
            rtf_ec_OK);
  const TRVTableItemInfo* t = FirstTable(h.doc);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->BestWidth, -100);
}

TEST(Tables, HiddenTableBookmarkAndPageBreak) {
  ImportHarness h;
  // The bookmark and the page break that are pending before the table go to the table item. Hidden
  // text inside its only cell makes the whole table hidden.
  ASSERT_EQ(h.Load(Rtf("before\\page{\\*\\bkmkstart tbl}"
                       "\\trowd\\cellx1000\\intbl\\v a\\cell\\row\\pard\\v0 end\\par")),
            rtf_ec_OK);
  const TRVTableItemInfo* t = FirstTable(h.doc);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->Hidden());
  EXPECT_TRUE(t->PageBreakBefore());
  ASSERT_NE(t->Checkpoint, nullptr);
  EXPECT_EQ(t->Checkpoint->Name, "tbl");
}

TEST(Tables, IgnoreTablesKeepsCellTextAsParagraphs) {
  ImportHarness h;
  h.props.SetIgnoreTables(true);
  // With tables ignored, each cell's text becomes its own paragraph before "end".
  ASSERT_EQ(h.Load(Rtf("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\pard end\\par")),
            rtf_ec_OK);
  EXPECT_EQ(FirstTable(h.doc), nullptr);
  EXPECT_EQ(DocText(h.doc), "a+b+end");
}
