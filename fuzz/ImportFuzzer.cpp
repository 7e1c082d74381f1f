// Fuzz target for the reader and the import together, with the introduction view's style
// collection and import settings, followed by the document's normalisation and validation.
#include <cstddef>
#include <cstdint>

#include "DocView.h"
#include "LauncherImportSettings.h"
#include "LauncherStyle.h"
#include "RVRTFProps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRVStyle style;
  InitLauncherStyle(style);
  TDocViewEdit view;
  view.SetStyle(&style);
  auto props = std::make_unique<TRVRTFReaderProperties>();
  InitLauncherImportSettings(*props);
  view.SetRTFReadProperties(std::move(props));
  TBytesStream stream(data, size);
  view.LoadRTFFromStream(stream);
  view.Format();
  return 0;
}
