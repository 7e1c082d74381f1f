// Style sheet: entries with their own formatting, lookup by style number with a cache,
// and the resolution of links between entries once the table is complete.
#include "RVRTFStyleSheet.h"

#include "RVRTFReaderState.h"

TRVRTFStyleSheetEntry::TRVRTFStyleSheetEntry()
    : FParaProps(std::make_unique<TRVRTFParaProperties>()),
      FCharProps(std::make_unique<TRVRTFCharProperties>()) {}

TRVRTFStyleSheetEntry::~TRVRTFStyleSheetEntry() = default;

void TRVRTFStyleSheetEntry::Assign(const TRVRTFReaderState& Source) {
  FParaProps->Assign(Source.ParaProps());
  FCharProps->Assign(Source.CharProps());
}

TRVRTFStyleSheetEntry& TRVRTFStyleSheet::AddNew() {
  FItems.push_back(std::make_unique<TRVRTFStyleSheetEntry>());
  // An entry is a paragraph style until "\cs", "\ds" or "\ts" says otherwise.
  FItems.back()->FStyleType = rtf_sst_Par;
  return *FItems.back();
}

int32_t TRVRTFStyleSheet::GetEntry(int32_t Number) const {
  if (Number < 0) return -1;
  return FIndex.Find(Number, FItems.size(), [this](size_t k) { return FItems[k]->FNumber; });
}

namespace {

// Documents repeat the same style number paragraph after paragraph; the cache saves the scan.
int32_t CachedEntry(const TRVRTFStyleSheet& Sheet, int32_t& Cache, int32_t Number) {
  if (Cache >= 0 && Cache < Sheet.Count() && Sheet.Items(Cache).FNumber == Number) return Cache;
  Cache = Sheet.GetEntry(Number);
  return Cache;
}

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

}  // namespace

int32_t TRVRTFStyleSheet::GetParaEntry(int32_t Number) {
  return CachedEntry(*this, FLastParaIndex, Number);
}

int32_t TRVRTFStyleSheet::GetCharEntry(int32_t Number) {
  return CachedEntry(*this, FLastCharIndex, Number);
}

void TRVRTFStyleSheet::CalculateLinks() {
  for (auto& entry : FItems) {
    TRVUnicodeString& name = entry->FName;
    size_t first = 0;
    while (first < name.size() && IsBlankOrControl(name[first])) ++first;
    size_t last = name.size();
    while (last > first && IsBlankOrControl(name[last - 1])) --last;
    name = name.substr(first, last - first);
    entry->FLinkIndex = GetEntry(entry->FLinkNumber);
    entry->FBasedOnIndex = GetEntry(entry->FBasedOnNumber);
    entry->FNextIndex = GetEntry(entry->FNextNumber);
  }
}
