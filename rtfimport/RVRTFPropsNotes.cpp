// Footnotes and endnotes: reference marks in the text, the note items that replace them when a
// note's text begins (owning that text as a document of their own), and the return to the
// enclosing document when the note ends.
#include "CodePage.h"
#include "NoteItems.h"
#include "RVRTFProps.h"

/// An open note: the note item (owned by PrevRVData at NoteItemNo) whose document receives
/// the text now.
class TRVNoteSubDataInfo : public TSubDataInfo {
 public:
  TRVNoteSubDataInfo* AsNote() override { return this; }
  TRVFootnoteItemInfo* Note = nullptr;
  int NoteItemNo = -1;
};

namespace {

TRVNoteSubDataInfo* OpenNote(const std::vector<std::unique_ptr<TSubDataInfo>>& list) {
  return list.empty() ? nullptr : list.back()->AsNote();
}

bool IsNoteReference(const TCustomRVData& d, int itemNo) {
  return itemNo >= 0 && itemNo < d.ItemCount() && d.GetItemStyle(itemNo) == rvsNoteReference;
}

}  // namespace

bool TRVRTFReaderProperties::IsInNoteDocument() const {
  const TRVNoteSubDataInfo* open = OpenNote(SubDataList);
  return open && CurrentRVData == open->Note->Document.get();
}

void TRVRTFReaderProperties::InsertNoteReference(TRVRTFPosition Position) {
  Position = TakeHiddenBreak(Position);
  Position = LineBreakPosition(Position);
  const int paraNo = ParaNoForPosition(Position);
  if (NoteCharTextStyleNo < 0)
    NoteCharTextStyleNo = ChooseTextStyle(FUnicodeMode == rvruOnlyUnicode, true, paraNo);
  auto item = std::make_unique<TRVNoteReferenceItemInfo>(NoteCharTextStyleNo);
  NoteCharTextStyleNo = -1;
  InsertFieldItem(std::move(item), paraNo, Position);
}

void TRVRTFReaderProperties::TakeLastCharAsNoteMark(char16_t& Mark, int& StyleNo) {
  Mark = 0;
  StyleNo = -1;
  TCustomRVData& d = *CurrentRVData;
  const int itemNo = &d == RVData ? (FirstTime ? -1 : InsertPoint - 1) : d.ItemCount() - 1;
  if (itemNo < 0 || itemNo >= d.ItemCount()) return;
  TCustomRVItemInfo& item = *d.GetItem(itemNo);
  if (!item.IsText() || item.ItemText.empty()) return;
  StyleNo = item.StyleNo;
  if (item.ItemOptions.Has(rvioUnicode)) {
    TRVUnicodeString text = RVDecodeUtf16LE(item.ItemText);
    if (text.empty()) return;
    size_t cut = 1;
    Mark = text.back();
    if (Mark >= 0xDC00 && Mark <= 0xDFFF && text.size() >= 2) cut = 2;  // a surrogate pair
    if (Mark >= 0xD800 && Mark <= 0xDFFF) Mark = u'?';
    text.resize(text.size() - cut);
    item.ItemText = RVEncodeUtf16LE(text);
    return;
  }
  // The last character may take more than one byte: it is cut when its own encoding ends the
  // text, else only the last byte goes and the mark is unknown.
  const uint32_t codePage = d.GetItemCodePage(itemNo);
  std::u16string wide;
  std::string last;
  size_t cut = 1;
  Mark = u'?';
  if (MultiByteToWide(codePage, item.ItemText, wide) && !wide.empty() &&
      !(wide.back() >= 0xD800 && wide.back() <= 0xDFFF) &&
      WideToMultiByte(codePage, std::u16string(1, wide.back()), last) && !last.empty() &&
      last.size() <= item.ItemText.size() &&
      item.ItemText.compare(item.ItemText.size() - last.size(), last.size(), last) == 0) {
    Mark = wide.back();
    cut = last.size();
  }
  item.ItemText.resize(item.ItemText.size() - cut);
}

void TRVRTFReaderProperties::ReplaceNoteItem(TCustomRVData& Data, int ItemNo,
                                             std::unique_ptr<TRVFootnoteItemInfo> Note) {
  TRVRawByteString text = Data.GetItemTextR(ItemNo);
  TRVFootnoteItemInfo* note = Note.get();
  note->Checkpoint = std::move(Data.GetItem(ItemNo)->Checkpoint);  // a bookmark on the mark
  note->BeforeLoading(rvlfRTF);
  note->Inserting(&Data, text, false);
  Data.ReplaceItem(ItemNo, std::move(Note));
  Data.SetItemTextR(ItemNo, std::move(text));
  Data.AddSeqInList(ItemNo);
  note->Inserted(&Data, ItemNo);
}

