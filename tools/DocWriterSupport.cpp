// Shared pieces of the document writers: names, item text, sequence and note numbering.
#include "DocWriterSupport.h"

#include <cstdio>
#include <iterator>

#include "CodePage.h"
#include "ListItems.h"
#include "RVAscii.h"
#include "NoteItems.h"
#include "RtfNames.h"

// Checks clNone first. A value whose top byte is all ones is a system colour: its name is used if
// it has one, otherwise it is resolved to its current RGB value before hex formatting.
std::string DocColorName(TColor c) {
  if (c == clNone) return "none";
  if ((c & 0xFF000000) == 0xFF000000) {
    const char* name = SystemColorName(c);
    if (*name) return name;
    c = ColorToRGB(c);
  }
  return HexColor(c);
}

// Both clNone and clDefault map to "transparent"; every other colour, including system colours, is
// resolved to RGB first.
std::string DocCssColor(TColor c) {
  if (c == clNone || c == clDefault) return "transparent";
  return HexColor(ColorToRGB(c));
}

// A non-negative StyleNo indexes a text style, so every such item counts as text.
const char* DocItemKindName(const TCustomRVItemInfo& item) {
  if (item.StyleNo >= 0) return "text";
  switch (item.StyleNo) {
    case rvsTab: return "tab";
    case rvsBreak: return "break";
    case rvsPicture: return "picture";
    case rvsTable: return "table";
    case rvsListMarker: return "marker";
    case rvsSequence: return "seq";
    case rvsFootnote: return "footnote";
    case rvsEndnote: return "endnote";
    case rvsNoteReference: return "noteref";
    default: return "other";
  }
}

namespace {

// Guards the table index: an ordinal at or past the table's length yields "?". For example, v = 4
// against the four alignment names gives "?".
template <size_t N>
const char* Pick(const char* const (&names)[N], unsigned v) {
  return v < N ? names[v] : "?";
}

// Tests only ordinals 0 to N-1, so set members beyond the name table are not listed.
template <class E, size_t N>
std::vector<std::string> SetNames(TRVSet<E> s, const char* const (&names)[N]) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < N; ++i)
    if (s.Has(static_cast<E>(i))) out.emplace_back(names[i]);
  return out;
}

}  // namespace

// Each name table is indexed by ordinal, so its entries must follow the enumeration's declaration
// order.
const char* DocAlignmentName(TRVAlignment v) {
  static const char* const n[] = {"Left", "Right", "Center", "Justify"};
  return Pick(n, v);
}
const char* DocLineSpacingName(TRVLineSpacingType v) {
  static const char* const n[] = {"Percent", "SpaceBetween", "LineHeightAtLeast", "LineHeightExact"};
  return Pick(n, v);
}
const char* DocBorderStyleName(TRVBorderStyle v) {
  static const char* const n[] = {"None", "Single", "Double", "Triple", "ThickInside", "ThickOutside"};
  return Pick(n, v);
}
const char* DocTabAlignName(TRVTabAlign v) {
  static const char* const n[] = {"Left", "Right", "Center"};
  return Pick(n, v);
}
const char* DocUnderlineName(TRVUnderlineType v) {
  static const char* const n[] = {
      "Normal", "Thick", "Double", "Dotted", "ThickDotted", "Dashed", "ThickDashed",
      "LongDashed", "ThickLongDashed", "DashDotted", "ThickDashDotted", "DashDotDotted",
      "ThickDashDotDotted"};
  return Pick(n, v);
}
const char* DocSubSuperScriptName(TRVSubSuperScriptType v) {
  static const char* const n[] = {"Normal", "Subscript", "SuperScript"};
  return Pick(n, v);
}
const char* DocListTypeName(TRVListType v) {
  static const char* const n[] = {"Bullet", "Picture", "UpperAlpha", "LowerAlpha",
                                  "UpperRoman", "LowerRoman", "Decimal", "ImageList",
                                  "ImageListCounter", "UnicodeBullet"};
  return Pick(n, v);
}
const char* DocMarkerAlignmentName(TRVMarkerAlignment v) {
  static const char* const n[] = {"Left", "Right", "Center"};
  return Pick(n, v);
}
std::vector<std::string> DocProtectionNames(TRVProtectOptions s) {
  static const char* const n[] = {
      "StyleProtect", "StyleSplitProtect", "ModifyProtect", "DeleteProtect", "ConcateProtect",
      "RVFInsertProtect", "DoNotAutoSwitch", "ParaStartProtect", "Sticking", "StickToTop",
      "StickToBottom"};
  return SetNames(s, n);
}
std::vector<std::string> DocListLevelOptionNames(TRVListLevelOptions s) {
  static const char* const n[] = {"Continuous", "LevelReset", "LegalStyleNumbering"};
  return SetNames(s, n);
}

