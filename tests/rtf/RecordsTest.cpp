// Formatting records of the reader: reset, deep copies, and the preparation before events.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RVRTFCharProperties.h"
#include "RVRTFMarkerProperties.h"
#include "RVRTFParaProperties.h"
#include "RVRTFRowProperties.h"
#include "RVRTFSectionProperties.h"

namespace {

// Builds the tab list the keywords "\tqc\tx2000\tx4000" leave: stops plus the pending tab.
void AddTab(TRVRTFParaProperties& p, int32_t pos, TRVRTFTabAlign align = rtf_tab_Left,
            bool listTab = false) {
  // Tabs() creates the tab list on first use, and each call appends one stop. A call with position
  // 0 stands for the pending stop that the keywords leave open at the end.
  TRVRTFTab& t = p.Tabs().Add();
  t.FPositionTW = pos;
  t.FAlign = align;
  t.FIsListTab = listTab;
}

}  // namespace

// Shading is in hundredths of a percent, where 10000 means all foreground. The expected colours
// fit a per-channel mix rounded down. For white under black at 5000, each channel is
// 255*5000/10000 = 127.5, giving 0x7F. At 2500 it is 255*7500/10000 = 191.25, giving 0xBF. The
// 0x204060 case at 1 moves no channel, because 0x20*9999/10000 + 0xFF*1/10000 is still 32 after
// truncation.
TEST(ParaPropertiesTest, FinalizeMixesShadingOnce) {
  struct Case {
    TColor color, fore;
    int32_t shading;
    TColor expected;
  } cases[] = {
      {clWhite, clBlack, 5000, 0x7F7F7F},
      {clNone, clBlack, 2500, 0xBFBFBF},         // no background counts as white
      {0x0000FF, 0xFF0000, 10000, 0xFF0000},     // all foreground
      {0x204060, clWhite, 1, 0x204060},          // rounding down keeps the background
      {clWhite, clWindowText, 5000, 0x7F7F7F},   // system colour resolved before mixing
  };
  // Each case starts from a new record, so no earlier mix can leak into it.
  for (const Case& c : cases) {
    TRVRTFParaProperties p;
    p.FColor = c.color;
    p.ForeColor = c.fore;
    p.Shading = c.shading;
    // Finalize mixes ForeColor into FColor by Shading and then sets Shading to 0.
    p.Finalize();
    EXPECT_EQ(p.FColor, c.expected) << std::hex << c.color << " " << c.fore << " " << c.shading;
    EXPECT_EQ(p.Shading, 0);
    // A new foreground with a second Finalize shows that the zeroed Shading stops any repeat mix.
    p.ForeColor = clBlack;
    p.Finalize();  // Shading 0: nothing mixes a second time
    EXPECT_EQ(p.FColor, c.expected);
  }
  // With no shading set, Finalize leaves the background at its default of clNone.
  TRVRTFParaProperties noShading;
  noShading.Finalize();
  EXPECT_EQ(noShading.FColor, clNone);
}

