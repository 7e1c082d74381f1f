// Control words: scanning a word or symbol with its parameter, the keyword lookup, and the
// dispatch by kind to characters, destinations, properties and special actions.
#include <limits>

#include "RVRTF.h"
#include "RVRTFKeywords.h"

namespace {
inline bool IsLetter(uint8_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
inline bool IsDigit(uint8_t ch) { return ch >= '0' && ch <= '9'; }
}  // namespace

TRVRTFErrorCode TRVRTFReader::ScanControlWord() {
  lParam = 0;
  if (InputExhausted()) return rtf_ec_EndOfFile;
  const bool fromBuffer = !UseLastChar;
  uint8_t ch = ReadNextChar();
  if (!IsLetter(ch)) {
    const char symbol = static_cast<char>(ch);
    return HandleKeyword(std::string_view(&symbol, 1), 0, false);
  }

  // Usually the whole word, its parameter and what ends them are in the buffer: take them
  // from there without copying.
  if (fromBuffer) {
    const uint8_t* buf = InputString.data();
    const size_t start = InputStringIndex - 1, end = InputStringLength;
    size_t i = InputStringIndex;
    while (i < end && IsLetter(buf[i])) ++i;
    const size_t wordEnd = i;
    const bool negative = i < end && buf[i] == '-';
    if (negative) ++i;
    const size_t digits = i;
    int64_t value = 0;
    bool overflow = false;
    while (i < end && IsDigit(buf[i])) {
      if (!overflow) {
        value = value * 10 + (buf[i] - '0');
        if (value > std::numeric_limits<int32_t>::max()) overflow = true;
      }
      ++i;
    }
    if (i < end) {
      const bool fParam = i > digits;
      lParam = fParam && !overflow ? static_cast<int32_t>(value) : 0;
      if (negative) lParam = -lParam;
      if (buf[i] == ' ') ++i;
      InputStringIndex = i;
      return HandleKeyword(
          std::string_view(reinterpret_cast<const char*>(buf + start), wordEnd - start), lParam,
          fParam);
    }
  }

  TRVAnsiString word;
  // A control word that runs to the end of the input keeps what it read; the main loop then
  // finds the input exhausted.
  bool atEnd = false;
  while (IsLetter(ch)) {
    word.push_back(static_cast<char>(ch));
    if (InputExhausted()) {
      atEnd = true;
      break;
    }
    ch = ReadNextChar();
  }
  bool fParam = false;
  if (!atEnd) {
    bool negative = false;
    if (ch == '-') {
      negative = true;
      if (InputExhausted()) return rtf_ec_EndOfFile;
      ch = ReadNextChar();
    }
    if (IsDigit(ch)) {
      // Digits that do not fit in 32 bits give 0; the word still has a parameter.
      int64_t value = 0;
      bool overflow = false;
      while (IsDigit(ch)) {
        if (!overflow) {
          value = value * 10 + (ch - '0');
          if (value > std::numeric_limits<int32_t>::max()) overflow = true;
        }
        if (InputExhausted()) {
          atEnd = true;
          break;
        }
        ch = ReadNextChar();
      }
      lParam = overflow ? 0 : static_cast<int32_t>(value);
      if (negative) lParam = -lParam;
      fParam = true;
    }
    if (!atEnd && ch != ' ') UnreadChar();
  }
  return HandleKeyword(word, lParam, fParam);
}

TRVRTFErrorCode TRVRTFReader::HandleKeyword(std::string_view Keyword, int32_t Param, bool fParam) {
  TRVRTFErrorCode ec = rtf_ec_OK;
  if (OnTranslateKeyword) {
    TRVAnsiString text;
    bool doDefault = true;
    OnTranslateKeyword(*this, TRVAnsiString(Keyword), Param, fParam, text, doDefault);
    for (char c : text) {
      ec = PutChar(static_cast<uint8_t>(c));
      if (ec != rtf_ec_OK) return ec;
    }
    if (!doDefault) return ec;
  }
  TRVRTFReaderState& st = *FRTFState;
  const int i = FindKeyword(Keyword);
  if (i < 0) {
    if (st.rds == rdsNorm && st.CharProps().CanParseKeyword(TRVAnsiString(Keyword))) {
      ec = OutputChar(0, false, true);
      if (ec != rtf_ec_OK) return ec;
      st.CharProps().ParseKeyword(TRVAnsiString(Keyword), Param, fParam);
      return rtf_ec_OK;
    }
    if (fSkipDestIfUnk) st.rds = rdsSkip;
    fSkipDestIfUnk = false;
    return rtf_ec_OK;
  }
  fSkipDestIfUnk = false;
  const TRVRTFsymbol& sym = RVRTFKeywordTable[i];
  if (sym.Kwd != rtf_kwd_Char && sym.Kwd != rtf_kwd_WideChar) ++FStateVersion;
  switch (sym.Kwd) {
    case rtf_kwd_Char:
      if (SkipNext > 0) {
        --SkipNext;
        return rtf_ec_OK;
      }
      return PutChar(static_cast<uint8_t>(sym.Idx));
    case rtf_kwd_WideChar:
      if (SkipNext > 0) {
        --SkipNext;
        return rtf_ec_OK;
      }
      if (st.rds == rdsNorm && OnNewUnicodeText) return PutWideChar(static_cast<char16_t>(sym.DefValue));
      if (sym.Idx != 0) return PutChar(static_cast<uint8_t>(sym.Idx));
      return rtf_ec_OK;
    case rtf_kwd_Dest:
      return ChangeDestination(sym.Idx, 0);
    case rtf_kwd_Prop: {
      const int32_t value = (sym.UseDef || !fParam) ? sym.DefValue : Param;
      if (st.rds == rdsNorm &&
          (sym.AffectTo == rtf_af_CharProp || sym.AffectTo == rtf_af_BothProp)) {
        ec = OutputChar(0, false, true);
        if (ec != rtf_ec_OK) return ec;
      }
      return ApplyProperty(sym.Idx, value);
    }
    case rtf_kwd_Spec:
      return HandleSpecial(sym.Idx);
    default:
      return rtf_ec_BadTable;
  }
}

TRVRTFErrorCode TRVRTFReader::ResetProperties(int32_t code) {
  TRVRTFReaderState& st = *FRTFState;
  switch (code) {
    case ipResetPara:
      st.ParaProps().Reset();
      return rtf_ec_OK;
    case ipResetChar: {
      if (st.DefFontIndex < 0) st.DefFontIndex = FFontTable.GetFontIndex(st.DefFontNumber, st.DefFontNumber);
      const int32_t skip = st.CharProps().FSkipAnsiCount;
      st.CharProps().Reset(st.FDefLanguage, st.DefFontIndex);
      st.CharProps().FSkipAnsiCount = skip;
      return rtf_ec_OK;
    }
    case ipResetSect:
      st.SectProps().Reset();
      return rtf_ec_OK;
    case ipResetRow:
      st.RowProps().Reset();
      return rtf_ec_OK;
    default:
      return rtf_ec_BadTable;
  }
}

TRVRTFErrorCode TRVRTFReader::ChangeDestination(int32_t code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  if (st.rds == rdsSkip) return rtf_ec_OK;
  if (st.rds == rdsUpr && code != 47) return rtf_ec_OK;
  TRVRTFErrorCode ec = rtf_ec_OK;
  switch (code) {
    case 0:
      break;
    case 1:
      st.rds = rdsShpPict;
      break;
    case 2:
      st.rds = ShpPictInserted ? rdsSkip : rdsNorm;
      break;
    case 3:
      if (FPicture) return rtf_ec_InvalidPicture;
      if (OnNewPicture) {
        FPicture = std::make_unique<TRVRTFPicture>();
        FPicture->FShpPict = st.rds == rdsShpPict;
      }
      st.rds = rdsPict;
      PicHexStrt = true;
      PicHexVal = 0;
      break;
    case 4:
      st.rds = rdsSkip;
      break;
    case 5:
      FFontTable.Clear();
      ++FFontTableVersion;
      st.rds = rdsFontTable;
      break;
    case 6:
      FStyleSheet.Clear();
      st.rds = OnStyleSheet ? rdsStyleSheet : rdsSkip;
      break;
    case 7:
      FColorTable.Clear();
      FColorTable.Add();
      st.rds = rdsColorTable;
      break;
    case 8:
    case 9:
    case 10:
    case 11: {
      if (FStyleSheet.Count() > 0) {
        auto& entry = FStyleSheet.Items(FStyleSheet.Count() - 1);
        entry.FNumber = value;
        entry.FStyleType = code == 8 ? rtf_sst_Par : code == 9 ? rtf_sst_Char : code == 10 ? rtf_sst_Sect : rtf_sst_Table;
      }
      st.rds = rdsStyleSheetEntry;
      FTmpString.clear();
      break;
    }
    case 12:
      ec = OutputChar(0, true, true);
      if (ec != rtf_ec_OK) return ec;
      st.FBmkStartName.clear();
      st.rds = rdsBmkStart;
      FTmpString.clear();
      break;
    case 13:
      st.rds = rdsInfo;
      break;
    case 14:
    case 15:
    case 16:
      if (st.rds == rdsInfo) {
        st.rds = code == 14 ? rdsAuthor : code == 15 ? rdsTitle : rdsDocComm;
        FTmpString.clear();
      } else {
        st.rds = rdsSkip;
      }
      break;
    case 17:
      ec = OutputChar(0, true, true);
      if (ec != rtf_ec_OK) return ec;
      st.rds = rdsField;
      break;
    case 18:
      if (st.rds == rdsField) {
        st.FFieldCode.clear();
        st.FInHyperlink = false;
        st.FFieldInserted = false;
        st.FFieldPictureIncluded = false;
        st.FInvalidFieldPicture.reset();
        st.rds = rdsFldInst;
      }
      break;
    case 19:
      if (st.FFieldInserted) {
        st.rds = rdsSkip;
        st.FFieldInserted = false;
      } else {
        st.rds = rdsNorm;
      }
      break;
    case 20:
      st.rds = rdsNorm;
      break;
    case 21:
    case 25:
      return StartHeaderFooter(rtf_hf_Header);
    case 22:
    case 26:
      return StartHeaderFooter(rtf_hf_Footer);
    case 23:
      return StartHeaderFooter(rtf_hf_HeaderL);
    case 24:
      return StartHeaderFooter(rtf_hf_FooterL);
    case 27:
      return StartHeaderFooter(rtf_hf_HeaderF);
    case 28:
      return StartHeaderFooter(rtf_hf_FooterF);
    case 29:
      return StartNote();
    case 30:
    case 31:
      if (st.rds == rdsPN)
        st.rds = code == 30 ? rdsPNTextAfter : rdsPNTextBefore;
      else
        st.rds = rdsSkip;
      break;
    case 32:
      st.rds = rdsPN;
      FMarkerProps = std::make_unique<TRVRTFMarkerProperties>();
      break;
    case 33:
      FCurPNSecLvl = value;
      st.rds = rdsPNSecLvl;
      break;
    case 34:
      FListTable.Clear();
      st.rds = rdsListTable;
      break;
    case 35:
      if (st.rds == rdsListTable) {
        FListTable.AddNew();
        st.rds = rdsList;
      } else {
        st.rds = rdsSkip;
      }
      break;
    case 36:
      if (st.rds == rdsList) st.rds = rdsListName;
      break;
    case 37:
      if (st.rds == rdsList && FListTable.Count() > 0) {
        FListTable.Items(FListTable.Count() - 1).AddNew();
        st.rds = rdsListLevel;
      } else {
        st.rds = rdsSkip;
      }
      break;
    case 38:
    case 39:
      if (st.rds == rdsListLevel)
        st.rds = code == 38 ? rdsListLevelText : rdsListLevelNumbers;
      else
        st.rds = rdsSkip;
      break;
    case 40:
      FListOverrideTable.Clear();
      st.rds = rdsLOTable;
      break;
    case 41:
      if (st.rds == rdsLOTable) {
        FListOverrideTable.AddNew();
        st.rds = rdsLO;
      } else {
        st.rds = rdsSkip;
      }
      break;
    case 42:
      if (st.rds == rdsLO && FListOverrideTable.Count() > 0) {
        FListOverrideTable.Items(FListOverrideTable.Count() - 1).AddNew();
        st.rds = rdsLOLevel;
      } else {
        st.rds = rdsSkip;
      }
      break;
    case 43:
      if (OnNewObject) {
        st.rds = rdsObject;
        FObject = std::make_unique<TRVRTFObject>();
      } else {
        st.rds = rdsNorm;
      }
      break;
    case 44:
      if (st.rds == rdsObject) {
        st.rds = rdsObjData;
        ObjectInserted = false;
        PicHexStrt = true;
        PicHexVal = 0;
      } else {
        st.rds = rdsSkip;
      }
      break;
    case 45:
      st.rds = ObjectInserted ? rdsSkip : rdsNorm;
      break;
    case 46:
      st.rds = rdsUpr;
      break;
    case 47:
      if (st.rds == rdsUpr) {
        // The Unicode alternative is read as part of the destination around "\upr".
        for (size_t k = 0; k < SaveCount; ++k) {
          TRVRTFReaderState* saved = SaveList[SaveCount - 1 - k].get();
          if (saved->rds != rdsUpr) {
            st.rds = saved->rds;
            break;
          }
        }
      } else {
        st.rds = rdsSkip;
      }
      break;
    default:
      st.rds = rdsSkip;
      break;
  }
  return ec;
}
