// Reuse of paragraphs between layouts at different widths: the previous display list's
// instructions of a paragraph whose lines break the same are moved to its new place.
#include <algorithm>
#include <utility>

#include "DocLayout.h"
#include "LayoutEngine.h"
#include "RVData.h"

// Resets itemCount_ to -1 and list_ to null, so the next Begin cannot match and the layout after
// it is a full one.
void TLayoutCache::Clear() { *this = TLayoutCache(); }

TLayoutCache::Marks TLayoutCache::Marks::Of(const TDisplayList& list) {
  return Marks{static_cast<uint32_t>(list.Ops.size()), static_cast<uint32_t>(list.Lines.size()),
               static_cast<uint32_t>(list.PlainText.size()), static_cast<uint32_t>(list.Chars.size()), list.LinkCount};
}

void TLayoutCache::Begin(const TRVStyle& style, const TCustomRVData& doc, const TLayoutOptions& options,
                         TDisplayList& out) {
  TLayoutOptions same = options;
  same.ClientWidth = options_.ClientWidth;
  // The fingerprint of `out` (its sizes and height as End recorded them) must still hold, which
  // shows the list was not touched between the layouts; among the options, only the client width
  // may differ.
  const bool matches = style_ == &style && doc_ == &doc && itemCount_ == doc.ItemCount() && same == options_ &&
                       list_ == &out && ops_ == out.Ops.size() && chars_ == out.Chars.size() &&
                       text_ == out.PlainText.size() && height_ == out.DocHeight;
  // Because old_ is cleared here, Find finds nothing on a mismatch and every paragraph is laid out
  // afresh.
  old_.clear();
  if (matches) {
    std::swap(previous_, out);  // `out` is laid out anew; its old content is read from here
    std::swap(old_, entries_);
  }
  entries_.clear();
  cursor_ = 0;
  reused_ = 0;
  style_ = &style;
  doc_ = &doc;
  itemCount_ = doc.ItemCount();
  options_ = options;
}

void TLayoutCache::End(const TDisplayList& out) {
  // The previous list and entries are dropped once the layout finishes; entries_ stays for the
  // next Begin.
  previous_ = TDisplayList();
  old_.clear();
  list_ = &out;
  ops_ = out.Ops.size();
  chars_ = out.Chars.size();
  text_ = out.PlainText.size();
  height_ = out.DocHeight;
}

const TLayoutCache::Entry* TLayoutCache::Find(int first, int last, int right) {
  // Paragraphs come in document order: the entries are passed once.
  while (cursor_ < old_.size() && old_[cursor_].First < first) ++cursor_;
  if (cursor_ >= old_.size()) return nullptr;
  const Entry& e = old_[cursor_];
  // Lo and Hi are inclusive: an entry with Same {300, 420} is reused for any right edge from 300
  // to 420.
  if (e.First != first || e.Last != last || right < e.Same.Lo || right > e.Same.Hi) return nullptr;
  return &e;
}

void TLayoutEngine::Paragraph(const TCustomRVData& doc, int first, int last, int left, int right, int& y,
                              bool topLevel, bool emit, TNaturalWidth* natural) {
  // Only top-level paragraphs that are emitted are cached; nested ones and measuring passes go
  // straight to LayoutParagraph.
  if (!Cache || !topLevel || !emit) {
    LayoutParagraph(*this, doc, first, last, left, right, y, topLevel, emit, natural);
    return;
  }
  TLayoutCache::Entry e;
  e.First = first;
  e.Last = last;
  e.Top = y;
  e.Begin = TLayoutCache::Marks::Of(Out);
  const int docWidth = Out.DocWidth;
  if (const TLayoutCache::Entry* old = Cache->Find(first, last, right)) {
    const TDisplayList& prev = Cache->Previous();
    // Every position copied from the old list is shifted by the difference between the starts: a
    // paragraph that stood at Top 200 and now starts at y 150 has its ops and lines moved by -50.
    const int dy = y - old->Top;
    const auto chars = static_cast<int64_t>(e.Begin.Chars) - old->Begin.Chars;
    const auto text = static_cast<int64_t>(e.Begin.Text) - old->Begin.Text;
    const auto ops = static_cast<int64_t>(e.Begin.Ops) - old->Begin.Ops;
    for (uint32_t i = old->Begin.Ops; i < old->End.Ops; ++i) {
      TDrawOp op = prev.Ops[i];
      op.Y += dy;
      // Font indices refer to the old list's font table, so each font is looked up again in the
      // new one.
      if (op.Font >= 0) op.Font = FontIndex(prev.Fonts[static_cast<size_t>(op.Font)]);
      if (op.Kind == TDrawKind::Text) {
        op.LineTop += dy;
        op.CharStart = static_cast<uint32_t>(op.CharStart + chars);
      }
      if (op.Kind == TDrawKind::Text || op.Kind == TDrawKind::Picture) op.TextPos = static_cast<uint32_t>(op.TextPos + text);
      if (op.Link >= 0) op.Link += e.Begin.Links - old->Begin.Links;
      Out.Ops.push_back(op);
    }
    for (uint32_t i = old->Begin.Lines; i < old->End.Lines; ++i) {
      TLayoutLine line = prev.Lines[i];
      line.Top += dy;
      line.Bottom += dy;
      line.FirstOp = static_cast<uint32_t>(line.FirstOp + ops);
      line.TextStart = static_cast<uint32_t>(line.TextStart + text);
      line.TextEnd = static_cast<uint32_t>(line.TextEnd + text);
      Out.Lines.push_back(line);
    }
    Out.PlainText.append(prev.PlainText, old->Begin.Text, old->End.Text - old->Begin.Text);
    Out.Chars.append(prev.Chars, old->Begin.Chars, old->End.Chars - old->Begin.Chars);
    Out.LinkCount += old->End.Links - old->Begin.Links;
    Out.DocWidth = std::max(docWidth, old->MaxRight);
    AdvanceY(y, old->Bottom - old->Top);
    e.Same = old->Same;
    e.MaxRight = old->MaxRight;
    Cache->CountReused();
  } else {
    Out.DocWidth = 0;  // this paragraph's own right edge, for a later reuse
    LayoutParagraph(*this, doc, first, last, left, right, y, topLevel, emit, natural, &e.Same);
    e.MaxRight = Out.DocWidth;
    Out.DocWidth = std::max(docWidth, e.MaxRight);
  }
  // A paragraph whose layout depends on the width beyond its line breaks, or one far down the
  // document, is not recorded.
  if (e.Same.Lo > e.Same.Hi || y >= kMaxDocHeight / 2) return;
  e.Bottom = y;
  e.End = TLayoutCache::Marks::Of(Out);
  Cache->Add(e);
}
