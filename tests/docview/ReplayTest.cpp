// Replaying a display list: what reaches the painter for the clip rectangle, the selection
// and a hovered link.
#include <gtest/gtest.h>

#include "LayoutHarness.h"
#include "Painter.h"

namespace {

// One painter call as recorded: for text, y is the baseline and w the sum of the advances; for
// fills and pictures, w is the width passed in, and heights are dropped.
struct Call {
  char kind;  // 'f' fill, 't' text, 'p' picture
  int x, y, w;
  TColor color;
  std::u16string text;
};

// Keeps every call in the order replay makes it, so tests can check order, positions and colours
// without drawing anything.
class RecordingPainter : public TPainter {
 public:
  std::vector<Call> calls;
  void FillRect(int x, int y, int w, int, TColor color) override { calls.push_back({'f', x, y, w, color, {}}); }
  void DrawText(const TLayoutFont&, int x, int baseline, std::u16string_view text, const int* advances,
                TColor color) override {
    int w = 0;
    // The text's width is the total of its per-character advances, which is what the selection
    // test checks against.
    for (size_t i = 0; i < text.size(); ++i) w += advances[i];
    calls.push_back({'t', x, baseline, w, color, std::u16string(text)});
  }
  void DrawPicture(const TGraphic*, int x, int y, int w, int) override { calls.push_back({'p', x, y, w, 0, {}}); }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> v;
    for (const Call& c : calls)
      if (c.kind == 't') v.push_back(c.text);
    return v;
  }
};

TEST(Replay, DrawsOnlyWhatMeetsTheClipShiftedByTheOrigin) {
  LayoutHarness h;
  for (const char16_t* t : {u"one", u"two", u"three", u"four"}) h.Para(t);
  h.Lay(200);
  RecordingPainter p;
  TReplayState st;
  st.OriginY = 12 * 2;  // scrolled down two lines
  st.ClipY = 5;
  st.ClipH = 12;
  // Text on line n has its baseline at 5 + 12n + 10 in the document, so "three" (n = 2) sits at
  // 39, and 15 once the origin of 24 is taken off.
  ReplayDisplayList(h.list, p, h.metrics, st);
  EXPECT_EQ(p.Texts(), (std::vector<std::u16string>{u"two", u"three"}));  // descenders reach below
  ASSERT_FALSE(p.calls.empty());
  EXPECT_EQ(p.calls.back().y, 5 + 2 * 12 + 10 - 24);  // "three" on its baseline, moved up 24
}

TEST(Replay, OnlyTheInstructionsAskedForAreLookedAt) {
  LayoutHarness h;
  for (const char16_t* t : {u"one", u"two", u"three", u"four"}) h.Para(t);
  h.Lay(200);
  std::vector<uint32_t> texts;
  for (uint32_t i = 0; i < h.list.Ops.size(); ++i)
    if (h.list.Ops[i].Kind == TDrawKind::Text) texts.push_back(i);
  ASSERT_EQ(texts.size(), 4u);
  // Indexes into Ops, not paragraph numbers: the second and fourth text instructions, "two" and
  // "four".
  const std::vector<uint32_t> only = {texts[1], texts[3]};
  RecordingPainter p;
  TReplayState st;
  st.Only = &only;
  ReplayDisplayList(h.list, p, h.metrics, st);
  EXPECT_EQ(p.Texts(), (std::vector<std::u16string>{u"two", u"four"}));
  st.ClipH = 12 * 2;  // and of those, still only what meets the clip
  p.calls.clear();
  ReplayDisplayList(h.list, p, h.metrics, st);
  EXPECT_EQ(p.Texts(), (std::vector<std::u16string>{u"two"}));
}

TEST(Replay, SelectionIsHighlightedAndRedrawnInTheHighlightColour) {
  LayoutHarness h;
  h.Para(u"hello world");
  h.Lay(200);
  RecordingPainter p;
  TReplayState st;
  st.SelStart = 6;
  st.SelEnd = 9;
  st.HighlightBack = 0x112233;
  st.HighlightText = 0x445566;
  ReplayDisplayList(h.list, p, h.metrics, st);
  // The expected calls are the whole line's text, then the highlight fill, then the selected
  // characters drawn again over it.
  ASSERT_EQ(p.calls.size(), 3u);
  EXPECT_EQ(p.calls[1].kind, 'f');
  EXPECT_EQ(p.calls[1].color, 0x112233u);
  // Left margin 5, then "hello" at 6 pixels a character, then the 3-pixel space: the fill starts
  // at 38 and covers three characters of 6, which is 18 wide.
  EXPECT_EQ(p.calls[1].x, 5 + 5 * 6 + 3);
  EXPECT_EQ(p.calls[1].w, 18);
  EXPECT_EQ(p.calls[2].text, u"wor");
  EXPECT_EQ(p.calls[2].color, 0x445566u);
}

TEST(Replay, HoveredLinkTakesItsStylesHoverColoursElseTheCollections) {
  LayoutHarness h;
  h.style.HoverColor = 0x0000FF;
  TFontInfo& plainJump = h.style.TextStyles.Add();  // style 1: no hover colours of its own
  plainJump.Jump = true;
  TFontInfo& ownJump = h.style.TextStyles.Add();  // style 2: its own
  ownJump.Jump = true;
  ownJump.HoverColor = 0x00FF00;
  ownJump.HoverBackColor = 0x333333;
  h.Para(u"a", 0, 1);
  h.More(u" b", 2);
  h.Lay(200);
  // Replays with the harness style and the given hovered link number, then returns the colour of
  // each recorded call in order.
  auto colours = [&](int hover) {
    RecordingPainter p;
    TReplayState st;
    st.Style = &h.style;
    st.HoverLink = hover;
    ReplayDisplayList(h.list, p, h.metrics, st);
    std::vector<TColor> v;
    for (const Call& c : p.calls) v.push_back(c.color);
    return v;
  };
  // With -1, nothing is hovered, so both texts keep colour 0 and no fill is drawn.
  EXPECT_EQ(colours(-1), (std::vector<TColor>{0, 0}));
  // Link 0 uses style 1, which has no hover colour of its own, so it takes the collection's
  // HoverColor.
  EXPECT_EQ(colours(0), (std::vector<TColor>{0x0000FF, 0}));
  // Link 1 gets a fill in its own HoverBackColor before its text, which is drawn in its own
  // HoverColor.
  EXPECT_EQ(colours(1), (std::vector<TColor>{0, 0x333333, 0x00FF00}));
}

}  // namespace