// The trailing stop at position 0 is the pending one and must go. Centre alignment and position
// 4000 show that the real stops keep their order and fields.
TEST(ParaPropertiesTest, FinalizeDropsPendingTabAndMovesListTabsOnce) {
  TRVRTFParaProperties p;
  AddTab(p, 2000, rtf_tab_Center);
  AddTab(p, 4000);
  AddTab(p, 0);  // pending
  p.Finalize();
  ASSERT_EQ(p.Tabs().Count(), 2);
  EXPECT_EQ(p.Tabs().Items(0).FAlign, rtf_tab_Center);
  EXPECT_EQ(p.Tabs().Items(1).FPositionTW, 4000);
  // No stop here is a list tab, so FMarkerTabTw keeps the value used when there is no list tab.
  EXPECT_EQ(p.FMarkerTabTw, -1000);
  // A second Finalize must see that the list is already cleaned. Dropping the last entry again
  // would remove the real stop at 4000.
  p.Finalize();  // already cleaned: the last real stop must survive
  EXPECT_EQ(p.Tabs().Count(), 2);

  // Finalize takes list tabs out of the list. Only the first one's position, 360, goes to
  // FMarkerTabTw, and the one at 720 is discarded.
  TRVRTFParaProperties l;
  AddTab(l, 360, rtf_tab_Left, true);
  AddTab(l, 1000);
  AddTab(l, 720, rtf_tab_Left, true);
  AddTab(l, 0);
  l.Finalize();
  ASSERT_EQ(l.Tabs().Count(), 1);
  EXPECT_EQ(l.Tabs().Items(0).FPositionTW, 1000);
  EXPECT_EQ(l.FMarkerTabTw, 360);  // the first list tab wins

  // Once its only list tab and the pending stop are removed, the list counts as absent for
  // HasTabs.
  TRVRTFParaProperties only;
  AddTab(only, 360, rtf_tab_Left, true);
  AddTab(only, 0);
  only.Finalize();
  EXPECT_FALSE(only.HasTabs());
  EXPECT_EQ(only.FMarkerTabTw, 360);
}

// Border, marker and tabs are separate sub-records. After Assign, src is changed, which shows that
// dst holds its own copies and not shared ones.
TEST(ParaPropertiesTest, AssignCopiesSubRecordsDeeplyAndFreesMissingOnes) {
  TRVRTFParaProperties src;
  src.Border().Sides(rtf_side_Bottom).FBorderType = rtf_brdr_Double;
  src.MarkerProps().FLevel = 11;
  src.MarkerProps().FTextBefore = "\xB7";
  AddTab(src, 1440);
  src.FInTable = true;
  src.FNestingLevel = 2;
  src.NoTableEv = true;
  src.FTabsReady = true;
  src.Shading = 300;

  TRVRTFParaProperties dst;
  dst.Assign(src);
  src.Border().Sides(rtf_side_Bottom).FBorderType = rtf_brdr_Dot;
  src.MarkerProps().FLevel = 3;
  src.Tabs().Items(0).FPositionTW = 1;
  ASSERT_TRUE(dst.HasBorder() && dst.HasMarker() && dst.HasTabs());
  EXPECT_EQ(dst.Border().Sides(rtf_side_Bottom).FBorderType, rtf_brdr_Double);
  // Sides are allocated one by one, so copying the bottom side does not create the top one.
  EXPECT_FALSE(dst.Border().HasSide(rtf_side_Top));
  EXPECT_EQ(dst.MarkerProps().FLevel, 11);
  EXPECT_EQ(dst.MarkerProps().FTextBefore, "\xB7");
  EXPECT_EQ(dst.Tabs().Items(0).FPositionTW, 1440);
  EXPECT_TRUE(dst.FInTable && dst.NoTableEv && dst.FTabsReady);
  EXPECT_EQ(dst.FNestingLevel, 2);
  EXPECT_EQ(dst.Shading, 300);

  // Assign frees sub-records that the source lacks, and an empty tab list counts as lacking. This
  // leaves dst with null pointers rather than stale copies.
  TRVRTFParaProperties plain;
  plain.Tabs();  // an empty tab list counts as none
  dst.Assign(plain);
  EXPECT_EQ(dst.FBorder, nullptr);
  EXPECT_EQ(dst.FMarkerProps, nullptr);
  EXPECT_EQ(dst.FTabs, nullptr);
}

// NoResetLev lets one Reset keep FNestingLevel and FInTable. Reset clears the flag itself along
// with NoTableEv, so the next Reset goes back to level 1 outside a table. Fields such as the
// indent and border are reset either way.
TEST(ParaPropertiesTest, ResetKeepsTableLevelOnlyWithNoResetLev) {
  TRVRTFParaProperties p;
  p.FNestingLevel = 2;
  p.FInTable = true;
  p.NoTableEv = true;
  p.NoResetLev = true;
  p.FLeftIndentTw = 720;
  p.Border().Sides(rtf_side_Left).FBorderType = rtf_brdr_SingleThickness;
  p.Reset();
  EXPECT_EQ(p.FNestingLevel, 2);
  EXPECT_TRUE(p.FInTable);
  EXPECT_FALSE(p.NoTableEv);
  EXPECT_FALSE(p.NoResetLev);
  EXPECT_EQ(p.FLeftIndentTw, 0);
  EXPECT_EQ(p.FBorder, nullptr);
  p.Reset();
  EXPECT_EQ(p.FNestingLevel, 1);
  EXPECT_FALSE(p.FInTable);
}

