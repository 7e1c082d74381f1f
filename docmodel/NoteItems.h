// Notes: the reference mark inside a note's text, and footnotes and endnotes that own the
// note's text as a document of their own.
#pragma once
#include <memory>

#include "ListItems.h"
#include "RVData.h"

/// The reference mark shown inside a note's own text (StyleNo -205).
class TRVNoteReferenceItemInfo : public TCustomRVItemInfo {
 public:
  explicit TRVNoteReferenceItemInfo(int textStyleNo = 0)
      : TCustomRVItemInfo(rvsNoteReference), TextStyleNo(textStyleNo) {}
  int TextStyleNo;
  void Assign(const TCustomRVItemInfo& source) override;
};

/// A footnote (StyleNo -203): a numbered mark in the text, owning the note's document.
class TRVFootnoteItemInfo : public TRVSeqItemInfo {
 public:
  /// `parent` is the document the note goes into (its style collection is used).
  explicit TRVFootnoteItemInfo(TCustomRVData* parent = nullptr, int textStyleNo = 0,
                               int startFrom = 1, bool reset = false);
  TRVAnsiString FormatString;   // a fixed mark character, when the RTF gave one
  std::unique_ptr<TCustomRVData> Document;  // the note's text, owned

  /// Copies the shared properties; a note reference's TextStyleNo becomes this TextStyleNo.
  void Assign(const TCustomRVItemInfo& source) override;
  void AttachTo(TCustomRVData* owner) override { Document->SetParentData(owner); }
  int SubDocumentCount() const override { return 1; }
  TCustomRVData* SubDocument(int) const override { return Document.get(); }

 protected:
  TRVFootnoteItemInfo(TCustomRVData* parent, int textStyleNo, int startFrom, bool reset,
                      int styleNo, const char* seqName);
};

/// An endnote (StyleNo -204).
class TRVEndnoteItemInfo : public TRVFootnoteItemInfo {
 public:
  explicit TRVEndnoteItemInfo(TCustomRVData* parent = nullptr, int textStyleNo = 0,
                              int startFrom = 1, bool reset = false)
      : TRVFootnoteItemInfo(parent, textStyleNo, startFrom, reset, rvsEndnote, "@endnote@") {}
};
