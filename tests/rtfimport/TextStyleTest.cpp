// Choosing text styles for imported text in the three modes, and text events into items.
#include <gtest/gtest.h>

#include <vector>

#include "ImportHarness.h"

namespace {

TFontInfo& AddStyle(TRVStyle& s, const char* font, int size) {
  TFontInfo& f = s.TextStyles.Add();
  f.FontName = font;
  f.Size = size;
  return f;
}

}  // namespace

TEST(TextStyles, ClosestPicksTheMostSimilarStyle) {
  struct Case { const char* body; int expected; } cases[] = {
      {"plain", 0},
      {"\\b bold", 1},
      {"\\f1\\fs24 times", 2},
      {"\\cf1 red", 3},
      {"\\b\\cf1 bold red", 1},  // four style flags weigh more than the colour
      {"\\fs20\\up6 raised", 4},
  };
  for (const Case& c : cases) {
    ImportHarness h;
    AddStyle(h.style, "Arial", 10).Style.Include(fsBold);
    AddStyle(h.style, "Times New Roman", 12);
    AddStyle(h.style, "Arial", 10).Color = RGBColor(255, 0, 0);
    AddStyle(h.style, "Arial", 10).VShift = 30;
    ASSERT_EQ(h.Load(Rtf(std::string(c.body) + "\\par")), rtf_ec_OK);
    ASSERT_EQ(h.doc.ItemCount(), 1) << c.body;
    EXPECT_EQ(h.doc.GetItemStyle(0), c.expected) << c.body;
  }
}

TEST(TextStyles, ClosestFallsBackToStyleZero) {
  ImportHarness forbidden;
  AddStyle(forbidden.style, "Arial", 10).Style.Include(fsBold);
  forbidden.props.OnAllowUseStyle = [](int, bool, bool& allow) { allow = false; };
  ASSERT_EQ(forbidden.Load(Rtf("\\b bold\\par")), rtf_ec_OK);
  EXPECT_EQ(forbidden.doc.GetItemStyle(0), 0);

  ImportHarness wrongKind;  // no 8-bit style for 8-bit text
  wrongKind.props.SetUnicodeMode(rvruNoUnicode);
  AddStyle(wrongKind.style, "Arial", 10).Style.Include(fsBold);
  ASSERT_EQ(wrongKind.Load(Rtf("\\b bold\\par")), rtf_ec_OK);
  EXPECT_EQ(wrongKind.doc.GetItemStyle(0), 0);

  ImportHarness tie;  // equal scores: the lower number wins
  AddStyle(tie.style, "Arial", 10).Style.Include(fsBold);
  AddStyle(tie.style, "Arial", 10).Style.Include(fsBold);
  ASSERT_EQ(tie.Load(Rtf("\\b bold\\par")), rtf_ec_OK);
  EXPECT_EQ(tie.doc.GetItemStyle(0), 1);
}

TEST(TextStyles, SpecifiedModeUsesTheGivenNumber) {
  ImportHarness h;
  h.props.SetTextStyleMode(rvrsUseSpecified);
  AddStyle(h.style, "Courier New", 8);
  h.props.SetTextStyleNo(1);
  ASSERT_EQ(h.Load(Rtf("\\b a\\i b\\par")), rtf_ec_OK);
  for (int i = 0; i < h.doc.ItemCount(); ++i) EXPECT_EQ(h.doc.GetItemStyle(i), 1);
}

TEST(TextStyles, AddIfNeededFindsOrAddsEqualStyles) {
  ImportHarness h;
  h.props.SetTextStyleMode(rvrsAddIfNeeded);
  // Each added style is announced once, as it is appended: the index of the announced style,
  // or -1 when it is not the last one.
  std::vector<int> announced;
  h.doc.Events().OnAfterAddStyle = [&](TCustomRVInfo* s) {
    const int last = h.style.TextStyles.Count() - 1;
    announced.push_back(s == &h.style.TextStyles[last] ? last : -1);
  };
  ASSERT_EQ(h.Load(Rtf("\\b one\\b0 x\\b two\\par\\cf1\\b three\\par"
                       "\\plain\\f1\\fs24\\up6\\ul\\caps four\\par")),
            rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 5);
  EXPECT_EQ(h.doc.GetItemStyle(0), h.doc.GetItemStyle(2));
  EXPECT_NE(h.doc.GetItemStyle(0), h.doc.GetItemStyle(3));
  EXPECT_EQ(h.doc.GetItemStyle(1), 0);  // plain Arial 10 is the collection's style 0
  EXPECT_EQ(h.style.TextStyles.Count(), 1 + 3);
  EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
  const TFontInfo& bold = h.TextStyleOf(0);
  EXPECT_TRUE(bold.Style.Has(fsBold));
  EXPECT_FALSE(bold.Standard);
  EXPECT_EQ(h.TextStyleOf(3).Color, RGBColor(255, 0, 0));
  const TFontInfo& four = h.TextStyleOf(4);
  EXPECT_EQ(four.FontName, "Times New Roman");
  EXPECT_EQ(four.Size, 12);
  EXPECT_EQ(four.VShift, 25);
  EXPECT_TRUE(four.StyleEx.Has(rvfsAllCaps));
  EXPECT_TRUE(four.Style.Has(fsUnderline));

  // A second load finds every style again, the all-caps one included.
  const int before = h.style.TextStyles.Count();
  h.doc.Clear();
  ASSERT_EQ(h.Load(Rtf("\\b one\\par\\plain\\f1\\fs24\\up6\\ul\\caps four\\par")), rtf_ec_OK);
  EXPECT_EQ(h.style.TextStyles.Count(), before);
  EXPECT_EQ(announced.size(), 3u);
}

