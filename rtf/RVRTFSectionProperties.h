// Section formatting of an RTF group, with the section's default old-style markers.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "RVRTFMarkerProperties.h"
#include "RVRTFTypes.h"

/// The values of a section formatting record, apart from its default markers: plain data,
/// so that a record copies them in one block (the reader copies a record at every brace).
struct TRVRTFSectionValues {
  int32_t FColumnCount = 1;
  TRVRTFSectionBreakType FSectionBreakType = rtf_sbk_Page;
  int32_t FPageNumberXTw = 720;
  int32_t FPageNumberYTw = 720;
  TRVRTFPageNumberFormat FPageNumberFormat = rtf_pg_Decimal;
  int32_t FHeaderYTw = 720;
  int32_t FFooterYTw = 720;
  bool FHasTitlePage = false;
};

class TRVRTFSectionProperties : public TRVRTFSectionValues {
 public:
  /// Default markers of "\pnseclvl": entry i - 1 for level i (1-9, 10 body, 11 bullet).
  using TDefMarkerPropsList = std::array<TRVRTFMarkerProperties, 11>;

  /// A new record holds the values of Reset.
  TRVRTFSectionProperties() = default;
  TRVRTFSectionProperties(const TRVRTFSectionProperties&) = delete;
  TRVRTFSectionProperties& operator=(const TRVRTFSectionProperties&) = delete;

  /// Back to the defaults of "\sectd"; frees the default markers.
  void Reset();
  /// Copies the scalar fields and the default markers (each with FromDefaults false), or
  /// frees them here when Source has none.
  void Assign(const TRVRTFSectionProperties& Source);

  bool HasDefMarkerProps() const { return FDefMarkerPropsList != nullptr; }
  /// The 11 default markers, created reset on first use.
  TDefMarkerPropsList& DefMarkerPropsList();

  std::unique_ptr<TDefMarkerPropsList> FDefMarkerPropsList;
};
