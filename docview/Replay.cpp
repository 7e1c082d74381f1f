// Replaying a display list: clipping by rectangle, selection highlight, hover colours.
#include "Painter.h"

#include <algorithm>

#include "RVStyle.h"

// Measures the run and turns the measured end positions into one advance per character, adding the
// op's CharSpacing once per character. Each end is clamped to be at least 0 and at least the
// previous end, so an advance is never negative. For example, ends {5, 12, 12} with spacing 1 give
// ends 6, 14, 15 and advances 6, 8, 1. A character with no measured end counts its end as 0 plus
// the spacing.
void RunAdvances(const TDisplayList& list, const TDrawOp& op, TFontMetrics& metrics, std::vector<int>& out) {
  std::vector<int> ends;
  const std::u16string_view text = list.RunChars(op);
  metrics.Measure(list.Fonts[static_cast<size_t>(op.Font)], text, ends);
  out.resize(text.size());
  long long prev = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const long long end = static_cast<long long>(i < ends.size() ? ends[i] : 0) +
                          static_cast<long long>(op.CharSpacing) * static_cast<long long>(i + 1);
    const long long e = std::max(prev, std::max<long long>(end, 0));
    out[i] = static_cast<int>(e - prev);
    prev = e;
  }
}

namespace {

// Segment lengths of each line style, on and off alternately, repeated; 0 ends a pattern.
const int* DashPattern(TLineStyle s) {
  // Each length is multiplied by the line's thickness, so dots stay square as the line thickens.
  static const int dotted[] = {1, 1, 0}, dashed[] = {3, 2, 0}, longDashed[] = {6, 3, 0},
                   dashDot[] = {3, 2, 1, 2, 0}, dashDotDot[] = {3, 2, 1, 2, 1, 2, 0};
  switch (s) {
    case TLineStyle::Dotted: return dotted;
    case TLineStyle::Dashed: return dashed;
    case TLineStyle::LongDashed: return longDashed;
    case TLineStyle::DashDotted: return dashDot;
    case TLineStyle::DashDotDotted: return dashDotDot;
    default: return nullptr;
  }
}

}  // namespace

void TPainter::DrawLine(int x, int y, int w, int h, TLineStyle style, TColor color) {
  const int* pattern = DashPattern(style);
  // The longer side gives the direction and the shorter side gives the thickness, which is at
  // least 1.
  const bool horizontal = w >= h;
  const int length = horizontal ? w : h, thick = std::max(1, horizontal ? h : w);
  if (!pattern) {
    FillRect(x, y, horizontal ? length : thick, horizontal ? thick : length, color);
    return;
  }
  int pos = 0, k = 0;
  bool on = true;
  while (pos < length) {
    // Meeting the 0 terminator restarts the pattern, so it repeats along the whole length.
    if (!pattern[k]) k = 0;
    const int seg = pattern[k++] * thick;
    if (on) {
      // The last dash is cut at the line's end. For example, dashed with thickness 2 and length 9
      // fills 6 pixels and then skips 4, which ends the loop.
      const int s = std::min(seg, length - pos);
      if (horizontal) FillRect(x + pos, y, s, thick, color);
      else FillRect(x, y + pos, thick, s, color);
    }
    pos += seg;
    on = !on;
  }
}

// Draws a light box with a one-pixel border, then a diagonal cross made of 2x2 squares centred in
// it.
void DrawInvalidPicture(TPainter& p, int x, int y, int w, int h) {
  p.FillRect(x, y, w, h, 0xF0F0F0);
  p.DrawLine(x, y, w, 1, TLineStyle::Solid, 0x808080);
  p.DrawLine(x, y + h - 1, w, 1, TLineStyle::Solid, 0x808080);
  p.DrawLine(x, y, 1, h, TLineStyle::Solid, 0x808080);
  p.DrawLine(x + w - 1, y, 1, h, TLineStyle::Solid, 0x808080);
  // A red cross in a square at the centre, as large as fits up to 16 pixels.
  const int s = std::min({w - 4, h - 4, 16});
  // Boxes under 7 pixels on a side get no cross. A 30x30 box gets s = 16, placed 7 pixels in from
  // its left and top.
  if (s < 3) return;
  const int cx = x + (w - s) / 2, cy = y + (h - s) / 2;
  for (int i = 0; i < s; ++i) {
    p.FillRect(cx + i, cy + i, 2, 2, 0x0000C0);
    p.FillRect(cx + s - 1 - i, cy + i, 2, 2, 0x0000C0);
  }
}