// HasBorder needs at least one side with a border type, not just an allocated side.
TEST(ParaPropertiesTest, BorderCountsOnlySidesWithAType) {
  TRVRTFParaProperties p;
  EXPECT_FALSE(p.HasBorder());
  TRVRTFBorderSide& side = p.Border().Sides(rtf_side_Top);
  // A side created by Sides() starts zero-filled, so its colour is 0 and not clNone until
  // Border().Reset() runs.
  EXPECT_EQ(side.FColor, 0u);  // a new side is all zero, not reset
  EXPECT_FALSE(p.HasBorder());
  side.FBorderType = rtf_brdr_Hairline;
  EXPECT_TRUE(p.HasBorder());
  // Border().Reset() keeps the side objects, so the reference held in side stays valid. It only
  // resets their fields, and with the type cleared HasBorder turns false again.
  p.Border().Reset();
  EXPECT_TRUE(p.Border().HasSide(rtf_side_Top));
  EXPECT_EQ(side.FColor, clNone);
  EXPECT_FALSE(p.HasBorder());
}

namespace {

// A subclass that accepts only the keyword "mine", used to tell which class the global factory
// builds.
class TKeywordCharProperties : public TRVRTFCharProperties {
 public:
  bool CanParseKeyword(const TRVAnsiString& Keyword) const override { return Keyword == "mine"; }
};

// A factory with the signature that SetRVRTFCharPropertiesClass takes.
std::unique_ptr<TRVRTFCharProperties> CreateKeywordCharProperties() {
  return std::make_unique<TKeywordCharProperties>();
}

}  // namespace

// Reset takes the language and the font index as arguments. Assign copies the styles, the skip
// count and the highlight but not FFontName, so dst keeps "Keep".
TEST(CharPropertiesTest, ResetAssignAndClassReference) {
  TRVRTFCharProperties src;
  src.Reset(1066, 3);
  EXPECT_EQ(src.FLanguage, 1066u);
  EXPECT_EQ(src.FFontIndex, 3);
  src.FStyle.Include(fsBold);
  src.FStyleEx.Include(rtf_fs_AllCaps);
  src.FFontName = u"Symbol";
  src.FSkipAnsiCount = 0;
  src.FHighlight = 3;

  TRVRTFCharProperties dst;
  dst.FFontName = u"Keep";
  dst.Assign(src);
  EXPECT_TRUE(dst.FStyle.Has(fsBold));
  EXPECT_TRUE(dst.FStyleEx.Has(rtf_fs_AllCaps));
  EXPECT_EQ(dst.FSkipAnsiCount, 0);
  EXPECT_EQ(dst.FHighlight, 3);
  EXPECT_EQ(dst.FFontName, u"Keep");
  EXPECT_FALSE(dst.CanParseKeyword("mine"));

  // The factory is global. Passing nullptr afterwards puts back the base class, whose
  // CanParseKeyword rejects "mine", so later tests are not affected.
  SetRVRTFCharPropertiesClass(&CreateKeywordCharProperties);
  EXPECT_TRUE(RVRTFCharPropertiesClass()()->CanParseKeyword("mine"));
  SetRVRTFCharPropertiesClass(nullptr);
  EXPECT_FALSE(RVRTFCharPropertiesClass()()->CanParseKeyword("mine"));
}

