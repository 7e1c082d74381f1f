// Unit conversions, equal-style lookups (indexed and masked) and the launcher's collection.
#include <gtest/gtest.h>

#include <random>

#include "LauncherStyle.h"
#include "RVStyle.h"

namespace {

// Saves the global override, sets it, and puts it back on destruction, so a resolution set for one
// case cannot leak into the next case or test.
struct PpiOverride {
  explicit PpiOverride(int ppi) : saved(RVPixelsPerInchOverride) { RVPixelsPerInchOverride = ppi; }
  ~PpiOverride() { RVPixelsPerInchOverride = saved; }
  int saved;
};

// At 96 ppi a pixel is 15 twips: 7 twips is 0.47 and gives 0, and 8 is 0.53 and gives 1. At 120
// ppi a pixel is 12 twips: 6 is 0.5 and gives 0, 18 is 1.5 and gives 2, and 30 is 2.5 and gives 2.
// Halves go to the even neighbour, also below zero. In twips units the value is unchanged.
TEST(Units, ConversionsRoundHalfToEven) {
  struct Case { TRVStyleUnits units; int ppi; int twips; int expected; };
  const Case cases[] = {
      {rvstuPixels, 96, 15, 1},  {rvstuPixels, 96, 7, 0},   {rvstuPixels, 96, 8, 1},
      {rvstuPixels, 120, 6, 0},  {rvstuPixels, 120, 18, 2}, {rvstuPixels, 120, 30, 2},
      {rvstuPixels, 120, -6, 0}, {rvstuPixels, 120, -18, -2}, {rvstuTwips, 96, 7, 7},
  };
  for (const Case& c : cases) {
    // It is built inside the loop, so each case's resolution is undone before the next case
    // starts.
    PpiOverride ppi(c.ppi);
    TRVStyle s;
    s.Units = c.units;
    EXPECT_EQ(s.TwipsToUnits(c.twips), c.expected) << c.twips << " twips at " << c.ppi;
  }
}

TEST(Units, BackAndForth) {
  PpiOverride ppi(96);
  TRVStyle px;
  // At 96 ppi one pixel is 1440 / 96 = 15 twips. In pixel units, pixel values pass through
  // unchanged.
  EXPECT_EQ(px.GetAsTwips(1), 15);
  EXPECT_EQ(px.GetAsPixels(7), 7);
  EXPECT_EQ(px.PixelsToUnits(7), 7);
  TRVStyle tw;
  tw.Units = rvstuTwips;
  // 2 pixels are 2 × 15 = 30 twips.
  EXPECT_EQ(tw.PixelsToUnits(2), 30);
  EXPECT_EQ(tw.GetAsPixels(22), 1);  // 1.47
  EXPECT_EQ(tw.GetAsPixels(52), 3);  // 3.47
  EXPECT_EQ(tw.GetAsTwips(52), 52);
  // 0 means no override, so the system resolution applies; at 120 ppi a pixel is 1440 / 120 = 12
  // twips. The destructor of ppi restores the saved override afterwards.
  RVPixelsPerInchOverride = 0;
  RVSystemPixelsPerInch = 120;
  EXPECT_EQ(px.GetAsTwips(1), 12) << "without an override the system resolution counts";
  RVSystemPixelsPerInch = 96;
}

// Unless a colour is given, the probe uses clWindowText, so it matches styles built by this same
// helper.
TFontInfo Font(const char* name, int size, TColor color = clWindowText) {
  TFontInfo f;
  f.FontName = name;
  f.Size = size;
  f.Color = color;
  return f;
}

// FindTextStyle returns the lowest index of an equal style; if there is none, it appends the probe
// and returns the new index.
TEST(FindTextStyle, LowestEqualIndexAndAppendsWhenMissing) {
  TRVStyle s;
  s.TextStyles.Add(Font("Arial", 10));
  s.TextStyles.Add(Font("Arial", 12));
  s.TextStyles.Add(Font("Arial", 12));
  // The probe matches index 1 even though its font name is in upper case and its StyleName
  // differs.
  TFontInfo probe = Font("ARIAL", 12);
  probe.StyleName = "another name";
  EXPECT_EQ(s.FindTextStyle(probe), 1) << "names and case of the font name do not count";
  // Index 1 is now 14 pt, so the 12 pt probe first matches index 2, and Arial 14 matches index 1.
  s.TextStyles[1].Size = 14;  // changed in place: the index must notice
  EXPECT_EQ(s.FindTextStyle(probe), 2);
  EXPECT_EQ(s.FindTextStyle(Font("Arial", 14)), 1);
  // No style has the colour clNone, so the probe is appended at index 3. That makes four styles,
  // and the stored copy keeps clNone.
  EXPECT_EQ(s.FindTextStyle(Font("Arial", 12, clNone)), 3);
  EXPECT_EQ(s.TextStyles.Count(), 4);
  EXPECT_EQ(s.TextStyles[3].Color, clNone);
  s.TextStyles.Clear();
  // FindEqual reports a miss with -1 and does not append.
  EXPECT_EQ(s.TextStyles.FindEqual(probe), -1);
}

// Many styles with many duplicates: the index must agree with a linear search everywhere,
// also after entries change in place.
TEST(FindTextStyle, IndexAgreesWithLinearSearchOverThousandsOfStyles) {
  // The fixed seed keeps the run the same each time. The random fonts come from only 2 × 6 × 4 × 4
  // × 2 = 384 combinations, so the 6000 styles repeat heavily, and the lowest of many equal
  // indices must be found.
  std::mt19937 rng(7);
  auto random = [&rng]() {
    TFontInfo f = Font((rng() % 2) ? "Arial" : "Tahoma", 8 + int(rng() % 6), TColor(rng() % 4));
    f.Style.bits = uint8_t(rng() % 4);
    f.Unicode = rng() % 2;
    return f;
  };
  TFontInfos styles;
  for (int i = 0; i < 6000; ++i) styles.Add(random());
  // The second round runs after 200 entries were overwritten through operator[], so the index must
  // follow writes made through the collection.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 300; ++i) {
      TFontInfo probe = random();
      // FindSuchStyle with the full property mask serves as the linear reference.
      ASSERT_EQ(styles.FindEqual(probe), styles.FindSuchStyle(probe, RVAllFontInfoProperties));
    }
    for (int i = 0; i < 200; ++i) styles[int(rng() % 6000)] = random();
  }
}

