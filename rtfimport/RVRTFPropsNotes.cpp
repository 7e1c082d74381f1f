// Footnotes and endnotes. Notes are not built yet: a note's text goes into a scratch document
// that is emptied when the note ends, so it neither joins the main text nor is lost halfway.
#include "RVRTFProps.h"

void TRVRTFReaderProperties::DoNote(TRVRTFReader&, TRVRTFNoteEventType What, TRVRTFPosition) {
  switch (What) {
    case rtf_ne_Start: {
      auto info = std::make_unique<TSubDataInfo>();
      info->PrevRVData = CurrentRVData;
      info->ParentRow = CurrentRow;
      info->ParentCol = CurrentCol;
      SubDataList.push_back(std::move(info));
      if (!FNoteSink) FNoteSink = std::make_unique<TCustomRVData>(nullptr, RVData);
      FNoteSink->Clear();
      CurrentRVData = FNoteSink.get();
      CurrentRow = CurrentCol = -1;
      break;
    }
    case rtf_ne_End:
      // Tables the note left open (an end refused inside a row) end with it.
      while (InnermostTable()) TableEnd(true);
      if (CurrentRVData == FNoteSink.get() && !SubDataList.empty()) {
        const TSubDataInfo& info = *SubDataList.back();
        CurrentRVData = info.PrevRVData;
        CurrentRow = info.ParentRow;
        CurrentCol = info.ParentCol;
        SubDataList.pop_back();
        FNoteSink->Clear();
      }
      LastNoteRefIndex = -1;
      break;
    default:
      break;
  }
  RVStyle = CurrentRVData->GetRVStyle();
}
