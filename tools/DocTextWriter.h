// Plain-text rendering of a document: what a reader sees, one line per paragraph.
#pragma once
#include <string>

#include "RVData.h"
#include "RVStyle.h"

/// The document as UTF-8 text. Each paragraph is a line and a line break inside a paragraph
/// starts a new line too; a tab is a tab character; a list marker is its text followed by a
/// tab; a table writes its rows as lines with the cells of a row separated by tabs (a slot
/// covered by a merged cell stays empty); sequences and note marks show their numbers; hidden
/// items are left out. The texts of footnotes, then endnotes, follow the main text, one note
/// after another. Markers show the numbers of the document's last RecalcMarkers. Never fails
/// on a well-formed document; an empty document gives an empty string.
std::string WriteDocText(const TRVStyle& style, const TCustomRVData& doc);
