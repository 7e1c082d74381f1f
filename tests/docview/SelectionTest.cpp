// Selection over a laid-out document: hit testing, word selection, links and the copied text.
#include <gtest/gtest.h>

#include "LayoutHarness.h"
#include "Selection.h"

namespace {

// "hello world" / "second line", 12 pixels a line from y = 5; characters 6 wide, spaces 3.
struct SelectionHarness : LayoutHarness {
  SelectionHarness() {
    Para(u"hello world");
    Para(u"second line");
    Lay(300);
  }
};

TEST(HitTest, PointsToTheNearestCharacterBoundary) {
  SelectionHarness h;
  struct Case {
    int x, y;
    uint32_t pos;
  } cases[] = {
      {5, 6, 0},      // left edge of "h"
      {7, 6, 0},      // left half of "h"
      {8, 6, 1},      // right half of "h"
      {5 + 30, 6, 5}, // at the space
      {200, 6, 11},   // right of the line: its end
      {0, 6, 0},      // left of the line
      {5 + 6, 18, 13},  // second paragraph: after "\n"
      {5, -20, 0},    // above everything
      {5, 500, 24},   // below everything: the end of the text
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestText(h.list, h.metrics, c.x, c.y), c.pos) << c.x << "," << c.y;
}

TEST(WordSelection, LettersSpacesAndPunctuation) {
  LayoutHarness h;
  h.Para(u"Vi\u1EC7t  Nam, 2024!");
  h.Lay(300);
  struct Case {
    uint32_t at, start, end;
  } cases[] = {{0, 0, 4}, {3, 0, 4}, {4, 4, 6}, {6, 6, 9}, {9, 9, 10}, {11, 11, 15}, {15, 15, 16}, {99, 17, 17}};
  for (const Case& c : cases) {
    uint32_t a, b;
    WordAt(h.list, c.at, a, b);
    EXPECT_EQ(a, c.start) << c.at;
    EXPECT_EQ(b, c.end) << c.at;
  }
}

TEST(CopiedText, ParagraphsEndInCrLfAndRangesAreClipped) {
  SelectionHarness h;
  EXPECT_EQ(SelectionText(h.list, 6, 18), u"world\r\nsecond");
  EXPECT_EQ(SelectionText(h.list, 18, 6), u"world\r\nsecond");
  EXPECT_EQ(SelectionText(h.list, 19, 1000), u"line\r\n");
  EXPECT_EQ(SelectionText(h.list, 3, 3), u"");
}

TEST(Links, OnlyHypertextRunsAreLinksAndEachItemIsOne) {
  LayoutHarness h;
  TFontInfo& jump = h.style.TextStyles.Add();
  jump.Jump = true;
  h.Para(u"see ");
  h.More(u"here", 1);
  h.More(u" and ");
  h.More(u"there", 1);
  h.Lay(300);
  EXPECT_EQ(h.list.LinkCount, 2);
  EXPECT_EQ(HitTestLink(h.list, 5 + 2, 6), -1);
  EXPECT_EQ(HitTestLink(h.list, 5 + 21 + 2, 6), 0);  // "here" after "see "
  EXPECT_EQ(HitTestLink(h.list, 5 + 21 + 24 + 24 + 2, 6), 1);  // "there" after " and "
  EXPECT_EQ(HitTestLink(h.list, 5 + 21 + 24 + 2, 6), -1);
  EXPECT_EQ(HitTestLink(h.list, 5 + 2, 30), -1);
}

}  // namespace
