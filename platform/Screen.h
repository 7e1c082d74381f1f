// The screen resolution as the rich-text code sees it: a process-wide override of the
// rich-text pack and the resolution the windowing system reports.
#pragma once

/// A global override of the screen resolution in pixels per inch; used when positive.
extern int RVPixelsPerInchOverride;

/// The resolution the platform reports for the screen (LOGPIXELSY); 96 until the windowing
/// layer sets it at start-up.
extern int RVSystemPixelsPerInch;

/// RVPixelsPerInchOverride when positive, else RVSystemPixelsPerInch (96 when that is not
/// positive either). Never fails.
int RVGetScreenPixelsPerInch();
