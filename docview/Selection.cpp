// Hit testing and word selection over a display list.
#include "Selection.h"

#include <algorithm>

#include "LineBreak.h"
#include "Painter.h"

namespace {

// Binary search for the first line whose Bottom is greater than y, which needs Lines sorted by
// Bottom. With bottoms 20 and 40, y = 20 gives the second line and y = 40 gives null. The found
// line's Top may still lie below y.
const TLayoutLine* LineAt(const TDisplayList& list, int y) {
  const auto& lines = list.Lines;
  auto it = std::upper_bound(lines.begin(), lines.end(), y,
                             [](int v, const TLayoutLine& l) { return v < l.Bottom; });
  if (it == lines.end()) return nullptr;
  return &*it;
}

// Only text runs count, and leader runs never do. The box is half-open: X to X+W and LineTop to
// LineTop+H.
bool Contains(const TDrawOp& op, int x, int y) {
  return op.Kind == TDrawKind::Text && op.Link != kLeaderLink && x >= op.X && x < op.X + op.W &&
         y >= op.LineTop && y < op.LineTop + op.H;
}

const TDrawOp* OpAt(const TDisplayList& list, int x, int y) {
  const TLayoutLine* line = LineAt(list, y);
  // A y in the gap above the found line hits nothing.
  if (!line || y < line->Top) return nullptr;
  for (uint32_t k = line->FirstOp; k < line->FirstOp + line->OpCount && k < list.Ops.size(); ++k)
    if (Contains(list.Ops[k], x, y)) return &list.Ops[k];
  return nullptr;
}

// Word characters are ASCII digits, ASCII letters and underscore. They also include every code
// unit from 0xC0 up, except the listed values, breaking spaces and two ranges.
bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !IsBreakingSpace(c) && c != 0x3001 && c != 0x3002 &&
          !(c >= 0x2000 && c <= 0x206F) && !(c >= 0xFF00 && c <= 0xFF0F));
}

}  // namespace

uint32_t HitTestText(const TDisplayList& list, TFontMetrics& metrics, int x, int y) {
  // Above the first line gives 0; at or below the last line's bottom gives the text's length.
  if (list.Lines.empty() || y < list.Lines.front().Top) return 0;
  const TLayoutLine* line = LineAt(list, y);
  if (!line) return static_cast<uint32_t>(list.PlainText.size());
  // The text run in the line's band nearest to x.
  const TDrawOp* best = nullptr;
  // A negative distance means no run has been seen yet. Take a run at X=10, W=20: x=5 gives 5,
  // x=15 gives 0 and x=30 gives 1. The strict comparison keeps the earlier run on a tie.
  long long bestDist = -1;
  for (uint32_t k = line->FirstOp; k < line->FirstOp + line->OpCount && k < list.Ops.size(); ++k) {
    const TDrawOp& op = list.Ops[k];
    if (op.Kind != TDrawKind::Text || op.Link == kLeaderLink) continue;
    if (y < op.LineTop || y >= op.LineTop + op.H) continue;
    const long long d = x < op.X ? op.X - x : x >= op.X + op.W ? x - (op.X + op.W) + 1 : 0;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = &op;
    }
  }
  // A band with no text run maps to the line's start.
  if (!best) return line->TextStart;
  std::vector<int> adv;
  RunAdvances(list, *best, metrics, adv);
  int px = best->X;
  // Each character splits at half its advance. With advances {8, 8} from X=10, x=13 gives TextPos,
  // x=15 gives TextPos+1, and x past 22 gives the end.
  for (uint32_t i = 0; i < best->CharCount; ++i) {
    if (x < px + adv[i] / 2) return best->TextPos + i;
    px += adv[i];
  }
  return best->TextPos + best->CharCount;
}

int HitTestLink(const TDisplayList& list, int x, int y) {
  const TDrawOp* op = OpAt(list, x, y);
  return op ? op->Link : -1;
}

int HitTestStyle(const TDisplayList& list, int x, int y) {
  const TDrawOp* op = OpAt(list, x, y);
  return op ? op->StyleNo : -1;
}

void WordAt(const TDisplayList& list, uint32_t pos, uint32_t& start, uint32_t& end) {
  const std::u16string& t = list.PlainText;
  const uint32_t n = static_cast<uint32_t>(t.size());
  if (pos >= n) {
    start = end = n;
    return;
  }
  // Kind 1 is a word character or cluster continuation, 2 is a breaking space and 0 is anything
  // else. Kind 0 stays one character wide.
  auto kind = [&](char16_t c) { return IsWordChar(c) || IsClusterContinuation(c) ? 1 : IsBreakingSpace(c) ? 2 : 0; };
  const int k = kind(t[pos]);
  start = pos;
  end = pos + 1;
  if (k == 0) return;
  while (start > 0 && kind(t[start - 1]) == k) --start;
  while (end < n && kind(t[end]) == k) ++end;
}

std::u16string SelectionText(const TDisplayList& list, uint32_t a, uint32_t b) {
  const uint32_t n = static_cast<uint32_t>(list.PlainText.size());
  // A reversed or out-of-range pair is swapped and clamped to the text. Equal ends give an empty
  // string.
  if (a > b) std::swap(a, b);
  a = std::min(a, n);
  b = std::min(b, n);
  std::u16string out;
  out.reserve(b - a);
  for (uint32_t i = a; i < b; ++i) {
    // Each paragraph end gains a CR in front, so reserve is only a lower bound.
    if (list.PlainText[i] == u'\n') out += u'\r';
    out += list.PlainText[i];
  }
  return out;
}
