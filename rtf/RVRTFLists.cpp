// Paragraph numbering: the old-style "\pn" markers with their section defaults, and the
// Word 97 list and list override tables.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "RVRTF.h"
#include "RVRTFKeywords.h"

namespace {

// Sizes come in half-points; markers keep whole points, an exact half going to the even
// neighbour.
int32_t HalfPointsToPoints(int32_t n) {
  const int64_t q = n / 2;
  if (n % 2 == 0) return static_cast<int32_t>(q);
  const int64_t lo = n < 0 ? q - 1 : q;
  return static_cast<int32_t>(lo % 2 == 0 ? lo : lo + 1);
}

// Section default markers are addressed by level 1-11; any other level is an index error
// that ends the read.
TRVRTFMarkerProperties& DefaultMarker(TRVRTFSectionProperties& sp, int32_t level) {
  if (level < 1 || level > 11) throw std::out_of_range("old-style list level outside 1-11");
  return sp.DefMarkerPropsList()[static_cast<size_t>(level - 1)];
}

bool IsPNKeyword(int32_t code) {
  switch (code) {
    case ipPNLevel:
    case ipPNHang:
    case ipPNType:
    case ipPNBold:
    case ipPNItalic:
    case ipPNUnderline:
    case ipPNStrike:
    case ipPNColor:
    case ipPNFont:
    case ipPNFontSize:
    case ipPNIndent:
    case ipPNSpace:
    case ipPNAlign:
    case ipPNStart:
      return true;
    default:
      return false;
  }
}

TRVRTFParaListType LevelNfcToListType(int32_t n) {
  switch (n) {
    case 1: return rtf_pn_UpperRoman;
    case 2: return rtf_pn_LowerRoman;
    case 3: return rtf_pn_UpperLetter;
    case 4: return rtf_pn_LowerLetter;
    case 23: return rtf_pn_Bullet;
    default: return rtf_pn_Decimal;
  }
}

}  // namespace

void TRVRTFReader::UpdateMarker() {
  if (!OnUpdateMarker) return;
  TRVRTFReaderState& st = *FRTFState;
  if (st.ParaProps().HasMarker()) st.ParaProps().MarkerProps().UpdateFrom(st.CharProps());
  OnUpdateMarker(*this);
}

// Runs after the enclosing state is restored, so the marker lands in the paragraph record
// of the group that held the "\pn" and lives until "\pard" or that group's end.
void TRVRTFReader::ApplyMarkerAtGroupEnd() {
  if (!FMarkerProps) return;
  FRTFState->ParaProps().MarkerProps().Assign(*FMarkerProps, false);
  FMarkerProps.reset();
}

TRVRTFListLevel97* TRVRTFReader::LastListLevel() {
  if (FListTable.Count() == 0) return nullptr;
  TRVRTFList97& list = FListTable.Items(FListTable.Count() - 1);
  return list.Count() > 0 ? &list.Items(list.Count() - 1) : nullptr;
}

// A "\listlevel" inside an override level ("\lfolevel\listoverrideformat") restates that
// level for this override alone; Word writes lists converted from older files so, a bullet
// restated over a plain "*" list. Level keywords always go to the last level of the last list,
// so the restated levels gather in a list of the override's own at the end of the list table;
// ListOverrideEnd completes it when the override ends.
bool TRVRTFReader::BeginOverrideFormatLevel() {
  if (FListOverrideTable.Count() == 0) return false;
  TRVRTFListOverride97& lo = FListOverrideTable.ItemKeepingNumber(FListOverrideTable.Count() - 1);
  if (lo.Count() == 0) return false;
  if (lo.FFormatList < 0) {
    FListTable.AddNew();
    lo.FFormatList = FListTable.Count() - 1;
  } else if (lo.FFormatList != FListTable.Count() - 1) {
    return false;
  }
  TRVRTFList97& format = FListTable.ItemKeepingId(lo.FFormatList);
  lo.GetLastLevel().FFormatLevel = format.Count();
  format.AddNew();
  return true;
}

