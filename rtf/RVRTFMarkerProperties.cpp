// List marker records: copying rules between explicit and inherited marker formatting,
// and the Word 97 list and override tables.
#include "RVRTFMarkerProperties.h"

#include <stdexcept>

#include "RVRTFCharProperties.h"

// ---- TRVRTFCustomMarkerProperties ----

void TRVRTFCustomMarkerProperties::Reset() {
  FListType = rtf_pn_Default;
  FFontIndex = -1;
  FIndentTw = 0;
  FSpaceTw = 0;
  FStart = 0;
  FFontStyle = TFontStyles();
  FColor = clWindowText;
  FAlignment = rtf_al_Left;
  // An empty fixed set, so after Reset the marker's colour, font, size, bold, italic and strikeout
  // follow the text through UpdateFrom.
  FFixedProperties = TRVRTFMarkerProps();
  FFontSize = 12;
}

void TRVRTFCustomMarkerProperties::Assign(const TRVRTFCustomMarkerProperties& Source,
                                          bool FromDefaults) {
  FListType = Source.FListType;
  FAlignment = Source.FAlignment;
  FIndentTw = Source.FIndentTw;
  FSpaceTw = Source.FSpaceTw;
  FStart = Source.FStart;
  FFixedProperties = Source.FFixedProperties;
  // The check reads the fixed set just copied, i.e. Source's: with FromDefaults, what the
  // defaults fixed is not taken over from them.
  const auto take = [&](TRVRTFMarkerProp p) { return !FromDefaults || !FFixedProperties.Has(p); };
  // Example: a section default with rtfmp_Color fixed, assigned with FromDefaults true, leaves
  // FColor as it was but copies font, size and styles; with FromDefaults false every field is
  // copied.
  if (take(rtfmp_Color)) FColor = Source.FColor;
  if (take(rtfmp_FontIndex)) FFontIndex = Source.FFontIndex;
  if (take(rtfmp_Size)) FFontSize = Source.FFontSize;
  // Set changes only the one flag, so a style flag that is not taken keeps this marker's own
  // value.
  if (take(rtfmp_Bold)) FFontStyle.Set(fsBold, Source.FFontStyle.Has(fsBold));
  if (take(rtfmp_Italic)) FFontStyle.Set(fsItalic, Source.FFontStyle.Has(fsItalic));
  if (take(rtfmp_Underline)) FFontStyle.Set(fsUnderline, Source.FFontStyle.Has(fsUnderline));
  if (take(rtfmp_StrikeOut)) FFontStyle.Set(fsStrikeOut, Source.FFontStyle.Has(fsStrikeOut));
}

void TRVRTFCustomMarkerProperties::UpdateFrom(const TRVRTFCharProperties& CharProps) {
  if (!FFixedProperties.Has(rtfmp_Color)) FColor = CharProps.FColor;
  if (!FFixedProperties.Has(rtfmp_FontIndex)) FFontIndex = CharProps.FFontIndex;
  if (!FFixedProperties.Has(rtfmp_Size)) FFontSize = CharProps.FSize;
  // Underline is deliberately not taken from the text: a marker rarely follows it.
  if (!FFixedProperties.Has(rtfmp_Bold)) FFontStyle.Set(fsBold, CharProps.FStyle.Has(fsBold));
  if (!FFixedProperties.Has(rtfmp_Italic))
    FFontStyle.Set(fsItalic, CharProps.FStyle.Has(fsItalic));
  if (!FFixedProperties.Has(rtfmp_StrikeOut))
    FFontStyle.Set(fsStrikeOut, CharProps.FStyle.Has(fsStrikeOut));
}

// ---- TRVRTFMarkerProperties ----

void TRVRTFMarkerProperties::Reset() {
  TRVRTFCustomMarkerProperties::Reset();
  FLevel = 0;
  FHanging = false;
  FTextAfter.clear();
  FTextBefore.clear();
}

void TRVRTFMarkerProperties::Assign(const TRVRTFMarkerProperties& Source, bool FromDefaults) {
  TRVRTFCustomMarkerProperties::Assign(Source, FromDefaults);
  FTextAfter = Source.FTextAfter;
  FTextBefore = Source.FTextBefore;
  FHanging = Source.FHanging;
  // With FromDefaults the marker keeps its own level, so the level written by the "\pnlvl" keyword
  // that asked for the default survives.
  if (!FromDefaults) FLevel = Source.FLevel;
}

