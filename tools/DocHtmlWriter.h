// HTML rendering of a document, for looking at an import in a browser.
#pragma once
#include <string>

#include "RVData.h"
#include "RVStyle.h"

/// A standalone UTF-8 HTML page showing the document: every text style is a CSS class "tN",
/// every paragraph style a class "pN" (lengths converted from the collection's units to
/// pixels); paragraphs are blocks, line breaks <br>, tabs preserved tab characters, list
/// markers their text in the level's font, tables real tables with their spans, cell colours
/// and widths, pictures <img> elements with the picture's bytes as a data URL, hyperlinks
/// links and checkpoints anchors. Hidden items are left out. Footnotes and then endnotes
/// follow the text, linked from their marks. Markers show the numbers of the document's last
/// RecalcMarkers. Never fails on a well-formed document.
std::string WriteDocHtml(const TRVStyle& style, const TCustomRVData& doc);
