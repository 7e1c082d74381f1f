// Layout of hostile documents: a 100,000-character word, huge fonts and pictures, widths of
// zero and below, a very wide table. Each lays out, bounded, with something sensible to draw.
#include <gtest/gtest.h>

#include "GraphicItem.h"
#include "LayoutHarness.h"
#include "Stream.h"
#include "TableItem.h"

namespace {

// A 1x1 bitmap file, 24 bits per pixel.
std::unique_ptr<TGraphic> TinyBitmap() {
  std::string b = "BM";
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF); };
  auto u16 = [&](uint16_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8); };
  u32(58); u32(0); u32(54);
  u32(40); u32(1); u32(1); u16(1); u16(24); u32(0); u32(4); u32(2835); u32(2835); u32(0); u32(0);
  b += std::string("\x00\x00\xFF\x00", 4);
  auto g = std::make_unique<TBitmap>();
  TMemoryStream s(b);
  g->LoadFromStream(s);
  return g;
}

TEST(BadInput, HundredThousandCharacterWordIsCutIntoLines) {
  LayoutHarness h;
  h.Para(std::u16string(100000, u'x'));
  h.Lay(100);  // 15 characters a line
  EXPECT_EQ(h.list.Lines.size(), (100000u + 14) / 15);
  EXPECT_EQ(h.list.PlainText.size(), 100001u);
  EXPECT_EQ(h.list.DocHeight, 5 + 12 * static_cast<int>(h.list.Lines.size()) + 5);
}

TEST(BadInput, ManyWordsWiderThanTheLineAreEachCut) {
  // 4000 words of 50 characters: each is cut into three lines of 15 and one of 5 and a space.
  // Cutting used to move every later fragment, which made this quadratic in the paragraph.
  LayoutHarness h;
  std::u16string text;
  for (int i = 0; i < 4000; ++i) text += std::u16string(50, u'a' + i % 26) + u" ";
  h.Para(text);
  h.Lay(100);
  ASSERT_EQ(h.list.Lines.size(), 4000u * 4);
  const std::vector<std::u16string> lines = h.Lines();
  EXPECT_EQ(lines[0], std::u16string(15, u'a'));
  EXPECT_EQ(lines[3], u"aaaaa ");
  EXPECT_EQ(lines[4], std::u16string(15, u'b'));
  for (const TDrawOp* op : h.Runs()) EXPECT_LE(op->X + op->W, 95 + 3 + 5);
}

TEST(BadInput, WidthsOfZeroAndBelowStillGiveOneCharacterALine) {
  for (int width : {0, 1, 10, -50, -2000000000}) {
    LayoutHarness h;
    h.Para(u"ab cd");
    h.Lay(width);
    EXPECT_EQ(h.list.Lines.size(), 4u) << width;  // "a", "b ", "c", "d"
    EXPECT_GT(h.list.DocWidth, 0) << width;
  }
}

TEST(BadInput, HugeFontIsLaidOutAtItsSize) {
  LayoutHarness h;
  h.style.TextStyles[0].Size = 1638;
  h.Para(u"Big text");
  h.Lay(371);
  const int height = 1638 * 96 / 72;
  ASSERT_FALSE(h.list.Fonts.empty());
  EXPECT_EQ(h.list.Fonts[0].Height, height);
  EXPECT_EQ(h.list.Lines.size(), 7u);  // each character wider than the line; the space hangs
  h.style.TextStyles[0].Size = 2000000000;  // clamped, not overflowing
  h.Lay(371);
  EXPECT_GT(h.list.DocHeight, 0);
  EXPECT_LE(h.list.Fonts[0].Height, 2400);
}

TEST(BadInput, PictureClaimingHugeSizeIsScaledDown) {
  LayoutHarness h;
  h.Para(u"x");
  auto pic = std::make_unique<TRVGraphicItemInfo>(TinyBitmap());
  ASSERT_FALSE(pic->Image->Empty());
  pic->ImageWidth = 60000;
  pic->ImageHeight = 30000;
  h.Add(std::move(pic));
  h.Lay(371);
  const TDrawOp* drawn = nullptr;
  for (const TDrawOp& op : h.list.Ops)
    if (op.Kind == TDrawKind::Picture) drawn = &op;
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->W, 8192);
  EXPECT_EQ(drawn->H, 4096);
  EXPECT_NE(drawn->Picture, nullptr);
}