// If conversion fails, the partial result is discarded and each byte is widened to the code point
// of the same value; for example, byte 0xE9 becomes U+00E9.
std::string DocAnsiToUtf8(const TRVAnsiString& s, uint32_t codePage) {
  std::u16string w;
  if (!MultiByteToWide(codePage, s, w)) {
    w.clear();
    for (char c : s) w += static_cast<char16_t>(static_cast<uint8_t>(c));
  }
  return Utf16ToUtf8(w);
}

std::string DocTextOf(const TCustomRVData& doc, int index) {
  std::string text;
  AppendDocText(doc, index, text);
  return text;
}

// Returns nothing for non-text items. 8-bit items are decoded in the code page the document gives
// for that item, and UTF-16LE items first try the ASCII path.
void AppendDocText(const TCustomRVData& doc, int index, std::string& out) {
  const TCustomRVItemInfo* item = doc.GetItem(index);
  if (!item->IsText()) return;
  if (!item->ItemOptions.Has(rvioUnicode)) {
    out += DocAnsiToUtf8(item->ItemText, doc.GetItemCodePage(index));
    return;
  }
  const TRVRawByteString& bytes = item->ItemText;
  if (AppendAsciiFromUtf16LE(bytes, out)) return;  // most items
  // Decoded in slices through a small buffer: no allocation per item on large documents.
  char16_t slice[256];
  size_t used = 0;
  // `i + 1 < size` ignores a trailing odd byte. Units are little-endian, so the bytes 0x41 0x00
  // give U+0041.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    slice[used++] = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (used == std::size(slice)) {
      // A trailing high surrogate waits for its partner in the next slice.
      const bool high = slice[used - 1] >= 0xD800 && slice[used - 1] <= 0xDBFF;
      // When the 256-unit slice ends in a high surrogate, only 255 units are written and the
      // surrogate is carried to the front of the next slice, so a pair is never split across two
      // conversions.
      AppendUtf16ToUtf8(std::u16string_view(slice, high ? used - 1 : used), out);
      used = 0;
      if (high) slice[used++] = slice[std::size(slice) - 1];
    }
  }
  // Converts whatever remains after the loop, including a carried surrogate.
  AppendUtf16ToUtf8(std::u16string_view(slice, used), out);
}

namespace {

// The code page of 8-bit text in a font of `charset`, as the document decodes item text.
uint32_t CharsetCodePage(const TRVStyle& style, uint8_t charset) {
  // DEFAULT_CHARSET stands for the collection's default code page; any other charset is mapped to
  // its own code page.
  return charset == DEFAULT_CHARSET ? style.DefCodePage : RVCharsetToCodePage(charset);
}

}  // namespace

std::string DocListFormatText(const TRVStyle& style, const TRVListLevel& level) {
  return DocAnsiToUtf8(level.FormatString, CharsetCodePage(style, level.Font.Charset));
}

// Any item that is not a marker gives an empty string.
std::string DocMarkerText(const TRVStyle& style, const TCustomRVItemInfo& item) {
  auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&item);
  return m ? Utf16ToUtf8(m->GetMarkerText(style)) : std::string();
}