TEST(TextStyles, FontEdgeCases) {
  ImportHarness h;
  h.props.SetTextStyleMode(rvrsAddIfNeeded);
  h.props.SetUseCharsetForUnicode(true);
  h.props.SetCharsetForUnicode(163);
  // Font 7 is not in the table: the name and charset of style 0 stand in; size 0 is 1 point.
  ASSERT_EQ(h.Load(Rtf("\\f7\\fs0 odd\\par\\f0 "
                       "{\\field{\\*\\fldinst SYMBOL 97 \\\\f \"Symbol\"}{\\fldrslt a}}\\par")),
            rtf_ec_OK);
  ASSERT_GE(h.doc.ItemCount(), 2);
  EXPECT_EQ(h.TextStyleOf(0).FontName, "Arial");
  EXPECT_EQ(h.TextStyleOf(0).Size, 1);
  EXPECT_EQ(h.TextStyleOf(0).Charset, 163);
  const TFontInfo& sym = h.TextStyleOf(1);  // the field's symbol, before its result text
  EXPECT_EQ(sym.FontName, "Symbol");
  EXPECT_EQ(sym.Charset, SYMBOL_CHARSET);
}

TEST(TextStyles, NewStylesTakeTheFamilyOfTheirFontButMatchWithoutIt) {
  ImportHarness h;
  h.props.SetTextStyleMode(rvrsAddIfNeeded);
  ASSERT_EQ(h.Load("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}"
                   "{\\f2\\fmodern Courier;}{\\f3\\fscript Brush;}{\\f4\\fdecor Deco;}"
                   "{\\f5\\ftech Sym;}{\\f6\\fnil Plain;}{\\f7\\fswiss Arial;}}\\f0\\fs20 "
                   "a\\par\\f1 b\\par\\f2 c\\par\\f3 d\\par\\f4 e\\par\\f5 f\\par\\f6 g\\par"
                   "\\f7\\b h\\par\\f0 i\\par}"),
            rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 9);
  const TRVFontFamily expected[] = {rvffDefault,  // matched the collection's style 0
                                    rvffRoman, rvffModern, rvffScript, rvffDecorative,
                                    rvffDefault, rvffDefault, rvffSwiss, rvffSwiss};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(h.TextStyleOf(i).Family, expected[i]) << i;
  // The family takes no part in equality: style 0 (no family) still matches plain Arial.
  EXPECT_EQ(h.doc.GetItemStyle(0), 0);
  EXPECT_EQ(h.doc.GetItemStyle(7), h.doc.GetItemStyle(8));
  TFontInfo other = h.TextStyleOf(1);
  other.Family = rvffModern;
  EXPECT_TRUE(other.IsEqual(h.TextStyleOf(1)));
  EXPECT_EQ(other.FullHash(), h.TextStyleOf(1).FullHash());
}

TEST(TextStyles, HiddenText) {
  ImportHarness skip;
  ASSERT_EQ(skip.Load(Rtf("a{\\v hidden}b\\par")), rtf_ec_OK);
  std::u16string all;
  for (int i = 0; i < skip.doc.ItemCount(); ++i) all += skip.Text(i);
  EXPECT_EQ(all, u"ab");

  ImportHarness keep;
  keep.props.SetSkipHiddenText(false);
  keep.props.SetTextStyleMode(rvrsAddIfNeeded);
  ASSERT_EQ(keep.Load(Rtf("a{\\v hidden}b\\par")), rtf_ec_OK);
  ASSERT_EQ(keep.doc.ItemCount(), 3);
  EXPECT_TRUE(keep.TextStyleOf(1).Options.Has(rvteoHidden));
  EXPECT_FALSE(keep.TextStyleOf(0).Options.Has(rvteoHidden));
}

