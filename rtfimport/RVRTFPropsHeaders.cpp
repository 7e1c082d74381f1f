// Headers and footers: their text goes into the documents the application set as targets;
// kinds without a target are skipped by the reader.
#include "RVRTFLikeness.h"
#include "RVRTFProps.h"

void TRVRTFReaderProperties::DoHeaderFooter(TRVRTFReader& r, TRVRTFHeaderFooterType type,
                                            bool Starting, bool& Supported) {
  Supported = false;
  if (Starting) {
    TCustomRVData* target = GetHFRVData(type);
    if (target && target->GetRVStyle()) {
      FHeaderPrevRVData = CurrentRVData;
      FHeaderSubDataDepth = SubDataList.size();
      CurrentRVData = target;
      target->Clear();
      Supported = true;
      HFType = type;
    }
    const TRVRTFSectionProperties& sp = r.RTFState().SectProps();
    if (type == rtf_hf_Header) FHeaderYMM = RVNearest(sp.FHeaderYTw * 127.0 / 7200.0);
    if (type == rtf_hf_Footer) FFooterYMM = RVNearest(sp.FFooterYTw * 127.0 / 7200.0);
  } else if (HFType != rtf_hf_MainText) {
    // Tables the header left open end with it, so that nothing of the header stays current.
    EndTablesAbove(FHeaderSubDataDepth);
    CurrentRVData->MassSimpleConcateAll();
    // Back to the document that was current at the header's start: the main text, or the
    // cell of a table that is still open around the header.
    CurrentRVData = FHeaderPrevRVData ? FHeaderPrevRVData : RVData;
    HFType = rtf_hf_MainText;
  }
  RVStyle = CurrentRVData->GetRVStyle();
}
