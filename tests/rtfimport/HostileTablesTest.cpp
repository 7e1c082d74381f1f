// Hostile tables and lists: each reads to the end with every piece of text it held, and the
// structures stay bounded. Sizes are large enough to show quadratic work as a hang.
#include <gtest/gtest.h>

#include <string>

#include "ImportHarness.h"
#include "ListItems.h"
#include "TableShape.h"

namespace {

size_t Count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

struct Hostile : testing::Test {
  ImportHarness h;
  Hostile() {
    h.props.SetParaStyleMode(rvrsAddIfNeeded);
    h.props.SetTextStyleMode(rvrsAddIfNeeded);
  }
  std::string LoadText(const std::string& rtf) {
    code = h.Load(rtf);
    h.doc.Normalize(0);
    h.doc.RecalcMarkers();
    return DocText(h.doc);
  }
  // Ten thousand paragraphs, each a table level deeper than the one before, with `cellEnd`
  // after its text: all of it reads, and the paragraph after them follows.
  void ReadsNestedLevels(const std::string& cellEnd) {
    const int n = 10000;
    std::string rtf = "{\\rtf1";
    for (int i = 1; i <= n; ++i)
      rtf += "\\pard\\intbl\\itap" + std::to_string(i) + " t" + cellEnd + " ";
    rtf += "\\pard end\\par}";
    const std::string text = LoadText(rtf);
    EXPECT_EQ(code, rtf_ec_OK);
    EXPECT_EQ(Count(text, "t"), static_cast<size_t>(n));
    EXPECT_EQ(text.substr(text.size() - 3), "end");
  }
  TRVRTFErrorCode code = rtf_ec_OK;
};

}  // namespace

TEST_F(Hostile, RowWithAHundredThousandCells) {
  const int n = 100000;
  std::string rtf = "{\\rtf1\\trowd";
  for (int i = 1; i <= n; ++i) rtf += "\\cellx" + std::to_string(i * 10);
  rtf += "\\intbl ";
  for (int i = 0; i < n; ++i) rtf += "x\\cell ";
  rtf += "\\row\\pard end\\par}";
  const std::string text = LoadText(rtf);
  EXPECT_EQ(code, rtf_ec_OK);
  EXPECT_EQ(Count(text, "x"), static_cast<size_t>(n));
  const TRVTableItemInfo* t = FirstTable(h.doc);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ColCount(), n);
  EXPECT_EQ(text.substr(text.size() - 4), "+end");
}

TEST_F(Hostile, TenThousandNestedLevels) { ReadsNestedLevels(""); }

TEST_F(Hostile, TenThousandNestedTablesEachLeftInsideARow) {
  // Each level ends a cell and opens a deeper table; no row is finished, so every table ends
  // inside its row and the row's text goes after it.
  ReadsNestedLevels("\\nestcell");
}

TEST_F(Hostile, NestingChangingEveryCell) {
  const int n = 3000;
  std::string rtf = "{\\rtf1\\trowd\\cellx1000\\cellx2000";
  for (int i = 0; i < n; ++i)
    rtf += "\\pard\\intbl\\itap" + std::to_string(1 + i % 3) + " c\\cell" + (i % 5 ? "" : "\\row");
  rtf += "\\pard end\\par}";
  const std::string text = LoadText(rtf);
  EXPECT_EQ(code, rtf_ec_OK);
  EXPECT_EQ(Count(text, "c"), static_cast<size_t>(n));
  EXPECT_EQ(text.substr(text.size() - 4), "+end");
}

TEST_F(Hostile, MergesPointingOutsideTheTable) {
  const std::string text = LoadText(
      "{\\rtf1\\trowd\\clmrg\\cellx1000\\clvmrg\\cellx2000\\intbl A\\cell B\\cell\\row"
      "\\trowd\\clvmrg\\cellx5000\\clmrg\\cellx9000\\clmgf\\cellx9500\\clmgf\\cellx100"
      "\\intbl C\\cell D\\cell E\\cell F\\cell\\row\\pard end\\par}");
  EXPECT_EQ(code, rtf_ec_OK);
  for (const char* s : {"A", "B", "C", "D", "E", "F", "end"}) EXPECT_EQ(Count(text, s), 1u) << s;
}

TEST_F(Hostile, SpansThroughTwentyThousandRowsAndColumns) {
  // A cell merged down through 20,000 rows that each bring text into it, then a row of
  // 20,001 cells merged into one.
  const int n = 20000;
  std::string rtf = "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell y\\cell\\row";
  for (int i = 0; i < n; ++i) rtf += "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl b\\cell y\\cell\\row";
  rtf += "\\pard\\par\\trowd\\clmgf\\cellx10";
  for (int i = 1; i <= n; ++i) rtf += "\\clmrg\\cellx" + std::to_string(10 + i * 10);
  rtf += "\\intbl";
  for (int i = 0; i <= n; ++i) rtf += " c\\cell";
  rtf += "\\row\\pard end\\par}";
  const std::string text = LoadText(rtf);
  EXPECT_EQ(code, rtf_ec_OK);
  EXPECT_EQ(Count(text, "b"), static_cast<size_t>(n));
  EXPECT_EQ(Count(text, "y"), static_cast<size_t>(n) + 1);
  EXPECT_EQ(Count(text, "c"), static_cast<size_t>(n) + 1);
  EXPECT_NE(text.find(":1x" + std::to_string(n + 1) + "|y/y/"), std::string::npos);
  EXPECT_NE(text.find(":" + std::to_string(n + 1) + "x1]"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "+end");
}

TEST_F(Hostile, RepeatedRowsAndShiftingGridsStayBounded) {
  // A 20,000-cell definition reused by 20,000 rows, then rows that each add new columns:
  // the grid stops growing and the rows' text goes into the table's last cell.
  std::string rtf = "{\\rtf1\\trowd";
  for (int i = 1; i <= 20000; ++i) rtf += "\\cellx" + std::to_string(i * 10);
  rtf += "\\intbl x\\cell\\row";
  for (int i = 0; i < 20000; ++i) rtf += "\\intbl y\\cell\\row";
  for (int i = 0; i < 2000; ++i)
    rtf += "\\trowd\\trleft-" + std::to_string(i) + "\\cellx" + std::to_string(300001 + 3 * i) +
           "\\intbl z\\cell\\row";
  rtf += "\\pard end\\par}";
  const std::string text = LoadText(rtf);
  EXPECT_EQ(code, rtf_ec_OK);
  EXPECT_EQ(Count(text, "y"), 20000u);
  EXPECT_EQ(Count(text, "z"), 2000u);
  const TRVTableItemInfo* t = FirstTable(h.doc);
  ASSERT_NE(t, nullptr);
  EXPECT_LE(static_cast<int64_t>(t->RowCount()) * t->ColCount(), 2'000'000);
}

TEST_F(Hostile, ListsReferringToThemselvesOrToNothing) {
  std::string rtf =
      "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'05\\'00\\'00"
      "\\'09\\'01%;}{\\levelnumbers\\'01\\'02;}}}{\\list\\listid2}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}"
      "{\\listoverride\\listid3\\ls3}}";
  for (int i = 0; i < 2000; ++i)
    rtf += "\\pard\\ls" + std::to_string(i % 5) + "\\ilvl" + std::to_string(i % 13) + " item\\par";
  rtf += "\\pard end\\par}";
  const std::string text = LoadText(rtf);
  EXPECT_EQ(code, rtf_ec_OK);
  EXPECT_EQ(Count(text, "item"), 2000u);
  EXPECT_EQ(text.substr(text.size() - 4), "+end");
}
