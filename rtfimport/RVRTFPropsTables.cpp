// Table events. Tables are not built yet: the handler accepts every event, so the reader goes
// on and the cells' text flows into the current document as ordinary paragraphs.
#include "RVRTFProps.h"

void TRVRTFReaderProperties::DoTable(TRVRTFReader&, TRVRTFTableEventKind, bool& Processed) {
  Processed = true;
}
