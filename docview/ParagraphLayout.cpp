// Paragraph layout: items to runs, runs to fragments between break opportunities, fragments to
// lines (tabs, justification, line spacing), lines to drawing instructions.

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include "CodePage.h"
#include "GraphicItem.h"
#include "LayoutEngine.h"
#include "LineBreak.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "RVData.h"
#include "RVStyle.h"
#include "TableItem.h"

namespace {

constexpr TColor kPageBreakColor = 0xA0A0A0;
constexpr int kInvalidPictureSide = 32;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

TColor Plain(TColor c) { return c == clNone ? clNone : ColorToRGB(c); }

char16_t UpperCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs: upper at even code points up to U+0137, at odd ones from U+0139.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179);
    if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return static_cast<char16_t>(c - 1);
    return c;
  }
  if (c == 0x1A1 || c == 0x1B0) return static_cast<char16_t>(c - 1);  // ơ ư
  if (c >= 0x1EA0 && c <= 0x1EF9 && c % 2 == 1) return static_cast<char16_t>(c - 1);  // Vietnamese
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
  return c;
}

TLineStyle UnderlineStyle(TRVUnderlineType t) {
  switch (t) {
    case rvutDotted: case rvutThickDotted: return TLineStyle::Dotted;
    case rvutDashed: case rvutThickDashed: return TLineStyle::Dashed;
    case rvutLongDashed: case rvutThickLongDashed: return TLineStyle::LongDashed;
    case rvutDashDotted: case rvutThickDashDotted: return TLineStyle::DashDotted;
    case rvutDashDotDotted: case rvutThickDashDotDotted: return TLineStyle::DashDotDotted;
    default: return TLineStyle::Solid;
  }
}

bool ThickUnderline(TRVUnderlineType t) {
  return t == rvutThick || t == rvutThickDotted || t == rvutThickDashed || t == rvutThickLongDashed ||
         t == rvutThickDashDotted || t == rvutThickDashDotDotted;
}

enum class RunKind : uint8_t { Text, Tab, Picture, Marker };

// A piece of a paragraph: the text of one item, or one object.
struct Run {
  RunKind Kind = RunKind::Text;
  const TCustomRVItemInfo* Item = nullptr;
  int StyleNo = -1;  // text style of text, tabs, markers' own font is in Font
  int Font = 0;
  TFontExtent Ext;
  int Shift = 0;
  uint32_t Start = 0, End = 0;  // characters in the paragraph's text
  int Width = 0, Height = 0;    // pictures
  const TGraphic* Pic = nullptr;
  TColor Color = 0, Back = clNone;
  int Link = -1;
  bool Forced = false;  // starts a new line (a line break before it)
  int Spacing = 0;
};

// Part of a run between two break opportunities.
struct Frag {
  int Run = 0;
  uint32_t Start = 0, End = 0;
  int Width = 0;   // including trailing spaces
  int Trail = 0;   // width of the trailing spaces
  int Spaces = 0;  // number of trailing spaces
  bool BreakAfter = false;
  bool Forced = false;
  int X = 0;       // placed position
  int EffW = 0;    // placed width (tabs and markers depend on the position)
  int Extra = 0;   // justification space added after it
  int TabStop = -1;  // a tab placed at a stop of the paragraph: that stop
};

class ParagraphLayout {
 public:
  ParagraphLayout(TLayoutEngine& e, const TCustomRVData& doc, int first, int last)
      : e_(e), doc_(doc), first_(first), last_(last) {}

  void Run(int left, int right, int& y, bool topLevel, bool emit, TNaturalWidth* natural, TRightRange* same);

 private:
  void BuildRuns(bool emit);
  void AddText(const TCustomRVItemInfo& item, int styleNo, std::u16string text, bool emit);
  /// A run of `kind` for `item` in text style `styleNo` (font, extent, colour).
  ::Run StyledRun(RunKind kind, const TCustomRVItemInfo& item, int styleNo);
  void BuildFragments();
  // The width fragment k takes when placed at x: its own, or up to a tab stop or a list's
  // text indent.
  int PlacedWidth(size_t k, int x);
  int PlaceUnit(size_t j, int x, size_t& k);
  bool SplitUnit(size_t j, size_t k, int lineRight, size_t& end, std::optional<Frag>& head);
  TLayoutLine EmitLine(Frag* line, size_t count, int top, int baseline, int lineBottom, int lineRight,
                       bool justify, int containerLeft, int containerRight);

