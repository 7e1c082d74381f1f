// The reader's tables: fonts, colours, style sheet and the Word 97 list tables.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RVRTFColorList.h"
#include "RVRTFFontList.h"
#include "RVRTFMarkerProperties.h"
#include "RVRTFReaderState.h"
#include "RVRTFStyleSheet.h"

namespace {

TRVRTFFontList Fonts(std::initializer_list<int32_t> numbers) {
  TRVRTFFontList list;
  for (int32_t n : numbers) list.Add(n);
  return list;
}

}  // namespace

TEST(FontListTest, GetFontIndexFallsBackToDefaultThenFirst) {
  struct Case {
    std::initializer_list<int32_t> numbers;
    int32_t number, def, expected;
  } cases[] = {
      {{0, 1}, 1, 0, 1},
      {{0, 1}, 7, 0, 0},
      {{2, 3}, 7, 0, 0},   // neither defined: the first font
      {{2, 3}, 7, 3, 1},   // undefined number: the default font
      {{2, 3}, 3, 7, 1},
      {{5, 5}, 5, 0, 0},   // the first of equal numbers
      {{}, 4, 4, 0},       // empty: 0, which callers check against Count
  };
  for (const Case& c : cases) {
    const TRVRTFFontList list = Fonts(c.numbers);
    EXPECT_EQ(list.GetFontIndex(c.number, c.def), c.expected) << c.number << " " << c.def;
  }
  const TRVRTFFontList one = Fonts({9});
  const TRVRTFFont& f = one.Items(0);
  EXPECT_EQ(f.Charset, 1);
  EXPECT_EQ(f.Family, rtf_ff_Default);
}

TEST(FontListTest, TrimsOnlyTheSuffixOfTheFontsCharset) {
  struct Case {
    const char16_t* name;
    uint8_t charset;
    const char16_t* expected;
  } cases[] = {
      {u"Arial CYR", 204, u"Arial"},
      {u"Times New Roman Greek", 161, u"Times New Roman"},
      {u"Courier New CE", 238, u"Courier New"},
      {u"Courier New CE", 0, u"Courier New CE"},
      {u"Arial Tur", 162, u"Arial"},
      {u"Arial BALTIC", 186, u"Arial"},
      {u"Arial CYR", 238, u"Arial CYR"},  // another charset's suffix stays
      {u" cyr", 204, u""},
      {u"cyr", 204, u"cyr"},              // not longer than the suffix
      {u"ArialCYR", 204, u"ArialCYR"},    // no blank before it
      {u"Arial CYR ", 204, u"Arial CYR "},
  };
  TRVRTFFontList list;
  for (const Case& c : cases) {
    TRVRTFFont& f = list.Add(list.Count());
    f.Name = c.name;
    f.Charset = c.charset;
  }
  list.TrimCharsetSuffixes();
  for (int32_t i = 0; i < list.Count(); ++i)
    EXPECT_TRUE(list.Items(i).Name == cases[i].expected) << "case " << i;
}

TEST(ColorListTest, NewEntriesAreAutomaticAndIndexesAreChecked) {
  TRVRTFColorList colors;
  colors.Add();
  colors.Items(0) = 0x0000FF;
  colors.Add();
  ASSERT_EQ(colors.Count(), 2);
  EXPECT_EQ(colors.Items(1), clWindowText);
  colors.Delete(colors.Count() - 1);
  EXPECT_EQ(colors.Count(), 1);
  EXPECT_EQ(colors.Items(0), 0x0000FFu);
  EXPECT_THROW(colors.Items(1), std::out_of_range);
}

namespace {

TRVRTFStyleSheetEntry& AddStyle(TRVRTFStyleSheet& sheet, int32_t number, TRVRTFStyleSheetType type) {
  TRVRTFStyleSheetEntry& e = sheet.AddNew();
  e.FNumber = number;
  e.FStyleType = type;
  return e;
}

}  // namespace

