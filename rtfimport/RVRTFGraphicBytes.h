// Reads a platform graphic's bytes for a document picture. Kept apart because the platform's
// graphic header and the document model's cannot be included together.
#pragma once
#include "../platform/RVStrings.h"

class TGraphic;

/// The graphic's bytes in its own file format; empty for null.
TRVRawByteString RVRTFGraphicBytes(const TGraphic* graphic);