TEST(FindParaStyle, LowestEqualIndexWithTabs) {
  TRVStyle s;
  // Index 0 is a default paragraph; indices 1 and 2 are equal, each with one tab stop at 100.
  s.ParaStyles.Add();
  TParaInfo tabbed;
  tabbed.Tabs.Add().Position = 100;
  s.ParaStyles.Add(tabbed);
  s.ParaStyles.Add(tabbed);
  EXPECT_EQ(s.FindParaStyle(tabbed), 1);
  // Giving the tab a leader makes the probe differ from every stored style, so it is appended at
  // index 3. The leader is part of equality.
  tabbed.Tabs[0].Leader.assign(1, u'.');  // one character: GCC 12 warns falsely on "="
  EXPECT_EQ(s.FindParaStyle(tabbed), 3);
  EXPECT_EQ(s.FindParaStyle(TParaInfo()), 0);
  EXPECT_EQ(s.ParaStyles.Count(), 4);
}

// The random paragraphs come from only 5 indents × 4 alignments × 2 border styles, with no tab or
// a tab at one of 3 positions, so many are duplicates.
TEST(FindParaStyle, IndexAgreesWithLinearSearchOverThousandsOfStyles) {
  std::mt19937 rng(11);
  auto random = [&rng]() {
    TParaInfo p;
    p.LeftIndent = int(rng() % 5) * 10;
    p.Alignment = TRVAlignment(rng() % 4);
    p.Border.Style = TRVBorderStyle(rng() % 2);
    if (rng() % 3 == 0) p.Tabs.Add().Position = int(rng() % 3);
    return p;
  };
  TParaInfos styles;
  for (int i = 0; i < 5000; ++i) styles.Add(random());
  for (int i = 0; i < 300; ++i) {
    TParaInfo probe = random();
    ASSERT_EQ(styles.FindEqual(probe), styles.FindSuchStyle(probe, RVAllParaInfoProperties));
  }
}

