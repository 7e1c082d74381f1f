// List markers: a marker item before the first item of every listed paragraph, with the list
// style it names found or added, for old-style "\pn" numbering and for Word 97 list tables.
// The marker's formatting is completed when the reader reports the paragraph's end.
#include <algorithm>
#include <cctype>
#include <utility>

#include "CodePage.h"
#include "ListItems.h"
#include "RVRTFProps.h"
#include "SymbolFonts.h"

namespace {

// Levels of a list a paragraph may name ("\ilvl"); the reader extends lists up to this.
constexpr int kMaxListLevels = 9;
// Levels of old-style markers: 1-9 numbered, 10 body, 11 bullet.
constexpr int kOldStyleLevels = 11;

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

TRVListType ListTypeOf(TRVRTFParaListType t) {
  switch (t) {
    case rtf_pn_LowerLetter: return rvlstLowerAlpha;
    case rtf_pn_UpperLetter: return rvlstUpperAlpha;
    case rtf_pn_LowerRoman: return rvlstLowerRoman;
    case rtf_pn_UpperRoman: return rvlstUpperRoman;
    case rtf_pn_Bullet: return rvlstBullet;
    default: return rvlstDecimal;
  }
}

TRVMarkerAlignment MarkerAlignmentOf(TRVRTFAlignment a) {
  // Same order by ordinal; justified has no marker counterpart.
  return a <= rtf_al_Center ? static_cast<TRVMarkerAlignment>(a) : rvmaLeft;
}

// A level's type and format strings as its level text gives them.
struct TLevelText97 {
  TRVListType Type = rvlstDecimal;
  TRVAnsiString F1, F2;
  TRVUnicodeString W;
  std::string SymbolFont;  // the marker's font instead of the level's, when not empty
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fonts of markers

std::string TRVRTFReaderProperties::MarkerFontName(int32_t FontIndex) const {
  const TRVRTFFontList& fonts = Reader->FontTable();
  const int32_t i = FontIndex < 0 ? 0 : FontIndex;
  return i < fonts.Count() ? Utf16ToUtf8(fonts.Items(i).Name) : std::string();
}

uint8_t TRVRTFReaderProperties::MarkerFontCharset(int32_t FontIndex) const {
  const TRVRTFFontList& fonts = Reader->FontTable();
  const int32_t i = FontIndex < 0 ? 0 : FontIndex;
  return i < fonts.Count() ? fonts.Items(i).Charset : DEFAULT_CHARSET;
}

namespace {

// UTF-16 level text to the 8-bit text of a format string in the marker font's character set;
// characters of a symbol font's private area (U+F0xx) keep their low byte.
TRVAnsiString LevelChars(const TRVUnicodeString& s, uint8_t charset, uint32_t defCodePage) {
  TRVAnsiString out;
  TRVUnicodeString run;
  const uint32_t cp = charset == DEFAULT_CHARSET ? defCodePage : RVCharsetToCodePage(charset);
  auto flush = [&] {
    if (run.empty()) return;
    std::string bytes;
    if (charset == SYMBOL_CHARSET || !WideToMultiByte(cp, run, bytes)) {
      for (char16_t c : run) bytes += static_cast<char>(c & 0xFF);
    }
    out += bytes;
    run.clear();
  };
  for (char16_t c : s) {
    if (c >= 0xF000 && c <= 0xF0FF) {
      flush();
      out += static_cast<char>(c & 0xFF);
    } else {
      run += c;
    }
  }
  flush();
  return out;
}

// Whether LevelChars keeps every character of `s`.
bool Representable(const TRVUnicodeString& s, uint8_t charset, uint32_t defCodePage) {
  TRVUnicodeString rest;
  for (char16_t c : s)
    if (c < 0xF000 || c > 0xF0FF) rest += c;
  if (charset == SYMBOL_CHARSET)
    return std::all_of(rest.begin(), rest.end(), [](char16_t c) { return c < 0x100; });
  const uint32_t cp = charset == DEFAULT_CHARSET ? defCodePage : RVCharsetToCodePage(charset);
  std::string bytes;
  TRVUnicodeString back;
  return WideToMultiByte(cp, rest, bytes) && MultiByteToWide(cp, bytes, back) && back == rest;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Word 97 lists

namespace {

bool IsSymbolFont(const std::string& fontName, uint8_t charset) {
  return charset == SYMBOL_CHARSET || RVSymbolFontOf(fontName) != TRVSymbolFont::None;
}

// The symbol font a bullet from the private area (U+F0xx) was drawn in, when its level names a
// text font, which has nothing there. LibreOffice writes its bullet fonts past the end of the
// font table, so such levels fall back to the first font. Word's own bullets decide: U+F0B7 is
// the Symbol font's bullet, the squares, arrows and ticks are Wingdings'.
std::string SymbolFontOfBullet(char16_t c) {
  return RVSymbolFontChar(TRVSymbolFont::Wingdings, c) != c ? "Wingdings" : "Symbol";
}

TLevelText97 ConvertLevelText97(const TRVRTFListLevel97& R, const std::string& fontName,
                                uint8_t charset, uint32_t defCodePage) {
  TLevelText97 t;
  t.Type = ListTypeOf(R.FListType);
  if (t.Type == rvlstBullet && R.FText.size() == 2 && R.FText[1] >= 0xF020 &&
      R.FText[1] <= 0xF0FF && !IsSymbolFont(fontName, charset)) {
    t.SymbolFont = SymbolFontOfBullet(R.FText[1]);
    t.F1 = t.F2 = TRVAnsiString(1, static_cast<char>(R.FText[1] & 0xFF));
    return t;
  }
  TRVUnicodeString literal;
  auto flushLiteral = [&] {
    const TRVAnsiString bytes = LevelChars(literal, charset, defCodePage);
    t.F1 += bytes;
    t.F2 += bytes;
    literal.clear();
  };
  for (size_t i = 1; i < R.FText.size(); ++i) {
    const char16_t c = R.FText[i];
    if (c <= 9) {
      flushLiteral();
      const std::string n = std::to_string(static_cast<int>(c));
      t.F1 += c == 0 ? std::string("%s") : "%" + n + ":s";
      t.F2 += "%" + n + ":s";
    } else {
      literal += c;
    }
  }
  flushLiteral();
  // A bullet the marker font's character set cannot hold (U+25CF in a Western font) is kept
  // as Unicode; as 8-bit text it would turn into '?'.
  TRVUnicodeString unicodeText = R.FTextW;
  if (unicodeText.empty() && t.Type == rvlstBullet && R.FText.size() > 1 &&
      !Representable(R.FText.substr(1), charset, defCodePage))
    unicodeText = R.FText;
  if (!unicodeText.empty() && t.Type == rvlstBullet) {
    t.Type = rvlstUnicodeBullet;
    t.W = unicodeText.substr(1);
    if (t.W.size() == 1) {
      const char16_t c = t.W[0];
      if ((SameTextIgnoringCase(fontName, "Symbol") && c >= 0xF0A1 && c <= 0xF0FE) ||
          (SameTextIgnoringCase(fontName, "Wingdings") && c >= 0xF021 && c <= 0xF0FF)) {
        t.F1 = t.F2 = TRVAnsiString(1, static_cast<char>(c - 0xF000));
        t.Type = rvlstBullet;
      }
    }
  }
  return t;
}

}  // namespace

bool TRVRTFReaderProperties::LevelMatches97(const TRVListLevel& L, const TRVRTFListLevel97& R) {
  const std::string name = MarkerFontName(R.FFontIndex);
  const TLevelText97 t = ConvertLevelText97(R, name, MarkerFontCharset(R.FFontIndex),
                                            RVStyle->DefCodePage);
  if (L.ListType != t.Type || L.StartFrom != R.FStart ||
      L.MarkerAlignment != MarkerAlignmentOf(R.FAlignment))
    return false;
  if (L.LeftIndent != TwipsToUnits(R.FLeftIndentTw) ||
      L.MarkerIndent != TwipsToUnits(R.FFirstIndentTw) + L.LeftIndent)
    return false;
  if (L.Options.Has(rvloLevelReset) == R.FNoRestart ||
      L.Options.Has(rvloLegalStyleNumbering) != R.FLegal)
    return false;
  if (!(L.Font.Style == R.FFontStyle) || L.Font.Color != R.FColor || L.Font.Size != R.FFontSize ||
      !SameTextIgnoringCase(L.Font.Name, t.SymbolFont.empty() ? name : t.SymbolFont))
    return false;
  const int first = R.FTabPosTw == -1000 ? 0 : TwipsToUnits(R.FTabPosTw) - L.LeftIndent;
  if (L.FirstIndent != first) return false;
  if (t.Type == rvlstUnicodeBullet) return L.FormatStringW == t.W;
  return L.FormatString == t.F1 || L.FormatString == t.F2;
}

void TRVRTFReaderProperties::FillListLevel97(TRVListLevel& L, const TRVRTFListLevel97& R) {
  const std::string name = MarkerFontName(R.FFontIndex);
  const uint8_t charset = MarkerFontCharset(R.FFontIndex);
  const TLevelText97 t = ConvertLevelText97(R, name, charset, RVStyle->DefCodePage);
  L.ListType = t.Type;
  L.FormatString = t.F1;
  L.FormatStringW = t.W;
  L.MarkerAlignment = MarkerAlignmentOf(R.FAlignment);
  L.Font.Name = t.SymbolFont.empty() ? name : t.SymbolFont;
  L.Font.Charset = t.SymbolFont.empty() ? charset : SYMBOL_CHARSET;
  L.Font.Style = R.FFontStyle;
  L.Font.Color = R.FColor;
  L.Font.Size = R.FFontSize;
  L.LeftIndent = TwipsToUnits(R.FLeftIndentTw);
  L.MarkerIndent = TwipsToUnits(R.FFirstIndentTw) + L.LeftIndent;
  L.FirstIndent = R.FTabPosTw == -1000 ? 0 : TwipsToUnits(R.FTabPosTw) - L.LeftIndent;
  L.StartFrom = R.FStart;
  if (R.FNoRestart) L.Options.Exclude(rvloLevelReset);
  if (R.FLegal) L.Options.Include(rvloLegalStyleNumbering);
}

int TRVRTFReaderProperties::FindListStyle97(const TRVRTFList97& List, std::vector<int>& Free) {
  const TRVListInfos& styles = RVStyle->ListStyles;
  for (auto it = Free.begin(); it != Free.end(); ++it) {
    const TRVListInfo& style = styles[*it];
    if (style.Levels.Count() < List.Count()) continue;
    bool all = true;
    for (int k = 0; k < List.Count() && all; ++k) all = LevelMatches97(style.Levels[k], List.Items(k));
    if (all) {
      const int s = *it;
      Free.erase(it);
      return s;
    }
  }
  return -1;
}

void TRVRTFReaderProperties::BuildListTableMap97() {
  if (FParaStyleMode != rvrsAddIfNeeded || ListTableMaps97[HFType]) return;
  TRVListInfos& styles = RVStyle->ListStyles;
  ListStylesCountBefore = styles.Count();
  ListTableMaps97[HFType] = std::make_unique<std::vector<int>>();
  std::vector<int>& map = *ListTableMaps97[HFType];
  // Each list takes a style of its own: one that was there before and matches, else a new
  // one. Only the styles that were there before and are not taken yet can match, so only
  // those are compared, and a table of many lists costs time in proportion to them.
  std::vector<int> free(static_cast<size_t>(styles.Count()));
  for (int s = 0; s < styles.Count(); ++s) free[static_cast<size_t>(s)] = s;
  const TRVRTFListTable97& lists = Reader->ListTable();
  for (int i = 0; i < lists.Count(); ++i) {
    const TRVRTFList97& list = lists.Items(i);
    int n = FindListStyle97(list, free);
    if (n < 0) {
      TRVListInfo& style = styles.Add();
      n = styles.Count() - 1;
      style.Standard = false;
      for (int k = 0; k < list.Count(); ++k) FillListLevel97(style.Levels.Add(), list.Items(k));
      CurrentRVData->AfterAddStyle(&styles[n]);
    }
    map.push_back(n);
  }
}

void TRVRTFReaderProperties::InsertWord97Marker(int ParaNo) {
  TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  TRVRTFListOverride97& O = Reader->ListOverrideTable().ItemKeepingNumber(pp.FListOverrideIndex);
  const int L = std::clamp<int32_t>(pp.FListLevel, 0, kMaxListLevels - 1);
  int start = 1;
  bool reset = false;
  if (L < O.Count() && !O.Items(L).Used) {
    start = O.Items(L).FStart;
    reset = O.Items(L).FUseStart;
    O.Items(L).Used = true;
  }
  const std::vector<int>& map = *ListTableMaps97[HFType];
  const int listNo = map[static_cast<size_t>(O.FListIndex)];
  auto marker = std::make_unique<TRVMarkerItemInfo>(listNo, L, start, reset);
  marker->ParaNo = ParaNo;
  marker->BeforeLoading(rvlfRTF);
  TRVRawByteString text;
  InsertImportedItem(text, std::move(marker), rtf_ts_NewPara);
  IsLastMarkerWord97 = true;
}

void TRVRTFReaderProperties::EnsureListLevels97(int MarkerIndex) {
  auto* m = dynamic_cast<TRVMarkerItemInfo*>(CurrentRVData->GetItem(MarkerIndex));
  const TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  if (!m || m->ListNo < 0 || m->ListNo >= RVStyle->ListStyles.Count()) return;
  if (pp.FListOverrideIndex < 0 || pp.FListOverrideIndex >= Reader->ListOverrideTable().Count())
    return;
  const TRVRTFListOverride97& O = std::as_const(Reader->ListOverrideTable()).Items(pp.FListOverrideIndex);
  if (O.FListIndex < 0 || O.FListIndex >= Reader->ListTable().Count()) return;
  const TRVRTFList97& list = std::as_const(Reader->ListTable()).Items(O.FListIndex);
  TRVListInfo& style = RVStyle->ListStyles[m->ListNo];
  for (int k = style.Levels.Count(); k < list.Count(); ++k)
    FillListLevel97(style.Levels.Add(), list.Items(k));
}

// ---------------------------------------------------------------------------------------------
// Old-style markers

namespace {

void OldStyleListFormat(const TRVRTFMarkerProperties& M, TRVListType& Type, TRVAnsiString& F1,
                        TRVAnsiString& F2) {
  if (M.FLevel == 11 || (M.FLevel == 10 && M.FListType == rtf_pn_Default)) {
    Type = rvlstBullet;
    F1 = F2 = M.FTextBefore;
    return;
  }
  Type = ListTypeOf(M.FListType);
  F1 = M.FTextBefore + "%s" + M.FTextAfter;
  F2 = M.FTextBefore + "%0:s" + M.FTextAfter;
}

}  // namespace

int TRVRTFReaderProperties::FindOldStyleListNo(const TRVRTFMarkerProperties* M) {
  if (FParaStyleMode != rvrsAddIfNeeded || !M || M->FFontIndex >= Reader->FontTable().Count() ||
      M->FLevel <= 0 || M->FLevel > kOldStyleLevels)
    return -1;
  std::vector<int>& chosen = *LevelToListNo;
  if (chosen.empty()) chosen.assign(kOldStyleLevels, -1);
  const size_t slot = static_cast<size_t>(M->FLevel) - 1;
  if (M->FLevel <= 10 && chosen[slot] >= 0) return chosen[slot];

  const std::string name = MarkerFontName(M->FFontIndex);
  TRVListType type;
  TRVAnsiString f1, f2;
  OldStyleListFormat(*M, type, f1, f2);
  const TRVMarkerAlignment A = M->FLevel == 11 ? rvmaLeft : MarkerAlignmentOf(M->FAlignment);
  const TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  const int P = TwipsToUnits(pp.FLeftIndentTw), Q = TwipsToUnits(pp.FFirstIndentTw);
  const int I = TwipsToUnits(M->FIndentTw), S = TwipsToUnits(M->FSpaceTw);
  const int first = M->FHanging ? std::max(S, Q + I) : std::max(0, std::max(I, S) + Q);
  auto indentsMatch = [&](const TRVListLevel& L) {
    if (L.LeftIndent != P || L.FirstIndent != first) return false;
    switch (A) {
      case rvmaLeft: return P + Q == L.MarkerIndent;
      case rvmaRight: return L.FirstIndent + L.LeftIndent == L.MarkerIndent;
      case rvmaCenter: return (P + Q + L.FirstIndent + L.LeftIndent) / 2 == L.MarkerIndent;
    }
    return true;
  };

  TRVListInfos& styles = RVStyle->ListStyles;
  for (int s = 0; s < styles.Count(); ++s) {
    if (styles[s].Levels.Count() < 1) continue;
    const TRVListLevel& L = styles[s].Levels[0];
    if (L.ListType == type && L.MarkerAlignment == A && indentsMatch(L) &&
        L.Font.Size == M->FFontSize && L.Font.Style == M->FFontStyle && L.Font.Color == M->FColor &&
        SameTextIgnoringCase(L.Font.Name, name) && (L.FormatString == f1 || L.FormatString == f2)) {
      chosen[slot] = s;
      return s;
    }
  }
  TRVListInfo& style = styles.Add();
  const int n = styles.Count() - 1;
  style.Standard = false;
  TRVListLevel& L = style.Levels.Add();
  L.ListType = type;
  L.LeftIndent = P;
  L.MarkerIndent = P + Q;
  L.FirstIndent = first;
  L.MarkerAlignment = A;
  if (A == rvmaRight) L.MarkerIndent = L.FirstIndent + L.LeftIndent;
  if (A == rvmaCenter) L.MarkerIndent = (L.FirstIndent + L.LeftIndent + L.MarkerIndent) / 2;
  L.Font.Size = M->FFontSize;
  L.Font.Style = M->FFontStyle;
  L.Font.Color = M->FColor;
  L.Font.Name = name;
  // The format string is text in this font's character set.
  L.Font.Charset = MarkerFontCharset(M->FFontIndex);
  L.FormatString = f1;
  chosen[slot] = n;
  CurrentRVData->AfterAddStyle(&styles[n]);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Markers

bool TRVRTFReaderProperties::InsertListMarker(int ParaNo) {
  if (FParaStyleMode != rvrsAddIfNeeded) return false;
  TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  if (!pp.HasMarker()) LevelToListNo->clear();
  if (pp.FListOverrideIndex >= 0) {
    // An override naming no list ("\listid" undefined) numbers nothing.
    const int32_t list =
        std::as_const(Reader->ListOverrideTable()).Items(pp.FListOverrideIndex).FListIndex;
    if (list < 0 || list >= Reader->ListTable().Count()) return false;
    BuildListTableMap97();
    // A list table read after the map was built can name lists the map does not have.
    if (!ListTableMaps97[HFType] || list >= static_cast<int32_t>(ListTableMaps97[HFType]->size()))
      return false;
    InsertWord97Marker(ParaNo);
    return true;
  }
  if (!pp.HasMarker()) return false;
  const TRVRTFMarkerProperties& M = pp.MarkerProps();
  if (M.FLevel <= 0 || M.FLevel > kOldStyleLevels) return false;
  std::vector<int>& chosen = *LevelToListNo;
  if (chosen.empty()) chosen.assign(kOldStyleLevels, -1);
  const bool reset = chosen[static_cast<size_t>(M.FLevel) - 1] < 0;
  auto marker = std::make_unique<TRVMarkerItemInfo>(-1, -1, M.FStart, reset);
  marker->ParaNo = ParaNo;
  marker->BeforeLoading(rvlfRTF);
  TRVRawByteString text;
  InsertImportedItem(text, std::move(marker), rtf_ts_NewPara);
  IsLastMarkerWord97 = false;
  return true;
}

void TRVRTFReaderProperties::UpdateLastMarker() {
  if (FParaStyleMode != rvrsAddIfNeeded || LastMarkerIndex < 0) return;
  const int index = LastMarkerIndex;
  LastMarkerIndex = -1;
  if (!Reader || index >= CurrentRVData->ItemCount()) return;
  auto* m = dynamic_cast<TRVMarkerItemInfo*>(CurrentRVData->GetItem(index));
  if (!m) return;
  TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();

  if (!IsLastMarkerWord97) {
    const int listNo = FindOldStyleListNo(pp.HasMarker() ? &pp.MarkerProps() : nullptr);
    // Numbers are computed over the whole document when they are shown (RecalcMarkers), so
    // nothing is renumbered here: doing it per marker would cost the square of the markers.
    if (listNo >= 0) {
      m->ListNo = listNo;
      m->Level = 0;
    }
    return;
  }

  if (pp.FListOverrideIndex < 0 || pp.FListOverrideIndex >= Reader->ListOverrideTable().Count())
    return;
  pp.Finalize();
  const int32_t listIndex =
      std::as_const(Reader->ListOverrideTable()).Items(pp.FListOverrideIndex).FListIndex;
  if (listIndex < 0 || listIndex >= Reader->ListTable().Count()) return;
  TRVRTFList97& list = Reader->ListTable().ItemKeepingId(listIndex);
  if (list.Count() == 0) return;
  TRVRTFListLevel97& R = list.Get(std::clamp<int32_t>(pp.FListLevel, 0, kMaxListLevels - 1));
  const bool ours = m->ListNo >= ListStylesCountBefore && m->ListNo < RVStyle->ListStyles.Count();
  auto level = [&]() -> TRVListLevel* {
    if (!ours) return nullptr;
    TRVListInfo& style = RVStyle->ListStyles[m->ListNo];
    return m->Level >= 0 && m->Level < style.Levels.Count() ? &style.Levels[m->Level] : nullptr;
  };

  if (!R.FIndentsUpdated) {
    EnsureListLevels97(index);
    if (TRVListLevel* L = level()) {
      const int oldLeft = L->LeftIndent, oldFirst = L->FirstIndent, oldMarker = L->MarkerIndent;
      L->MarkerIndent = TwipsToUnits(pp.FLeftIndentTw + pp.FFirstIndentTw);
      L->LeftIndent = TwipsToUnits(pp.FLeftIndentTw);
      if (pp.FFirstIndentTw < 0 &&
          (pp.FMarkerTabTw == -1000 || pp.FMarkerTabTw > -pp.FFirstIndentTw))
        pp.FMarkerTabTw = pp.FLeftIndentTw;
      if (pp.FMarkerTabTw == -1000)
        L->FirstIndent = L->MarkerIndent + oldLeft + oldFirst - L->LeftIndent - oldMarker;
      else
        L->FirstIndent = TwipsToUnits(pp.FMarkerTabTw) - L->LeftIndent;
    }
    R.FIndentsUpdated = true;
  }
  if (!R.FFontSizeDefined) {
    EnsureListLevels97(index);
    if (TRVListLevel* L = level()) {
      const TRVRTFCharProperties& cp = Reader->RTFState().CharProps();
      L->Font.Size = cp.FSize;
      L->Font.Style.bits |= cp.FStyle.bits;
      L->Font.Color = cp.FColor;
      R.FFontSize = cp.FSize;
      R.FFontSizeDefined = true;
    }
  }
}
