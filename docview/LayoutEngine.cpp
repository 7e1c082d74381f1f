// The layout engine: resolved styles and fonts, drawing instructions, sequence numbers, and
// the walk over a document's paragraphs, tables and breaks.
#include <algorithm>
#include <climits>

#include "CodePage.h"
#include "DocLayout.h"
#include "LayoutEngine.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "RVData.h"
#include "RVStyle.h"
#include "TableItem.h"


TLayoutEngine::TLayoutEngine(const TRVStyle& style, TFontMetrics& metrics, const TLayoutOptions& options,
                             TDisplayList& out, TLayoutCache* cache)
    : Style(style), Metrics(metrics), Options(options), Out(out), Cache(cache) {}

// Converts style units at the screen's pixels per inch and clamps the result to plus or minus 2^20
// pixels, so sums of a few such values stay within int.
int TLayoutEngine::Px(int units) const {
  const long long v = RVUnitsToPixels(units, Style.Units, RVGetScreenPixelsPerInch());
  return static_cast<int>(std::clamp<long long>(v, -(1 << 20), 1 << 20));
}

int TLayoutEngine::Spacing(int units) const { return std::clamp(Px(units), 0, kMaxSpacing); }

// Fonts are shared by FontKey: the first request appends to Out.Fonts, and later equal requests
// get the same index.
int TLayoutEngine::FontIndex(const TLayoutFont& font) {
  auto [it, added] = fontIndex_.try_emplace(FontKey(font), static_cast<int>(Out.Fonts.size()));
  if (added) Out.Fonts.push_back(font);
  return it->second;
}

// Resolves each style once per layout and keeps it in styles_; an out-of-range number falls back
// to style 0, and an empty collection yields one default Arial entry.
const TResolvedStyle& TLayoutEngine::Resolve(int styleNo) {
  if (styleNo < 0 || styleNo >= Style.TextStyles.Count()) styleNo = 0;
  if (styles_.empty()) {
    styles_.resize(static_cast<size_t>(std::max(1, Style.TextStyles.Count())));
    resolved_.assign(styles_.size(), 0);
  }
  const size_t n = static_cast<size_t>(styleNo);
  if (resolved_[n]) return styles_[n];
  resolved_[n] = 1;
  TResolvedStyle& r = styles_[n];
  if (Style.TextStyles.Count() == 0) {
    TLayoutFont f;
    f.Name = "Arial";
    r.Font = FontIndex(f);
    r.Extent = Metrics.Extent(f);
    return r;
  }
  const TFontInfo& fi = Style.TextStyles[styleNo];
  TLayoutFont f;
  f.Name = fi.FontName;
  // Points to pixels: 10 points at 96 pixels per inch give 13; sub- and superscript text then uses
  // two thirds of that, 8.
  const long long full = static_cast<long long>(fi.Size) * Options.PixelsPerInch / 72;
  const int height = static_cast<int>(std::clamp<long long>(full, 1, kMaxFontHeight));
  f.Height = height;
  if (fi.SubSuperScriptType != rvsssNormal) f.Height = std::max(1, height * 2 / 3);
  f.Bold = fi.Style.Has(fsBold);
  f.Italic = fi.Style.Has(fsItalic);
  f.Scale = std::clamp(fi.CharScale, 1, 1000);
  f.Charset = fi.Charset;
  r.Font = FontIndex(f);
  r.Extent = Metrics.Extent(f);
  // VShift is a percentage of the full height: 50 on a 13-pixel font shifts by 6, superscript adds
  // 13/3 = 4, and subscript takes away 13/5 = 2.
  r.Shift = static_cast<int>(static_cast<long long>(std::clamp(fi.VShift, -1000, 1000)) * height / 100);
  if (fi.SubSuperScriptType == rvsssSuperScript) r.Shift += height / 3;
  if (fi.SubSuperScriptType == rvsssSubscript) r.Shift -= height / 5;
  r.Caps = fi.StyleEx.Has(rvfsAllCaps);
  r.Hidden = fi.Options.Has(rvteoHidden);
  return r;
}

