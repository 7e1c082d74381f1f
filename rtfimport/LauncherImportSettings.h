// The import settings of the launcher's introduction view, as its window stores them.
#pragma once
#include "RVRTFProps.h"

/// Sets `props` to the introduction view's import settings: text and paragraph styles added
/// when needed, hypertext styles, line breaks as paragraphs, the charset setting for Unicode
/// text; every other setting at its default.
void InitLauncherImportSettings(TRVRTFReaderProperties& props);
