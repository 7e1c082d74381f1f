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
      CurrentRVData = target;
      target->Clear();
      Supported = true;
      HFType = type;
    }
    const TRVRTFSectionProperties& sp = r.RTFState().SectProps();
    if (type == rtf_hf_Header) FHeaderYMM = RVNearest(sp.FHeaderYTw * 127.0 / 7200.0);
    if (type == rtf_hf_Footer) FFooterYMM = RVNearest(sp.FFooterYTw * 127.0 / 7200.0);
  } else if (HFType != rtf_hf_MainText) {
    CurrentRVData->MassSimpleConcateAll();
    CurrentRVData = RVData;
    HFType = rtf_hf_MainText;
  }
  RVStyle = CurrentRVData->GetRVStyle();
}
