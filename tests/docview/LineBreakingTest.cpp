// Line breaking at several widths: spaces, hyphens, ideographs, no-break spaces, combining
// marks and words wider than the line.
#include <gtest/gtest.h>

#include "LayoutHarness.h"

namespace {

// One layout of a single paragraph, with the texts of the resulting lines expected in order.
struct BreakCase {
  const char* what;
  std::u16string text;
  int textWidth;  // the client width less the two 5-pixel margins
  std::vector<std::u16string> lines;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksWhereAllowed) {
  const BreakCase& c = GetParam();
  LayoutHarness h;
  h.Para(c.text);
  // Adds the two 5-pixel margins back to get the client width.
  h.Lay(c.textWidth + 10);
  EXPECT_EQ(h.Lines(), c.lines) << c.what;
}

// Characters are 6 pixels wide and spaces 3. "aaa bbb" is 39 wide, so at width 39 the trailing
// space may overhang; at 38 it no longer fits. A word exactly as wide as the line, 18 for "aaa",
// still fits. At width 30 a long word is cut after 5 characters. At width 1 every line still gets
// one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"everything fits", u"aaa bbb ccc", 60, {u"aaa bbb ccc"}},
        BreakCase{"trailing space may overhang", u"aaa bbb ccc", 39, {u"aaa bbb ", u"ccc"}},
        BreakCase{"one pixel less", u"aaa bbb ccc", 38, {u"aaa ", u"bbb ", u"ccc"}},
        BreakCase{"word exactly the width", u"aaa bbb ccc", 18, {u"aaa ", u"bbb ", u"ccc"}},
        BreakCase{"narrower than a character", u"aaa bb", 1, {u"a", u"a", u"a ", u"b", u"b"}},
        BreakCase{"after a hyphen", u"well-known fact", 40, {u"well-", u"known ", u"fact"}},
        BreakCase{"a leading minus is no break", u"-5 -6", 12, {u"-5 ", u"-6"}},
        BreakCase{"between ideographs", u"中文字符", 13, {u"中文", u"字符"}},
        BreakCase{"no line starts with a full stop", u"中文。", 13, {u"中", u"文。"}},
        BreakCase{"no-break space holds", u"aa\u00A0bb cc", 25, {u"aa\u00A0b", u"b cc"}},
        BreakCase{"marks stay with their letter", u"Vie\u0323\u0302t", 7, {u"V", u"i", u"e\u0323\u0302", u"t"}},
        BreakCase{"long word cut at the width", u"abcdefghij", 30, {u"abcde", u"fghij"}}));

TEST(LineBreakingRuns, BreaksAcrossItemsOfDifferentStyles) {
  // "bold" in a bold style continues the word "un": no break between the two items.
  LayoutHarness h;
  // Style 1 is bold; the width arithmetic below counts a bold character as 7 pixels.
  TFontInfo& bold = h.style.TextStyles.Add();
  bold.Style.Include(fsBold);
  h.Para(u"xx un");
  h.More(u"bold", 1);
  // "xx " ends at 15, and the 40 pixels of "unbold" would end at 55. The break falls before "un",
  // because the item boundary inside the word is not a break point.
  h.Lay(10 + 40);  // "unbold" is 12 + 4 * 7 = 40 wide and does not fit after "xx "
  EXPECT_EQ(h.Lines(), (std::vector<std::u16string>{u"xx ", u"unbold"}));
}

TEST(LineBreakingRuns, LineBreakItemStartsALine) {
  LayoutHarness h;
  h.Para(u"first");
  auto item = std::make_unique<TRVTextItemInfo>(0);
  item->ItemOptions.Include(rvioUnicode);
  // rvioBR starts a new line within the same paragraph. The two lines' texts join without a
  // separator, and only the paragraph end adds "\n".
  item->ItemOptions.Include(rvioBR);
  // The item's text is given as UTF-16LE bytes, which is why rvioUnicode is set.
  h.doc.AddItem(RVEncodeUtf16LE(u"second"), std::move(item));
  h.Lay(300);
  EXPECT_EQ(h.Lines(), (std::vector<std::u16string>{u"first", u"second"}));
  EXPECT_EQ(h.list.PlainText, u"firstsecond\n");
}

TEST(LineBreakingRuns, HiddenTextIsNotShown) {
  LayoutHarness h;
  h.Para(u"shown ");
  // The first hidden item is hidden by its own flag, the second by the rvteoHidden option of its
  // style. Neither appears in the text or the runs.
  h.More(u"hidden")->SetHidden(true);
  TFontInfo& hiddenStyle = h.style.TextStyles.Add();
  hiddenStyle.Options.Include(rvteoHidden);
  h.More(u"also hidden", 1);
  h.Lay(300);
  EXPECT_EQ(h.list.PlainText, u"shown \n");
  EXPECT_EQ(h.Runs().size(), 1u);
}

}  // namespace
