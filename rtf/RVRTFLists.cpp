// Paragraph numbering: the old-style "\pn" markers and the Word 97 list tables.
#include "RVRTF.h"
#include "RVRTFKeywords.h"

void TRVRTFReader::UpdateMarker() {
  if (!OnUpdateMarker) return;
  TRVRTFReaderState& st = *FRTFState;
  if (st.ParaProps().HasMarker()) st.ParaProps().MarkerProps().UpdateFrom(st.CharProps());
  OnUpdateMarker(*this);
}

void TRVRTFReader::ApplyMarkerAtGroupEnd() {
  // Filled in with the list support.
}

TRVRTFListLevel97* TRVRTFReader::LastListLevel() {
  if (FListTable.Count() == 0) return nullptr;
  TRVRTFList97& list = FListTable.Items(FListTable.Count() - 1);
  return list.Count() > 0 ? &list.Items(list.Count() - 1) : nullptr;
}

TRVRTFErrorCode TRVRTFReader::ListLevelTextEnd(TRTFrds) { return rtf_ec_OK; }

void TRVRTFReader::ApplyPNProperty(int32_t, int32_t) {}

void TRVRTFReader::ApplyListProperty(int32_t, int32_t) {}
