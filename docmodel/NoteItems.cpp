// Note items and their documents.
#include "NoteItems.h"

// Copies the base item's properties, takes TextStyleNo only from another note reference, then
// resets StyleNo, so assigning from any other kind of item still leaves a note reference.
void TRVNoteReferenceItemInfo::Assign(const TCustomRVItemInfo& s) {
  TCustomRVItemInfo::Assign(s);
  if (auto* r = dynamic_cast<const TRVNoteReferenceItemInfo*>(&s)) TextStyleNo = r->TextStyleNo;
  StyleNo = rvsNoteReference;
}

TRVFootnoteItemInfo::TRVFootnoteItemInfo(TCustomRVData* parent, int textStyleNo, int startFrom,
                                         bool reset)
    : TRVFootnoteItemInfo(parent, textStyleNo, startFrom, reset, rvsFootnote, "@footnote@") {}

TRVFootnoteItemInfo::TRVFootnoteItemInfo(TCustomRVData* parent, int textStyleNo, int startFrom,
                                         bool reset, int styleNo, const char* seqName)
    : TRVSeqItemInfo(seqName, rvseqDecimal, textStyleNo, startFrom, reset, styleNo),
      Document(std::make_unique<TCustomRVData>(nullptr, parent)) {}

// The base Assign may overwrite StyleNo and SeqName, so both are saved first and restored last: an
// endnote assigned from a footnote stays an endnote named "@endnote@". FormatString comes only
// from another footnote or endnote.
void TRVFootnoteItemInfo::Assign(const TCustomRVItemInfo& s) {
  const int kind = StyleNo;
  const std::string name = SeqName;
  TRVSeqItemInfo::Assign(s);
  if (auto* r = dynamic_cast<const TRVNoteReferenceItemInfo*>(&s)) TextStyleNo = r->TextStyleNo;
  if (auto* f = dynamic_cast<const TRVFootnoteItemInfo*>(&s)) FormatString = f->FormatString;
  StyleNo = kind;  // the kind never changes by assignment
  SeqName = name;
}
