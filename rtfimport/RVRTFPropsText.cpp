// Text styles for imported text: a fixed style, the closest existing one, or an equal one
// added when missing; and the text events turned into text and tab items.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "CodePage.h"
#include "HashCombine.h"
#include "RVAscii.h"
#include "RVRTFLikeness.h"
#include "RVRTFProps.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// Code pages in which the printable ASCII bytes stand for themselves: the system pages, the
// Windows and DOS pages, the East Asian double-byte pages (whose lead bytes are above 0x7F),
// Macintosh and UTF-8. EBCDIC and UTF-16 pages are not.
bool MapsAsciiToItself(uint32_t cp) {
  switch (cp) {
    case 0: case 1: case 2: case 3: case 437: case 850: case 852: case 866: case 874:
    case 932: case 936: case 949: case 950: case 1361: case 10000: case 65001:
      return true;
    default:
      return cp >= 1250 && cp <= 1258;
  }
}

// UTF-16 as little-endian bytes, the form Unicode items keep their text in.
void EncodeUtf16LE(const TRVUnicodeString& text, TRVRawByteString& out) {
  // Resizing first lets the loop write through a raw pointer; each UTF-16 unit becomes two bytes,
  // low byte first, so 'A' (0x0041) gives 0x41 then 0x00.
  out.resize(text.size() * 2);
  char* p = out.data();
  for (char16_t c : text) {
    *p++ = static_cast<char>(c & 0xFF);
    *p++ = static_cast<char>(c >> 8);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared helpers

bool TRVRTFReaderProperties::DocBiDiInUse() const {
  // Bidirectional handling is on only when there is a current data object and its mode is not
  // rvbdUnspecified; with no current data it counts as off.
  return CurrentRVData && CurrentRVData->GetBiDiMode() != rvbdUnspecified;
}

TRVBiDiMode TRVRTFReaderProperties::ParaBiDiMode(int ParaNo) const {
  const TParaInfos& ps = RVStyle->ParaStyles;
  // A negative or too-large paragraph number yields rvbdUnspecified instead of indexing past the
  // paragraph styles.
  return ParaNo >= 0 && ParaNo < ps.Count() ? ps[ParaNo].BiDiMode : rvbdUnspecified;
}

int TRVRTFReaderProperties::TwipsToUnits(int twips) const { return RVStyle->TwipsToUnits(twips); }
int TRVRTFReaderProperties::UnitsToTwips(int value) const { return RVStyle->GetAsTwips(value); }

// The font name comes from one of three sources, in this order: a name given directly, the font
// table entry for FFontIndex (through a per-index cache), or else the first text style's font.
// With no styles at all, the name stays empty.
TRVRTFReaderProperties::TTextState TRVRTFReaderProperties::TextStateFor(
    const TRVRTFCharProperties& cp, int ParaNo, bool Unicode, bool WithHypertext) {
  TTextState ts;
  const TRVRTFFontList& fonts = Reader->FontTable();
  const TFontInfos& styles = RVStyle->TextStyles;
  const bool inTable = cp.FFontIndex >= 0 && cp.FFontIndex < fonts.Count();
  if (!cp.FFontName.empty()) {
    ts.FontName = Utf16ToUtf8(cp.FFontName);
    ts.FontNameLower = AsciiLower(ts.FontName);
  } else if (inTable) {
    const size_t i = static_cast<size_t>(cp.FFontIndex);
    // The cache grows on demand to cover the index. An entry is rebuilt when the table's name for
    // that index changes or the cached name is empty, so a redefined font index never returns a
    // stale name.
    if (FFontNames.size() <= i) FFontNames.resize(i + 1);
    TFontNameCache& c = FFontNames[i];
    const TRVUnicodeString& name = fonts.Items(cp.FFontIndex).Name;
    if (c.Source != name || c.Name.empty()) {
      c.Source = name;
      c.Name = Utf16ToUtf8(name);
      c.Lower = AsciiLower(c.Name);
    }
    ts.FontName = c.Name;
    ts.FontNameLower = c.Lower;
  } else {
    if (styles.Count() > 0) ts.FontName = styles[0].FontName;
    ts.FontNameLower = AsciiLower(ts.FontName);
  }

  // The charset follows the same order as the name: the table entry, then style 0. Otherwise
  // TTextState's own default is kept.
  if (inTable)
    ts.Charset = fonts.Items(cp.FFontIndex).Charset;
  else if (styles.Count() > 0)
    ts.Charset = styles[0].Charset;
  // Only a font name given directly is checked here. Symbol and Wingdings skip both remaps below,
  // so the Unicode override never replaces SYMBOL_CHARSET.
  if (cp.FFontName == u"Symbol" || cp.FFontName == u"Wingdings") {
    ts.Charset = SYMBOL_CHARSET;
  } else {
    if (ts.Charset == 254 || ts.Charset == 77) ts.Charset = ANSI_CHARSET;
    // For Unicode text, a configured charset replaces whatever the font supplied.
    if (Unicode && FUseCharsetForUnicode) ts.Charset = FCharsetForUnicode;
  }
  // A size of 0 becomes 1, which also keeps the division in the vertical shift below from dividing
  // by zero.
  ts.Size = cp.FSize == 0 ? 1 : cp.FSize;
  if (DocBiDiInUse()) {
    ts.BiDi = static_cast<TRVBiDiMode>(cp.FBiDiMode);
    // A run whose direction equals its paragraph's is stored as unspecified, so it inherits from
    // the paragraph. For example, a right-to-left run in a right-to-left paragraph gets
    // rvbdUnspecified.
    if (ParaNo >= 0 && ParaNo < RVStyle->ParaStyles.Count() && ts.BiDi == ParaBiDiMode(ParaNo))
      ts.BiDi = rvbdUnspecified;
  }
  // The shift becomes relative to the font size: for FVShiftPt 6 and Size 12, 6 * 50.0 / 12 gives
  // 25.
  ts.VShift = RVNearest(cp.FVShiftPt * 50.0 / ts.Size);
  // The link test runs only when asked; FillTextStyleFromRTF passes false, so its state always has
  // Hypertext unset.
  if (WithHypertext) ts.Hypertext = IsInsideHyperlink();
  return ts;
}

bool TRVRTFReaderProperties::TextStyleEligible(const TCustomRVFontInfo& t, bool Unicode,
                                               bool Hypertext) const {
  // The Unicode flag must match exactly. Text inside a link needs a jump style, while ordinary
  // text may use a jump style only when FUseHypertextStyles is set.
  if (t.Unicode != Unicode) return false;
  if (Hypertext) return t.Jump;
  return FUseHypertextStyles || !t.Jump;
}

TRVTextStyleKey TRVRTFReaderProperties::TextKeyFromState(const TRVRTFCharProperties& cp,
                                                         const TTextState& ts, bool Unicode,
                                                         bool Protect) const {
  // The key holds the values in the form a style stores them: character spacing is converted from
  // twips to units, and all-caps and protection are reduced to the single bits
  // FillTextStyleFromRTF and InitNewTextStyle set.
  TRVTextStyleKey k;
  k.FontNameLower = ts.FontNameLower;
  k.Size = ts.Size;
  k.CharScale = cp.FCharScaleX;
  k.CharSpacing = TwipsToUnits(cp.FCharSpacingTw);
  k.VShift = ts.VShift;
  k.Color = cp.FColor;
  k.BackColor = cp.FBackColor;
  k.UnderlineColor = cp.FUnderlineColor;
  k.StyleEx = cp.FStyleEx.Has(rtf_fs_AllCaps) ? TRVFontStyles{rvfsAllCaps}.bits : 0;
  k.Protection = Protect ? TRVProtectOptions{rvprDoNotAutoSwitch}.bits : 0;
  k.Style = cp.FStyle.bits;
  k.BiDi = ts.BiDi;
  k.Charset = ts.Charset;
  k.SScript = cp.FSScriptType;
  k.UnderlineType = cp.FUnderlineType;
  k.Unicode = Unicode;
  k.Hidden = cp.FHidden;
  return k;
}

// ---------------------------------------------------------------------------------------------
// Hyperlink test

// The reader keeps the answer with each group's field code.
bool TRVRTFReaderProperties::IsInsideHyperlink() { return Reader->RTFState().InHyperlink(); }


// ---------------------------------------------------------------------------------------------
// Searches

int TRVRTFReaderProperties::FindClosestTextStyle(bool Unicode, bool Protect, int ParaNo) {
  // Each style that passes the veto and the eligibility test gets a score, and the highest wins.
  // Because best starts at 0 and result at 0, style 0 is returned when nothing scores above zero
  // or nothing is eligible, and ties keep the earlier style.
  const TRVRTFCharProperties& cp = Reader->RTFState().CharProps();
  const TTextState ts = TextStateFor(cp, ParaNo, Unicode, true);
  const bool bidi = DocBiDiInUse();
  const TRVProtectOptions wanted = Protect ? TRVProtectOptions{rvprDoNotAutoSwitch} : TRVProtectOptions{};
  const TFontInfos& styles = RVStyle->TextStyles;
  int64_t best = 0;
  int result = 0;
  for (int i = 0; i < styles.Count(); ++i) {
    if (OnAllowUseStyle) {
      bool allow = true;
      OnAllowUseStyle(i, true, allow);
      if (!allow) continue;
    }
    const TFontInfo& t = styles[i];
    if (!TextStyleEligible(t, Unicode, ts.Hypertext)) continue;
    int64_t w = 0;
    // The weights rank agreements: a charset match alone adds 50000, a default charset on either
    // side adds 12500, and a matching font name adds only 10000.
    if (AsciiLower(t.FontName) == ts.FontNameLower) w += 10000;
    if (t.Charset == ts.Charset)
      w += 50000;
    else if (t.Charset == DEFAULT_CHARSET || ts.Charset == DEFAULT_CHARSET)
      w += 12500;
    if (bidi && t.BiDiMode == ts.BiDi) w += 1000;
    w += ValueSimilarity(ts.Size, t.Size, 10000);
    w += ColorSimilarity(t.Color, cp.FColor, 3333, 3000);
    w += ColorSimilarity(t.BackColor, cp.FBackColor, 10000, 50000);
    w += ColorSimilarity(t.UnderlineColor, cp.FUnderlineColor, 10000, 50000);
    if (t.StyleEx.Has(rvfsAllCaps) == cp.FStyleEx.Has(rtf_fs_AllCaps)) w += 50000;
    for (TFontStyle fs : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
      if (t.Style.Has(fs) == cp.FStyle.Has(fs)) w += 50000;
    // When both sides are underlined but with different kinds, the bonus from the matching
    // underline bit is partly taken back.
    if (t.Style.Has(fsUnderline) && cp.FStyle.Has(fsUnderline) &&
        static_cast<int>(t.UnderlineType) != static_cast<int>(cp.FUnderlineType))
      w -= 25000;
    if (t.Style.Empty() == cp.FStyle.Empty()) w += 50000;
    // Character scale earns 300 when equal and 3 less for each percent of difference, so 100
    // against 90 gives 300 * 0.9 = 270. A gap over 100 makes this term negative.
    w += RVNearest(300.0 * (1.0 - std::abs(static_cast<double>(t.CharScale) - cp.FCharScaleX) / 100.0));
    w += ValueSimilarity(cp.FCharSpacingTw, UnitsToTwips(t.CharSpacing), 10000);
    if (t.Options.Has(rvteoHidden) == cp.FHidden) w += 5000;
    if (static_cast<int>(t.SubSuperScriptType) == static_cast<int>(cp.FSScriptType)) w += 50000;
    // The style's shift is compared by sign with the raw RTF value. Opposite directions, or
    // shifted against unshifted, cost 50000; otherwise closeness adds up to the given weight.
    if (Sign(t.VShift) != Sign(cp.FVShiftPt))
      w -= 50000;
    else
      w += ValueSimilarity(t.VShift, ts.VShift, 50000);
    // Any extended style quarters everything scored so far; the protection and comparer terms
    // after this are added in full.
    if (!t.StyleEx.Empty()) w /= 4;
    if (t.Protection == wanted) w += 100000;
    if (FStyleComparer) w += FStyleComparer->SimilarityValue(t, cp);
    if (w > best) {
      best = w;
      result = i;
    }
  }
  return result;
}

// Only styles whose key equals the one built from the current properties are candidates. They are
// tried in the index's order, and the first that is eligible and accepted by the comparer is
// returned; -1 means no exact match.
int TRVRTFReaderProperties::FindMatchingTextStyle(bool Unicode, bool Protect, int ParaNo) {
  const TRVRTFCharProperties& cp = Reader->RTFState().CharProps();
  const TTextState ts = TextStateFor(cp, ParaNo, Unicode, true);
  const TFontInfos& styles = RVStyle->TextStyles;
  const std::vector<int>* found = FTextIndex.Find(styles, TextKeyFromState(cp, ts, Unicode, Protect));
  if (!found) return -1;
  for (int i : *found) {
    FTextIndex.CountCandidate();
    const TFontInfo& t = styles[i];
    if (!TextStyleEligible(t, Unicode, ts.Hypertext)) continue;
    if (FStyleComparer && !FStyleComparer->AreMatched(t, cp)) continue;
    return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Filling and choosing

// The family of the font table entry the properties name; a font named directly has none.
TRVFontFamily TRVRTFReaderProperties::FontFamilyOf(const TRVRTFCharProperties& cp) const {
  const TRVRTFFontList& fonts = Reader->FontTable();
  // A font named directly, or an index outside the table, carries no family.
  if (!cp.FFontName.empty() || cp.FFontIndex < 0 || cp.FFontIndex >= fonts.Count()) return rvffDefault;
  switch (fonts.Items(cp.FFontIndex).Family) {
    case rtf_ff_Roman: return rvffRoman;
    case rtf_ff_Swiss: return rvffSwiss;
    case rtf_ff_Modern: return rvffModern;
    case rtf_ff_Script: return rvffScript;
    case rtf_ff_Decorative: return rvffDecorative;
    default: return rvffDefault;  // symbol and bidirectional fonts say nothing of the shapes
  }
}

void TRVRTFReaderProperties::FillTextStyleFromRTF(const TRVRTFCharProperties& cp,
                                                  TCustomRVFontInfo& t, int ParaNo,
                                                  bool Unicode) {
  const TTextState ts = TextStateFor(cp, ParaNo, Unicode, false);
  t.Style = cp.FStyle;
  t.Size = ts.Size;
  t.Color = cp.FColor;
  t.BackColor = cp.FBackColor;
  t.FontName = ts.FontName;
  t.Family = FontFamilyOf(cp);
  t.Charset = ts.Charset;
  t.CharScale = cp.FCharScaleX;
  t.CharSpacing = TwipsToUnits(cp.FCharSpacingTw);
  t.SubSuperScriptType = static_cast<TRVSubSuperScriptType>(cp.FSScriptType);
  t.VShift = ts.VShift;
  if (cp.FStyleEx.Has(rtf_fs_AllCaps)) t.StyleEx.Include(rvfsAllCaps);
  t.UnderlineType = static_cast<TRVUnderlineType>(cp.FUnderlineType);
  t.UnderlineColor = cp.FUnderlineColor;
  if (cp.FHidden) t.Options.Include(rvteoHidden);
  // When bidirectional handling is off, the style keeps whatever BiDiMode it already had.
  if (DocBiDiInUse()) t.BiDiMode = ts.BiDi;
  // The comparer runs after all standard fields are set, so it can overwrite any of them.
  if (FStyleComparer) FStyleComparer->AssignFromRTF(t, cp);
}

void TRVRTFReaderProperties::InitNewTextStyle(TCustomRVFontInfo& t, bool Unicode, int ParaNo,
                                              bool Protect, bool Hypertext) {
  t.Standard = false;
  t.Jump = Hypertext;
  t.Unicode = Unicode;
  FillTextStyleFromRTF(Reader->RTFState().CharProps(), t, ParaNo, Unicode);
  if (Protect) t.Protection = TRVProtectOptions{rvprDoNotAutoSwitch};
  // Templates are applied after the RTF properties and protection have been filled in.
  if (FStyleTemplateMap || CurrentRVData->UseStyleTemplates())
    ApplyTemplatesToTextStyle(t, ParaNo, Hypertext);
}

// rvrsUseSpecified returns FStyleNo without checking it against the style count.
int TRVRTFReaderProperties::ChooseTextStyle(bool Unicode, bool Protect, int ParaNo) {
  switch (FTextStyleMode) {
    case rvrsUseSpecified:
      return FStyleNo;
    case rvrsUseClosest:
      return FindClosestTextStyle(Unicode, Protect, ParaNo);
    case rvrsAddIfNeeded:
      break;
  }
  TFontInfos& styles = RVStyle->TextStyles;
  // With style templates, a complete style is built and RVStyle->FindTextStyle finds or appends
  // it. A growth in the style count shows that one was added, so AfterAddStyle runs only for new
  // styles, using n as the new style's index.
  if (CurrentRVData->UseStyleTemplates()) {
    TFontInfo t;
    InitNewTextStyle(t, Unicode, ParaNo, Protect, IsInsideHyperlink());
    const int before = styles.Count();
    const int n = RVStyle->FindTextStyle(t);
    if (styles.Count() > before) CurrentRVData->AfterAddStyle(&styles[n]);
    return n;
  }
  const TRVRTFCharProperties& cp = Reader->RTFState().CharProps();
  // The cache is used only when there is no comparer and the font comes from the table, because a
  // direct font name and comparer-specific properties are not part of the key.
  const bool cacheable = !FStyleComparer && cp.FFontName.empty();
  TTextChoiceKey key{};
  if (cacheable) {
    // Cached indices depend on both the font table and the style sheet, so a change to either
    // empties the cache.
    if (FTextChoicesFontVersion != Reader->FontTableVersion() || FTextChoicesStyle != RVStyle) {
      FTextChoices.Clear();
      FTextChoicesFontVersion = Reader->FontTableVersion();
      FTextChoicesStyle = RVStyle;
    }
    key.FontIndex = cp.FFontIndex;
    key.Size = cp.FSize;
    key.CharScale = cp.FCharScaleX;
    key.CharSpacing = cp.FCharSpacingTw;
    key.VShift = cp.FVShiftPt;
    key.Color = cp.FColor;
    key.BackColor = cp.FBackColor;
    key.UnderlineColor = cp.FUnderlineColor;
    key.Style = cp.FStyle.bits;
    key.StyleEx = cp.FStyleEx.bits;
    key.SScript = cp.FSScriptType;
    key.UnderlineType = cp.FUnderlineType;
    const bool bidi = DocBiDiInUse();
    // Direction fields are zeroed when bidirectional handling is off, since TextStateFor ignores
    // direction then and runs that differ only in direction choose the same style.
    key.BiDi = bidi ? cp.FBiDiMode : 0;
    key.ParaBiDi = bidi ? ParaBiDiMode(ParaNo) : 0;
    // The four booleans are packed into bits; for example, Unicode text inside a hyperlink gives 1
    // | 8 = 9.
    key.Flags = static_cast<uint8_t>((Unicode ? 1 : 0) | (Protect ? 2 : 0) | (cp.FHidden ? 4 : 0) |
                                     (IsInsideHyperlink() ? 8 : 0));
    const int* known = FTextChoices.Find(key);
    // A cached index that is no longer below the style count is ignored, and the search runs
    // again.
    if (known && *known < styles.Count()) return *known;
  }
  int n = FindMatchingTextStyle(Unicode, Protect, ParaNo);
  if (n < 0) {
    const bool hypertext = IsInsideHyperlink();
    // The new style is appended before it is filled. AfterAddStyle then receives the element that
    // now sits at the end.
    TFontInfo& t = styles.Add();
    n = styles.Count() - 1;
    InitNewTextStyle(t, Unicode, ParaNo, Protect, hypertext);
    CurrentRVData->AfterAddStyle(&styles[n]);
  }
  // Both found and newly added styles are cached, so later runs with equal properties skip the
  // search.
  if (cacheable) FTextChoices.Set(key, n);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Text events into items

// A paragraph that begins with hidden text gets its break through an empty hidden run
// (the reader makes it so). When hidden text makes no items, that break must not be lost
// with the run, or the visible text after it would join the paragraph before.
void TRVRTFReaderProperties::KeepHiddenBreak(TRVRTFPosition Position) {
  // A remembered break belongs to one data object; on a different object it restarts from
  // rtf_ts_ContinuePara before taking the maximum.
  if (FHiddenBreakData != CurrentRVData) FHiddenBreak = rtf_ts_ContinuePara;
  if (Position > FHiddenBreak) FHiddenBreak = Position;
  FHiddenBreakData = CurrentRVData;
}

// The stored break is used only for the same data object and only when it is stronger than the
// given position. Both fields are always cleared, so a break applies at most once.
TRVRTFPosition TRVRTFReaderProperties::TakeHiddenBreak(TRVRTFPosition Position) {
  if (FHiddenBreak != rtf_ts_ContinuePara && FHiddenBreakData == CurrentRVData &&
      FHiddenBreak > Position)
    Position = FHiddenBreak;
  FHiddenBreak = rtf_ts_ContinuePara;
  FHiddenBreakData = nullptr;
  return Position;
}

std::unique_ptr<TCustomRVItemInfo> TRVRTFReaderProperties::MakeTextItem(
    const TRVAnsiString& AnsiText, const TRVUnicodeString& WideText, TRVRawByteString& ItemText,
    bool FromUnicode, int ParaNo, int StyleNo) {
  auto item = std::make_unique<TRVTextItemInfo>(StyleNo);
  item->BeforeLoading(rvlfRTF);
  const TFontInfos& styles = RVStyle->TextStyles;
  // The style's Unicode flag decides the byte form of the text; an out-of-range style number
  // counts as non-Unicode.
  const bool unicodeStyle = StyleNo >= 0 && StyleNo < styles.Count() && styles[StyleNo].Unicode;
  if (unicodeStyle) item->ItemOptions.Include(rvioUnicode);
  if (FromUnicode) {
    // Unicode input is kept as UTF-16LE bytes for a Unicode style, or converted to ANSI by the
    // reader otherwise.
    ItemText = unicodeStyle ? RVEncodeUtf16LE(WideText) : Reader->UnicodeToAnsi(WideText);
  } else if (unicodeStyle) {
    const int32_t fi = Reader->RTFState().CharProps().FFontIndex;
    // The reader's code page is asked for only when the font index is valid; otherwise 0 is used.
    const uint32_t cp = fi >= 0 && fi < Reader->FontTable().Count() ? Reader->GetTextCodePage() : 0;
    ItemText.clear();
    // Most runs are plain ASCII, which every code page the reader uses maps to itself.
    if (!MapsAsciiToItself(cp) || !AppendPrintableAsciiAsUtf16LE(AnsiText, ItemText)) {
      // Converted into a buffer kept across runs: a document has hundreds of thousands.
      if (!MultiByteToWide(cp, AnsiText, FWideBuffer) || FWideBuffer.empty())
        FWideBuffer = Reader->AnsiToUnicode(AnsiText, cp);
      EncodeUtf16LE(FWideBuffer, ItemText);
    }
  } else {
    ItemText = AnsiText;
  }
  // Tabs are replaced in the final bytes, after the encoding is chosen.
  CurrentRVData->ReplaceTabs(ItemText, StyleNo, false);
  TRVUnicodeString target, hint, extras;
  // Inside a hyperlink, ReadHyperlink may rewrite the style, the tag and the text; a negative
  // style from it leaves the chosen one in place.
  if (GetHyperlinkInfo(target, hint, extras)) {
    int s = StyleNo;
    TRVTag tag;
    CurrentRVData->ReadHyperlink(target, extras, rvlfRTF, s, tag, ItemText);
    if (s >= 0) StyleNo = s;
    item->SetHint(hint);
    item->SetTag(tag);
  }
  // The style and paragraph are set after the hyperlink step, so a style picked there is the one
  // the item keeps.
  item->StyleNo = StyleNo;
  item->ParaNo = ParaNo;
  return item;
}

void TRVRTFReaderProperties::HandleText(const TRVAnsiString* AnsiText,
                                        const TRVUnicodeString* WideText,
                                        TRVRTFPosition Position) {
  const TRVRTFCharProperties& cp = Reader->RTFState().CharProps();
  // Hidden text produces no item when skipping is on, but its break position is kept for the next
  // visible run.
  if (FSkipHiddenText && cp.FHidden) return KeepHiddenBreak(Position);
  Position = TakeHiddenBreak(Position);
  // An empty ANSI run that ends a cell is dropped when the cell's last item is full-width. This
  // applies only inside nested data, never in the root.
  if (AnsiText && AnsiText->empty() && CurrentRVData != RVData && Reader->EndingCell() &&
      CurrentRVData->ItemCount() > 0 &&
      CurrentRVData->GetItem(CurrentRVData->ItemCount() - 1)->GetBoolValue(rvbpFullWidth))
    return;
  Position = LineBreakPosition(Position);
  const int paraNo = ParaNoForPosition(Position);
  // Wide text always gets a Unicode style; ANSI text gets one only when FUnicodeMode is
  // rvruOnlyUnicode.
  const bool unicode = WideText ? true : FUnicodeMode == rvruOnlyUnicode;
  const int styleNo = ChooseTextStyle(unicode, false, paraNo);
  TRVRawByteString itemText;
  std::unique_ptr<TCustomRVItemInfo> item;
  // A lone tab becomes a tab item only when SpacesInTab is 0; otherwise it stays text for
  // ReplaceTabs. A tab item leaves itemText empty.
  const bool isTab = RVStyle->SpacesInTab == 0 &&
                     (WideText ? *WideText == u"\t" : *AnsiText == "\t");
  if (isTab) {
    auto tab = std::make_unique<TRVTabItemInfo>();
    tab->AssociatedTextStyleNo = styleNo;
    tab->ParaNo = paraNo;
    item = std::move(tab);
  } else {
    // Static empty strings give MakeTextItem a valid reference for whichever form of the text is
    // absent.
    static const TRVAnsiString kNoAnsi;
    static const TRVUnicodeString kNoWide;
    item = MakeTextItem(AnsiText ? *AnsiText : kNoAnsi, WideText ? *WideText : kNoWide, itemText,
                        WideText != nullptr, paraNo, styleNo);
  }
  InsertImportedItem(itemText, std::move(item), Position);
}

void TRVRTFReaderProperties::DoNewText(TRVRTFReader&, const TRVAnsiString& Text,
                                       TRVRTFPosition Position) {
  // Both handlers route into HandleText and differ only in which text pointer is null.
  HandleText(&Text, nullptr, Position);
}

void TRVRTFReaderProperties::DoNewUnicodeText(TRVRTFReader&, const TRVUnicodeString& Text,
                                              TRVRTFPosition Position) {
  HandleText(nullptr, &Text, Position);
}
