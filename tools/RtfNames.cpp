// Enumeration member names for the dump tools; a value outside an enumeration prints as "?N".
#include "RtfNames.h"

#include <cstdio>

namespace {
// Names are found by ordinal, so each table must list its members in the enumeration's order. An
// ordinal past the table is printed as "?N" into one buffer per thread, e.g. ordinal 5 for
// PositionName gives "?5"; that pointer holds its text only until the same thread's next
// out-of-range call overwrites it.
template <size_t N>
const char* Pick(const char* const (&names)[N], unsigned v) {
  if (v < N) return names[v];
  static thread_local char buf[16];
  std::snprintf(buf, sizeof buf, "?%u", v);
  return buf;
}
}  // namespace

const char* PositionName(TRVRTFPosition v) {
  // Ordinals 0 to 2; from 3 up the result is "?3" and so on.
  static const char* const n[] = {"ContinuePara", "NewLine", "NewPara"};
  return Pick(n, v);
}
const char* AlignmentName(TRVRTFAlignment v) {
  static const char* const n[] = {"Left", "Right", "Center", "Justify"};
  return Pick(n, v);
}
const char* UnderlineName(TRVRTFUnderlineType v) {
  // Thirteen names, ordinals 0 to 12, in the enumeration's order.
  static const char* const n[] = {"Normal",     "Thick",           "Double",        "Dotted",
                                  "ThickDotted", "Dashed",         "ThickDashed",   "LongDashed",
                                  "ThickLongDashed", "DashDotted", "ThickDashDotted",
                                  "DashDotDotted", "ThickDashDotDotted"};
  return Pick(n, v);
}
const char* SScriptName(TRVRTFSScriptType v) {
  static const char* const n[] = {"Normal", "Subscript", "Superscript"};
  return Pick(n, v);
}
const char* BorderTypeName(TRVRTFBorderType v) {
  // Twenty-eight names, ordinals 0 to 27; inserting a name anywhere shifts every later one.
  static const char* const n[] = {
      "None", "SingleThickness", "DoubleThickness", "Shadow", "Double", "Dot", "Dash",
      "Hairline", "DashSmall", "DotDash", "DotDotDash", "Triple", "ThickThinSmall",
      "ThinThickSmall", "ThinThickThinSmall", "ThickThinMed", "ThinThickMed", "ThinThickThinMed",
      "ThickThinLarge", "ThinThickLarge", "ThinThickThinLarge", "Wavy", "DoubleWavy", "Striped",
      "Emboss", "Engrave", "Inset", "Outset"};
  return Pick(n, v);
}
const char* TabAlignName(TRVRTFTabAlign v) {
  static const char* const n[] = {"Left", "Right", "Center", "Decimal"};
  return Pick(n, v);
}
const char* TabLeaderName(TRVRTFTabLeader v) {
  static const char* const n[] = {"None", "Dot", "MiddleDot", "Hyphen", "Underline", "EqualSign"};
  return Pick(n, v);
}
const char* TableEventName(TRVRTFTableEventKind v) {
  static const char* const n[] = {"TableStart", "TableEnd", "TableForcedEnd", "RowEnd", "CellEnd"};
  return Pick(n, v);
}
const char* CellMergeName(TRVRTFCellMerge v) {
  static const char* const n[] = {"None", "First", "Merged"};
  return Pick(n, v);
}
const char* VAlignName(TRVRTFVAlign v) {
  static const char* const n[] = {"Top", "Bottom", "Center"};
  return Pick(n, v);
}
const char* TextFlowName(TRVRTFCellTextFlow v) {
  static const char* const n[] = {"Normal", "TopDown", "BottomUp"};
  return Pick(n, v);
}
const char* ListTypeName(TRVRTFParaListType v) {
  static const char* const n[] = {"Default",    "Decimal",    "LowerLetter", "UpperLetter",
                                  "LowerRoman", "UpperRoman", "Bullet"};
  return Pick(n, v);
}
const char* MarkerPropName(TRVRTFMarkerProp v) {
  // WriteMarker in rtfdump walks these ordinals from FontIndex through StrikeOut, so this table
  // must keep the same order.
  static const char* const n[] = {"FontIndex", "Size", "Color", "Bold", "Italic", "Underline", "StrikeOut"};
  return Pick(n, v);
}
const char* NoteEventName(TRVRTFNoteEventType v) {
  static const char* const n[] = {"Character", "Start", "EndNote", "End"};
  return Pick(n, v);
}
const char* HeaderFooterName(TRVRTFHeaderFooterType v) {
  static const char* const n[] = {"MainText", "Header", "Footer", "HeaderL", "FooterL", "HeaderF", "FooterF"};
  return Pick(n, v);
}
const char* SeqTypeName(TRVRTFSeqType v) {
  static const char* const n[] = {"Decimal", "LowerAlpha", "UpperAlpha", "LowerRoman", "UpperRoman"};
  return Pick(n, v);
}
const char* PictureTypeName(TRVRTFPictureType v) {
  static const char* const n[] = {"emf", "png", "jpeg", "macpict", "pmmetafile", "wmf", "dib", "ddb"};
  return Pick(n, v);
}
const char* ObjectTypeName(TRVRTFObjectType v) {
  static const char* const n[] = {"Emb", "Link", "AutLink", "Sub", "Pub", "ICEmb", "HTML", "OCX"};
  return Pick(n, v);
}
const char* StyleSheetTypeName(TRVRTFStyleSheetType v) {
  static const char* const n[] = {"Char", "Par", "Sect", "Table"};
  return Pick(n, v);
}
const char* FontFamilyName(TRVRTFFontFamily v) {
  static const char* const n[] = {"Default", "Roman", "Swiss", "Modern", "Script", "Decorative", "Symbol", "BiDi"};
  return Pick(n, v);
}
const char* LevelFollowName(TRVRTFLevelFollow97 v) {
  static const char* const n[] = {"Tab", "Space", "None"};
  return Pick(n, v);
}

// The two special colours are tested first, so they print by name whatever their bits. Any other
// value with a nonzero top byte is printed whole as "0x" and eight hex digits, because it is not a
// plain red, green and blue colour; all the rest go to HexColor.
std::string ColorName(TColor c) {
  if (c == clWindowText) return "auto";
  if (c == clNone) return "none";
  if ((c & 0xFF000000) != 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", c);
    return buf;
  }
  return HexColor(c);
}

std::string HexColor(TColor c) {
  // Seven characters and the terminator fill the 8-byte buffer exactly; each channel is two
  // lower-case hex digits, e.g. red 255, green 0, blue 128 gives "#ff0080".
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}