  TLayoutEngine& e_;
  const TCustomRVData& doc_;
  int first_, last_;
  const TParaInfo* para_ = nullptr;
  std::vector<::Run> runs_;
  std::vector<Frag> frags_;
  std::vector<Frag> lineBuf_;  // a line that ends in part of a fragment
  bool widthBound_ = false;  // something besides the line breaks depends on the width
  std::u16string chars_, plain_;
  std::vector<int> w_;
  std::vector<int> ends_;
  std::vector<char> breaks_;
  // The paragraph's tab stops in pixels with their places among the stops, by position (the
  // first of equal ones first), so that a tab finds its stop without a look at every stop.
  std::vector<std::pair<int, int>> stops_;
  int leftPx_ = 0, rightPx_ = 0, firstLeft_ = 0, textAfterMarker_ = 0, tabOrigin_ = 0;
  uint32_t plainBase_ = 0;
};

::Run ParagraphLayout::StyledRun(RunKind kind, const TCustomRVItemInfo& item, int styleNo) {
  const TResolvedStyle& rs = e_.Resolve(styleNo);
  ::Run r;
  r.Kind = kind;
  r.Item = &item;
  r.StyleNo = styleNo;
  r.Font = rs.Font;
  r.Ext = rs.Extent;
  r.Color = Plain(e_.Style.TextStyles[styleNo].Color);
  return r;
}

void ParagraphLayout::AddText(const TCustomRVItemInfo& item, int styleNo, std::u16string text, bool emit) {
  const TResolvedStyle& rs = e_.Resolve(styleNo);
  if (rs.Hidden) return;
  const TFontInfo& f = e_.Style.TextStyles[styleNo];
  ::Run r = StyledRun(RunKind::Text, item, styleNo);
  r.Shift = rs.Shift;
  r.Back = Plain(f.BackColor);
  r.Spacing = Clamp(e_.Px(f.CharSpacing), -50, 500);
  if (f.Jump && emit) r.Link = e_.Out.LinkCount++;
  r.Start = static_cast<uint32_t>(chars_.size());
  plain_ += text;
  if (rs.Caps)
    for (char16_t& c : text) c = UpperCase(c);
  chars_ += text;
  r.End = static_cast<uint32_t>(chars_.size());
  // Widths: one measurement per run, spacing applied to the running sum so the run's width is
  // exactly the sum of its characters' widths.
  const std::u16string_view view = std::u16string_view(chars_).substr(r.Start);
  e_.Metrics.Measure(e_.Out.Fonts[static_cast<size_t>(r.Font)], view, ends_);
  int prev = 0;
  for (size_t i = 0; i < view.size(); ++i) {
    const long long end = static_cast<long long>(i < ends_.size() ? ends_[i] : prev) +
                          static_cast<long long>(r.Spacing) * static_cast<long long>(i + 1);
    const int endPx = static_cast<int>(std::clamp<long long>(end, 0, INT_MAX / 4));
    w_.push_back(std::max(0, endPx - prev));
    prev = std::max(prev, endPx);
  }
  runs_.push_back(r);
}