// With true as the second argument, Assign treats the source as level defaults. FLevel and every
// property in the source's FFixedProperties (colour and bold here) are skipped. The other font
// style bits are copied as they stand, which also clears the target's own underline.
// FFixedProperties itself is copied.
TEST(MarkerPropertiesTest, AssignFromDefaultsSkipsFixedPropertiesAndLevel) {
  TRVRTFMarkerProperties def;
  def.FLevel = 1;
  def.FListType = rtf_pn_UpperRoman;
  def.FIndentTw = 720;
  def.FTextAfter = ".";
  def.FColor = 0x0000FF;
  def.FFontIndex = 2;
  def.FFontSize = 10;
  def.FFontStyle.Include(fsBold);
  def.FFontStyle.Include(fsItalic);
  def.FFixedProperties.Include(rtfmp_Color);
  def.FFixedProperties.Include(rtfmp_Bold);

  TRVRTFMarkerProperties m;
  m.FLevel = 7;
  m.FFontStyle.Include(fsUnderline);
  m.Assign(def, true);
  EXPECT_EQ(m.FLevel, 7);
  EXPECT_EQ(m.FListType, rtf_pn_UpperRoman);
  EXPECT_EQ(m.FIndentTw, 720);
  EXPECT_EQ(m.FTextAfter, ".");
  EXPECT_EQ(m.FColor, clWindowText);      // fixed: not taken
  EXPECT_FALSE(m.FFontStyle.Has(fsBold)); // fixed: not taken
  EXPECT_TRUE(m.FFontStyle.Has(fsItalic));
  EXPECT_FALSE(m.FFontStyle.Has(fsUnderline));
  EXPECT_EQ(m.FFontIndex, 2);
  EXPECT_EQ(m.FFontSize, 10);
  EXPECT_EQ(m.FFixedProperties, def.FFixedProperties);

  // With false as the second argument, every field is copied, including the level and the fixed
  // ones.
  TRVRTFMarkerProperties full;
  full.Assign(def, false);
  EXPECT_EQ(full.FLevel, 1);
  EXPECT_EQ(full.FColor, 0x0000FFu);
  EXPECT_TRUE(full.FFontStyle.Has(fsBold));
}

// UpdateFrom makes the marker follow the text's colour, size and style. It skips properties in
// FFixedProperties, such as the font index here. Underline always keeps the marker's own bit,
// while italic is replaced by the text's unset bit.
TEST(MarkerPropertiesTest, UpdateFromFollowsTextExceptFixedAndUnderline) {
  TRVRTFCharProperties text;
  text.FColor = 0x00FF00;
  text.FFontIndex = 4;
  text.FSize = 20;
  text.FStyle.Include(fsBold);

  TRVRTFMarkerProperties m;
  m.FFontStyle.Include(fsUnderline);
  m.FFontStyle.Include(fsItalic);
  m.FFontIndex = 1;
  m.FFixedProperties.Include(rtfmp_FontIndex);
  m.UpdateFrom(text);
  EXPECT_EQ(m.FColor, 0x00FF00u);
  EXPECT_EQ(m.FFontIndex, 1);
  EXPECT_EQ(m.FFontSize, 20);
  EXPECT_TRUE(m.FFontStyle.Has(fsBold));
  EXPECT_FALSE(m.FFontStyle.Has(fsItalic));
  EXPECT_TRUE(m.FFontStyle.Has(fsUnderline));
}

// The default marker list has at least eleven levels (indices 0 to 10). Assign copies it deeply,
// so a later change to src is not seen in dst.
TEST(SectionPropertiesTest, AssignCopiesDefaultMarkersDeeply) {
  TRVRTFSectionProperties src;
  src.DefMarkerPropsList()[0].FListType = rtf_pn_UpperRoman;
  src.DefMarkerPropsList()[10].FLevel = 11;
  src.FColumnCount = 2;

  TRVRTFSectionProperties dst;
  dst.Assign(src);
  src.DefMarkerPropsList()[0].FListType = rtf_pn_Decimal;
  ASSERT_TRUE(dst.HasDefMarkerProps());
  EXPECT_EQ(dst.DefMarkerPropsList()[0].FListType, rtf_pn_UpperRoman);
  EXPECT_EQ(dst.DefMarkerPropsList()[10].FLevel, 11);
  EXPECT_EQ(dst.FColumnCount, 2);

  // Assign from a section without default markers removes dst's list. Reset also removes the list
  // and puts the column count back to 1.
  TRVRTFSectionProperties none;
  dst.Assign(none);
  EXPECT_FALSE(dst.HasDefMarkerProps());
  src.Reset();
  EXPECT_FALSE(src.HasDefMarkerProps());
  EXPECT_EQ(src.FColumnCount, 1);
}