// A text op's rows run from its LineTop through its Y row, and cover at least its H rows. Every
// other kind uses its Y and H.
void OpRows(const TDrawOp& op, int& top, int& height) {
  top = op.Kind == TDrawKind::Text ? op.LineTop : op.Y;
  height = op.Kind == TDrawKind::Text ? std::max(op.H, op.Y - op.LineTop + 1) : op.H;
}

// The clip rectangle is moved into display-list coordinates by adding the origin. Ops outside it
// are skipped, and the rest are drawn shifted back by the origin. When Only is set, only the op
// indices it lists are visited, in its order.
void ReplayDisplayList(const TDisplayList& list, TPainter& painter, TFontMetrics& metrics,
                       const TReplayState& st) {
  const long long clipTop = static_cast<long long>(st.ClipY) + st.OriginY;
  const long long clipBottom = clipTop + st.ClipH;
  const long long clipLeft = static_cast<long long>(st.ClipX) + st.OriginX;
  const long long clipRight = clipLeft + st.ClipW;
  std::vector<int> adv;
  const size_t count = st.Only ? st.Only->size() : list.Ops.size();
  for (size_t n = 0; n < count; ++n) {
    const TDrawOp& op = list.Ops[st.Only ? (*st.Only)[n] : n];
    int top, height;
    OpRows(op, top, height);
    if (top >= clipBottom || static_cast<long long>(top) + height + 8 < clipTop) continue;  // descenders
    if (op.X >= clipRight || static_cast<long long>(op.X) + op.W < clipLeft) continue;
    const int x = op.X - st.OriginX, y = op.Y - st.OriginY;
    switch (op.Kind) {
      case TDrawKind::Fill:
        if (op.Color != clNone && op.W > 0 && op.H > 0) painter.FillRect(x, y, op.W, op.H, op.Color);
        break;
      case TDrawKind::Line:
        painter.DrawLine(x, y, op.W, op.H, op.LineStyle, op.Color);
        break;
      case TDrawKind::Picture:
        painter.DrawPicture(op.Picture, x, y, op.W, op.H);
        break;
      case TDrawKind::Text: {
        TColor color = op.Color;
        // Hover colouring applies only to the hovered link and only with a valid style index. The
        // text style's hover colour wins over the style-wide one.
        if (op.Link >= 0 && op.Link == st.HoverLink && st.Style && op.StyleNo >= 0 &&
            op.StyleNo < st.Style->TextStyles.Count()) {
          const TFontInfo& f = st.Style->TextStyles[op.StyleNo];
          const TColor hover = f.HoverColor != clNone ? f.HoverColor : st.Style->HoverColor;
          if (hover != clNone) color = ColorToRGB(hover);
          if (f.HoverBackColor != clNone)
            painter.FillRect(x, op.LineTop - st.OriginY, op.W, op.H, ColorToRGB(f.HoverBackColor));
        }
        // The advances are kept in adv, so the selection pass below places its text on the same
        // pixels.
        RunAdvances(list, op, metrics, adv);
        const std::u16string_view text = list.RunChars(op);
        painter.DrawText(list.Fonts[static_cast<size_t>(op.Font)], x, y, text, adv.data(), color);
        // The selected part again, over the highlight.
        if (op.Link == kLeaderLink || st.SelEnd <= st.SelStart) break;
        // The selection is clipped to this run's characters. For example, a run at 10 with 5
        // characters and a selection of 12 to 20 redraws characters 2 to 4 of the run.
        const uint32_t a = std::max(st.SelStart, op.TextPos), b = std::min(st.SelEnd, op.TextPos + op.CharCount);
        if (a >= b) break;
        int sx = x;
        for (uint32_t i = op.TextPos; i < a; ++i) sx += adv[i - op.TextPos];
        int sw = 0;
        for (uint32_t i = a; i < b; ++i) sw += adv[i - op.TextPos];
        painter.FillRect(sx, op.LineTop - st.OriginY, sw, op.H, st.HighlightBack);
        painter.DrawText(list.Fonts[static_cast<size_t>(op.Font)], sx, y, text.substr(a - op.TextPos, b - a),
                         adv.data() + (a - op.TextPos), st.HighlightText);
        break;
      }
    }
  }
}