// Walk files footnotes into notes_ and endnotes_ separately; appending the endnotes afterwards
// makes Notes() list footnotes and then endnotes.
TDocNumbering::TDocNumbering(const TRVStyle& style, const TCustomRVData& root) : style_(style) {
  Walk(root, nullptr);
  notes_.insert(notes_.end(), endnotes_.begin(), endnotes_.end());
}

void TDocNumbering::AddPart(const TCustomRVData& part) {
  // Parks the main text's counters, so a sequence name in the part restarts at 1. They are
  // restored afterwards, so later parts do not see the part's counts.
  std::unordered_map<std::string, int> mainCounters = std::move(counters_);
  counters_.clear();
  const size_t endnotesBefore = endnotes_.size();
  Walk(part, nullptr);
  // Walk files the part's endnotes apart; they follow the notes gathered so far.
  notes_.insert(notes_.end(), endnotes_.begin() + static_cast<std::ptrdiff_t>(endnotesBefore), endnotes_.end());
  counters_ = std::move(mainCounters);
}

// `noteMark` is the mark of the enclosing note, or null outside any note; note references take it.
void TDocNumbering::Walk(const TCustomRVData& doc, const std::string* noteMark) {
  for (int i = 0; i < doc.ItemCount(); ++i) {
    const TCustomRVItemInfo* item = doc.GetItem(i);
    // A note reference outside any note gets no entry, so MarkOf returns "" for it.
    if (item->StyleNo == rvsNoteReference && noteMark) marks_[item] = *noteMark;
    const std::string* innerMark = noteMark;
    const bool numbered =
        item->StyleNo == rvsSequence || item->StyleNo == rvsFootnote || item->StyleNo == rvsEndnote;
    if (auto* seq = numbered ? dynamic_cast<const TRVSeqItemInfo*>(item) : nullptr) {
      // StartFrom counts only where Reset says so; otherwise a name starts at 1.
      auto [it, first] = counters_.try_emplace(seq->SeqName, 1);
      if (seq->Reset)
        it->second = seq->StartFrom;
      else if (!first)
        ++it->second;
      std::string mark = RVFormatCounter(it->second, seq->NumberingType);
      auto* note = dynamic_cast<const TRVFootnoteItemInfo*>(item);
      // A note's own format string replaces the formatted number in the mark, but the counter has
      // already advanced.
      if (note && !note->FormatString.empty()) {
        uint8_t charset = DEFAULT_CHARSET;
        // An out-of-range text style number leaves DEFAULT_CHARSET in place, so the default code
        // page is used.
        if (note->TextStyleNo >= 0 && note->TextStyleNo < style_.TextStyles.Count())
          charset = style_.TextStyles[note->TextStyleNo].Charset;
        mark = DocAnsiToUtf8(note->FormatString, CharsetCodePage(style_, charset));
      }
      // The pointer stays valid while the nested walks add entries, because unordered_map never
      // moves its elements.
      innerMark = &(marks_[item] = mark);
      if (note) (item->StyleNo == rvsEndnote ? endnotes_ : notes_).push_back(note);
    }
    // Only a note's subdocuments receive its mark. Other subdocuments pass on the enclosing mark,
    // so a reference in a table cell inside a note still shows that note's mark.
    for (int k = 0; k < item->SubDocumentCount(); ++k)
      if (const TCustomRVData* sub = item->SubDocument(k))
        Walk(*sub, item->StyleNo == rvsFootnote || item->StyleNo == rvsEndnote ? innerMark : noteMark);
  }
}

// Returns a copy of the stored mark, or an empty string for items that were never numbered.
std::string TDocNumbering::MarkOf(const TCustomRVItemInfo& item) const {
  auto it = marks_.find(&item);
  return it == marks_.end() ? std::string() : it->second;
}