TEST(StyleSheetTest, LookupTakesTheFirstEntryOfANumberWhateverItsType) {
  TRVRTFStyleSheet sheet;
  EXPECT_EQ(sheet.AddNew().FStyleType, rtf_sst_Par);
  sheet.Clear();
  AddStyle(sheet, 3, rtf_sst_Char);
  AddStyle(sheet, 3, rtf_sst_Par);
  AddStyle(sheet, 0, rtf_sst_Par);
  EXPECT_EQ(sheet.GetEntry(3), 0);
  EXPECT_EQ(sheet.GetParaEntry(3), 0);
  EXPECT_EQ(sheet.GetCharEntry(0), 2);
  EXPECT_EQ(sheet.GetEntry(4), -1);
  EXPECT_EQ(sheet.GetEntry(-1), -1);
  EXPECT_EQ(sheet.GetParaEntry(-5), -1);
}

TEST(StyleSheetTest, CachedPositionIsReusedWhileItStillMatches) {
  TRVRTFStyleSheet sheet;
  AddStyle(sheet, 1, rtf_sst_Par);
  AddStyle(sheet, 5, rtf_sst_Par);
  EXPECT_EQ(sheet.GetParaEntry(5), 1);
  sheet.Items(0).FNumber = 5;
  EXPECT_EQ(sheet.GetParaEntry(5), 1);  // cache hit, although entry 0 now matches first
  EXPECT_EQ(sheet.GetCharEntry(5), 0);  // the two caches are separate
  EXPECT_EQ(sheet.GetEntry(5), 0);

  // The cache survives clearing and is validated against the new entries.
  sheet.Clear();
  EXPECT_EQ(sheet.GetParaEntry(5), -1);
  AddStyle(sheet, 5, rtf_sst_Par);
  EXPECT_EQ(sheet.GetParaEntry(5), 0);
  AddStyle(sheet, 7, rtf_sst_Par);
  EXPECT_EQ(sheet.GetParaEntry(7), 1);
  sheet.Clear();
  AddStyle(sheet, 8, rtf_sst_Par);
  EXPECT_EQ(sheet.GetParaEntry(7), -1);  // cached position 1 is outside the list now
}

TEST(StyleSheetTest, CalculateLinksTrimsNamesAndResolvesNumbers) {
  TRVRTFStyleSheet sheet;
  TRVRTFStyleSheetEntry& normal = AddStyle(sheet, 0, rtf_sst_Par);
  normal.FName = u"\x01 Normal\t";
  TRVRTFStyleSheetEntry& heading = AddStyle(sheet, 2, rtf_sst_Par);
  heading.FName = u"heading 2";
  heading.FBasedOnNumber = 0;
  heading.FNextNumber = 2;
  heading.FLinkNumber = 15;
  TRVRTFStyleSheetEntry& linked = AddStyle(sheet, 15, rtf_sst_Char);
  linked.FName = u" \x1f ";
  linked.FLinkNumber = 2;
  sheet.CalculateLinks();

  EXPECT_TRUE(normal.FName == u"Normal");
  EXPECT_TRUE(linked.FName.empty());
  EXPECT_EQ(normal.FBasedOnIndex, -1);
  EXPECT_EQ(normal.FNextIndex, -1);
  EXPECT_EQ(heading.FBasedOnIndex, 0);
  EXPECT_EQ(heading.FNextIndex, 1);
  EXPECT_EQ(heading.FLinkIndex, 2);
  EXPECT_EQ(linked.FLinkIndex, 1);
}

