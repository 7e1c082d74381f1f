// Numbering (SEQ) fields become sequence items in the current text style.
#include "CodePage.h"
#include "ListItems.h"
#include "RVRTFProps.h"
#include "RVStrings.h"

void TRVRTFReaderProperties::DoNewSeq(TRVRTFReader&, TRVRTFPosition Position,
                                      const TRVUnicodeString& SeqName, TRVRTFSeqType NumberingType,
                                      bool Reset, int32_t StartFrom) {
  if (FSkipHiddenText && Reader->RTFState().CharProps().FHidden) return KeepHiddenBreak(Position);
  Position = TakeHiddenBreak(Position);
  Position = LineBreakPosition(Position);
  std::string name = Utf16ToUtf8(SeqName);
  // Keeps document sequences apart from the numbering of notes.
  const std::string lower = AsciiLower(name);
  if (lower == "@footnote@" || lower == "@endnote@") name = "_" + name;
  const int paraNo = ParaNoForPosition(Position);
  const int styleNo = ChooseTextStyle(FUnicodeMode == rvruOnlyUnicode, false, paraNo);
  // Without a reset switch the reader's start value means nothing: the sequence goes on from
  // its previous number, and the first of its name shows 1.
  auto item = std::make_unique<TRVSeqItemInfo>(name, static_cast<TRVSeqType>(NumberingType),
                                               styleNo, Reset ? StartFrom : 1, Reset);
  InsertFieldItem(std::move(item), paraNo, Position);
}
