// What the document writers (text, JSON, HTML) share: item text as UTF-8, colour and
// enumeration names, the numbers sequences and notes show, and the notes of a document.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "Items.h"
#include "RVData.h"
#include "RVStyle.h"

class TRVFootnoteItemInfo;

/// "#rrggbb" for a plain colour, "none" for clNone, the name of a system colour
/// ("clWindowText"); a system colour without a name gives its current plain value.
std::string DocColorName(TColor c);
/// A colour as CSS takes it: "transparent" for clNone, else "#rrggbb" of its plain value.
std::string DocCssColor(TColor c);

/// The item kind names: "text", "tab", "break", "picture", "table", "marker", "seq",
/// "footnote", "endnote", "noteref"; "other" for kinds the model does not name.
const char* DocItemKindName(const TCustomRVItemInfo& item);

/// Names of enumeration members without their prefixes.
const char* DocAlignmentName(TRVAlignment v);
const char* DocLineSpacingName(TRVLineSpacingType v);
const char* DocBorderStyleName(TRVBorderStyle v);
const char* DocTabAlignName(TRVTabAlign v);
const char* DocUnderlineName(TRVUnderlineType v);
const char* DocSubSuperScriptName(TRVSubSuperScriptType v);
const char* DocListTypeName(TRVListType v);
const char* DocMarkerAlignmentName(TRVMarkerAlignment v);
/// Names of the members of a set, in ordinal order.
std::vector<std::string> DocProtectionNames(TRVProtectOptions s);
std::vector<std::string> DocListLevelOptionNames(TRVListLevelOptions s);

/// 8-bit text in `codePage` as UTF-8; bytes are taken as Latin-1 when the code page cannot
/// be converted (symbol fonts).
std::string DocAnsiToUtf8(const TRVAnsiString& s, uint32_t codePage);
/// The text of text item `index` as UTF-8 (UTF-16 items decoded, 8-bit items through the code
/// page of their style). Empty for other kinds.
std::string DocTextOf(const TCustomRVData& doc, int index);
/// DocTextOf appended to `out`.
void AppendDocText(const TCustomRVData& doc, int index, std::string& out);
/// A list level's 8-bit format string as UTF-8, decoded in its marker font's code page.
std::string DocListFormatText(const TRVStyle& style, const TRVListLevel& level);

/// The numbers sequences, footnotes and endnotes show, computed over the whole document tree
/// in document order (a counter per sequence name, from 1; Reset restarts at StartFrom; a note
/// with its own mark shows that). Note references show the number of the note whose text holds
/// them. Markers are not covered: their text comes from the model's RecalcMarkers.
class TDocNumbering {
 public:
  TDocNumbering(const TRVStyle& style, const TCustomRVData& root);
  /// Numbers a header or footer on its own: its sequences count from 1 apart from the main
  /// text's; notes inside it join Notes().
  void AddPart(const TCustomRVData& part);
  /// The mark of a sequence, note or note reference item as UTF-8; empty for other items.
  std::string MarkOf(const TCustomRVItemInfo& item) const;
  /// Footnotes first, then endnotes, each in document order (notes inside cells included).
  const std::vector<const TRVFootnoteItemInfo*>& Notes() const { return notes_; }

 private:
  void Walk(const TCustomRVData& doc, const std::string* noteMark);
  const TRVStyle& style_;
  std::unordered_map<std::string, int> counters_;
  std::unordered_map<const TCustomRVItemInfo*, std::string> marks_;
  std::vector<const TRVFootnoteItemInfo*> notes_;
  std::vector<const TRVFootnoteItemInfo*> endnotes_;
};

/// The marker text of a list marker item as UTF-8 (the counters as RecalcMarkers last set
/// them).
std::string DocMarkerText(const TRVStyle& style, const TCustomRVItemInfo& item);
