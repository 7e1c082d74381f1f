// Bytes of a platform graphic (this file alone includes the platform's graphic classes).
#include "RVRTFGraphicBytes.h"

#include "../platform/Graphic.h"

TRVRawByteString RVRTFGraphicBytes(const TGraphic* graphic) {
  if (!graphic) return {};
  return TRVRawByteString(graphic->Data().begin(), graphic->Data().end());
}
