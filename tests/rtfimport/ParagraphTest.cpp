// Paragraph styles in the three modes, paragraph and line positions, and page breaks.
#include <gtest/gtest.h>

#include <vector>

#include "ImportHarness.h"

TEST(Paragraphs, EqualParagraphsShareOneStyle) {
  ImportHarness h;
  h.style.Units = rvstuTwips;
  h.props.SetParaStyleMode(rvrsAddIfNeeded);
  ASSERT_EQ(h.Load(Rtf("\\pard\\qc\\li720\\sb120 one\\par two\\par"
                       "\\pard\\qc\\li720\\sb120\\brdrb\\brdrs\\brdrw20\\brsp40 three\\par four\\par"
                       "\\pard\\tx1440\\tqr\\tldot\\tx2880 five\\par")),
            rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 5);
  EXPECT_EQ(h.doc.GetItemPara(0), h.doc.GetItemPara(1));
  EXPECT_EQ(h.doc.GetItemPara(2), h.doc.GetItemPara(3));
  EXPECT_NE(h.doc.GetItemPara(0), h.doc.GetItemPara(2));
  EXPECT_EQ(h.style.ParaStyles.Count(), 4);
  const TParaInfo& p = h.ParaStyleOf(0);
  EXPECT_EQ(p.Alignment, rvaCenter);
  EXPECT_EQ(p.LeftIndent, 720);
  EXPECT_EQ(p.SpaceBefore, 120);
  EXPECT_FALSE(p.Standard);
  const TParaInfo& b = h.ParaStyleOf(2);
  EXPECT_EQ(b.Border.Style, rvbSingle);
  EXPECT_EQ(b.Border.Width, 20);
  EXPECT_FALSE(b.Border.VisibleBorders.Top);
  EXPECT_TRUE(b.Border.VisibleBorders.Bottom);
  EXPECT_EQ(b.Border.BorderOffsets.Bottom, 40);
  EXPECT_EQ(b.SpaceAfter, 40 + 20 - 1);  // raised to hold the border and its offset
  const TParaInfo& t = h.ParaStyleOf(4);
  ASSERT_EQ(t.Tabs.Count(), 2);
  EXPECT_EQ(t.Tabs[0].Position, 1440);
  EXPECT_EQ(t.Tabs[1].Align, rvtaRight);
  EXPECT_EQ(t.Tabs[1].Leader, u".");
}

TEST(Paragraphs, LineSpacing) {
  struct Case { const char* sl; TRVLineSpacingType type; int value; } cases[] = {
      {"\\sl360\\slmult1", rvlsPercent, 150},
      {"\\sl-40\\slmult0", rvlsPercent, 100},  // 2 pixels: too small for an exact height
      {"\\sl-300\\slmult0", rvlsLineHeightExact, 20},
      {"\\sl300\\slmult0", rvlsLineHeightAtLeast, 20},
  };
  for (const Case& c : cases) {
    ImportHarness h;  // pixels at 96 per inch: 15 twips a pixel
    h.props.SetParaStyleMode(rvrsAddIfNeeded);
    ASSERT_EQ(h.Load(Rtf(std::string("\\pard") + c.sl + " a\\par b\\par")), rtf_ec_OK);
    ASSERT_EQ(h.doc.ItemCount(), 2);
    EXPECT_EQ(h.ParaStyleOf(0).LineSpacingType, c.type) << c.sl;
    EXPECT_EQ(h.ParaStyleOf(0).LineSpacing, c.value) << c.sl;
    EXPECT_EQ(h.doc.GetItemPara(0), h.doc.GetItemPara(1)) << c.sl;
  }
}

TEST(Paragraphs, ClosestAndSpecified) {
  ImportHarness h;
  TParaInfo& centered = h.style.ParaStyles.Add();
  centered.Alignment = rvaCenter;
  TParaInfo& right = h.style.ParaStyles.Add();
  right.Alignment = rvaRight;
  right.Options.Include(rvpaoReadOnly);  // protected styles score far below
  ASSERT_EQ(h.Load(Rtf("\\pard\\qc a\\par\\pard\\qr b\\par\\pard c\\par")), rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 3);
  EXPECT_EQ(h.doc.GetItemPara(0), 1);
  EXPECT_EQ(h.doc.GetItemPara(1), 0);
  EXPECT_EQ(h.doc.GetItemPara(2), 0);

  ImportHarness s;
  s.style.ParaStyles.Add();
  s.props.SetParaStyleMode(rvrsUseSpecified);
  s.props.SetParaStyleNo(1);
  ASSERT_EQ(s.Load(Rtf("\\pard\\qc a\\par")), rtf_ec_OK);
  EXPECT_EQ(s.doc.GetItemPara(0), 1);
}

TEST(Paragraphs, LineBreaks) {
  for (bool asParagraphs : {false, true}) {
    ImportHarness h;
    h.props.SetParaStyleMode(rvrsAddIfNeeded);
    h.props.SetLineBreaksAsParagraphs(asParagraphs);
    ASSERT_EQ(h.Load(Rtf("\\pard\\qc one\\line\\pard\\qr two\\par")), rtf_ec_OK);
    ASSERT_EQ(h.doc.ItemCount(), 2);
    EXPECT_FALSE(h.Item(1).SameAsPrev());
    EXPECT_EQ(h.Item(1).ItemOptions.Has(rvioBR), !asParagraphs);
    // A break inside the paragraph keeps its style; a new paragraph takes the state's.
    EXPECT_EQ(h.ParaStyleOf(1).Alignment, asParagraphs ? rvaRight : rvaCenter);
  }
}