TEST(StyleSheetTest, EntryTakesCopiesOfTheStateRecords) {
  TRVRTFReaderState state;
  state.Reset();
  state.ParaProps().FLeftIndentTw = 360;
  state.ParaProps().Tabs().Add().FPositionTW = 720;
  state.CharProps().FStyle.Include(fsBold);
  state.CharProps().FSize = 16;

  TRVRTFStyleSheetEntry entry;
  EXPECT_EQ(entry.CharProps().FFontIndex, 0);
  EXPECT_EQ(entry.CharProps().FLanguage, 0u);
  entry.Assign(state);
  state.ParaProps().Reset();
  state.CharProps().FSize = 10;
  EXPECT_EQ(entry.ParaProps().FLeftIndentTw, 360);
  ASSERT_TRUE(entry.ParaProps().HasTabs());
  EXPECT_EQ(entry.ParaProps().Tabs().Items(0).FPositionTW, 720);
  EXPECT_TRUE(entry.CharProps().FStyle.Has(fsBold));
  EXPECT_EQ(entry.CharProps().FSize, 16);
}

TEST(ListTablesTest, FindByIdAndByNumberTakeTheFirstMatch) {
  TRVRTFListTable97 lists;
  lists.AddNew().Id = 100;
  lists.AddNew().Id = 200;
  lists.AddNew().Id = 200;
  EXPECT_EQ(lists.FindListIndex(200), 1);
  EXPECT_EQ(lists.FindListIndex(300), -1);

  TRVRTFListOverrideTable97 overrides;
  TRVRTFListOverride97& o = overrides.AddNew();
  EXPECT_EQ(o.FListIndex, -1);
  o.FNumber = 5;
  overrides.AddNew().FNumber = 5;
  EXPECT_EQ(overrides.FindOverrideIndex(5), 0);
  EXPECT_EQ(overrides.FindOverrideIndex(1), -1);

  EXPECT_THROW(o.GetLastLevel(), std::out_of_range);
  o.AddNew();
  TRVRTFListOverrideLevel97& last = o.AddNew();
  EXPECT_EQ(last.FStart, 1);
  EXPECT_FALSE(last.FUseStart);
  EXPECT_EQ(&o.GetLastLevel(), &last);
}

// Lookups by number went through the whole table each time, so documents with tens of
// thousands of fonts, styles or list overrides took seconds; they are indexed now, with the
// answers of a scan from the front (first match, entries changed after indexing included).
TEST(TableIndexes, AgreeWithAScanFromTheFront) {
  TRVRTFFontList fonts;
  for (int32_t n : {4, 2, 4, 9, 2}) fonts.Add(n);
  EXPECT_EQ(fonts.GetFontIndex(4, 0), 0);
  EXPECT_EQ(fonts.GetFontIndex(2, 0), 1);
  EXPECT_EQ(fonts.GetFontIndex(9, 0), 3);
  EXPECT_EQ(fonts.GetFontIndex(7, 9), 3);  // the default's position
  fonts.Clear();
  fonts.Add(9);
  EXPECT_EQ(fonts.GetFontIndex(9, 0), 0);  // not the position from before Clear

  TRVRTFListOverrideTable97 overrides;
  for (int32_t n : {3, 5, 3}) overrides.AddNew().FNumber = n;
  EXPECT_EQ(overrides.FindOverrideIndex(3), 0);
  EXPECT_EQ(overrides.FindOverrideIndex(5), 1);
  // The last override is still being read: its number may change after a lookup.
  overrides.AddNew().FNumber = 8;
  EXPECT_EQ(overrides.FindOverrideIndex(8), 3);
  overrides.Items(3).FNumber = 11;
  EXPECT_EQ(overrides.FindOverrideIndex(8), -1);
  EXPECT_EQ(overrides.FindOverrideIndex(11), 3);
  // Changing an earlier one is seen too.
  overrides.Items(1).FNumber = 11;
  EXPECT_EQ(overrides.FindOverrideIndex(11), 1);
  EXPECT_EQ(overrides.FindOverrideIndex(5), -1);

  TRVRTFListTable97 lists;
  for (int32_t id : {10, 20}) lists.AddNew().Id = id;
  EXPECT_EQ(lists.FindListIndex(20), 1);
  lists.Items(0).Id = 20;
  EXPECT_EQ(lists.FindListIndex(20), 0);
}
