// Text output: characters of each destination, the pending runs of the main text and their
// flushes, "\u" characters with their fallbacks, code pages, hidden text and highlighting.
#include "CodePage.h"
#include "RVRTF.h"

namespace {

// The charsets whose text the reader hands on translated into code page 1252.
constexpr uint8_t kPC437Charset = 254;
constexpr uint8_t kMacCharset = 77;

// Code page 437 and Macintosh bytes 0x80-0xFF as code page 1252 bytes, for fonts whose
// charset says the text is in one of those.
constexpr uint8_t kCP437ToAnsi[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x3F, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x3F, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x3F, 0x3F, 0x3F, 0x7C, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x7C, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B,
    0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0x2B,
    0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0xDF, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0xB1, 0x3F, 0x3F, 0x3F, 0x3F, 0xF7, 0x3F, 0xB0, 0xB7, 0xB7, 0x3F, 0x6E, 0xB2, 0x3F, 0xA0};
constexpr uint8_t kMacToAnsi[128] = {
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,
    0x86, 0xB0, 0xA2, 0xA3, 0xA7, 0x95, 0xB6, 0xDF, 0xAE, 0xA9, 0x99, 0xB4, 0xA8, 0x3F, 0xC6, 0xD8,
    0x3F, 0xB1, 0x3F, 0x3F, 0xA5, 0xB5, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xAA, 0xBA, 0x3F, 0xE6, 0xF8,
    0xBF, 0xA1, 0xAC, 0x3F, 0x83, 0x3F, 0x3F, 0xAB, 0xBB, 0x85, 0xA0, 0xC0, 0xC3, 0xD5, 0x8C, 0x9C,
    0x96, 0x97, 0x93, 0x94, 0x91, 0x92, 0xF7, 0x3F, 0xFF, 0x9F, 0x2F, 0x80, 0x8B, 0x9B, 0x3F, 0x3F,
    0x87, 0xB7, 0x82, 0x84, 0x89, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,
    0x3F, 0xD2, 0xDA, 0xDB, 0xD9, 0x49, 0x88, 0x98, 0xAF, 0x3F, 0xB7, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};

// Background colours of "\highlight" 1 to 16 (0x00BBGGRR).
constexpr TColor kHighlightColors[17] = {
    clNone,   0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};

// Bytes below 0x80 stay as they are. A byte b from 0x80 up takes table[b - 0x80], so 0x80 reads
// entry 0 and 0xFF reads entry 127.
void ReplaceHighBytes(TRVAnsiString& s, const uint8_t (&table)[128]) {
  for (char& c : s) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b >= 0x80) c = static_cast<char>(table[b - 0x80]);
  }
}

