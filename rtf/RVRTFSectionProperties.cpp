// Section formatting record: reset and copy, with the section's default markers.
#include "RVRTFSectionProperties.h"

void TRVRTFSectionProperties::Reset() {
  static_cast<TRVRTFSectionValues&>(*this) = TRVRTFSectionValues();
  FDefMarkerPropsList.reset();
}

void TRVRTFSectionProperties::Assign(const TRVRTFSectionProperties& Source) {
  static_cast<TRVRTFSectionValues&>(*this) = Source;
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