void TLayoutEngine::Emit(const TDrawOp& op, int overhang) {
  Out.Ops.push_back(op);
  // The overhang is left out of the document width, and the width is capped at INT_MAX/2 so that
  // adding the right margin later cannot overflow.
  const long long right = static_cast<long long>(op.X) + op.W - overhang;
  if (right > Out.DocWidth) Out.DocWidth = static_cast<int>(std::min<long long>(right, INT_MAX / 2));
}

void TLayoutEngine::EmitRect(TDrawKind kind, int x, int y, int w, int h, TColor color, TLineStyle style) {
  TDrawOp op;
  op.Kind = kind;
  op.LineStyle = style;
  op.X = x;
  op.Y = y;
  op.W = w;
  op.H = h;
  op.Color = color;
  Emit(op);
}

void TLayoutEngine::Frame(int x1, int y1, int x2, int y2, int width, TColor color, bool l, bool t, bool r,
                          bool b) {
  // Each edge is a band `width` pixels wide inside the rectangle; an empty rectangle or a
  // non-positive width draws nothing.
  if (x2 <= x1 || y2 <= y1 || width <= 0) return;
  auto fill = [&](int x, int y, int w, int h) { EmitRect(TDrawKind::Fill, x, y, w, h, color); };
  if (t) fill(x1, y1, x2 - x1, width);
  if (b) fill(x1, y2 - width, x2 - x1, width);
  if (l) fill(x1, y1, width, y2 - y1);
  if (r) fill(x2 - width, y1, width, y2 - y1);
}

std::string TLayoutEngine::NextSequenceNumber(const TCustomRVItemInfo& item) {
  const auto& s = static_cast<const TRVSeqItemInfo&>(item);
  // A footnote with a FormatString shows that string instead of a number and leaves the counters
  // untouched; each byte is widened to one UTF-16 unit before conversion.
  if (auto* note = dynamic_cast<const TRVFootnoteItemInfo*>(&item); note && !note->FormatString.empty()) {
    std::u16string mark;
    for (char c : note->FormatString) mark += static_cast<char16_t>(static_cast<uint8_t>(c));
    return Utf16ToUtf8(mark);
  }
  // Counters are kept per SeqName for the whole layout: a name seen first starts at StartFrom - 1
  // and is then incremented, so StartFrom 1 gives 1; Reset restarts the counter.
  auto [it, added] = counters_.try_emplace(s.SeqName, s.StartFrom - 1);
  if (s.Reset) it->second = s.StartFrom - 1;
  ++it->second;
  return RVFormatCounter(it->second, s.NumberingType);
}