// Style 0 has indent 10 and no border; style 1 has indent 20 and a single border. The probe has
// indent 20 and no border.
TEST(FindSuchStyle, ComparesOnlyMaskedProperties) {
  TParaInfos styles;
  styles.Add().LeftIndent = 10;
  TParaInfo& second = styles.Add();
  second.LeftIndent = 20;
  second.Border.Style = rvbSingle;
  TParaInfo probe;
  probe.LeftIndent = 20;
  TRVParaInfoProperties noIndent = RVAllParaInfoProperties;
  noIndent.Exclude(rvpiLeftIndent);
  // With the indent excluded, style 0 is the first whose other properties all match.
  EXPECT_EQ(styles.FindSuchStyle(probe, noIndent), 0);
  EXPECT_EQ(styles.FindSuchStyle(probe, RVAllParaInfoProperties), -1) << "border differs";
  // With only the indent compared, style 1 is the one match.
  EXPECT_EQ(styles.FindSuchStyle(probe, TRVParaInfoProperties{rvpiLeftIndent}), 1);
  probe.Tabs.Add();
  EXPECT_EQ(styles.FindSuchStyle(probe, TRVParaInfoProperties{rvpiTabs}), -1);
  // An empty mask compares nothing, so the first style, index 0, matches.
  EXPECT_EQ(styles.FindSuchStyle(probe, TRVParaInfoProperties{}), 0);
}

TEST(LauncherStyle, CountsAndKeyValues) {
  TRVStyle s;
  // The exact counts below show that InitLauncherStyle discards this extra style instead of
  // keeping it.
  s.TextStyles.Add();  // replaced, not appended to
  InitLauncherStyle(s);
  ASSERT_EQ(s.TextStyles.Count(), 12);
  ASSERT_EQ(s.ParaStyles.Count(), 8);
  ASSERT_EQ(s.ListStyles.Count(), 1);
  EXPECT_EQ(s.DefCodePage, 1258u);
  EXPECT_EQ(s.Units, rvstuPixels);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(s.TextStyles[i].Unicode) << i;
  EXPECT_EQ(s.TextStyles[1].Color, RGBColor(0, 0, 255));
  EXPECT_EQ(s.TextStyles[5].BackColor, RGBColor(64, 128, 128));
  EXPECT_EQ(s.TextStyles[5].HoverColor, RGBColor(255, 255, 206));
  EXPECT_TRUE(s.TextStyles[4].Jump);
  EXPECT_EQ(s.TextStyles[6].Charset, SYMBOL_CHARSET);
  EXPECT_EQ(s.TextStyles[6].Color, RGBColor(128, 64, 0));
  // Protection is compared as a whole set, so an extra or missing option fails the check.
  EXPECT_TRUE((s.TextStyles[6].Protection == TRVProtectOptions{rvprStyleProtect, rvprDoNotAutoSwitch}));
  EXPECT_EQ(s.TextStyles[7].VShift, -50);
  EXPECT_TRUE(s.TextStyles[9].StyleEx.Has(rvfsOverline));
  EXPECT_EQ(s.TextStyles[3].JumpCursor, crDefault);
  EXPECT_EQ(s.TextStyles[11].JumpCursor, crJump);
  EXPECT_EQ(s.ParaStyles[4].FirstIndent, 30);
  // Paragraph style 6 has a thick outside border, shown on top but not at the bottom, and names
  // style 7 as the style of the following paragraph.
  const TParaInfo& caption = s.ParaStyles[6];
  EXPECT_EQ(caption.Border.Style, rvbThickOutside);
  EXPECT_FALSE(caption.Border.VisibleBorders.Bottom);
  EXPECT_TRUE(caption.Border.VisibleBorders.Top);
  EXPECT_EQ(caption.Border.BorderOffsets.Bottom, 10);
  EXPECT_EQ(caption.Background.BorderOffsets.Bottom, 8);
  EXPECT_EQ(caption.NextParaNo, 7);
  EXPECT_FALSE(s.ParaStyles[7].Border.VisibleBorders.Top);
  EXPECT_EQ(s.ParaStyles[7].Background.Color, clBtnFace);
  const TRVListInfo& bullets = s.ListStyles[0];
  EXPECT_EQ(bullets.ListID, 67387906);
  ASSERT_EQ(bullets.Levels.Count(), 1);
  EXPECT_EQ(bullets.Levels[0].LeftIndent, 24);
  EXPECT_EQ(bullets.Levels[0].Font.Name, "Symbol");
}

