// The import settings of the launcher's introduction view, as its window stores them.
#pragma once
#include "DocView.h"
#include "RVRTFProps.h"
#include "RVStyle.h"

/// Sets `props` to the introduction view's import settings: text and paragraph styles added
/// when needed, hypertext styles, line breaks as paragraphs, the charset setting for Unicode
/// text; every other setting at its default.
void InitLauncherImportSettings(TRVRTFReaderProperties& props);

/// Sets `view` up as the launcher's window leaves its introduction view before the load: the
/// launcher's style collection in `style` (with no default Unicode style, as the window's create
/// handler sets it), and import settings of the launcher, owned by the view. Returns them.
TRVRTFReaderProperties& InitLauncherView(TDocViewEdit& view, TRVStyle& style);
