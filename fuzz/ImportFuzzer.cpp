// Fuzz target for the reader and the import together, with the introduction view's style
// collection and import settings, followed by the document's normalisation and validation,
// and the numbering and text of every list marker (cells included).
#include <cstddef>
#include <cstdint>

#include "DocView.h"
#include "LauncherImportSettings.h"
#include "ListItems.h"
#include "RVRTFProps.h"

namespace {

size_t MarkerTexts(const TCustomRVData& d, const TRVStyle& style) {
  size_t total = 0;
  for (int i = 0; i < d.ItemCount(); ++i) {
    const TCustomRVItemInfo* item = d.GetItem(i);
    if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(item)) total += m->GetMarkerText(style).size();
    for (int k = 0; k < item->SubDocumentCount(); ++k)
      if (const TCustomRVData* sub = item->SubDocument(k)) total += MarkerTexts(*sub, style);
  }
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRVStyle style;
  TDocViewEdit view;
  InitLauncherView(view, style);
  TBytesStream stream(data, size);
  view.LoadRTFFromStream(stream);
  view.Format();
  view.RVData().RecalcMarkers();
  volatile size_t sink = MarkerTexts(view.RVData(), style);
  (void)sink;
  return 0;
}
