// List markers: Word 97 lists and old-style numbering, their list styles and marker texts.
#include <gtest/gtest.h>

#include <vector>

#include "ImportHarness.h"
#include "ListItems.h"
#include "TableShape.h"

namespace {

// The list table: list 100 numbered "1." with a second level "1.a)", list 200 the same
// definition again, list 300 a Symbol bullet; override 3 restarts list 100 at 5.
const char* kListTables =
    "{\\*\\listtable"
    "{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}"
    "\\fi-360\\li720}{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'04\\'00.\\'01);}"
    "\\fi-360\\li1440}\\listid100}"
    "{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}"
    "\\fi-360\\li720}{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'04\\'00.\\'01);}"
    "\\fi-360\\li1440}\\listid200}"
    "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}\\f2\\fi-360\\li720}\\listid300}}"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\ls1}{\\listoverride\\listid200\\ls2}"
    "{\\listoverride\\listid300\\ls4}"
    "{\\listoverride\\listid100\\listoverridecount1{\\lfolevel\\listoverridestartat"
    "\\levelstartat5}\\ls3}{\\listoverride\\listid999\\ls5}}";

std::string ListRtf(const std::string& body) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
         "{\\f2\\fcharset2 Symbol;}}" +
         std::string(kListTables) + body + "}";
}

struct Lists : testing::Test {
  ImportHarness h;
  Lists() {
    h.props.SetParaStyleMode(rvrsAddIfNeeded);
    h.props.SetTextStyleMode(rvrsAddIfNeeded);
  }
  // Marker texts and paragraph texts in order, markers as "<text>" before their paragraph;
  // "+" starts a paragraph, "/" a line inside one.
  std::string Render() {
    h.doc.RecalcMarkers();
    std::string s;
    for (int i = 0; i < h.doc.ItemCount(); ++i) {
      const TCustomRVItemInfo& item = h.Item(i);
      if (i > 0 && h.doc.IsParaStart(i)) s += "+";
      if (i > 0 && item.ItemOptions.Has(rvioBR)) s += "/";
      if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&item))
        s += "<" + Utf16ToUtf8(m->GetMarkerText(h.style)) + ">";
      else if (item.IsText())
        s += Utf16ToUtf8(h.Text(i));
    }
    return s;
  }
  std::vector<int> MarkerLists() {
    std::vector<int> v;
    for (int i = 0; i < h.doc.ItemCount(); ++i)
      if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&h.Item(i))) v.push_back(m->ListNo);
    return v;
  }
};

}  // namespace

TEST_F(Lists, Word97LevelsRestartsAndBullets) {
  ASSERT_EQ(h.Load(ListRtf("\\pard\\ls1 one\\par\\pard\\ls1 two\\par"
                           "\\pard\\ls1\\ilvl1 sub\\par\\pard\\ls1\\ilvl1 sub\\par"
                           "\\pard\\ls1 three\\par\\pard\\ls1\\ilvl1 sub\\par"
                           "\\pard\\ls3 five\\par\\pard\\ls4 dot\\par\\pard plain\\par")),
            rtf_ec_OK);
  // Override 3 restarts list 100 at 5, once.
  EXPECT_EQ(Render(),
            "<1.>one+<2.>two+<2.a)>sub+<2.b)>sub+<3.>three+<3.a)>sub+<5.>five+<\u2022>dot+plain");
}

TEST_F(Lists, EqualListsGetTheirOwnStylesAndLaterLoadsReuseThem) {
  // Paragraphs indented as their levels, as Word writes them, leave the styles as defined.
  const std::string rtf = ListRtf("\\pard\\ls1\\fi-360\\li720 a\\par\\pard\\ls2\\fi-360\\li720 b\\par"
                                  "\\pard\\ls1\\fi-360\\li720 c\\par");
  ASSERT_EQ(h.Load(rtf), rtf_ec_OK);
  std::vector<int> lists = MarkerLists();
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_NE(lists[0], lists[1]) << "one list style per RTF list";
  EXPECT_EQ(lists[0], lists[2]);
  const int count = h.style.ListStyles.Count();
  ASSERT_EQ(h.Load(rtf), rtf_ec_OK);
  EXPECT_EQ(h.style.ListStyles.Count(), count) << "equal list styles are found again";
  EXPECT_EQ(Render(), "<1.>a+<1.>b+<2.>c+<3.>a+<2.>b+<4.>c");
}