// Compares with ASCII-only case folding and needs equal lengths: "SYMBOL" matches "Symbol", but
// "Symbol MT" does not.
bool EqualsNoCase(const TRVUnicodeString& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char16_t x = a[i], y = static_cast<char16_t>(b[i]);
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return i == a.size() && b[i] == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Code pages

uint32_t TRVRTFReader::GetTextCodePage() const {
  const int32_t fi = State().CharProps().FFontIndex;
  // Text in the Macintosh charset reaches OnNewText already rewritten by EmitText into code page
  // 1252 bytes, so that page is reported here. Every other case gets GetCurrentCodePage's answer.
  if (fi >= 0 && fi < FFontTable.Count() && FFontTable.Items(fi).Charset == kMacCharset) return 1252;
  return GetCurrentCodePage();
}

uint32_t TRVRTFReader::GetCurrentCodePage() const {
  const int32_t fi = State().CharProps().FFontIndex;
  // A font index outside the font table, including a negative one, falls back to FDefCodePage.
  if (fi < 0 || fi >= FFontTable.Count()) return FDefCodePage;
  switch (FFontTable.Items(fi).Charset) {
    case 0:
    case 254: return 1252;
    // The default set means the document's own page when it named one with \ansicpg.
    case 1: return FAnsiCodePageGiven ? FCodePage : 0;
    // Charset 2 maps to 1252 only when the system's ANSI page uses more than one byte per
    // character. Otherwise it maps to 0, like any charset without a case.
    case 2: return CodePageMaxCharSize(SystemAnsiCodePage()) > 1 ? 1252 : 0;
    case 77: return 2;
    // The other Macintosh sets have pages of their own; the system's page would garble them.
    case 78: return 10001;
    case 79: return 10003;
    case 80: return 10008;
    case 81: return 10002;
    case 82: return 1361;
    case 83: return 10005;
    case 84: return 10004;
    case 85: return 10006;
    case 86: return 10081;
    case 87: return 10021;
    case 88: return 10029;
    case 89: return 10007;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 1;
    default: return 0;
  }
}

TRVUnicodeString TRVRTFReader::AnsiToUnicode(const TRVAnsiString& s, uint32_t CodePage) {
  TRVUnicodeString result;
  if (s.empty()) return result;
  if (MultiByteToWide(CodePage, s, result) && !result.empty()) return result;
  if (CodePage != 0 && MultiByteToWide(0, s, result) && !result.empty()) return result;
  return TRVUnicodeString(s.size(), u'?');
}

TRVAnsiString TRVRTFReader::UnicodeToAnsi(const TRVUnicodeString& s) {
  TRVAnsiString result;
  if (s.empty()) return result;
  // Same fallback order, but always from FCodePage rather than the font's page; PutUnicodeProperty
  // uses this conversion for the bytes it feeds back.
  if (WideToMultiByte(FCodePage, s, result, '?') && !result.empty()) return result;
  if (FCodePage != 0 && WideToMultiByte(0, s, result, '?') && !result.empty()) return result;
  return TRVAnsiString(s.size(), '?');
}

TRVUnicodeString TRVRTFReader::ConvertTmpString() {
  TRVUnicodeString s = AnsiToUnicode(FTmpString, GetCurrentCodePage());
  // The buffered bytes are consumed, so the next name part starts empty.
  FTmpString.clear();
  return s;
}

void TRVRTFReader::AppendTmpToName(TRVUnicodeString& name, char16_t c) {
  name += ConvertTmpString();
  name.push_back(c);
}

// ---------------------------------------------------------------------------------------------
// Characters by destination

TRVRTFErrorCode TRVRTFReader::PutChar(uint8_t ch) {
  TRVRTFReaderState& st = *FRTFState;
  switch (st.rds) {
    case rdsNorm: {
      // With an OnUpdateMarker handler, a line or paragraph end is bracketed by marker updates, so
      // the marker is current both before and after the run ends.
      if ((ch == 10 || ch == 13) && OnUpdateMarker) {
        UpdateMarker();
        TRVRTFErrorCode ec = OutputChar(ch, true, true);
        UpdateMarker();
        return ec;
      }
      return OutputChar(ch, true, true);
    }
    case rdsFontTable:
      // A ';' ends a font name and is not stored. Bytes are collected in FTmpString only once a
      // font entry exists to own them.
      if (ch != ';' && FFontTable.Count() > 0) FTmpString.push_back(static_cast<char>(ch));
      return rtf_ec_OK;
    case rdsColorTable:
      // Each ';' adds one colour table entry; other bytes are ignored here.
      if (ch == ';') FColorTable.Add();
      return rtf_ec_OK;
    case rdsStyleSheetEntry:
      if (ch != ';') FTmpString.push_back(static_cast<char>(ch));
      return rtf_ec_OK;
    case rdsBmkStart:
    case rdsAuthor:
    case rdsTitle:
    case rdsDocComm:
      FTmpString.push_back(static_cast<char>(ch));
      return rtf_ec_OK;
    case rdsFldInst:
      // Each byte is converted on its own with the current font's page, and FieldCodeGrew is told
      // after every growth.
      st.FFieldCode += AnsiToUnicode(TRVAnsiString(1, static_cast<char>(ch)), GetCurrentCodePage());
      st.FieldCodeGrew(SavedState(0));
      return rtf_ec_OK;
    case rdsPict:
      return PutPictureChar(ch);
    case rdsObjData:
      return PutObjectChar(ch);
    case rdsPNTextAfter:
      if (FMarkerProps) FMarkerProps->FTextAfter.push_back(static_cast<char>(ch));
      return rtf_ec_OK;
    case rdsPNTextBefore:
      if (FMarkerProps) FMarkerProps->FTextBefore.push_back(static_cast<char>(ch));
      return rtf_ec_OK;
    case rdsListName:
      // Name bytes go to the last list; before any list exists they are dropped.
      if (FListTable.Count() > 0) FListTable.Items(FListTable.Count() - 1).Name.push_back(static_cast<char>(ch));
      return rtf_ec_OK;
    case rdsListLevelText:
      if (TRVRTFListLevel97* level = LastListLevel())
        level->FText += AnsiToUnicode(TRVAnsiString(1, static_cast<char>(ch)), GetCurrentCodePage());
      return rtf_ec_OK;
    case rdsListLevelNumbers:
      if (TRVRTFListLevel97* level = LastListLevel()) level->FNumbers.push_back(static_cast<char>(ch));
      return rtf_ec_OK;
    default:
      return rtf_ec_OK;
  }
}

TRVRTFErrorCode TRVRTFReader::PutWideChar(char16_t c) {
  TRVRTFReaderState& st = *FRTFState;
  switch (st.rds) {
    case rdsNorm:
      // Pending ANSI bytes are flushed as their own run first, so byte runs and wide runs never
      // share a delivery. A zero character only causes that flush. Without an OnNewUnicodeText
      // handler the character is dropped.
      UpdateTableNesting(true);
      if (OnNewUnicodeText) {
        if (!Text.empty()) OutputChar(0, false, false);
        if (c != 0) TextW.push_back(c);
      }
      return rtf_ec_OK;
    case rdsFontTable:
      if (c != u';' && FFontTable.Count() > 0) {
        AppendTmpToName(FFontTable.Items(FFontTable.Count() - 1).Name, c);
        // FFontTableVersion counts the font-name changes made here.
        ++FFontTableVersion;
      }
      return rtf_ec_OK;
    case rdsStyleSheetEntry:
      if (FStyleSheet.Count() > 0) AppendTmpToName(FStyleSheet.Items(FStyleSheet.Count() - 1).FName, c);
      return rtf_ec_OK;
    case rdsBmkStart:
      AppendTmpToName(st.FBmkStartName, c);
      return rtf_ec_OK;
    case rdsAuthor:
      AppendTmpToName(FDocProps.FAuthor, c);
      return rtf_ec_OK;
    case rdsTitle:
      AppendTmpToName(FDocProps.FTitle, c);
      return rtf_ec_OK;
    case rdsDocComm:
      AppendTmpToName(FDocProps.FComments, c);
      return rtf_ec_OK;
    case rdsFldInst:
      st.FFieldCode.push_back(c);
      st.FieldCodeGrew(SavedState(0));
      return rtf_ec_OK;
    case rdsListLevelText:
      if (TRVRTFListLevel97* level = LastListLevel()) level->FText.push_back(c);
      return rtf_ec_OK;
    default:
      return rtf_ec_OK;
  }
}

TRVRTFErrorCode TRVRTFReader::PutUnicodeProperty(int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  const char16_t c = static_cast<char16_t>(static_cast<uint32_t>(value) & 0xFFFF);
  const int32_t skip = st.CharProps().FSkipAnsiCount;
  switch (st.rds) {
    case rdsNorm:
      if (!OnNewUnicodeText) return rtf_ec_OK;
      SkipNext = skip;
      return PutWideChar(c);
    case rdsFontTable:
    case rdsStyleSheetEntry:
    case rdsBmkStart:
    case rdsAuthor:
    case rdsTitle:
    case rdsDocComm:
    case rdsFldInst:
    case rdsListLevelText:
      // SkipNext takes the record's FSkipAnsiCount before the character goes in through the wide
      // path.
      SkipNext = skip;
      return PutWideChar(c);
    case rdsPNTextAfter:
    case rdsPNTextBefore:
      // Symbol-font bullets are written as U+F0xx: their low byte is the glyph.
      if (FMarkerProps && FMarkerProps->FFontIndex >= 0 &&
          FMarkerProps->FFontIndex < FFontTable.Count() &&
          EqualsNoCase(FFontTable.Items(FMarkerProps->FFontIndex).Name, "Symbol") &&
          (c >> 8) == 0xF0) {
        // Continuing the example: with a Symbol marker font, 0xF0B7 passes byte 0xB7 to PutChar.
        SkipNext = skip;
        return PutChar(static_cast<uint8_t>(c & 0xFF));
      }
      break;
    default:
      break;
  }
  // Here come the other destinations, and marker text whose font is not Symbol or whose character
  // is not U+F0xx. They drop the character when the skip count is below 1. Otherwise the character
  // is converted by UnicodeToAnsi and its bytes are fed through PutChar, and the last byte's
  // result is returned.
  if (skip < 1) return rtf_ec_OK;
  SkipNext = skip;
  TRVRTFErrorCode ec = rtf_ec_OK;
  for (char b : UnicodeToAnsi(TRVUnicodeString(1, c))) ec = PutChar(static_cast<uint8_t>(b));
  return ec;
}

// ---------------------------------------------------------------------------------------------
// Runs of the main text

TRVRTFErrorCode TRVRTFReader::OutputChar(uint8_t ch, bool CloseTables, bool SyncTables) {
  // Mostly the paragraph stays at the open tables' level, and UpdateTableNesting would change
  // nothing: compared here before any call.
  if (SyncTables && ParagraphTableLevel(State().ParaProps()) != CurrentNestingLevel)
    UpdateTableNesting(CloseTables);
  // A flush with nothing pending and nothing forced delivers nothing and keeps the position.
  if (ch == 0 && Text.empty() && TextW.empty() && !ForceEvenEmptyNewLine) return rtf_ec_OK;
  // With FTabAsSeparateChar a tab is delivered alone: pending text is flushed, the tab is pushed,
  // and the buffer is flushed again.
  if (FTabAsSeparateChar && ch == 9) {
    TRVRTFErrorCode ec = OutputChar(0, false, false);
    if (ec != rtf_ec_OK) return ec;
    Text.push_back('\t');
    return OutputChar(0, false, false);
  }
  if (ch == 0 || ch == 10 || ch == 13) {
    // A byte 10 ends the run as a new paragraph and a byte 13 as a new line; byte 0 only flushes.
    int NewPos = ch == 10 ? rtf_ts_NewPara : ch == 13 ? rtf_ts_NewLine : 0;
    if (!TextW.empty()) UpdateTableNesting(true);
    TRVRTFErrorCode ec = EmitText(Position, NewPos);
    if (ec != rtf_ec_OK) return ec;
    // The run goes out with the old Position, and the new one applies to the next run. "Hello"
    // followed by byte 13 delivers "Hello" at the old Position and leaves rtf_ts_NewLine. When
    // EmitText hands back 0, the position becomes rtf_ts_ContinuePara.
    if (NewPos != 0)
      Position = static_cast<TRVRTFPosition>(NewPos);
    else
      Position = ch == 10 ? rtf_ts_NewPara : ch == 13 ? rtf_ts_NewLine : rtf_ts_ContinuePara;
    return rtf_ec_OK;
  }
  // Pending wide text is flushed before a byte is added, for the same separation as in
  // PutWideChar.
  if (!TextW.empty()) OutputChar(0, false, false);
  Text.push_back(static_cast<char>(ch));
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::EmitText(TRVRTFPosition Pos, int& NewPos) {
  // With nothing pending and nothing forced, a continuing run is not delivered at all. A pure
  // flush hands Pos back in NewPos, so the position is kept. With a line or paragraph end, the
  // empty run is still delivered.
  if (!ForceEvenEmptyNewLine && Text.empty() && TextW.empty()) {
    if (Pos == rtf_ts_ContinuePara) return rtf_ec_OK;
    if (NewPos == 0) {
      NewPos = Pos;
      return rtf_ec_OK;
    }
  }
  TRVRTFErrorCode ec = rtf_ec_OK;
  try {
    // Paragraph formatting is finalized before every delivery.
    State().ParaProps().Finalize();
    // Wide text goes to OnNewUnicodeText when both the handler and the text exist. Otherwise byte
    // text goes to OnNewText, with the high bytes of code page 437 and Macintosh fonts rewritten
    // first.
    if (OnNewUnicodeText && !TextW.empty()) {
      OnNewUnicodeText(*this, TextW, Pos);
    } else if (OnNewText) {
      const int32_t fi = State().CharProps().FFontIndex;
      if (fi >= 0 && fi < FFontTable.Count()) {
        const uint8_t charset = FFontTable.Items(fi).Charset;
        if (charset == kPC437Charset)
          ReplaceHighBytes(Text, kCP437ToAnsi);
        else if (charset == kMacCharset)
          ReplaceHighBytes(Text, kMacToAnsi);
      }
      // An empty byte run is delivered only when it opens a new line or paragraph.
      if (!Text.empty() || Pos != rtf_ts_ContinuePara) OnNewText(*this, Text, Pos);
    }
  } catch (...) {
    // Any exception from a handler becomes rtf_ec_Aborted. The buffers are cleared either way, and
    // AfterTableRow ends.
    ec = rtf_ec_Aborted;
  }
  Text.clear();
  TextW.clear();
  AfterTableRow = false;
  return ec;
}

// ---------------------------------------------------------------------------------------------
// Page breaks, hidden text, highlighting

TRVRTFErrorCode TRVRTFReader::DoRequiredPageBreak() {
  // Without a handler, pending text is not flushed. With one, it is flushed first, so the break
  // follows the text before it.
  if (!OnRequiredPageBreak) return rtf_ec_OK;
  TRVRTFErrorCode ec = OutputChar(0, true, true);
  if (ec != rtf_ec_OK) return ec;
  OnRequiredPageBreak(*this);
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::DoHidden(int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  TRVRTFCharProperties& cp = st.CharProps();
  const bool on = value != 0;
  TRVRTFErrorCode ec = rtf_ec_OK;
  // Inside a style sheet entry only the flag changes. Elsewhere the force flag is set when hidden
  // goes from off to on, which lets an empty flush still deliver a pending new line or paragraph
  // start.
  if (on != cp.FHidden && st.rds != rdsStyleSheetEntry) {
    ForceEvenEmptyNewLine = !cp.FHidden;
    // With nothing pending, the record is made hidden before that flush, so the empty run carries
    // the hidden state.
    if (on && Text.empty() && TextW.empty()) cp.FHidden = true;
    // Right after a row or table end, no flush is made.
    if (!AfterTableRow) ec = OutputChar(0, false, false);
    ForceEvenEmptyNewLine = false;
  }
  cp.FHidden = on;
  return ec;
}

void TRVRTFReader::DoHighlight(int32_t value) {
  TRVRTFCharProperties& cp = FRTFState->CharProps();
  cp.FHighlight = value;
  switch (FConvertHighlight) {
    case rtf_hl_FixedColors:
      // Values 1 to 16 index kHighlightColors; 0 and anything out of range give clNone. With
      // rtf_hl_Ignore only FHighlight is stored.
      cp.FBackColor = (value >= 1 && value <= 16) ? kHighlightColors[value] : clNone;
      break;
    case rtf_hl_ColorTable:
      // An invalid index leaves FBackColor as it was. A result equal to clWindowText is stored as
      // clNone.
      if (ColorIndexValid(value)) cp.FBackColor = FColorTable.Items(value);
      if (cp.FBackColor == clWindowText) cp.FBackColor = clNone;
      break;
    default:
      break;
  }
}
