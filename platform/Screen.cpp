// Screen resolution settings shared by the reader, the picture layer and the document model.
#include "Screen.h"

int RichViewPixelsPerInch = 0;
int RVSystemPixelsPerInch = 96;

int RVGetScreenPixelsPerInch() {
  if (RichViewPixelsPerInch > 0) return RichViewPixelsPerInch;
  return RVSystemPixelsPerInch > 0 ? RVSystemPixelsPerInch : 96;
}