// Each "\cellx" closes the current cell and opens a new pending one. The last entry is therefore
// never a real cell, and FinalizeCells drops it. The first cell mixes white and black at 2500 to
// 0xBFBFBF, as for paragraphs, and its Shading becomes 0.
TEST(RowPropertiesTest, FinalizeCellsDropsPendingCellAndMixesShadingOnce) {
  TRVRTFRowProperties row;
  row.LastCell().FColor = clWhite;
  row.LastCell().ForeColor = clBlack;
  row.LastCell().Shading = 2500;
  row.LastCell().FRightBoundaryTw = 1000;
  row.CellProps().AddNew();  // "\cellx1000" opens the next pending cell
  row.LastCell().FColor = clWhite;
  row.LastCell().FRightBoundaryTw = 2000;
  row.CellProps().AddNew();
  row.LastCell().FColor = 0x123456;  // keywords after the last "\cellx" are lost
  row.FinalizeCells();
  ASSERT_EQ(row.CellProps().Count(), 2);
  EXPECT_EQ(row.CellProps().Items(0).FColor, 0xBFBFBFu);
  EXPECT_EQ(row.CellProps().Items(0).Shading, 0);
  EXPECT_EQ(row.CellProps().Items(1).FColor, clWhite);
  // FinalizeCells clears both flags. A second call for the same definition then finds nothing to
  // drop, and it does not mix the shading set afterwards.
  EXPECT_FALSE(row.AssumedLastCell);
  EXPECT_FALSE(row.NewCellProps);

  // The same definition used for the next row: nothing more is dropped or mixed.
  row.CellProps().Items(1).Shading = 5000;
  row.FinalizeCells();
  EXPECT_EQ(row.CellProps().Count(), 2);
  EXPECT_EQ(row.CellProps().Items(1).FColor, clWhite);
}