// ---- TRVRTFListLevel97 ----

void TRVRTFListLevel97::Reset() {
  TRVRTFCustomMarkerProperties::Reset();
  FOldStyle = false;
  FLegal = false;
  FNoRestart = false;
  FText.clear();
  FNumbers.clear();
  FTextW.clear();
  FFollow = rtf_lf_Tab;
  FTabPosTw = -1000;
  FFontSizeDefined = false;
  FIndentsUpdated = false;
}

void TRVRTFListLevel97::Assign(const TRVRTFListLevel97& Source) {
  // FromDefaults is false here, so every shared field is copied whatever the fixed set holds.
  TRVRTFCustomMarkerProperties::Assign(Source, false);
  FOldStyle = Source.FOldStyle;
  FLegal = Source.FLegal;
  FNoRestart = Source.FNoRestart;
  FText = Source.FText;
  FTextW = Source.FTextW;
  FNumbers = Source.FNumbers;
  FFollow = Source.FFollow;
  FIndentsUpdated = Source.FIndentsUpdated;
}

// ---- TRVRTFList97 ----

TRVRTFListLevel97& TRVRTFList97::AddNew() {
  // Levels are held through unique_ptr, so the returned reference stays valid when later levels
  // are appended.
  FItems.push_back(std::make_unique<TRVRTFListLevel97>());
  return *FItems.back();
}

TRVRTFListLevel97& TRVRTFList97::Get(int32_t Index) {
  const int32_t count = Count();
  // Example: a list with levels 0 and 1 asked for level 4 gains levels 2, 3 and 4, all copied from
  // level 1, with left indents 720, 1440 and 2160 twips beyond its own.
  if (Index >= count && Index < 9) {
    if (count == 0) throw std::out_of_range("list level lookup in a list without levels");
    // Levels are added as copies of the last one, each a further 720 twips in.
    const int32_t lastIndex = count - 1;
    for (int32_t i = count; i <= Index; ++i) {
      const TRVRTFListLevel97& last = *FItems[static_cast<size_t>(lastIndex)];
      auto level = std::make_unique<TRVRTFListLevel97>();
      level->Assign(last);
      level->FFirstIndentTw = last.FFirstIndentTw;
      level->FTabPosTw = last.FTabPosTw;
      level->FLeftIndentTw = last.FLeftIndentTw + (i - lastIndex) * 720;
      // Assign copied the flag from the last level, but these derived indents have not been
      // through the import, so it is cleared.
      level->FIndentsUpdated = false;
      FItems.push_back(std::move(level));
    }
  }
  // A negative index, or a missing one of 9 or more, reaches the bounds check in Items and throws.
  return Items(Index);
}

// ---- TRVRTFListTable97 ----

TRVRTFList97& TRVRTFListTable97::AddNew() {
  FItems.push_back(std::make_unique<TRVRTFList97>());
  return *FItems.back();
}

int32_t TRVRTFListTable97::FindListIndex(int32_t Id) const {
  // Searches the cached id index, reading ids through the accessor; Items resets that cache
  // whenever a list before the last is handed out for change.
  return FIndex.Find(Id, FItems.size(), [this](size_t k) { return FItems[k]->Id; });
}

// ---- TRVRTFListOverride97 ----

TRVRTFListOverrideLevel97& TRVRTFListOverride97::AddNew() {
  FItems.push_back(std::make_unique<TRVRTFListOverrideLevel97>());
  return *FItems.back();
}

// On an empty override, Count() - 1 is -1, which becomes a huge size_t in Items, so at() throws.
TRVRTFListOverrideLevel97& TRVRTFListOverride97::GetLastLevel() { return Items(Count() - 1); }

// ---- TRVRTFListOverrideTable97 ----

TRVRTFListOverride97& TRVRTFListOverrideTable97::AddNew() {
  FItems.push_back(std::make_unique<TRVRTFListOverride97>());
  return *FItems.back();
}

int32_t TRVRTFListOverrideTable97::FindOverrideIndex(int32_t Number) const {
  // Works like FindListIndex but is keyed by the "\ls" number each override records.
  return FIndex.Find(Number, FItems.size(), [this](size_t k) { return FItems[k]->FNumber; });
}