void ParagraphLayout::BuildRuns(bool emit) {
  const TRVStyle& st = e_.Style;
  for (int i = first_; i < last_; ++i) {
    const TCustomRVItemInfo& item = *doc_.GetItem(i);
    if (item.Hidden()) continue;
    const size_t before = runs_.size();
    if (item.StyleNo >= 0) {
      const int styleNo = item.StyleNo < st.TextStyles.Count() ? item.StyleNo : 0;
      std::u16string text;
      if (item.ItemOptions.Has(rvioUnicode)) {
        text = RVDecodeUtf16LE(item.ItemText);
      } else if (!MultiByteToWide(doc_.GetItemCodePage(i), item.ItemText, text)) {
        for (char c : item.ItemText) text += static_cast<char16_t>(static_cast<uint8_t>(c));
      }
      for (char16_t& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';  // tabs are items of their own
      AddText(item, styleNo, std::move(text), emit);
    } else if (item.StyleNo == rvsTab) {
      const auto& tab = static_cast<const TRVTabItemInfo&>(item);
      const int styleNo = tab.AssociatedTextStyleNo >= 0 && tab.AssociatedTextStyleNo < st.TextStyles.Count()
                              ? tab.AssociatedTextStyleNo : 0;
      ::Run r = StyledRun(RunKind::Tab, item, styleNo);
      widthBound_ = true;  // stops past the right indent stand at it
      r.Start = r.End = static_cast<uint32_t>(chars_.size());
      chars_ += u'\t';
      plain_ += u'\t';
      w_.push_back(0);
      r.End = r.Start + 1;
      runs_.push_back(r);
    } else if (item.StyleNo == rvsPicture) {
      const auto& pic = static_cast<const TRVGraphicItemInfo&>(item);
      ::Run r;
      r.Kind = RunKind::Picture;
      r.Item = &item;
      int w = 0, h = 0;
      if (pic.Image && !pic.Image->Empty()) {
        w = pic.ImageWidth > 0 ? RVUnitsToPixels(pic.ImageWidth, pic.ItemUnits, RVGetScreenPixelsPerInch())
                               : pic.Image->Width();
        h = pic.ImageHeight > 0 ? RVUnitsToPixels(pic.ImageHeight, pic.ItemUnits, RVGetScreenPixelsPerInch())
                                : pic.Image->Height();
      }
      if (w <= 0 || h <= 0) {
        // The collection's invalid-picture image stands in, at its own size when it has one.
        const TGraphic* invalid = st.InvalidPicture.get();
        const bool drawable = invalid && !invalid->Empty() && invalid->Width() > 0 && invalid->Height() > 0;
        r.Pic = drawable ? invalid : nullptr;
        w = drawable ? std::min(invalid->Width(), kMaxPictureSide) : kInvalidPictureSide;
        h = drawable ? std::min(invalid->Height(), kMaxPictureSide) : kInvalidPictureSide;
      } else {
        r.Pic = pic.Image.get();
        if (w > kMaxPictureSide || h > kMaxPictureSide) {
          const double k = static_cast<double>(kMaxPictureSide) / std::max(w, h);
          w = std::max(1, static_cast<int>(w * k));
          h = std::max(1, static_cast<int>(h * k));
        }
      }
      r.Width = w;
      r.Height = h;
      r.Shift = Clamp(pic.VShift, -kMaxPictureSide, kMaxPictureSide);
      r.Start = r.End = static_cast<uint32_t>(chars_.size());
      runs_.push_back(r);
    } else if (item.StyleNo == rvsListMarker) {
      const auto& m = static_cast<const TRVMarkerItemInfo&>(item);
      std::u16string text = m.GetMarkerText(st);
      if (m.ListNo < 0 || m.ListNo >= st.ListStyles.Count()) continue;
      const TRVListInfo& list = st.ListStyles[m.ListNo];
      if (m.Level < 0 || m.Level >= list.Levels.Count()) continue;
      const TRVListLevel& level = list.Levels[m.Level];
      TLayoutFont font;
      font.Name = level.Font.Name;
      font.Height = static_cast<int>(
          std::clamp<long long>(static_cast<long long>(level.Font.Size) * e_.Options.PixelsPerInch / 72, 1, kMaxFontHeight));
      font.Bold = level.Font.Style.Has(fsBold);
      font.Italic = level.Font.Style.Has(fsItalic);
      font.Charset = level.Font.Charset;
      if (font.Charset == SYMBOL_CHARSET || font.Name == "Symbol") {
        font.Name = "DejaVu Sans";  // the bullet is already Unicode; Symbol is rarely present
        font.Charset = DEFAULT_CHARSET;
      }
      ::Run r;
      r.Kind = RunKind::Marker;
      r.Item = &item;
      r.Font = e_.FontIndex(font);
      r.Ext = e_.Metrics.Extent(font);
      r.Color = Plain(level.Font.Color);
      r.Start = static_cast<uint32_t>(chars_.size());
      chars_ += text;
      plain_ += text;
      r.End = static_cast<uint32_t>(chars_.size());
      e_.Metrics.Measure(font, text, ends_);
      int prev = 0;
      for (size_t k = 0; k < text.size(); ++k) {
        w_.push_back(std::max(0, ends_[k] - prev));
        prev = std::max(prev, ends_[k]);
      }
      runs_.push_back(r);
      // The list's indents stand in for the paragraph's. The marker starts, ends or is
      // centred at its indent, but does not reach left of the text's edge.
      leftPx_ = tabOrigin_ + e_.Px(level.LeftIndent);
      firstLeft_ = tabOrigin_ + e_.Px(level.MarkerIndent);
      if (level.MarkerAlignment == rvmaRight) firstLeft_ -= prev;
      if (level.MarkerAlignment == rvmaCenter) firstLeft_ -= prev / 2;
      firstLeft_ = std::max(firstLeft_, tabOrigin_);
      textAfterMarker_ = leftPx_ + e_.Px(level.FirstIndent);
    } else if (item.StyleNo == rvsSequence || item.StyleNo == rvsFootnote || item.StyleNo == rvsEndnote) {
      const auto& s = static_cast<const TRVSeqItemInfo&>(item);
      std::string n = emit ? e_.NextSequenceNumber(item) : std::to_string(s.StartFrom);
      widthBound_ = true;  // numbered in layout order: laid out every time
      const int styleNo = s.TextStyleNo >= 0 && s.TextStyleNo < st.TextStyles.Count() ? s.TextStyleNo : 0;
      AddText(item, styleNo, Utf8ToUtf16(n), emit);
    }
    if (runs_.size() > before && i > first_ && doc_.IsFromNewLine(i) && !item.SameAsPrev())
      runs_[before].Forced = true;
    else if (runs_.size() > before && i > first_ && item.ItemOptions.Has(rvioBR))
      runs_[before].Forced = true;
  }
}

void ParagraphLayout::BuildFragments() {
  FindLineBreaks(chars_, breaks_);
  for (size_t r = 0; r < runs_.size(); ++r) {
    const ::Run& run = runs_[r];
    const size_t firstFrag = frags_.size();
    if (run.Kind == RunKind::Picture || run.Kind == RunKind::Tab) {
      if (!frags_.empty() && run.Kind == RunKind::Picture) frags_.back().BreakAfter = true;
      Frag f;
      f.Run = static_cast<int>(r);
      f.Start = run.Start;
      f.End = run.End;
      f.Width = run.Width;
      f.BreakAfter = true;
      frags_.push_back(f);
    } else if (run.Start == run.End) {
      Frag f;  // an empty text item still gives its line a height
      f.Run = static_cast<int>(r);
      f.Start = f.End = run.Start;
      frags_.push_back(f);
    } else {
      uint32_t s = run.Start;
      Frag f;
      f.Run = static_cast<int>(r);
      for (uint32_t c = run.Start; c < run.End; ++c) {
        f.Width += w_[c];
        if (IsBreakingSpace(chars_[c])) {
          f.Trail += w_[c];
          ++f.Spaces;
        } else {
          f.Trail = 0;
          f.Spaces = 0;
        }
        const bool last = c + 1 == run.End;
        const bool brk = run.Kind == RunKind::Text && breaks_[c];
        if (brk || last) {
          f.Start = s;
          f.End = c + 1;
          f.BreakAfter = brk;
          frags_.push_back(f);
          s = c + 1;
          f = Frag();
          f.Run = static_cast<int>(r);
        }
      }
    }
    if (run.Forced && frags_.size() > firstFrag) frags_[firstFrag].Forced = true;
  }
}

int ParagraphLayout::PlacedWidth(size_t k, int x) {
  const ::Run& run = runs_[static_cast<size_t>(frags_[k].Run)];
  if (run.Kind == RunKind::Marker) {
    const int end = x + frags_[k].Width;
    // The text after a marker starts at the list's text indent, or right after a wide marker.
    return frags_[k].End == run.End && textAfterMarker_ > end ? textAfterMarker_ - x : frags_[k].Width;
  }
  if (run.Kind != RunKind::Tab) return frags_[k].Width;
  const int rel = x - tabOrigin_;
  const TRVTabInfo* stop = nullptr;
  int stopPos = INT_MAX;
  frags_[k].TabStop = -1;
  // The nearest stop right of x.
  const auto next = std::upper_bound(stops_.begin(), stops_.end(), std::make_pair(rel, INT_MAX));
  if (next != stops_.end()) {
    stopPos = next->first;
    stop = &para_->Tabs[next->second];
    frags_[k].TabStop = next->second;
  }
  // A hanging first line has a stop of its own where the other lines start.
  const int hang = leftPx_ - tabOrigin_;
  if (firstLeft_ < leftPx_ && rel < hang && hang < stopPos) {
    frags_[k].TabStop = -1;
    return hang - rel;
  }
  if (!stop) {
    const int d = std::max(1, e_.Options.DefaultTabWidth);
    return (rel / d + 1) * d - rel;
  }
  // A stop past the right indent (a page wider than the view) stands at it, as word
  // processors place it at the margin.
  stopPos = std::max(rel, std::min(stopPos, rightPx_ - tabOrigin_));
  if (stop->Align == rvtaLeft) return stopPos - rel;
  // Right and centred stops place the text up to the next tab.
  int seg = 0;
  for (size_t m = k + 1; m < frags_.size(); ++m) {
    const ::Run& r = runs_[static_cast<size_t>(frags_[m].Run)];
    if (r.Kind == RunKind::Tab || frags_[m].Forced) break;
    seg += frags_[m].Width;
    if (seg > INT_MAX / 8) break;
  }
  const int want = stop->Align == rvtaRight ? stopPos - rel - seg : stopPos - rel - seg / 2;
  return std::max(0, want);
}

// Places the unit of fragments that starts at j (up to the next break opportunity); returns
// the x after it and sets k to its last fragment.
int ParagraphLayout::PlaceUnit(size_t j, int x, size_t& k) {
  k = j;
  for (;;) {
    Frag& f = frags_[k];
    f.X = x;
    f.EffW = PlacedWidth(k, x);
    f.Extra = 0;
    x += f.EffW;
    if (f.BreakAfter || k + 1 == frags_.size() || frags_[k + 1].Forced) break;
    ++k;
  }
  return x;
}

// The unit j..k does not fit an empty line: the line ends at `end`, before the character
// cluster that does not fit (at least one cluster stays). When that falls inside a fragment,
// `head` receives the part that stays and the fragment at `end` keeps the rest; the fragments
// are never moved, so cutting a long paragraph costs no more than laying it out. Returns false
// when nothing can be cut (an object wider than the line).
bool ParagraphLayout::SplitUnit(size_t j, size_t k, int lineRight, size_t& end, std::optional<Frag>& head) {
  for (size_t m = j; m <= k; ++m) {
    Frag& f = frags_[m];
    const ::Run& run = runs_[static_cast<size_t>(f.Run)];
    if (run.Kind != RunKind::Text && run.Kind != RunKind::Marker) {
      if (f.X + f.EffW > lineRight && m > j) {
        end = m;
        return true;
      }
      continue;
    }
    // Trailing spaces may overhang the line: they are never cut off.
    const uint32_t contentEnd = f.End - static_cast<uint32_t>(f.Spaces);
    int x = f.X;
    uint32_t c = f.Start;
    for (; c < contentEnd; ++c) {
      if (x + w_[c] > lineRight) break;
      x += w_[c];
    }
    if (c >= contentEnd) continue;
    uint32_t cut = static_cast<uint32_t>(ClusterStart(chars_, c));
    if (cut < f.Start) cut = f.Start;
    if (cut == f.Start) {
      if (m > j) {
        end = m;
        return true;
      }
      cut = f.Start + 1;  // at least one cluster on the line
      while (cut < f.End && IsClusterContinuation(chars_[cut])) ++cut;
      if (cut >= contentEnd) {
        end = m + 1;
        return true;
      }
    }
    Frag h = f;
    h.End = cut;
    h.Width = 0;
    for (uint32_t q = f.Start; q < cut; ++q) h.Width += w_[q];
    h.EffW = h.Width;
    h.Trail = 0;
    h.Spaces = 0;
    h.BreakAfter = true;
    f.Start = cut;
    f.Width -= h.Width;
    f.Forced = false;
    head = h;
    end = m;
    return true;
  }
  return false;
}

TLayoutLine ParagraphLayout::EmitLine(Frag* F, size_t count, int top, int baseline, int lineBottom,
                                      int lineRight, bool justify, int containerLeft,
                                      int containerRight) {
  const size_t i = 0, j = count;
  TDisplayList& out = e_.Out;
  // Alignment.
  const Frag& last = F[j - 1];
  const int contentRight = last.X + last.EffW - last.Trail;
  const int free = lineRight - contentRight;
  int shift = 0;
  if (free > 0) {
    if (para_->Alignment == rvaRight) shift = free;
    else if (para_->Alignment == rvaCenter) shift = free / 2;
    else if (para_->Alignment == rvaJustify && justify) {
      size_t from = i;  // only the text after the last tab stretches
      for (size_t m = i; m < j; ++m)
        if (runs_[static_cast<size_t>(F[m].Run)].Kind == RunKind::Tab) from = m + 1;
      long long spaces = 0;
      for (size_t m = from; m + 1 < j; ++m) spaces += F[m].Spaces;
      if (spaces > 0) {
        long long given = 0, seen = 0;
        for (size_t m = from; m + 1 < j; ++m) {
          seen += F[m].Spaces;
          const long long upTo = free * seen / spaces;
          F[m].Extra = static_cast<int>(upTo - given);
          given = upTo;
        }
        int add = 0;
        for (size_t m = from; m < j; ++m) {
          F[m].X += add;
          add += F[m].Extra;
        }
      }
    }
  }
  TLayoutLine line;
  line.Top = top;
  line.Bottom = lineBottom;
  line.FirstOp = static_cast<uint32_t>(out.Ops.size());
  line.TextStart = plainBase_ + F[i].Start;
  line.TextEnd = plainBase_ + F[j - 1].End;
  for (size_t m = i; m < j; ++m) {
    const Frag& f = F[m];
    const ::Run& run = runs_[static_cast<size_t>(f.Run)];
    const int x = f.X + shift;
    if (run.Item && run.Item->Checkpoint && e_.Options.ShowCheckpoints && f.Start == run.Start &&
        e_.Style.CheckpointColor != clNone) {
      TDrawOp cp;
      cp.Kind = TDrawKind::Line;
      cp.LineStyle = TLineStyle::Dotted;
      widthBound_ = true;
      cp.X = containerLeft;
      cp.Y = top;
      cp.W = std::max(1, containerRight - containerLeft);
      cp.H = 1;
      cp.Color = Plain(e_.Style.CheckpointColor);
      e_.Emit(cp);
    }
    if (run.Kind == RunKind::Picture) {
      TDrawOp op;
      op.Kind = TDrawKind::Picture;
      op.X = x;
      op.Y = baseline - run.Shift - run.Height;
      op.W = run.Width;
      op.H = run.Height;
      op.Picture = run.Pic;
      op.TextPos = plainBase_ + run.Start;
      e_.Emit(op);
      continue;
    }
    if (run.Kind == RunKind::Tab) {
      // A leader fills the tab with its characters.
      const TRVTabInfos& tabs = para_->Tabs;
      for (int t = f.TabStop; t >= 0 && t < tabs.Count(); t = -1) {
        if (tabs[t].Leader.empty()) continue;
        const TLayoutFont& font = out.Fonts[static_cast<size_t>(run.Font)];
        e_.Metrics.Measure(font, tabs[t].Leader.substr(0, 1), ends_);
        const int lw = ends_.empty() ? 0 : ends_[0];
        if (lw <= 0 || f.EffW < 2 * lw) break;
        const int count = std::min(f.EffW / lw - 1, 4096);
        TDrawOp op;
        op.Kind = TDrawKind::Text;
        op.X = x + (f.EffW - count * lw) / 2;
        op.Y = baseline;
        op.W = count * lw;
        op.H = lineBottom - top;
        op.LineTop = top;
        op.Font = run.Font;
        op.Color = run.Color;
        op.CharStart = static_cast<uint32_t>(out.Chars.size());
        out.Chars.append(static_cast<size_t>(count), tabs[t].Leader[0]);
        op.CharCount = static_cast<uint32_t>(count);
        op.TextPos = plainBase_ + f.Start;
        op.Link = kLeaderLink;  // no text of the document: selection skips it
        e_.Emit(op);
        break;
      }
      continue;
    }
    if (f.Start == f.End) continue;
    // Merge following fragments of the same run that touch this one.
    size_t n = m;
    int width = f.EffW;
    while (n + 1 < j && F[n + 1].Run == f.Run && F[n].Extra == 0 && F[n + 1].Start == F[n].End) {
      ++n;
      width += F[n].EffW;
    }
    const uint32_t start = f.Start, end = F[n].End;
    const int trail = n + 1 == j ? F[n].Trail : 0;
    m = n;
    const int y = baseline - run.Shift;
    if (run.Back != clNone && run.Kind == RunKind::Text) {
      TDrawOp back;
      back.Kind = TDrawKind::Fill;
      back.X = x;
      back.Y = y - run.Ext.Ascent;
      back.W = width - trail;
      back.H = run.Ext.Ascent + run.Ext.Descent;
      back.Color = run.Back;
      if (back.W > 0) e_.Emit(back);
    }
    TDrawOp op;
    op.Kind = TDrawKind::Text;
    op.X = x;
    op.Y = y;
    op.W = width;
    op.H = lineBottom - top;
    op.LineTop = top;
    op.Font = run.Font;
    op.Color = run.Color;
    op.CharSpacing = run.Spacing;
    op.CharStart = static_cast<uint32_t>(out.Chars.size());
    op.CharCount = end - start;
    out.Chars.append(chars_, start, end - start);
    op.TextPos = plainBase_ + start;
    op.StyleNo = run.StyleNo;
    op.Link = run.Link;
    e_.Emit(op, trail);
    if (run.Kind != RunKind::Text) continue;
    // Decorations.
    const TFontInfo& fi = e_.Style.TextStyles[run.StyleNo];
    const TLayoutFont& font = out.Fonts[static_cast<size_t>(run.Font)];
    const int th = std::max(1, font.Height / 14);
    const int dw = width - trail;
    if (dw <= 0) continue;
    auto line = [&](int ly, int thick, TLineStyle ls, TColor c) { e_.EmitRect(TDrawKind::Line, x, ly, dw, thick, c, ls); };
    if (fi.Style.Has(fsUnderline)) {
      const TColor uc = fi.UnderlineColor == clNone ? run.Color : Plain(fi.UnderlineColor);
      const int t = ThickUnderline(fi.UnderlineType) ? 2 * th : th;
      const int uy = y + std::max(1, run.Ext.Descent / 2);
      line(uy, t, UnderlineStyle(fi.UnderlineType), uc);
      if (fi.UnderlineType == rvutDouble) line(uy + 2 * th, th, TLineStyle::Solid, uc);
    }
    if (fi.Style.Has(fsStrikeOut)) line(y - run.Ext.Ascent * 3 / 10, th, TLineStyle::Solid, run.Color);
    if (fi.StyleEx.Has(rvfsOverline)) line(y - run.Ext.Ascent, th, TLineStyle::Solid, run.Color);
  }
  line.OpCount = static_cast<uint32_t>(out.Ops.size()) - line.FirstOp;
  return line;
}

// Lays the paragraph out between left and right from y on.
// With `same`, also finds the right edges at which the paragraph would lay out the same (its
// instructions moved up or down at most): the lines break where they do for every line right
// edge from the widest unit placed to one less than the first that went to the next line.
void ParagraphLayout::Run(int left, int right, int& y, bool topLevel, bool emit, TNaturalWidth* natural,
                          TRightRange* same) {
  const TRVStyle& st = e_.Style;
  const TCustomRVItemInfo& head = *doc_.GetItem(first_);
  const int paraNo = head.ParaNo >= 0 && head.ParaNo < st.ParaStyles.Count() ? head.ParaNo : 0;
  if (st.ParaStyles.Count() == 0) return;
  para_ = &st.ParaStyles[paraNo];
  stops_.clear();
  for (int t = 0; t < para_->Tabs.Count(); ++t) stops_.emplace_back(e_.Px(para_->Tabs[t].Position), t);
  std::sort(stops_.begin(), stops_.end());
  tabOrigin_ = left;
  leftPx_ = left + e_.Px(para_->LeftIndent);
  rightPx_ = right - e_.Px(para_->RightIndent);
  firstLeft_ = leftPx_ + e_.Px(para_->FirstIndent);
  textAfterMarker_ = 0;
  if (emit) plainBase_ = static_cast<uint32_t>(e_.Out.PlainText.size());
  BuildRuns(emit);
  if (runs_.empty()) return;  // everything hidden
  BuildFragments();
  if (frags_.empty()) return;
  if (emit) {
    e_.Out.PlainText += plain_;
    e_.Out.PlainText += u'\n';
  }
  if (rightPx_ < leftPx_ + 1) {
    rightPx_ = leftPx_ + 1;
    widthBound_ = true;
  }

  // Natural widths only: the widest unit, and the lines without wrapping.
  if (!emit) {
    if (!natural) return;
    int x = firstLeft_, lineMax = 0;
    for (size_t j = 0; j < frags_.size();) {
      if (j > 0 && frags_[j].Forced) {
        lineMax = std::max(lineMax, x);
        x = leftPx_;
      }
      const int unitStart = x;
      size_t k;
      x = PlaceUnit(j, x, k);
      natural->Min = std::max(natural->Min, x - frags_[k].Trail - unitStart + (leftPx_ - left) +
                                                (right - rightPx_));
      j = k + 1;
    }
    lineMax = std::max(lineMax, x);
    natural->Max = std::max(natural->Max, lineMax - left + (right - rightPx_));
    return;
  }

  TDisplayList& out = e_.Out;
  const TRVBorder& border = para_->Border;
  const bool hasBorder = border.Style != rvbNone;
  const bool hasBack = para_->Background.Color != clNone;
  // Line and gap widths in pixels, clamped; the sides take all the lines and gaps of the kind.
  const int lw = std::clamp(e_.Px(border.Width), 1, 1024), gap = std::clamp(e_.Px(border.InternalWidth), 0, 1024);
  int bw = 0;
  switch (hasBorder ? border.Style : rvbNone) {
    case rvbSingle: bw = lw; break;
    case rvbDouble: bw = 2 * lw + gap; break;
    case rvbTriple: bw = 3 * lw + 2 * gap; break;
    case rvbThickInside: case rvbThickOutside: bw = 3 * lw + gap; break;
    default: break;
  }
  auto side = [&](bool visible, int borderOff, int backOff) {
    int v = 0;
    if (hasBorder && visible) v = e_.Spacing(borderOff) + bw;
    if (hasBack) v = std::max(v, e_.Spacing(backOff));
    return v;
  };
  // Only the line breaks of a left-aligned paragraph without frame follow the width (a
  // justified one's too while no line of it is stretched).
  if (hasBorder || hasBack || (para_->Alignment != rvaLeft && para_->Alignment != rvaJustify)) widthBound_ = true;
  int lo = std::max(leftPx_, firstLeft_) + 1, hi = INT_MAX;
  if (head.PageBreakBefore() && e_.Options.ShowPageBreaks && topLevel) {
    widthBound_ = true;
    TDrawOp pb;
    pb.Kind = TDrawKind::Line;
    pb.LineStyle = TLineStyle::Dashed;
    pb.X = e_.Options.LeftMargin;
    pb.Y = y;
    pb.W = std::max(1, e_.Options.ClientWidth - e_.Options.LeftMargin - e_.Options.RightMargin);
    pb.H = 1;
    pb.Color = kPageBreakColor;
    e_.Emit(pb);
    AdvanceY(y, 2);
  }
  AdvanceY(y, e_.Spacing(para_->SpaceBefore));
  AdvanceY(y, side(border.VisibleBorders.Top, border.BorderOffsets.Top, para_->Background.BorderOffsets.Top));
  const int contentTop = y;
  const size_t backSlot = out.Ops.size();
  if (hasBack) out.Ops.emplace_back();  // filled in once the height is known

  size_t i = 0;
  bool firstLine = true;
  while (i < frags_.size()) {
    const int lineLeft = firstLine ? firstLeft_ : leftPx_;
    const int lineRight = std::max(rightPx_, lineLeft + 1);
    int x = lineLeft;
    size_t j = i;
    std::optional<Frag> head;
    while (j < frags_.size()) {
      if (j > i && frags_[j].Forced) break;
      size_t k;
      const int ux = PlaceUnit(j, x, k);
      const int contentRight = ux - frags_[k].Trail;
      if (contentRight > lineRight) {
        if (j > i) {
          hi = std::min(hi, contentRight - 1);
          break;  // the unit goes to the next line
        }
        widthBound_ = true;
        size_t end;
        if (SplitUnit(j, k, lineRight, end, head)) {
          j = end;
          break;
        }
      }
      lo = std::max(lo, contentRight);
      x = ux;
      j = k + 1;
    }
    if (j == i && !head) j = i + 1;  // never an empty line
    Frag* lineFrags = frags_.data() + i;
    size_t count = j - i;
    if (head) {
      lineBuf_.assign(frags_.begin() + static_cast<std::ptrdiff_t>(i), frags_.begin() + static_cast<std::ptrdiff_t>(j));
      lineBuf_.push_back(*head);
      lineFrags = lineBuf_.data();
      count = lineBuf_.size();
    }
    // Height of the line from what it holds.
    int asc = 0, desc = 0;
    for (size_t m = 0; m < count; ++m) {
      const ::Run& r = runs_[static_cast<size_t>(lineFrags[m].Run)];
      if (r.Kind == RunKind::Picture) {
        asc = std::max(asc, r.Height + r.Shift);
        desc = std::max(desc, -r.Shift);
      } else {
        asc = std::max(asc, r.Ext.Ascent + r.Shift);
        desc = std::max(desc, r.Ext.Descent - r.Shift);
      }
    }
    const int h = asc + desc;
    int lineH = h, baseline = y + asc;
    const int ls = para_->LineSpacing;
    switch (para_->LineSpacingType) {
      case rvlsPercent:
        lineH = static_cast<int>(static_cast<long long>(h) * Clamp(ls, 1, 1000) / 100);
        break;
      case rvlsSpaceBetween:
        lineH = h + Clamp(e_.Px(ls), -h, 4096);
        break;
      case rvlsLineHeightAtLeast:
        lineH = std::max(h, std::min(e_.Px(ls), 4096));
        baseline = y + (lineH - h) + asc;
        break;
      case rvlsLineHeightExact:
        lineH = Clamp(e_.Px(ls), 1, 4096);
        baseline = y + lineH - desc;
        break;
    }
    lineH = std::max(lineH, 1);
    const bool lastInPara = !head && (j >= frags_.size() || frags_[j].Forced);
    if (!lastInPara && para_->Alignment == rvaJustify) widthBound_ = true;
    TLayoutLine line = EmitLine(lineFrags, count, y, baseline, y + lineH, lineRight, !lastInPara, left, right);
    if (topLevel) out.Lines.push_back(line);
    AdvanceY(y, lineH);
    i = j;
    firstLine = false;
  }
  const int contentBottom = y;
  if (same && !widthBound_ && lo <= hi) {
    const int indent = right - rightPx_;
    same->Lo = lo + indent;
    same->Hi = hi == INT_MAX ? INT_MAX : hi + indent;
  }
  AdvanceY(y, side(border.VisibleBorders.Bottom, border.BorderOffsets.Bottom, para_->Background.BorderOffsets.Bottom));
  AdvanceY(y, e_.Spacing(para_->SpaceAfter));

  if (hasBack) {
    TDrawOp& back = out.Ops[backSlot];
    const TRVRect& o = para_->Background.BorderOffsets;
    back.Kind = TDrawKind::Fill;
    back.X = leftPx_ - e_.Px(o.Left);
    back.Y = contentTop - e_.Px(o.Top);
    back.W = std::max(0, rightPx_ + e_.Px(o.Right) - back.X);
    back.H = std::max(0, contentBottom + e_.Px(o.Bottom) - back.Y);
    back.Color = Plain(para_->Background.Color);
  }
  if (hasBorder) {
    const TRVRect& o = border.BorderOffsets;
    const TRVBooleanRect& v = border.VisibleBorders;
    const int x1 = leftPx_ - e_.Px(o.Left) - bw, y1 = contentTop - e_.Px(o.Top) - bw;
    const int x2 = rightPx_ + e_.Px(o.Right) + bw, y2 = contentBottom + e_.Px(o.Bottom) + bw;
    const int w = lw, iw = gap;
    const TColor c = Plain(border.Color);
    std::vector<std::pair<int, int>> bands;  // offset from the outer edge, thickness
    switch (border.Style) {
      case rvbDouble: bands = {{0, w}, {w + iw, w}}; break;
      case rvbTriple: bands = {{0, w}, {w + iw, w}, {2 * (w + iw), w}}; break;
      case rvbThickInside: bands = {{0, w}, {w + iw, 2 * w}}; break;
      case rvbThickOutside: bands = {{0, 2 * w}, {2 * w + iw, w}}; break;
      default: bands = {{0, w}}; break;
    }
    for (const auto& [off, t] : bands)
      e_.Frame(x1 + off, y1 + off, x2 - off, y2 - off, t, c, v.Left, v.Top, v.Right, v.Bottom);
  }
}

}  // namespace

void LayoutParagraph(TLayoutEngine& engine, const TCustomRVData& doc, int first, int last, int left, int right,
                     int& y, bool topLevel, bool emit, TNaturalWidth* natural, TRightRange* same) {
  ParagraphLayout(engine, doc, first, last).Run(left, right, y, topLevel, emit, natural, same);
}