void TRVRTFReaderProperties::DoNote(TRVRTFReader&, TRVRTFNoteEventType What,
                                    TRVRTFPosition Position) {
  switch (What) {
    case rtf_ne_Character:
      InsertNoteReference(Position);
      break;
    case rtf_ne_Start: {
      char16_t mark = 0;
      if (!IsNoteReference(*CurrentRVData, LastNoteRefIndex)) {
        // Without a reference mark, the character written before the note serves as one.
        LastNoteRefIndex = -1;
        TakeLastCharAsNoteMark(mark, NoteCharTextStyleNo);
        InsertNoteReference(Position);
      }
      if (!IsNoteReference(*CurrentRVData, LastNoteRefIndex)) break;
      TCustomRVData& d = *CurrentRVData;
      auto note = std::make_unique<TRVFootnoteItemInfo>(&d, 0, 1, false);
      note->Assign(*d.GetItem(LastNoteRefIndex));
      note->NumberingType = static_cast<TRVSeqType>(Reader->DocProps().FFootnoteNumbering);
      if (mark) {
        const TRVStyle& st = *d.GetRVStyle();
        const int ts = note->TextStyleNo;
        const uint8_t charset = ts >= 0 && ts < st.TextStyles.Count() ? st.TextStyles[ts].Charset
                                                                       : DEFAULT_CHARSET;
        const uint32_t codePage =
            charset == DEFAULT_CHARSET ? d.GetDefaultCodePage() : RVCharsetToCodePage(charset);
        std::string bytes;
        if (!WideToMultiByte(codePage, std::u16string(1, mark), bytes) || bytes.empty()) bytes.assign(1, '?');
        note->FormatString = bytes;
      }
      auto open = std::make_unique<TRVNoteSubDataInfo>();
      open->Note = note.get();
      open->NoteItemNo = LastNoteRefIndex;
      open->PrevRVData = CurrentRVData;
      open->ParentRow = CurrentRow;
      open->ParentCol = CurrentCol;
      open->RTFParaStyleTemplate = FRTFParaStyleTemplate;
      open->ParaStyleTemplate = FParaStyleTemplate;
      ReplaceNoteItem(d, LastNoteRefIndex, std::move(note));
      CurrentRVData = open->Note->Document.get();
      SubDataList.push_back(std::move(open));
      CurrentRow = CurrentCol = -1;
      break;
    }
    case rtf_ne_EndNote: {
      TRVNoteSubDataInfo* open = OpenNote(SubDataList);
      if (!IsInNoteDocument() || open->Note->StyleNo == rvsEndnote) break;
      TCustomRVData& d = *open->PrevRVData;
      auto endnote = std::make_unique<TRVEndnoteItemInfo>(&d, 0, 1, false);
      endnote->Assign(*open->Note);
      endnote->NumberingType = static_cast<TRVSeqType>(Reader->DocProps().FEndnoteNumbering);
      // Text that came before the endnote keyword stays with the note.
      endnote->Document->DrainFrom(*open->Note->Document);
      TRVEndnoteItemInfo* raw = endnote.get();
      ReplaceNoteItem(d, open->NoteItemNo, std::move(endnote));
      open->Note = raw;
      CurrentRVData = raw->Document.get();
      LastNoteRefIndex = -1;
      break;
    }
    case rtf_ne_End: {
      // Tables the note left open (an end refused inside a row) end with it.
      size_t noteDepth = SubDataList.size();
      while (noteDepth > 0 && !SubDataList[noteDepth - 1]->AsNote())
        --noteDepth;
      if (noteDepth > 0) EndTablesAbove(noteDepth);
      if (!IsInNoteDocument()) break;
      CurrentRVData->MassSimpleConcateAll();
      const TRVNoteSubDataInfo& open = *OpenNote(SubDataList);
      CurrentRVData = open.PrevRVData;
      CurrentRow = open.ParentRow;
      CurrentCol = open.ParentCol;
      FRTFParaStyleTemplate = open.RTFParaStyleTemplate;
      FParaStyleTemplate = open.ParaStyleTemplate;
      SubDataList.pop_back();
      LastNoteRefIndex = -1;
      CurrentRVData->AfterReadNote(CurrentRVData == RVData ? InsertPoint - 1
                                                           : CurrentRVData->ItemCount() - 1);
      break;
    }
  }
  RVStyle = CurrentRVData->GetRVStyle();
}
