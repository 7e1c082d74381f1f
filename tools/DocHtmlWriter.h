// HTML rendering of a document, for looking at an import in a browser.
#pragma once
#include <string>

#include "DocParameters.h"
#include "RVData.h"
#include "RVStyle.h"

/// A standalone UTF-8 HTML page showing the document: every text style is a CSS class "tN"
/// (its font with the generic fallback of its family) and "fN" (the font alone, which a
/// paragraph takes from its first text so that lines are as high as the document's), every
/// paragraph style a class "pN" (lengths converted from the collection's units to pixels);
/// paragraphs are blocks, line breaks <br>, tabs preserved tab characters, list markers their
/// text in the level's font, tables real tables with their spans, cell colours and widths,
/// pictures <img> elements with a data URL (bitmaps converted to PNG; metafiles a box of the
/// picture's size), checkpoints anchors. Hyperlinks are links only for bookmarks, http, https,
/// mailto and relative paths; other targets leave their text plain. Hidden items are left out.
/// The parts' header and footer come above and below the body; with the page's parameters
/// the body is as wide as the page's text and has its margins around it. Footnotes and then
/// endnotes follow the text, linked to and from their marks. Markers show the numbers of the
/// document's last RecalcMarkers. Never fails on a well-formed document.
struct TDocHtmlParts {
  const TCustomRVData* Header = nullptr;
  const TCustomRVData* Footer = nullptr;
  const TRVDocParameters* Page = nullptr;
};
std::string WriteDocHtml(const TRVStyle& style, const TCustomRVData& doc, const TDocHtmlParts& parts = {});
