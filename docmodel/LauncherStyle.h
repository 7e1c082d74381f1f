// The style collection of the launcher's introduction view, as its window stores it.
#pragma once
#include "RVStyle.h"

/// Replaces the content of `style` with the introduction view's collection: twelve text
/// styles, eight paragraph styles, one list style, units in pixels, DefCodePage 1258.
void InitLauncherStyle(TRVStyle& style);
