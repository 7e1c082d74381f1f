// Color table of a read.
#include "RVRTFColorList.h"

void TRVRTFColorList::Delete(int32_t Index) {
  Items(Index);  // range check
  FItems.erase(FItems.begin() + Index);
}
