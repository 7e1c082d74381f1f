// Layout of a document at a client width into a display list: paragraphs, lines, text runs,
// tabs, pictures, list markers, tables, borders and backgrounds.
#pragma once
#include "DisplayList.h"
#include "FontMetrics.h"

class TRVStyle;
class TCustomRVData;

/// Settings of the view that layout depends on. Widths in pixels.
struct TLayoutOptions {
  int ClientWidth = 371;   // the width the text wraps in, margins included
  int LeftMargin = 5, TopMargin = 5, RightMargin = 5, BottomMargin = 5;
  bool ShowCheckpoints = false;  // a dotted line in the collection's checkpoint colour
  bool ShowPageBreaks = false;   // a dashed line where a page break stands
  int PixelsPerInch = 96;        // font points to pixels
  int DefaultTabWidth = 48;      // pixels between default tab stops
};

/// Lays out `doc` (whose styles are in `style`) into `out`, replacing its content. Markers must
/// have been numbered (TCustomRVData::RecalcMarkers). Never throws for any document: bad
/// numbers fall back to style 0, widths below one character still get one character a line,
/// and sizes are clamped, so time and memory stay bounded by the document's size.
void LayoutDocument(const TRVStyle& style, const TCustomRVData& doc, TFontMetrics& metrics,
                    const TLayoutOptions& options, TDisplayList& out);
