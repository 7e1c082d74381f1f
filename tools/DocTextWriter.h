// Plain-text rendering of a document: what a reader sees, one line per paragraph.
#pragma once
#include <functional>
#include <string>
#include <string_view>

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

/// The same text handed to `sink` in pieces of about 64 KB, in order, so that a large
/// document's text is never held whole.
void WriteDocText(const TRVStyle& style, const TCustomRVData& doc,
                  const std::function<void(std::string_view)>& sink);
