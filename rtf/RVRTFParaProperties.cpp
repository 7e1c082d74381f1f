// Paragraph formatting record: borders, tab stops, reset/copy and the preparation the
// reader applies before every content event.
#include "RVRTFParaProperties.h"

#include "RVRTFMarkerProperties.h"

TColor RVRTFMixShading(TColor Color, TColor ForeColor, int32_t Shading) {
  const TColor back = ColorToRGB(Color == clNone ? clWhite : Color);
  const TColor fore = ColorToRGB(ForeColor);
  const int64_t weightBack = 10000 - static_cast<int64_t>(Shading);
  TColor result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int64_t b = (back >> shift) & 0xFF;
    const int64_t f = (fore >> shift) & 0xFF;
    // Truncating division and keeping the low byte, so out-of-range shadings wrap rather
    // than saturate, exactly as the stored value dictates.
    const int64_t channel = (b * weightBack + f * Shading) / 10000;
    result |= static_cast<TColor>(channel & 0xFF) << shift;
  }
  return result;
}

// ---- TRVRTFBorderSide ----

void TRVRTFBorderSide::Reset() {
  FBorderType = rtf_brdr_None;
  FWidthTw = 0;
  FColor = clNone;
  FSpaceTw = 0;
}

// ---- TRVRTFParaBorder ----

void TRVRTFParaBorder::Reset() {
  for (auto& side : FSides)
    if (side) side->Reset();
}

void TRVRTFParaBorder::Assign(const TRVRTFParaBorder& Source) {
  for (size_t i = 0; i < FSides.size(); ++i) {
    if (Source.FSides[i]) {
      if (!FSides[i]) FSides[i].emplace();
      FSides[i]->Assign(*Source.FSides[i]);
    } else {
      FSides[i].reset();
    }
  }
}

// ---- TRVRTFTabList ----

TRVRTFTab& TRVRTFTabList::Add() {
  FItems.emplace_back();
  return FItems.back();
}

void TRVRTFTabList::Delete(int32_t Index) {
  Items(Index);  // range check
  FItems.erase(FItems.begin() + Index);
}

// ---- TRVRTFParaProperties ----

TRVRTFParaProperties::TRVRTFParaProperties() = default;
TRVRTFParaProperties::~TRVRTFParaProperties() = default;

void TRVRTFParaProperties::Reset() {
  const TRVRTFParaValues kept = *this;
  static_cast<TRVRTFParaValues&>(*this) = TRVRTFParaValues();
  if (kept.NoResetLev) {
    FNestingLevel = kept.FNestingLevel;
    FInTable = kept.FInTable;
  }
  FBorder.reset();
  FMarkerProps.reset();
  FTabs.reset();
}

void TRVRTFParaProperties::Assign(const TRVRTFParaProperties& Source) {
  static_cast<TRVRTFParaValues&>(*this) = Source;
  if (Source.FBorder)
    Border().Assign(*Source.FBorder);
  else
    FBorder.reset();
  if (Source.FMarkerProps)
    MarkerProps().Assign(*Source.FMarkerProps, false);
  else
    FMarkerProps.reset();
  // An empty tab list in Source counts as none.
  if (Source.HasTabs())
    Tabs().Assign(*Source.FTabs);
  else
    FTabs.reset();
}

void TRVRTFParaProperties::Finalize() {
  if (Shading != 0) {
    FColor = RVRTFMixShading(FColor, ForeColor, Shading);
    Shading = 0;
  }
  if (HasTabs() && !FTabsReady) {
    // The last tab is the pending one that "\tx" opened for the next stop.
    FTabs->Delete(FTabs->Count() - 1);
    // Walking backwards leaves the first list tab's position in MarkerTabTw.
    for (int32_t i = FTabs->Count() - 1; i >= 0; --i) {
      if (FTabs->Items(i).FIsListTab) {
        FMarkerTabTw = FTabs->Items(i).FPositionTW;
        FTabs->Delete(i);
      }
    }
    FTabsReady = true;
  }
}

bool TRVRTFParaProperties::HasBorder() const {
  if (!FBorder) return false;
  for (const auto& side : FBorder->FSides)
    if (side && side->FBorderType != rtf_brdr_None) return true;
  return false;
}

TRVRTFParaBorder& TRVRTFParaProperties::Border() {
  if (!FBorder) FBorder = std::make_unique<TRVRTFParaBorder>();
  return *FBorder;
}

TRVRTFMarkerProperties& TRVRTFParaProperties::MarkerProps() {
  if (!FMarkerProps) FMarkerProps = std::make_unique<TRVRTFMarkerProperties>();
  return *FMarkerProps;
}

TRVRTFTabList& TRVRTFParaProperties::Tabs() {
  if (!FTabs) FTabs = std::make_unique<TRVRTFTabList>();
  return *FTabs;
}