TEST(Paragraphs, BreaksWhenNewParagraphsAreNotAllowed) {
  ImportHarness h;
  h.props.AllowNewPara = false;
  ASSERT_EQ(h.Load(Rtf("one\\par two\\par")), rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 2);
  EXPECT_TRUE(h.Item(1).ItemOptions.Has(rvioBR));
}

// Before, a skipped hidden run that began a paragraph took the paragraph break with it, so
// the visible text after it joined the paragraph before.
TEST(Paragraphs, SkippedHiddenTextKeepsTheParagraphBreak) {
  struct Case {
    const char* body;
    std::vector<bool> paraStarts;  // per item: starts a paragraph
  };
  const Case cases[] = {
      {"one\\par {\\v hidden}two\\par", {true, true}},
      {"one\\line {\\v hidden}two\\par", {true, false}},
      {"one {\\v hidden}two\\par", {true}},
      {"one\\par {\\v a\\par b}two\\par", {true, true}},
  };
  for (const Case& c : cases) {
    ImportHarness h;
    ASSERT_EQ(h.Load(Rtf(c.body)), rtf_ec_OK) << c.body;
    h.doc.Normalize(0);
    ASSERT_EQ(h.doc.ItemCount(), static_cast<int>(c.paraStarts.size())) << c.body;
    for (int i = 0; i < h.doc.ItemCount(); ++i)
      EXPECT_EQ(h.doc.IsParaStart(i), c.paraStarts[static_cast<size_t>(i)]) << c.body << " item " << i;
  }
  ImportHarness lineBreak;
  ASSERT_EQ(lineBreak.Load(Rtf("one\\line {\\v hidden}two\\par")), rtf_ec_OK);
  EXPECT_TRUE(lineBreak.Item(lineBreak.doc.ItemCount() - 1).ItemOptions.Has(rvioBR));
}

// Tab stops stay in force from paragraph to paragraph without costing input; before, every
// paragraph compared all of them again, so a small file of many tabs and paragraphs took
// minutes. Unchanged paragraph formatting now reuses the style chosen before.
TEST(Paragraphs, UnchangedFormattingIsNotSearchedAgain) {
  ImportHarness h;
  h.props.SetParaStyleMode(rvrsAddIfNeeded);
  std::string body;
  for (int i = 0; i < 200; ++i) body += "\\tx" + std::to_string(100 + i);
  for (int i = 0; i < 300; ++i) body += "p\\par ";
  ASSERT_EQ(h.Load(Rtf(body)), rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 300);
  EXPECT_EQ(h.doc.GetItemPara(299), h.doc.GetItemPara(0));
  EXPECT_EQ(h.ParaStyleOf(299).Tabs.Count(), 200);
  EXPECT_LE(h.props.ExactSearchCandidates(), 5);
}

// Formatting set again from scratch ("\pard" before every paragraph, as in every table cell)
// finds the style chosen before; formatting that differs in one property never does.
TEST(Paragraphs, FormattingSetAgainReusesTheStyleButNeverAStaleOne) {
  ImportHarness same;
  same.props.SetParaStyleMode(rvrsAddIfNeeded);
  std::string body;
  for (int i = 0; i < 100; ++i) body += "\\pard\\qc\\li360 same\\par ";
  ASSERT_EQ(same.Load(Rtf(body)), rtf_ec_OK);
  ASSERT_EQ(same.doc.ItemCount(), 100);
  EXPECT_EQ(same.doc.GetItemPara(99), same.doc.GetItemPara(0));
  EXPECT_LE(same.props.ExactSearchCandidates(), 5) << "each paragraph searched again";

  ImportHarness h;
  h.props.SetParaStyleMode(rvrsAddIfNeeded);
  body.clear();
  for (int i = 0; i < 30; ++i)
    body += "\\pard\\qc\\li360 a\\par \\pard\\qc\\li360\\sa20 b\\par \\pard\\qr\\li360 c\\par ";
  ASSERT_EQ(h.Load(Rtf(body)), rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 90);
  for (int i = 0; i < 90; ++i) {
    const TParaInfo& p = h.ParaStyleOf(i);
    const int k = i % 3;
    EXPECT_EQ(p.Alignment, k == 2 ? rvaRight : rvaCenter) << i;
    EXPECT_EQ(p.SpaceAfter > 0, k == 1) << i;
    EXPECT_EQ(h.doc.GetItemPara(i), h.doc.GetItemPara(k)) << i;
  }
}

TEST(Paragraphs, PageBreakGoesToTheNextItem) {
  ImportHarness h;
  ASSERT_EQ(h.Load(Rtf("one\\par\\page two\\par three\\par")), rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 3);
  EXPECT_FALSE(h.Item(0).PageBreakBefore());
  EXPECT_TRUE(h.Item(1).PageBreakBefore());
  EXPECT_FALSE(h.Item(2).PageBreakBefore());
}

TEST(Paragraphs, BookmarkGoesToTheNextItem) {
  ImportHarness h;
  ASSERT_EQ(h.Load(Rtf("{\\*\\bkmkstart first}{\\*\\bkmkstart second}one\\par two\\par")),
            rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 2);
  ASSERT_NE(h.Item(0).Checkpoint, nullptr);
  EXPECT_EQ(h.Item(0).Checkpoint->Name, "second");
  EXPECT_EQ(h.Item(1).Checkpoint, nullptr);
}