TEST_F(Lists, UndefinedOverridesAndListsMakeNoMarker) {
  ASSERT_EQ(h.Load(ListRtf("\\pard\\ls77 x\\par\\pard\\ls5 y\\par\\pard\\ls1\\ilvl40 z\\par")),
            rtf_ec_OK);
  EXPECT_EQ(Render(), "x+y+<1.a)>z") << "a level beyond the list copies its last level";
}

TEST_F(Lists, NoMarkersUnlessStylesMayBeAdded) {
  h.props.SetParaStyleMode(rvrsUseClosest);
  ASSERT_EQ(h.Load(ListRtf("\\pard\\ls1 one\\par{\\*\\pn\\pnlvlbody\\pndec\\pnstart1}two\\par")),
            rtf_ec_OK);
  EXPECT_EQ(Render(), "one+two");
}

TEST_F(Lists, OldStyleRunsShareListStylesPerLevel) {
  ASSERT_EQ(h.Load(ListRtf("\\pard{\\*\\pn\\pnlvl1\\pndec\\pnstart1{\\pntxta .}}a\\par"
                           "\\pard{\\*\\pn\\pnlvl2\\pnlcltr\\pnstart1{\\pntxta )}}b\\par"
                           "\\pard{\\*\\pn\\pnlvl1\\pndec\\pnstart1{\\pntxta .}}c\\par"
                           "\\pard plain\\par"
                           "\\pard{\\*\\pn\\pnlvl1\\pndec\\pnstart1{\\pntxta .}}d\\par"
                           "\\pard{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'B7}}e\\par"
                           "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart4{\\pntxta .}}f\\par")),
            rtf_ec_OK);
  const std::vector<int> lists = MarkerLists();
  ASSERT_EQ(lists.size(), 6u);
  EXPECT_NE(lists[0], lists[1]);
  EXPECT_EQ(lists[0], lists[2]);
  EXPECT_EQ(lists[0], lists[3]) << "found again after a plain paragraph";
  EXPECT_EQ(Render(), "<1.>a+<a)>b+<2.>c+plain+<1.>d+<\u2022>e+<IV.>f");
}

// The launcher reads line breaks as paragraphs. Inside a numbered paragraph that gave the line
// after the break a marker of its own, and every later item a number too many.
TEST_F(Lists, LineBreakInsideAListParagraphStaysABreak) {
  h.props.SetLineBreaksAsParagraphs(true);
  ASSERT_EQ(h.Load(ListRtf("\\pard\\ls1 one\\line more\\par\\pard\\ls1 two\\par"
                           "\\pard{\\*\\pn\\pnlvl1\\pndec\\pnstart1{\\pntxta .}}a\\line b\\par"
                           "\\pard{\\*\\pn\\pnlvl1\\pndec\\pnstart1{\\pntxta .}}c\\par"
                           "\\pard plain\\line text\\par")),
            rtf_ec_OK);
  EXPECT_EQ(Render(), "<1.>one/more+<2.>two+<1.>a/b+<2.>c+plain+text");
}

TEST_F(Lists, MarkerTakesTheParagraphIndentsAndTextFont) {
  h.style.Units = rvstuTwips;
  ASSERT_EQ(h.Load(ListRtf("\\pard\\ls1\\fi-300\\li900\\jclisttab\\tx900\\fs28\\b one\\par")),
            rtf_ec_OK);
  auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&h.Item(0));
  ASSERT_NE(m, nullptr);
  const TRVListLevel& l = h.style.ListStyles[m->ListNo].Levels[0];
  EXPECT_EQ(l.LeftIndent, 900);
  EXPECT_EQ(l.MarkerIndent, 600);
  EXPECT_EQ(l.FirstIndent, 0);
  EXPECT_EQ(l.Font.Size, 14);
  EXPECT_TRUE(l.Font.Style.Has(fsBold));
}

TEST_F(Lists, MarkersInTableCells) {
  ASSERT_EQ(h.Load(ListRtf("\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\ls1 a\\cell"
                           "\\pard\\intbl\\ls1 b\\cell\\row\\pard\\ls1 c\\par")),
            rtf_ec_OK);
  h.doc.RecalcMarkers();
  const TRVTableItemInfo* t = FirstTable(h.doc);
  ASSERT_NE(t, nullptr);
  auto markerIn = [&](const TCustomRVData& d) {
    auto* m = dynamic_cast<const TRVMarkerItemInfo*>(d.GetItem(0));
    return m ? Utf16ToUtf8(m->GetMarkerText(h.style)) : std::string("none");
  };
  EXPECT_EQ(markerIn(*t->Cells(0, 0)), "1.");
  EXPECT_EQ(markerIn(*t->Cells(0, 1)), "2.");
  EXPECT_EQ(markerIn(h.doc), "none");
  EXPECT_EQ(Render(), "+<3.>c");
}