// The override's format list becomes a copy of the list it names with the restated levels in
// place, and the override numbers with it. An override naming no list keeps numbering nothing.
void TRVRTFReader::ListOverrideEnd() {
  if (FListOverrideTable.Count() == 0) return;
  TRVRTFListOverride97& lo = FListOverrideTable.ItemKeepingNumber(FListOverrideTable.Count() - 1);
  if (lo.FFormatList < 0 || lo.FListIndex < 0 || lo.FListIndex == lo.FFormatList ||
      lo.FFormatList >= FListTable.Count())
    return;
  const TRVRTFList97& base = std::as_const(FListTable).Items(lo.FListIndex);
  TRVRTFList97& format = FListTable.Items(lo.FFormatList);
  std::vector<std::unique_ptr<TRVRTFListLevel97>> restated = std::move(format.FItems);
  format.FItems.clear();
  // Paragraphs reach levels 0 to 8 only; copying no more keeps many overrides of a list with
  // very many levels linear.
  constexpr int32_t kLevels = 9;
  for (int32_t k = 0; k < std::min(base.Count(), kLevels); ++k)
    format.FItems.push_back(std::make_unique<TRVRTFListLevel97>(base.Items(k)));
  for (int32_t k = 0; k < std::min(lo.Count(), kLevels); ++k) {
    const int32_t f = lo.Items(k).FFormatLevel;
    if (f < 0 || f >= static_cast<int32_t>(restated.size())) continue;
    // A level the base list lacks is restated all the same; the levels between take its form.
    while (format.Count() < k) format.FItems.push_back(std::make_unique<TRVRTFListLevel97>(*restated[f]));
    if (format.Count() == k)
      format.FItems.push_back(std::move(restated[f]));
    else
      format.FItems[static_cast<size_t>(k)] = std::move(restated[f]);
  }
  format.Id = base.Id;
  format.TemplateId = base.TemplateId;
  format.Simple = base.Simple;
  format.Name = base.Name;
  lo.FListIndex = lo.FFormatList;
}

// "\leveltext" starts with a byte giving the number of characters that follow; whatever
// lies beyond them (the closing ";") is dropped. "\levelnumbers" carries no such byte: its
// bytes are the placeholder positions in the level text, ended by ";", which is dropped.
TRVRTFErrorCode TRVRTFReader::ListLevelTextEnd(TRTFrds closing) {
  TRVRTFListLevel97* level = LastListLevel();
  if (!level) return rtf_ec_OK;
  if (closing == rdsListLevelText) {
    if (!level->FText.empty()) {
      const size_t keep = static_cast<size_t>(level->FText[0]) + 1;
      if (keep < level->FText.size()) level->FText.resize(keep);
    }
  } else if (closing == rdsListLevelNumbers) {
    const size_t end = level->FNumbers.find(';');
    if (end != TRVAnsiString::npos) level->FNumbers.resize(end);
  }
  return rtf_ec_OK;
}

void TRVRTFReader::ApplyPNProperty(int32_t code, int32_t value) {
  if (!IsPNKeyword(code)) return;
  TRVRTFReaderState& st = *FRTFState;
  TRVRTFSectionProperties& sp = st.SectProps();
  TRVRTFMarkerProperties* target = nullptr;
  if (st.rds == rdsPNSecLvl)
    target = &DefaultMarker(sp, FCurPNSecLvl);
  else
    target = FMarkerProps.get();
  if (!target) return;
  TRVRTFMarkerProperties& m = *target;
  switch (code) {
    case ipPNLevel:
      // The level's section default comes first, so the group's own keywords override it.
      if (sp.HasDefMarkerProps()) m.Assign(DefaultMarker(sp, value), true);
      m.FLevel = value;
      break;
    case ipPNHang:
      m.FHanging = true;
      break;
    case ipPNType:
      m.FListType = static_cast<TRVRTFParaListType>(value);
      break;
    case ipPNBold:
      m.FFontStyle.Set(fsBold, value != 0);
      break;
    case ipPNItalic:
      m.FFontStyle.Set(fsItalic, value != 0);
      break;
    case ipPNUnderline:
      m.FFontStyle.Set(fsUnderline, value != 0);
      break;
    case ipPNStrike:
      m.FFontStyle.Set(fsStrikeOut, value != 0);
      break;
    case ipPNColor:
      if (ColorIndexValid(value)) m.FColor = FColorTable.Items(value);
      m.FFixedProperties.Include(rtfmp_Color);
      break;
    case ipPNFont:
      m.FFontIndex = FFontTable.GetFontIndex(value, st.DefFontNumber);
      m.FFixedProperties.Include(rtfmp_FontIndex);
      break;
    case ipPNFontSize:
      m.FFontSize = HalfPointsToPoints(value);
      m.FFixedProperties.Include(rtfmp_Size);
      break;
    case ipPNIndent:
      m.FIndentTw = value;
      break;
    case ipPNSpace:
      m.FSpaceTw = value;
      break;
    case ipPNAlign:
      m.FAlignment = static_cast<TRVRTFAlignment>(value);
      break;
    case ipPNStart:
      m.FStart = value;
      break;
    default:
      break;
  }
}

