// JSON rendering of a style collection and a document, for tests and for looking at an
// import's result.
#pragma once
#include <string>

#include "RVData.h"
#include "RVStyle.h"

/// One JSON object (no line feed at the end):
/// {"code":code,"textStyles":[…],"paraStyles":[…],"listStyles":[…],"items":[…]}.
/// Lengths are in the collection's units; colours "#rrggbb", "none" or a system colour's name;
/// enumeration values are member names without their prefixes. Each item has "kind", "style"
/// (the item's style number: a text style, or the negative kind number), "para", "flags",
/// "text", and where they apply "checkpoint", "target" (the hyperlink target kept in the tag),
/// "textStyle" (the text style a tab, sequence or note mark shows in), marker "list"/"level",
/// picture "mime"/"bytes"/"width"/"height", table "rows" (one array per row of its cells with
/// "col", "colspan", "rowspan", "color", "width", "items"; covered slots left out) and note
/// "items". Markers show the numbers of the document's last RecalcMarkers. Never fails on a
/// well-formed document. When the document uses style templates, "styleTemplates" ("id",
/// "name", "kind", "parent", "next") comes first and every style carries "template" (an Id, -1
/// for none). A `header` or `footer` with items follows "items" as "header" / "footer", an
/// array of items like "items".
std::string WriteDocJson(const TRVStyle& style, const TCustomRVData& doc, int code,
                         const TCustomRVData* header = nullptr, const TCustomRVData* footer = nullptr);
