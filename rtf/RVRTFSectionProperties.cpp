// Section formatting record: reset and copy, with the section's default markers.
#include "RVRTFSectionProperties.h"

void TRVRTFSectionProperties::Reset() {
  FColumnCount = 1;
  FSectionBreakType = rtf_sbk_Page;
  FPageNumberXTw = 720;
  FPageNumberYTw = 720;
  FPageNumberFormat = rtf_pg_Decimal;
  FHeaderYTw = 720;
  FFooterYTw = 720;
  FDefMarkerPropsList.reset();
  FHasTitlePage = false;
}

void TRVRTFSectionProperties::Assign(const TRVRTFSectionProperties& Source) {
  FColumnCount = Source.FColumnCount;
  FSectionBreakType = Source.FSectionBreakType;
  FPageNumberXTw = Source.FPageNumberXTw;
  FPageNumberYTw = Source.FPageNumberYTw;
  FPageNumberFormat = Source.FPageNumberFormat;
  FHeaderYTw = Source.FHeaderYTw;
  FFooterYTw = Source.FFooterYTw;
  FHasTitlePage = Source.FHasTitlePage;
  if (Source.FDefMarkerPropsList) {
    auto& list = DefMarkerPropsList();
    for (size_t i = 0; i < list.size(); ++i) list[i].Assign((*Source.FDefMarkerPropsList)[i], false);
  } else {
    FDefMarkerPropsList.reset();
  }
}

TRVRTFSectionProperties::TDefMarkerPropsList& TRVRTFSectionProperties::DefMarkerPropsList() {
  // Default-constructed markers already hold their reset values.
  if (!FDefMarkerPropsList) FDefMarkerPropsList = std::make_unique<TDefMarkerPropsList>();
  return *FDefMarkerPropsList;
}