TEST(DefaultStyle, FreshCollection) {
  TRVStyle s;
  InitDefaultStyle(s);
  ASSERT_EQ(s.TextStyles.Count(), 1);
  ASSERT_EQ(s.ParaStyles.Count(), 1);
  EXPECT_EQ(s.TextStyles[0].StyleName, "Normal");
  EXPECT_EQ(s.TextStyles[0].FontName, "Arial");
  EXPECT_EQ(s.TextStyles[0].Size, 10);
  EXPECT_EQ(s.ParaStyles[0].StyleName, "Normal");
}

}  // namespace

namespace {

TEST(StyleTemplates, LookupsFollowRenamesAndIdsAndMergingMapsByName) {
  TRVStyleTemplateCollection c;
  // "Normal" is used twice, at indices 0 and 2.
  for (const char* name : {"Normal", "Heading", "Normal", "Quote"}) c.Add().Name = name;
  // Expected addresses are taken through the const reference; changes go through c.
  const TRVStyleTemplateCollection& cc = c;  // reads that change nothing
  EXPECT_EQ(c.FindItemByName("Normal"), &cc[0]) << "the first of a name";
  EXPECT_EQ(c.FindItemById(cc[3].Id), &cc[3]);
  EXPECT_EQ(c.FindItemById(9999), nullptr);
  // After the rename, the first "Normal" is index 2.
  c[0].Name = "Body";  // a change through the collection is seen by the next lookup
  EXPECT_EQ(c.FindItemByName("Normal"), &cc[2]);
  EXPECT_EQ(c.FindItemByName("Body"), &cc[0]);
  c[1].Id = 500;  // an Id out of order is still found
  EXPECT_EQ(c.FindItemById(500), &cc[1]);
  EXPECT_EQ(c.FindItemById(cc[3].Id), &cc[3]);

  TRVStyleTemplateCollection source;
  for (const char* name : {"Quote", "New", "Newer"}) source.Add().Name = name;
  // In source, "Newer" is linked to "New" by Id.
  source[2].ParentId = source[1].Id;
  std::vector<int> map;
  // map gets one target index per source template. "Quote" already exists as index 3, so it maps
  // there; "New" and "Newer" are appended as 4 and 5.
  c.MergeWith(source, map);
  ASSERT_EQ(map, (std::vector<int>{3, 4, 5}));
  // The link from "Newer" is rewritten from the source Id of "New" to the Id of the merged
  // template 4.
  EXPECT_EQ(cc[5].ParentId, cc[4].Id) << "links move to the merged templates";
  EXPECT_EQ(c.FindItemByName("Newer"), &cc[5]);
  EXPECT_EQ(c.FindItemById(cc[5].Id), &cc[5]);
}

}  // namespace
