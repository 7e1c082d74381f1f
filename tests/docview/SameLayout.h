// Compares two display lists in everything they hold, fonts by value (two layouts may number
// them differently).
#pragma once
#include <gtest/gtest.h>

#include "DisplayList.h"

// Sizes are checked before any indexing, so b is never read past its end; the first differing op
// or line stops the test and reports its index and the width.
inline void ExpectSame(const TDisplayList& a, const TDisplayList& b, int width) {
  ASSERT_EQ(a.Ops.size(), b.Ops.size()) << width;
  for (size_t i = 0; i < a.Ops.size(); ++i) {
    const TDrawOp &x = a.Ops[i], &y = b.Ops[i];
    const bool same = x.Kind == y.Kind && x.LineStyle == y.LineStyle && x.X == y.X && x.Y == y.Y && x.W == y.W &&
                      x.H == y.H && x.Color == y.Color && x.BackColor == y.BackColor &&
                      (x.Font < 0 ? y.Font < 0 : y.Font >= 0 && a.Fonts[x.Font] == b.Fonts[y.Font]) &&
                      x.CharSpacing == y.CharSpacing && x.CharStart == y.CharStart && x.CharCount == y.CharCount &&
                      x.TextPos == y.TextPos && x.StyleNo == y.StyleNo && x.Link == y.Link &&
                      x.LineTop == y.LineTop && x.Picture == y.Picture;
    ASSERT_TRUE(same) << "op " << i << " at width " << width;
  }
  ASSERT_EQ(a.Lines.size(), b.Lines.size()) << width;
  for (size_t i = 0; i < a.Lines.size(); ++i) {
    const TLayoutLine &x = a.Lines[i], &y = b.Lines[i];
    // A line has to cover the same span, the same run of ops and the same text range.
    ASSERT_TRUE(x.Top == y.Top && x.Bottom == y.Bottom && x.FirstOp == y.FirstOp && x.OpCount == y.OpCount &&
                x.TextStart == y.TextStart && x.TextEnd == y.TextEnd)
        << "line " << i << " at width " << width;
  }
  // Totals for the whole document: the character data, the text, its size and the number of links.
  EXPECT_EQ(a.Chars, b.Chars) << width;
  EXPECT_EQ(a.PlainText, b.PlainText) << width;
  EXPECT_EQ(a.DocWidth, b.DocWidth) << width;
  EXPECT_EQ(a.DocHeight, b.DocHeight) << width;
  EXPECT_EQ(a.LinkCount, b.LinkCount) << width;
}
