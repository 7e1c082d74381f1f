// Paragraph layout with the stub metrics: alignment and justification, tab stops and leaders,
// line spacing, indents, borders and scroll extents, at several widths.
#include <gtest/gtest.h>

#include "GraphicItem.h"
#include "LayoutHarness.h"

namespace {

// Paragraph alignment and text width, with the x of each run on the first line.
struct AlignCase {
  TRVAlignment align;
  int textWidth;
  std::vector<int> firstLineXs;  // left edges of the runs of the first line
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

// "aa bb cc dd": "aa bb " fits 40 pixels (27 without its trailing space), "cc dd" follows.
TEST_P(Alignment, PlacesTheFirstLine) {
  const AlignCase& c = GetParam();
  LayoutHarness h;
  h.Para(u"aa bb cc dd", h.AddPara(c.align));
  h.Lay(c.textWidth + 10);
  std::vector<int> xs;
  for (const TDrawOp* op : h.Runs())
    if (op->LineTop == h.list.Lines[0].Top) xs.push_back(op->X);
  EXPECT_EQ(xs, c.firstLineXs);
}

// "aa bb" is 27 wide, leaving 13 of 40 free. Right alignment shifts it 13 and centring shifts it
// 13 / 2 = 6. Justification puts all 13 into the one space: "bb" moves from 5 + 15 to 5 + 28, and
// at width 41 the 14 free pixels move it one further. At width 50, "aa bb cc" is 42 wide, so each
// of the 2 spaces gets 4 of the 8 free pixels and "cc" starts at 5 + 30 + 8.
INSTANTIATE_TEST_SUITE_P(
    Widths, Alignment,
    ::testing::Values(AlignCase{rvaLeft, 40, {5}}, AlignCase{rvaRight, 40, {5 + 13}},
                      AlignCase{rvaCenter, 40, {5 + 6}},
                      // The 13 free pixels go into the one space between the words.
                      AlignCase{rvaJustify, 40, {5, 5 + 15 + 13}},
                      AlignCase{rvaJustify, 41, {5, 5 + 15 + 14}},
                      // Three words on the line: 2 spaces share 8 pixels.
                      AlignCase{rvaJustify, 50, {5, 5 + 15 + 4, 5 + 30 + 8}}));

TEST(Justify, LastLineAndLinesBeforeABreakStayLeft) {
  LayoutHarness h;
  const int p = h.AddPara(rvaJustify);
  h.Para(u"aa bb cc dd", p);
  // Width 50 leaves 40 for text: the first line is "aa bb " and the last is "cc dd".
  h.Lay(50);
  const auto runs = h.Runs();
  ASSERT_EQ(h.list.Lines.size(), 2u);
  // The last line is one run from the left edge, unstretched.
  const TDrawOp* last = runs.back();
  EXPECT_EQ(last->X, 5);
  EXPECT_EQ(h.RunText(*last), u"cc dd");
}

// Tab stops for the paragraph style, the text after the tab, and the x where that text must start.
struct TabCase {
  const char* what;
  std::vector<TRVTabInfo> stops;
  std::u16string after;  // the text after the tab
  int expectedX;         // where that text starts
};

class Tabs : public ::testing::TestWithParam<TabCase> {};

TEST_P(Tabs, PlaceTheTextAfterTheTab) {
  const TabCase& c = GetParam();
  LayoutHarness h;
  const int p = h.AddPara();
  // Stops are added in the listed order, unsorted, so the order and duplicate cases test how stops
  // are picked.
  for (const TRVTabInfo& t : c.stops) h.style.ParaStyles[p].Tabs.Add() = t;
  h.Para(u"a", p);
  h.Add(std::make_unique<TRVTabItemInfo>());
  h.More(c.after);
  // Client width 400 leaves 390 for text, so a stop past 390 is placed at the end of the line.
  h.Lay(400);
  const TDrawOp* run = nullptr;
  for (const TDrawOp* op : h.Runs())
    if (h.RunText(*op) == c.after) run = op;
  ASSERT_TRUE(run) << c.what;
  EXPECT_EQ(run->X, c.expectedX) << c.what;
  EXPECT_EQ(h.list.PlainText, u"a\t" + c.after + u"\n") << c.what;
}

// "a" ends at x 6 within the text area. With no stops, the next default stop is 48. A stop at 3,
// or one exactly at 6, is not past the text and is skipped. A right stop at 100 places the
// 12-pixel "bb" at 88; a centred stop places it at 94.
INSTANTIATE_TEST_SUITE_P(
    Stops, Tabs,
    ::testing::Values(TabCase{"default stop every 48 pixels", {}, u"b", 5 + 48},
                      TabCase{"left stop", {{100, rvtaLeft, u""}}, u"b", 5 + 100},
                      TabCase{"stops before the text are passed", {{3, rvtaLeft, u""}, {60, rvtaLeft, u""}}, u"b", 5 + 60},
                      TabCase{"right stop ends the text there", {{100, rvtaRight, u""}}, u"bb", 5 + 100 - 12},
                      TabCase{"centred stop centres the text", {{100, rvtaCenter, u""}}, u"bb", 5 + 100 - 6},
                      TabCase{"a right stop past the line stands at its end", {{9000, rvtaRight, u""}}, u"bb",
                              5 + 390 - 12},
                      TabCase{"stops in any order: the nearest one right of the text",
                              {{200, rvtaLeft, u""}, {6, rvtaLeft, u""}, {60, rvtaLeft, u""}}, u"b", 5 + 60},
                      TabCase{"of stops at one place the first given counts",
                              {{100, rvtaRight, u""}, {100, rvtaLeft, u""}}, u"bb", 5 + 100 - 12}));

TEST(TabLeader, FillsTheTabWithItsCharacter) {
  LayoutHarness h;
  const int p = h.AddPara();
  h.style.ParaStyles[p].Tabs.Add() = TRVTabInfo{100, rvtaLeft, u"."};
  h.Para(u"a", p);
  h.Add(std::make_unique<TRVTabItemInfo>());
  h.More(u"b");
  h.Lay(400);
  const TDrawOp* leader = nullptr;
  for (const TDrawOp* op : h.Runs())
    if (op->Link == kLeaderLink) leader = op;
  ASSERT_TRUE(leader);
  EXPECT_EQ(h.RunText(*leader), std::u16string(14, u'.'));  // 94 pixels of 6-pixel dots, less one
  // The leader lies between the end of "a", at 5 + 6, and the stop, at 5 + 100.
  EXPECT_GE(leader->X, 11);
  EXPECT_LE(leader->X + leader->W, 105);
}

// Line spacing kind and value, with the distance expected between line tops.
struct SpacingCase {
  TRVLineSpacingType type;
  int value;
  int lineHeight;
};

class LineSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(LineSpacing, SetsTheLineHeight) {
  const SpacingCase& c = GetParam();
  LayoutHarness h;
  const int p = h.AddPara();
  h.style.ParaStyles[p].LineSpacingType = c.type;
  h.style.ParaStyles[p].LineSpacing = c.value;
  h.Para(u"aaa bbb", p);
  // Text width 20 holds "aaa " (18 plus an overhanging space), so "bbb" goes on a second line.
  h.Lay(10 + 20);  // two lines
  ASSERT_EQ(h.list.Lines.size(), 2u);
  EXPECT_EQ(h.list.Lines[1].Top - h.list.Lines[0].Top, c.lineHeight);
  EXPECT_EQ(h.list.DocHeight, 5 + 2 * c.lineHeight + 5);
}

// The natural line height is 12: 150 percent gives 18, and 5 of space between lines gives 17. "At
// least" 20 gives 20, but "at least" 5 keeps 12. "Exact" sets the height even below 12, as with 7.
INSTANTIATE_TEST_SUITE_P(Kinds, LineSpacing,
                         ::testing::Values(SpacingCase{rvlsPercent, 100, 12}, SpacingCase{rvlsPercent, 200, 24},
                                           SpacingCase{rvlsPercent, 150, 18}, SpacingCase{rvlsSpaceBetween, 5, 17},
                                           SpacingCase{rvlsLineHeightAtLeast, 20, 20},
                                           SpacingCase{rvlsLineHeightAtLeast, 5, 12},
                                           SpacingCase{rvlsLineHeightExact, 30, 30},
                                           SpacingCase{rvlsLineHeightExact, 7, 7}));

TEST(Indents, FirstLineAndLeftAndRight) {
  LayoutHarness h;
  const int p = h.AddPara();
  TParaInfo& pi = h.style.ParaStyles[p];
  pi.LeftIndent = 20;
  pi.FirstIndent = -10;
  pi.RightIndent = 30;
  h.Para(u"aaa bbb ccc", p);
  // The first line starts at 20 − 10 = 10, so it has 50 pixels: "aaa bbb " fits (42) and "ccc" (60
  // in total) does not. The second line starts at the left indent of 20.
  h.Lay(10 + 30 + 20 + 40);  // 40 pixels of text: "aaa bbb " on the first line only with its -10
  ASSERT_EQ(h.list.Lines.size(), 2u);
  const auto runs = h.Runs();
  EXPECT_EQ(runs[0]->X, 5 + 10);
  EXPECT_EQ(h.RunText(*runs[0]), u"aaa bbb ");
  EXPECT_EQ(runs[1]->X, 5 + 20);
}

// A double border with width 1 and internal width 1 is 1 + 1 + 1 = 3 pixels thick on each side.
TEST(SpaceAndBorders, AddToTheHeightAndDrawAroundTheText) {
  LayoutHarness h;
  const int p = h.AddPara();
  TParaInfo& pi = h.style.ParaStyles[p];
  pi.SpaceBefore = 7;
  pi.SpaceAfter = 3;
  pi.Border.Style = rvbDouble;
  pi.Border.Width = 1;
  pi.Border.InternalWidth = 1;
  pi.Border.Color = 0x0000FF;
  pi.Border.BorderOffsets = TRVRect{2, 2, 2, 2};
  pi.Background.Color = 0x00FF00;
  h.Para(u"a", p);
  h.Lay(100);
  // 7 before, 2 offset and 3 of double border above; the same below but 3 after.
  EXPECT_EQ(h.list.Lines[0].Top, 5 + 7 + 2 + 3);
  // 5 margin, 7 before, 2 + 3 of offset and border, the 12-pixel line, 2 + 3 again, 3 after and
  // the 5 margin.
  EXPECT_EQ(h.list.DocHeight, 5 + 7 + 5 + 12 + 5 + 3 + 5);
  int borderBands = 0;
  const TDrawOp* back = nullptr;
  for (const TDrawOp& op : h.list.Ops) {
    if (op.Kind == TDrawKind::Fill && op.Color == 0x0000FF) ++borderBands;
    if (op.Kind == TDrawKind::Fill && op.Color == 0x00FF00) back = &op;
  }
  EXPECT_EQ(borderBands, 8);  // two lines, four sides
  ASSERT_TRUE(back);
  // Ops are drawn in order, so a lower index for the background means it is painted before the
  // text.
  EXPECT_LT(back - h.list.Ops.data(), h.Runs()[0] - h.list.Ops.data());  // under the text
  EXPECT_EQ(back->Y, h.list.Lines[0].Top);
  // The background spans the whole text width: 100 less the two margins.
  EXPECT_EQ(back->W, 90);
}

TEST(CharacterFormatting, ScaleSpacingScriptsAndDecorations) {
  LayoutHarness h;
  auto addStyle = [&](auto set) {
    TFontInfo& f = h.style.TextStyles.Add();
    set(f);
    return h.style.TextStyles.Count() - 1;
  };
  // Each helper call appends one text style and returns its index.
  const int wide = addStyle([](TFontInfo& f) { f.CharScale = 200; });
  const int spaced = addStyle([](TFontInfo& f) { f.CharSpacing = 2; });
  const int super = addStyle([](TFontInfo& f) { f.SubSuperScriptType = rvsssSuperScript; });
  const int raised = addStyle([](TFontInfo& f) { f.VShift = 50; });
  const int decorated = addStyle([](TFontInfo& f) {
    f.Style.Include(fsUnderline);
    f.UnderlineType = rvutDouble;
    f.UnderlineColor = 0x0000FF;
    f.Style.Include(fsStrikeOut);
    f.StyleEx.Include(rvfsOverline);
  });
  const int caps = addStyle([](TFontInfo& f) { f.StyleEx.Include(rvfsAllCaps); });
  h.Para(u"ab");
  h.More(u"ab", wide);
  h.More(u"ab", spaced);
  h.More(u"ab", super);
  h.More(u"ab", raised);
  h.More(u"ab", decorated);
  h.More(u"việt", caps);
  h.Lay(400);
  const auto runs = h.Runs();
  ASSERT_EQ(runs.size(), 7u);
  // Plain "ab" is 12 wide. At a CharScale of 200 it is 24, and CharSpacing 2 adds 2 per character,
  // giving 16.
  EXPECT_EQ(runs[0]->W, 12);
  EXPECT_EQ(runs[1]->W, 24);
  EXPECT_EQ(runs[2]->W, 16);
  // Superscript uses a 13 × 2 / 3 = 8 pixel font, raised 13 / 3 = 4 pixels. VShift 50 raises the
  // run by half the font height, 6.
  EXPECT_EQ(h.list.Fonts[static_cast<size_t>(runs[3]->Font)].Height, 13 * 2 / 3);
  EXPECT_EQ(runs[3]->Y, runs[0]->Y - 13 / 3);
  EXPECT_EQ(runs[4]->Y, runs[0]->Y - 13 / 2);
  // All caps changes only the drawn text; the plain text keeps "việt".
  EXPECT_EQ(h.RunText(*runs[6]), u"VIỆT");
  EXPECT_EQ(h.list.PlainText.substr(h.list.PlainText.size() - 5), u"việt\n");
  int underlines = 0, others = 0;
  // Every line op must lie under the decorated run. Blue ones are the two strokes of the double
  // underline; the others are the strike-out and the overline.
  for (const TDrawOp& op : h.list.Ops) {
    if (op.Kind != TDrawKind::Line) continue;
    (op.Color == 0x0000FF ? underlines : others)++;
    EXPECT_EQ(op.X, runs[5]->X);
    EXPECT_EQ(op.W, 12);
  }
  EXPECT_EQ(underlines, 2);  // double
  EXPECT_EQ(others, 2);      // strike-out and overline
}

TEST(Marks, PageBreaksAndCheckpointsAreDrawnOnlyWhenAsked) {
  LayoutHarness h;
  h.style.CheckpointColor = 0x00FF00;
  h.Para(u"first");
  h.Para(u"second")->SetPageBreakBefore(true);
  h.doc.GetItem(1)->Checkpoint = std::make_unique<TRVCPInfo>();
  // Each call lays out again into the same list, so only the flags change between the two results.
  auto lines = [&](bool show) {
    TLayoutOptions o;
    o.ClientWidth = 200;
    o.ShowPageBreaks = o.ShowCheckpoints = show;
    LayoutDocument(h.style, h.doc, h.metrics, o, h.list);
    std::vector<std::pair<TLineStyle, TColor>> v;
    for (const TDrawOp& op : h.list.Ops)
      if (op.Kind == TDrawKind::Line) v.emplace_back(op.LineStyle, op.Color);
    return v;
  };
  EXPECT_TRUE(lines(false).empty());
  const auto shown = lines(true);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, TLineStyle::Dashed);  // the page break, above the paragraph
  EXPECT_EQ(shown[1], std::make_pair(TLineStyle::Dotted, TColor{0x00FF00}));
  // The first line takes 5 + 12, and the dashed page-break line adds 2 before the second
  // paragraph.
  EXPECT_EQ(h.list.Lines[1].Top, 5 + 12 + 2);  // the break line takes two pixels
}

TEST(ScrollExtents, HeightGrowsWithTheTextAndWidthWithWidePictures) {
  // At every width, the height is the margins plus 12 per line. The width stays at the client
  // width, since only overhanging spaces pass the line end.
  for (int width : {28, 60, 120, 371}) {
    LayoutHarness h;
    for (int i = 0; i < 10; ++i) h.Para(u"one two three four five six");
    h.Lay(width);
    EXPECT_EQ(h.list.DocHeight, 5 + static_cast<int>(h.list.Lines.size()) * 12 + 5) << width;
    EXPECT_EQ(h.list.DocWidth, width) << width;  // the spaces that end lines overhang
  }
  LayoutHarness h;
  h.Para(u"x");
  auto pic = std::make_unique<TRVGraphicItemInfo>();
  // An item with no picture lays out as the 32-pixel invalid picture. Width 20 is too narrow for
  // it, so the document width grows to 5 + 32 + 5.
  h.Add(std::move(pic));  // no picture: the 32-pixel invalid picture
  h.Lay(20);
  EXPECT_EQ(h.list.DocWidth, 5 + 32 + 5);
}

}  // namespace
