// Plain-text rendering of a document.
#include "DocTextWriter.h"

#include <optional>

#include "DocWriterSupport.h"
#include "NoteItems.h"
#include "RVPrefetch.h"
#include "TableItem.h"

namespace {

class TextWriter {
 public:
  // Without a sink the whole text gathers in out(); with one, it is handed on in pieces.
  TextWriter(const TRVStyle& style, const TCustomRVData& root,
             const std::function<void(std::string_view)>* sink = nullptr)
      : style_(style), root_(root), sink_(sink) {}

  void Body(const TCustomRVData& doc) {
    for (int i = 0; i < doc.ItemCount(); ++i) {
      const TCustomRVItemInfo* item = doc.GetItem(i);
      // Line ends come before the hidden test so that hiding text never joins paragraphs.
      if (i > 0 && item->StartsLine()) out_ += '\n';
      if (IsNumbered(*item)) Numbers();  // hidden notes are still written after the text
      if (item->Hidden()) continue;
      Item(doc, i, *item);
      if (sink_ && out_.size() >= kPiece) Flush();
    }
  }

  // The whole document: its body, a line end after it, then the notes.
  void Document() {
    Body(root_);
    if (root_.ItemCount() > 0) out_ += '\n';
    Notes();
  }

  // Hands what has gathered to the sink.
  void Flush() {
    if (!out_.empty()) (*sink_)(out_);
    out_.clear();
  }

  static constexpr size_t kPiece = 64 * 1024;

  // Notes can only exist where the body met a note or its reference.
  void Notes() {
    if (!numbers_) return;
    for (const TRVFootnoteItemInfo* note : numbers_->Notes()) {
      Body(*note->Document);
      out_ += '\n';
    }
  }

  std::string& out() { return out_; }

 private:
  void Item(const TCustomRVData& doc, int i, const TCustomRVItemInfo& item) {
    switch (item.StyleNo) {
      case rvsTab: out_ += '\t'; break;
      case rvsListMarker: out_ += DocMarkerText(style_, item) + '\t'; break;
      case rvsTable: Table(static_cast<const TRVTableItemInfo&>(item)); break;
      case rvsSequence:
      case rvsFootnote:
      case rvsEndnote:
      case rvsNoteReference: out_ += Numbers().MarkOf(item); break;
      default:
        if (item.IsText()) AppendDocText(doc, i, out_);
        break;  // breaks and pictures have no text
    }
  }

  void Table(const TRVTableItemInfo& t) {
    for (int r = 0; r < t.RowCount(); ++r) {
      Prefetch(t, r);
      if (r > 0) out_ += '\n';
      for (int c = 0; c < t.ColCount(); ++c) {
        if (c > 0) out_ += '\t';
        if (const TRVTableCellData* cell = t.Cells(r, c)) Body(*cell);
      }
    }
  }

  // A large table's cells and items lie apart on the heap, and writing it is mostly waiting
  // for them. Before row r is written, the cells two rows on and the first items of the next
  // row's cells are asked for, so that they arrive while this row is written.
  static void Prefetch(const TRVTableItemInfo& t, int r) {
    if (r + 2 < t.RowCount())
      for (int c = 0; c < t.Rows[r + 2].Count(); ++c) RVPrefetch(t.Cells(r + 2, c));
    if (r + 1 < t.RowCount())
      for (int c = 0; c < t.Rows[r + 1].Count(); ++c)
        if (const TRVTableCellData* cell = t.Cells(r + 1, c); cell && cell->ItemCount() > 0)
          RVPrefetch(cell->GetItem(0));
  }

  // Sequences and notes are numbered over the whole document, once the first is met; most
  // documents have none and are not walked for them.
  static bool IsNumbered(const TCustomRVItemInfo& item) {
    return item.StyleNo == rvsSequence || item.StyleNo == rvsFootnote ||
           item.StyleNo == rvsEndnote || item.StyleNo == rvsNoteReference;
  }
  const TDocNumbering& Numbers() {
    if (!numbers_) numbers_.emplace(style_, root_);
    return *numbers_;
  }

  const TRVStyle& style_;
  const TCustomRVData& root_;
  const std::function<void(std::string_view)>* sink_;
  std::optional<TDocNumbering> numbers_;
  std::string out_;
};

// About the size of the text of the document's own items, so that the output is allocated once
// rather than grown by doubling: on a large document the copies of a growing string are the
// peak of the memory a conversion takes. Cells and notes are not counted; the string grows for
// them as needed.
size_t TextSizeHint(const TCustomRVData& doc) {
  size_t n = 0;
  for (int i = 0; i < doc.ItemCount(); ++i) {
    const TCustomRVItemInfo* item = doc.GetItem(i);
    if (!item->IsText()) continue;
    const size_t bytes = item->ItemText.size();
    n += (item->ItemOptions.Has(rvioUnicode) ? bytes / 2 : bytes) + 1;
  }
  return n + 1;
}

}  // namespace

std::string WriteDocText(const TRVStyle& style, const TCustomRVData& doc) {
  TextWriter w(style, doc);
  w.out().reserve(TextSizeHint(doc));
  w.Document();
  return std::move(w.out());
}

void WriteDocText(const TRVStyle& style, const TCustomRVData& doc,
                  const std::function<void(std::string_view)>& sink) {
  TextWriter w(style, doc, &sink);
  w.out().reserve(TextWriter::kPiece + 4096);
  w.Document();
  w.Flush();
}
