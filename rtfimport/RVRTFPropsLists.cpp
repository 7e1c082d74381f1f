// List markers. Lists are not built yet: no marker is put before listed paragraphs, which are
// imported as plain paragraphs, and there is no pending marker to complete.
#include "RVRTFProps.h"

bool TRVRTFReaderProperties::InsertListMarker(int) { return false; }

void TRVRTFReaderProperties::UpdateLastMarker() {}