// Assign copies the row's own InvertWidth, padding, spacing flags, border and all cells, including
// the pending one. It does not copy FHeading or any cell's InvertWidth.
TEST(RowPropertiesTest, AssignSkipsHeadingAndCellInvertWidth) {
  TRVRTFRowProperties src;
  src.FHeading = true;
  src.InvertWidth = true;
  src.FPaddingTw[rtf_side_Top] = 50;
  src.FUseSpacing[rtf_side_Right] = true;
  src.Border().Sides(rtf_side_Left).FWidthTw = 15;
  src.LastCell().InvertWidth = true;
  src.LastCell().FBestWidth = -2500;
  src.LastCell().FVMerge = rtf_cm_First;
  src.LastCell().Border().Sides(rtf_side_Bottom).FBorderType = rtf_brdr_Dot;
  src.CellProps().AddNew();

  TRVRTFRowProperties dst;
  dst.FHeading = false;
  dst.Assign(src);
  EXPECT_FALSE(dst.FHeading);
  EXPECT_TRUE(dst.InvertWidth);
  EXPECT_EQ(dst.GetPaddingTw(rtf_side_Top), 50);
  EXPECT_TRUE(dst.GetUseSpacing(rtf_side_Right));
  EXPECT_EQ(dst.Border().Sides(rtf_side_Left).FWidthTw, 15);
  ASSERT_EQ(dst.CellProps().Count(), 2);
  const TRVRTFCellProperties& cell = dst.CellProps().Items(0);
  EXPECT_FALSE(cell.InvertWidth);
  EXPECT_EQ(cell.FBestWidth, -2500);
  EXPECT_EQ(cell.FVMerge, rtf_cm_First);
  // Cell borders are deep copies: a change to src's cell after Assign leaves dst's side at Dot.
  src.CellProps().Items(0).Border().Sides(rtf_side_Bottom).FBorderType = rtf_brdr_Wavy;
  ASSERT_TRUE(cell.Border().HasSide(rtf_side_Bottom));
  EXPECT_EQ(cell.Border().FSides[rtf_side_Bottom]->FBorderType, rtf_brdr_Dot);

  // Reset of a cell keeps its InvertWidth; Reset of the row leaves one fresh cell.
  src.LastCell().InvertWidth = true;
  // A cell's Reset keeps its InvertWidth. The row's Reset replaces all cells with one fresh cell
  // and sets AssumedLastCell and NewCellProps again.
  src.LastCell().Reset();
  EXPECT_TRUE(src.LastCell().InvertWidth);
  src.Reset();
  EXPECT_EQ(src.CellProps().Count(), 1);
  EXPECT_FALSE(src.LastCell().InvertWidth);
  EXPECT_FALSE(src.FHeading);
  EXPECT_TRUE(src.AssumedLastCell && src.NewCellProps);

  // The next cell is made from the first cell of before (width, merge, a bottom side, a wide
  // width flag): it is as new.
  TRVRTFCellProperties& next = src.CellProps().AddNew();
  // Each checked field is compared with a default-constructed cell, and all four border sides must
  // be absent.
  const TRVRTFCellProperties fresh;
  EXPECT_FALSE(next.InvertWidth);
  EXPECT_EQ(next.FBestWidth, fresh.FBestWidth);
  EXPECT_EQ(next.FVMerge, fresh.FVMerge);
  EXPECT_EQ(next.FRightBoundaryTw, fresh.FRightBoundaryTw);
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(next.Border().HasSide(static_cast<TRVRTFSide>(s)));
}

// Get(n) on a list too short for n appends levels up to n. Each new level copies the last existing
// one, adds 720 to the left indent and clears FFontSizeDefined and FIndentsUpdated. From 720 this
// gives 1440, 2160 and 2880 for indices 2 to 4. An empty list, a negative index or an index above
// 8 throws out_of_range.
TEST(ListTest, GetAppendsMissingLevelsIndentedFromTheLastOne) {
  TRVRTFList97 list;
  EXPECT_THROW(list.Get(0), std::out_of_range);
  list.AddNew().FLeftIndentTw = 360;
  TRVRTFListLevel97& second = list.AddNew();
  second.FLeftIndentTw = 720;
  second.FFirstIndentTw = -360;
  second.FTabPosTw = 900;
  second.FListType = rtf_pn_LowerLetter;
  second.FText = u"\x02\x01.";
  second.FFontSizeDefined = true;
  second.FIndentsUpdated = true;

  TRVRTFListLevel97& fifth = list.Get(4);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(&fifth, &list.Items(4));
  const int32_t expectedLeft[] = {1440, 2160, 2880};
  for (int32_t i = 2; i <= 4; ++i) {
    const TRVRTFListLevel97& l = list.Items(i);
    EXPECT_EQ(l.FLeftIndentTw, expectedLeft[i - 2]) << i;
    EXPECT_EQ(l.FFirstIndentTw, -360);
    EXPECT_EQ(l.FTabPosTw, 900);
    EXPECT_EQ(l.FListType, rtf_pn_LowerLetter);
    EXPECT_EQ(l.FText, u"\x02\x01.");
    EXPECT_FALSE(l.FFontSizeDefined);
    EXPECT_FALSE(l.FIndentsUpdated);
  }
  // Get on an index that already exists returns that level without appending anything.
  EXPECT_EQ(&list.Get(1), &second);
  list.Get(8);
  EXPECT_EQ(list.Count(), 9);
  EXPECT_THROW(list.Get(9), std::out_of_range);
  EXPECT_THROW(list.Get(-1), std::out_of_range);
}