void TLayoutEngine::LayoutDoc(const TCustomRVData& doc, int left, int right, int& y, int depth, bool topLevel,
                              bool emit, TNaturalWidth* natural) {
  // Nesting deeper than kMaxLayoutDepth is dropped, which bounds recursion through tables.
  if (depth > kMaxLayoutDepth) return;
  const int n = doc.ItemCount();
  int i = 0;
  while (i < n) {
    int j = i + 1;
    while (j < n && !doc.IsParaStart(j)) ++j;
    // Tables and breaks stand alone; the inline items between them form paragraphs.
    int a = i;
    // k runs up to and including j, so the inline run after the last table or break is flushed.
    // Example: text, table, text between i and j give paragraph [i, i+1), then the table, then
    // paragraph [i+2, j).
    for (int k = i; k <= j; ++k) {
      const bool block = k < j && (doc.GetItem(k)->StyleNo == rvsTable || doc.GetItem(k)->StyleNo == rvsBreak);
      if (!block && k < j) continue;
      if (k > a) Paragraph(doc, a, k, left, right, y, topLevel, emit, natural);
      if (k == j) break;
      const TCustomRVItemInfo& item = *doc.GetItem(k);
      const int paraNo = item.ParaNo >= 0 && item.ParaNo < Style.ParaStyles.Count() ? item.ParaNo : 0;
      const TParaInfo* para = Style.ParaStyles.Count() ? &Style.ParaStyles[paraNo] : nullptr;
      const int li = para ? Px(para->LeftIndent) : 0, ri = para ? Px(para->RightIndent) : 0;
      if (item.StyleNo == rvsTable) {
        if (para) AdvanceY(y, Spacing(para->SpaceBefore));
        const int top = y;
        const uint32_t firstOp = static_cast<uint32_t>(Out.Ops.size());
        const uint32_t textStart = static_cast<uint32_t>(Out.PlainText.size());
        LayoutTable(static_cast<const TRVTableItemInfo&>(item), left + li, right - ri,
                    para ? para->Alignment : rvaLeft, y, depth + 1, emit, natural);
        // At top level, the whole table is recorded as a single line spanning its ops and its
        // text.
        if (emit && topLevel && y > top) {
          TLayoutLine line;
          line.Top = top;
          line.Bottom = y;
          line.FirstOp = firstOp;
          line.OpCount = static_cast<uint32_t>(Out.Ops.size()) - firstOp;
          line.TextStart = textStart;
          line.TextEnd = static_cast<uint32_t>(Out.PlainText.size());
          Out.Lines.push_back(line);
        }
        if (para) AdvanceY(y, Spacing(para->SpaceAfter));
      } else {
        const auto& br = static_cast<const TRVBreakItemInfo&>(item);
        const int t = std::clamp(br.LineWidth, 1, 100);
        if (emit) {
          TDrawOp op;
          op.Kind = TDrawKind::Line;
          op.X = left + li;
          // A break draws a rule t pixels thick, 5 pixels below y, takes t + 10 pixels in all, and
          // adds a newline to PlainText.
          op.Y = y + 5;
          op.W = std::max(1, right - ri - left - li);
          op.H = t;
          op.Color = ColorToRGB(clWindowText);
          Emit(op);
          Out.PlainText += u'\n';
        }
        AdvanceY(y, t + 10);
      }
      a = k + 1;
    }
    i = j;
  }
}


void LayoutDocument(const TRVStyle& style, const TCustomRVData& doc, TFontMetrics& metrics,
                    const TLayoutOptions& options, TDisplayList& out, TLayoutCache* cache) {
  // Begin runs before out.Clear because, on a match, it swaps out's previous content into the
  // cache, where reused paragraphs are read from.
  if (cache) cache->Begin(style, doc, options, out);
  out.Clear();
  // Items name styles of the collection; without any there is nothing to lay out with.
  if (style.TextStyles.Count() == 0 || style.ParaStyles.Count() == 0) {
    out.DocWidth = std::max(options.ClientWidth, 0);
    out.DocHeight = std::max(0, options.TopMargin) + std::max(0, options.BottomMargin);
    if (cache) cache->End(out);
    return;
  }
  TLayoutOptions o = options;
  o.LeftMargin = std::clamp(o.LeftMargin, 0, 1 << 16);
  o.RightMargin = std::clamp(o.RightMargin, 0, 1 << 16);
  o.TopMargin = std::clamp(o.TopMargin, 0, 1 << 16);
  o.BottomMargin = std::clamp(o.BottomMargin, 0, 1 << 16);
  o.ClientWidth = std::clamp(o.ClientWidth, 0, 1 << 20);
  o.PixelsPerInch = std::clamp(o.PixelsPerInch, 1, 9600);
  TLayoutEngine engine(style, metrics, o, out, cache);
  const int left = o.LeftMargin;
  // Text always gets at least one pixel of width, even when the margins exceed the client width.
  const int right = std::max(left + 1, o.ClientWidth - o.RightMargin);
  int y = o.TopMargin;
  engine.LayoutDoc(doc, left, right, y, 0, true, true, nullptr);
  out.DocHeight = y + o.BottomMargin;
  // The document is at least as wide as the client; when the content is wider, the right margin is
  // added past its rightmost op.
  out.DocWidth = std::max(out.DocWidth + o.RightMargin, o.ClientWidth);
  if (cache) cache->End(out);
}