TEST(BadInput, PictureThatCannotBeDrawnShowsTheInvalidPictureImage) {
  LayoutHarness h;
  h.Para(u"x");
  h.Add(std::make_unique<TRVGraphicItemInfo>());  // no picture at all
  h.Lay(371);
  auto picture = [&]() -> const TDrawOp* {
    for (const TDrawOp& op : h.list.Ops)
      if (op.Kind == TDrawKind::Picture) return &op;
    return nullptr;
  };
  ASSERT_TRUE(picture());
  EXPECT_EQ(picture()->Picture, h.style.InvalidPicture.get());  // the collection's own, 32 square
  EXPECT_EQ(picture()->W, 32);
  EXPECT_EQ(picture()->H, 32);
  h.style.InvalidPicture = std::make_unique<TBitmap>();  // an empty one: the painter's image
  h.Lay(371);
  EXPECT_EQ(picture()->Picture, nullptr);
  EXPECT_EQ(picture()->W, 32);
  h.style.InvalidPicture = TinyBitmap();  // another image, at its size
  h.Lay(371);
  EXPECT_EQ(picture()->Picture, h.style.InvalidPicture.get());
  EXPECT_EQ(picture()->W, 1);
  EXPECT_EQ(picture()->H, 1);
}

TEST(BadInput, ThousandColumnTableFitsWhatItCan) {
  LayoutHarness h;
  auto t = std::make_unique<TRVTableItemInfo>(&h.doc, 2, 1000);
  for (int c = 0; c < 1000; ++c) t->Cells(0, c)->AddNLW(u"w", 0, 0);
  h.doc.AddItem("", std::move(t));
  h.Lay(371);
  EXPECT_GT(h.list.DocWidth, 1000 * 8);  // every column keeps its content width
  EXPECT_EQ(std::count(h.list.PlainText.begin(), h.list.PlainText.end(), u'w'), 1000);
}

TEST(BadInput, HugeSpacingAndBordersSaturateInsteadOfOverflowing) {
  LayoutHarness h;
  const int p = h.AddPara();
  TParaInfo& pi = h.style.ParaStyles[p];
  pi.SpaceBefore = pi.SpaceAfter = 2000000000;
  pi.Border.Style = rvbTriple;
  pi.Border.Width = pi.Border.InternalWidth = 700000000;
  pi.Border.BorderOffsets = TRVRect{2000000000, 2000000000, 2000000000, 2000000000};
  pi.LineSpacingType = rvlsLineHeightExact;
  pi.LineSpacing = 2000000000;
  for (int i = 0; i < 50000; ++i) h.Para(u"x", p);  // about 28,000 pixels each
  h.Lay(371);
  EXPECT_GT(h.list.DocHeight, 1 << 29);
  EXPECT_LE(h.list.DocHeight, (1 << 30) + 5);
}

TEST(BadInput, NoStylesAtAllLaysOutNothing) {
  LayoutHarness h;
  h.Para(u"text");
  h.style.TextStyles = TFontInfos();
  h.Lay(371);
  EXPECT_TRUE(h.list.Ops.empty());
  EXPECT_EQ(h.list.DocHeight, 10);
}

TEST(BadInput, StyleNumbersOutOfRangeFallBack) {
  LayoutHarness h;
  h.Para(u"a");
  h.doc.GetItem(0)->StyleNo = 99;
  h.doc.GetItem(0)->ParaNo = -7;
  auto tab = std::make_unique<TRVTabItemInfo>();
  tab->AssociatedTextStyleNo = 1234;
  h.Add(std::move(tab));
  h.Lay(100);
  EXPECT_EQ(h.list.PlainText, u"a\t\n");
}

}  // namespace
