// Layout at a new width with the previous layout's cache: the result is the same as a layout
// from nothing, and the paragraphs whose lines break the same are taken over.
#include <gtest/gtest.h>

#include "GraphicItem.h"
#include "Items.h"
#include "LayoutHarness.h"
#include "SameLayout.h"

namespace {

// A document of every kind of paragraph: wrapped left-aligned text, links, pictures, several
// fonts, and paragraphs that follow the width in more than their line breaks.
void Build(LayoutHarness& h) {
  TFontInfo& link = h.style.TextStyles.Add();  // style 1
  link.Jump = true;
  TFontInfo& big = h.style.TextStyles.Add();  // style 2
  big.Size = 20;
  big.Style.Include(fsBold);
  const int centred = h.AddPara(rvaCenter), justified = h.AddPara(rvaJustify), framed = h.AddPara();
  h.style.ParaStyles[framed].Background.Color = 0x00FF00;
  for (int i = 0; i < 4; ++i) {
    h.Para(u"short");
    h.Para(u"one two three four five six seven eight nine ten eleven twelve");
    h.More(u" a link here", 1);
    h.More(u" and big words", 2);
    h.Para(u"centred text that wraps at narrow widths", centred);
    h.Para(u"justified text that wraps at narrow widths too", justified);
    h.Para(u"on a green ground", framed);
    h.Para(u"a picture");
    h.Add(std::make_unique<TRVGraphicItemInfo>());
    h.More(u" then more words after it");
    h.Para(u"before a tab");
    h.Add(std::make_unique<TRVTabItemInfo>());
    h.More(u"after", 1);
    h.Para(u"averyveryverylongwordthatmustbecutatnarrowwidths");
  }
}

TEST(Resize, GivesWhatALayoutFromNothingGives) {
  LayoutHarness h;
  Build(h);
  TDisplayList resized;
  TLayoutCache cache;
  TLayoutOptions o;
  // Widening, narrowing, a pixel at a time, to below a word and back, and to the same width.
  for (int width : {371, 380, 381, 300, 800, 60, 20, 400, 401, 402, 372, 371, 371, 250}) {
    o.ClientWidth = width;
    LayoutDocument(h.style, h.doc, h.metrics, o, h.list);
    LayoutDocument(h.style, h.doc, h.metrics, o, resized, &cache);
    ExpectSame(resized, h.list, width);
  }
  EXPECT_GT(cache.Reused(), 0);
}

TEST(Resize, TakesOverParagraphsWhoseLinesBreakTheSame) {
  LayoutHarness h;
  Build(h);
  TLayoutCache cache;
  TLayoutOptions o;
  auto lay = [&](int width) {
    o.ClientWidth = width;
    LayoutDocument(h.style, h.doc, h.metrics, o, h.list, &cache);
    return cache.Reused();
  };
  EXPECT_EQ(lay(800), 0);
  // At 800 and 801 pixels every paragraph is one line: "short", the long line with its link,
  // the picture's and the long word's are left-aligned without tabs or frame, and the
  // justified one is not stretched, in each of the four groups.
  EXPECT_EQ(lay(801), 20);
  EXPECT_EQ(lay(801), 20);
  // At 300 the paragraph with the link breaks; the long word (288 pixels) and the justified
  // line (276) still fit.
  EXPECT_EQ(lay(300), 16);
  // After a layout into another list, other options or a clearing, everything is laid out anew.
  TDisplayList other;
  o.ClientWidth = 301;
  LayoutDocument(h.style, h.doc, h.metrics, o, other, &cache);
  EXPECT_EQ(lay(302), 0);
  EXPECT_EQ(lay(303), 20);  // a pixel more: every paragraph that can be
  o.ShowCheckpoints = true;
  EXPECT_EQ(lay(304), 0);
  cache.Clear();
  EXPECT_EQ(lay(305), 0);
  EXPECT_EQ(lay(306), 20);
}

}  // namespace