// Before, a bullet outside the font's character set showed as '?'.
TEST_F(Lists, BulletOutsideTheFontCharacterSetStaysUnicode) {
  ASSERT_EQ(h.Load("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list{\\listlevel"
                   "\\levelnfc23{\\leveltext\\'01\\uc0\\u9679 ;}\\fi-360\\li720}\\listid1}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 dot\\par}"),
            rtf_ec_OK);
  EXPECT_EQ(Render(), "<\u25CF>dot");
}

// Before, a list of a list table read after the first marker indexed past the list map.
TEST_F(Lists, ListTableReadAfterTheFirstMarker) {
  const std::string table1 =
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
      "\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
  const std::string table2 =
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
      "\\listid1}{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00);}}\\listid2}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}";
  ASSERT_EQ(h.Load("{\\rtf1" + table1 + "\\pard\\ls1 a\\par" + table2 +
                   "\\pard\\ls2 b\\par\\pard\\ls1 c\\par}"),
            rtf_ec_OK);
  EXPECT_EQ(Render(), "<1.>a+b+<2.>c");
}

// Word writes lists taken over from older files as a plain "*" list that each override restates
// ("\listoverrideformat"). Before, the "*" showed instead of the bullet or number restated.
TEST_F(Lists, OverrideRestatesItsLevels) {
  const std::string restate =
      "{\\lfolevel\\listoverrideformat{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}"
      "{\\levelnumbers;}\\f2\\fi-360\\li720}}";
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset2 Symbol;}}"
      "{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc0{\\leveltext\\'01*;}"
      "{\\levelnumbers;}}\\listid-2}}{\\*\\listoverridetable"
      "{\\listoverride\\listid-2\\listoverridecount1" + restate + "\\ls1}"
      "{\\listoverride\\listid-2\\listoverridecount2{\\lfolevel}{\\lfolevel\\listoverrideformat"
      "{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}}}\\ls2}"
      "{\\listoverride\\listid-2\\listoverridecount0\\ls3}"
      "{\\listoverride\\listid99\\listoverridecount1" + restate + "\\ls4}}"
      "\\pard\\ls1 a\\par\\pard\\ls2 b\\par\\pard\\ls2\\ilvl1 c\\par\\pard\\ls2\\ilvl1 d\\par"
      "\\pard\\ls3 e\\par\\pard\\ls4 f\\par}";
  ASSERT_EQ(h.Load(rtf), rtf_ec_OK);
  // Level 0 of override 2 is not restated and keeps the list's "*"; override 4 names no list.
  EXPECT_EQ(Render(), "<\u2022>a+<*>b+<3)>c+<4)>d+<*>e+f");
}

// LibreOffice names its bullet fonts past the end of the font table, so the level falls back to
// a text font. Before, the Symbol bullet U+F0B7 then showed as its low byte in that font, '·'.
TEST_F(Lists, PrivateAreaBulletsInATextFontKeepTheirSymbolFont) {
  auto level = [](const char* text, int font) {
    const std::string f = std::to_string(font);
    return "{\\list{\\listlevel\\levelnfc23{\\leveltext \\'01" + std::string(text) +
           " ?;}{\\levelnumbers;}\\f" + f + "\\fi-360\\li720}\\listid" + f + "}";
  };
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fcharset2 Wingdings;}}"
      "{\\*\\listtable" + level("\\u61623", 12) + level("\\u61607", 13) + level("\\u61607", 1) +
      level("\\u111", 14) + "}"
      "{\\*\\listoverridetable{\\listoverride\\listid12\\ls1}{\\listoverride\\listid13\\ls2}"
      "{\\listoverride\\listid1\\ls3}{\\listoverride\\listid14\\ls4}}"
      "\\pard\\ls1 a\\par\\pard\\ls2 b\\par\\pard\\ls3 c\\par\\pard\\ls4 d\\par}";
  ASSERT_EQ(h.Load(rtf), rtf_ec_OK);
  EXPECT_EQ(Render(), "<\u2022>a+<\u25AA>b+<\u25AA>c+<o>d");
}
