// Reuse of paragraphs between layouts at different widths: the previous display list's
// instructions of a paragraph whose lines break the same are moved to its new place.
#include <algorithm>
#include <utility>

#include "DocLayout.h"
#include "LayoutEngine.h"
#include "RVData.h"

void TLayoutCache::Clear() { *this = TLayoutCache(); }

void TLayoutCache::Begin(const TRVStyle& style, const TCustomRVData& doc, const TLayoutOptions& options,
                         TDisplayList& out) {
  TLayoutOptions same = options;
  same.ClientWidth = options_.ClientWidth;
  const bool matches = style_ == &style && doc_ == &doc && itemCount_ == doc.ItemCount() && same == options_ &&
                       list_ == &out && ops_ == out.Ops.size() && chars_ == out.Chars.size() &&
                       text_ == out.PlainText.size() && height_ == out.DocHeight;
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
  if (e.First != first || e.Last != last || right < e.Same.Lo || right > e.Same.Hi) return nullptr;
  return &e;
}

void TLayoutEngine::Paragraph(const TCustomRVData& doc, int first, int last, int left, int right, int& y,
                              bool topLevel, bool emit, TNaturalWidth* natural) {
  if (!Cache || !topLevel || !emit) {
    LayoutParagraph(*this, doc, first, last, left, right, y, topLevel, emit, natural);
    return;
  }
  TLayoutCache::Entry e;
  e.First = first;
  e.Last = last;
  e.Top = y;
  e.OpBegin = static_cast<uint32_t>(Out.Ops.size());
  e.LineBegin = static_cast<uint32_t>(Out.Lines.size());
  e.TextBegin = static_cast<uint32_t>(Out.PlainText.size());
  e.CharBegin = static_cast<uint32_t>(Out.Chars.size());
  e.LinkBegin = Out.LinkCount;
  const int docWidth = Out.DocWidth;
  if (const TLayoutCache::Entry* old = Cache->Find(first, last, right)) {
    const TDisplayList& prev = Cache->Previous();
    const int dy = y - old->Top;
    const auto chars = static_cast<int64_t>(e.CharBegin) - old->CharBegin;
    const auto text = static_cast<int64_t>(e.TextBegin) - old->TextBegin;
    const auto ops = static_cast<int64_t>(e.OpBegin) - old->OpBegin;
    for (uint32_t i = old->OpBegin; i < old->OpEnd; ++i) {
      TDrawOp op = prev.Ops[i];
      op.Y += dy;
      if (op.Font >= 0) op.Font = FontIndex(prev.Fonts[static_cast<size_t>(op.Font)]);
      if (op.Kind == TDrawKind::Text) {
        op.LineTop += dy;
        op.CharStart = static_cast<uint32_t>(op.CharStart + chars);
      }
      if (op.Kind == TDrawKind::Text || op.Kind == TDrawKind::Picture) op.TextPos = static_cast<uint32_t>(op.TextPos + text);
      if (op.Link >= 0) op.Link += e.LinkBegin - old->LinkBegin;
      Out.Ops.push_back(op);
    }
    for (uint32_t i = old->LineBegin; i < old->LineEnd; ++i) {
      TLayoutLine line = prev.Lines[i];
      line.Top += dy;
      line.Bottom += dy;
      line.FirstOp = static_cast<uint32_t>(line.FirstOp + ops);
      line.TextStart = static_cast<uint32_t>(line.TextStart + text);
      line.TextEnd = static_cast<uint32_t>(line.TextEnd + text);
      Out.Lines.push_back(line);
    }
    Out.PlainText.append(prev.PlainText, old->TextBegin, old->TextEnd - old->TextBegin);
    Out.Chars.append(prev.Chars, old->CharBegin, old->CharEnd - old->CharBegin);
    Out.LinkCount += old->LinkEnd - old->LinkBegin;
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
  if (e.Same.Lo > e.Same.Hi || y >= kMaxDocHeight / 2) return;
  e.Bottom = y;
  e.OpEnd = static_cast<uint32_t>(Out.Ops.size());
  e.LineEnd = static_cast<uint32_t>(Out.Lines.size());
  e.TextEnd = static_cast<uint32_t>(Out.PlainText.size());
  e.CharEnd = static_cast<uint32_t>(Out.Chars.size());
  e.LinkEnd = Out.LinkCount;
  Cache->Add(e);
}
