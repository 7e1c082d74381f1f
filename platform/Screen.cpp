// Screen resolution settings shared by the reader, the picture layer and the document model.
#include "Screen.h"

int RVPixelsPerInchOverride = 0;
int RVSystemPixelsPerInch = 96;

int RVGetScreenPixelsPerInch() {
  if (RVPixelsPerInchOverride > 0) return RVPixelsPerInchOverride;
  return RVSystemPixelsPerInch > 0 ? RVSystemPixelsPerInch : 96;
}