TEST(TextStyles, HyperlinkTextTakesAJumpStyle) {
  for (bool useHypertext : {false, true}) {
    ImportHarness h;
    h.props.SetTextStyleMode(rvrsAddIfNeeded);
    h.props.SetUseHypertextStyles(useHypertext);
    h.props.SetBasePathLinks(false);
    ASSERT_EQ(h.Load(Rtf("before {\\field{\\*\\fldinst HYPERLINK \"http://a.b/c\" \\\\o \"Tip\"}"
                         "{\\fldrslt link}} after\\par")),
              rtf_ec_OK);
    int jumps = 0;
    for (int i = 0; i < h.doc.ItemCount(); ++i) {
      if (h.TextStyleOf(i).Jump) {
        ++jumps;
        EXPECT_EQ(h.Text(i), u"link");
        EXPECT_EQ(h.Item(i).Tag(), u"http://a.b/c");
        EXPECT_EQ(h.Item(i).Hint(), u"Tip");
      } else {
        EXPECT_TRUE(h.Item(i).Tag().empty());
      }
    }
    EXPECT_EQ(jumps, 1) << useHypertext;
  }
}

TEST(TextStyles, TabsBecomeTabItemsUnlessSpacesReplaceThem) {
  ImportHarness items;
  ASSERT_EQ(items.Load(Rtf("a\\tab b\\par")), rtf_ec_OK);
  ASSERT_EQ(items.doc.ItemCount(), 3);
  EXPECT_EQ(items.Item(1).StyleNo, rvsTab);
  EXPECT_TRUE(items.Item(1).SameAsPrev());

  ImportHarness spaces;
  spaces.style.SpacesInTab = 2;
  ASSERT_EQ(spaces.Load(Rtf("a\\tab b\\par")), rtf_ec_OK);
  std::u16string all;
  for (int i = 0; i < spaces.doc.ItemCount(); ++i) all += spaces.Text(i);
  EXPECT_EQ(all, u"a  b");
}

TEST(TextStyles, ManyDistinctStylesStayProportional) {
  ImportHarness h;
  h.style.Units = rvstuTwips;
  h.props.SetTextStyleMode(rvrsAddIfNeeded);
  constexpr int kRuns = 4000;
  std::string body;
  for (int i = 1; i <= kRuns; ++i) body += "{\\expndtw" + std::to_string(i) + " x}";
  for (int i = 1; i <= kRuns; ++i) body += "{\\expndtw" + std::to_string(i) + " y}";
  ASSERT_EQ(h.Load(Rtf(body + "\\par")), rtf_ec_OK);
  EXPECT_EQ(h.style.TextStyles.Count(), 1 + kRuns);
  EXPECT_EQ(h.doc.GetItemStyle(0), h.doc.GetItemStyle(kRuns));
  // One candidate per run that has an equal style, not one per existing style.
  EXPECT_LE(h.props.ExactSearchCandidates(), 3 * kRuns);
}

// 8-bit text is converted with the page of its font's character set. Fonts of the default set
// used the system page even when the document named its own with \ansicpg (Cyrillic came out
// as "ÓÕ"), and the Macintosh sets above 77 fell back to the system page (mojibake).
TEST(TextStyles, EightBitTextTakesThePageOfItsFontsCharset) {
  struct Case {
    const char* header;  // before the font table
    const char* font;    // the font entry's keywords
    const char* bytes;
    std::u16string text;
  } cases[] = {
      {"\\ansicpg1251", "", "\\'d3\\'d5", u"\u0423\u0425"},             // no \fcharset
      {"\\ansicpg1251", "\\fcharset1", "\\'d3\\'d5", u"\u0423\u0425"},  // the default set
      {"", "\\fcharset1", "\\'d3\\'d5", u"\u00d3\u00d5"},               // no \ansicpg: system page
      {"\\ansicpg1251", "\\fcharset0", "\\'d3\\'d5", u"\u00d3\u00d5"},  // ANSI stays 1252
      {"\\ansicpg1251", "\\fcharset204", "\\'d3", u"\u0423"},
      {"", "\\fcharset78", "\\'82\\'a0", u"\u3042"},  // Mac Japanese
      {"", "\\fcharset80", "\\'b0\\'a1", u"\u554a"},  // Mac simplified Chinese
      {"", "\\fcharset81", "\\'a4\\'40", u"\u4e00"},  // Mac traditional Chinese
      {"", "\\fcharset79", "\\'b0\\'a1", u"\uac00"},  // Mac Korean
      {"", "\\fcharset89", "\\'80", u"\u0410"},       // Mac Cyrillic
      {"", "\\fcharset88", "\\'80", u"\u00c4"},       // Mac Central European
      // The reader hands over text of these two sets already in Windows-1252; before, the
      // Macintosh one was decoded as Macintosh a second time ("È" for "é").
      {"", "\\fcharset77", "\\'8e\\'80", u"\u00e9\u00c4"},
      {"", "\\fcharset254", "\\'82", u"\u00e9"},
  };
  for (const Case& c : cases) {
    ImportHarness h;
    const std::string rtf = std::string("{\\rtf1\\ansi") + c.header + "{\\fonttbl{\\f0" + c.font +
                            " Font;}}\\f0 " + c.bytes + "\\par}";
    ASSERT_EQ(h.Load(rtf), rtf_ec_OK) << rtf;
    ASSERT_GE(h.doc.ItemCount(), 1) << rtf;
    EXPECT_EQ(h.Text(0), c.text) << rtf;
  }
}