void TRVRTFReader::ApplyListProperty(int32_t code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  switch (st.rds) {
    case rdsList: {
      if (FListTable.Count() == 0) return;
      TRVRTFList97& list = FListTable.Items(FListTable.Count() - 1);
      if (code == ipListId)
        list.Id = value;
      else if (code == ipListSimple)
        list.Simple = value != 0;
      return;
    }
    case rdsLO: {
      if (FListOverrideTable.Count() == 0) return;
      TRVRTFListOverride97& lo = FListOverrideTable.Items(FListOverrideTable.Count() - 1);
      if (code == ipListId)
        lo.FListIndex = FListTable.FindListIndex(value);
      else if (code == ipListOverrideCount)
        lo.FOverrideCount = value;
      else if (code == ipListOverride)
        lo.FNumber = value;
      return;
    }
    case rdsLOLevel: {
      if (FListOverrideTable.Count() == 0) return;
      TRVRTFListOverride97& lo = FListOverrideTable.Items(FListOverrideTable.Count() - 1);
      if (lo.Count() == 0) return;
      if (code == ipLevelStartAt)
        lo.GetLastLevel().FStart = value;
      else if (code == ipListOverrideStartAt)
        lo.GetLastLevel().FUseStart = true;
      return;
    }
    case rdsListLevel:
      break;
    default:
      return;
  }

  TRVRTFListLevel97* level = LastListLevel();
  if (!level) return;
  TRVRTFListLevel97& lv = *level;
  switch (code) {
    case ipLevelStartAt:
      lv.FStart = value;
      break;
    case ipLevelNfc:
      lv.FListType = LevelNfcToListType(value);
      break;
    case ipLevelJc:
      if (value == 0)
        lv.FAlignment = rtf_al_Left;
      else if (value == 1)
        lv.FAlignment = rtf_al_Center;
      else if (value == 2)
        lv.FAlignment = rtf_al_Right;
      break;
    case ipLevelOld:
      lv.FOldStyle = value != 0;
      break;
    case ipLevelLegal:
      lv.FLegal = value != 0;
      break;
    case ipLevelNoRestart:
      lv.FNoRestart = value != 0;
      break;
    case ipLevelIndent:
      lv.FIndentTw = value;
      break;
    case ipLevelSpace:
      lv.FSpaceTw = value;
      break;
    case ipLevelFollow:
      lv.FFollow = static_cast<TRVRTFLevelFollow97>(value);
      break;
    case ipBold:
      lv.FFontStyle.Set(fsBold, value != 0);
      break;
    case ipItalic:
      lv.FFontStyle.Set(fsItalic, value != 0);
      break;
    case ipStrike:
      lv.FFontStyle.Set(fsStrikeOut, value != 0);
      break;
    case ipUnderline:
      lv.FFontStyle.Set(fsUnderline, value != 0);
      break;
    case ipFontSize:
      lv.FFontSize = HalfPointsToPoints(value);
      lv.FFontSizeDefined = true;
      break;
    case ipColor:
      if (ColorIndexValid(value)) lv.FColor = FColorTable.Items(value);
      break;
    case ipFont:
      lv.FFontIndex = FFontTable.GetFontIndex(value, st.DefFontNumber);
      break;
    case ipAssocFont:
      if (lv.FFontIndex < 0) lv.FFontIndex = FFontTable.GetFontIndex(value, st.DefFontNumber);
      break;
    case ipLeftIndent:
      lv.FLeftIndentTw = value;
      break;
    case ipFirstIndent:
      lv.FFirstIndentTw = value;
      break;
    case ipTabPos:
      lv.FTabPosTw = value;
      break;
    default:
      break;
  }
}
