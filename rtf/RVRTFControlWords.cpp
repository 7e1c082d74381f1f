// Control words: scanning a word or symbol with its parameter, the keyword lookup, and the
// dispatch by kind to characters, destinations, properties and special actions. Destination
// changes are in RVRTFDestinations.cpp.
#include <limits>

#include "RVRTF.h"
#include "RVRTFByteClass.h"
#include "RVRTFForceInline.h"
#include "RVRTFKeywords.h"

using rvrtf::IsDigit;
using rvrtf::IsLetter;

TRVRTFErrorCode TRVRTFReader::ScanControlWord() {
  lParam = 0;
  if (InputExhausted()) return rtf_ec_EndOfFile;
  const bool fromBuffer = !UseLastChar;
  uint8_t ch = ReadNextChar();
  if (!IsLetter(ch)) {
    const char symbol = static_cast<char>(ch);
    const std::string_view word(&symbol, 1);
    return HandleKeywordOutOfLine(word, FindKeyword(word), 0, false);
  }

  // Usually the whole word, its parameter and what ends them are in the buffer: take them
  // from there without copying.
  if (fromBuffer) {
    const uint8_t* buf = InputString.data();
    const size_t start = InputStringIndex - 1, end = InputStringLength;
    size_t i = InputStringIndex;
    // The guard byte after the buffer's data ends both loops.
    while (IsLetter(buf[i])) ++i;
    const size_t wordEnd = i;
    const bool negative = buf[i] == '-';
    if (negative) ++i;
    const size_t digits = i;
    // Past 32 bits the value stops growing; such a parameter reads as 0.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    while (IsDigit(buf[i])) {
      if (value <= kMax) value = value * 10 + (buf[i] - '0');
      ++i;
    }
    if (i < end) {
      const bool fParam = i > digits;
      lParam = value <= kMax ? static_cast<int32_t>(value) : 0;
      if (negative) lParam = -lParam;
      if (buf[i] == ' ') ++i;
      InputStringIndex = i;
      const std::string_view word(reinterpret_cast<const char*>(buf + start), wordEnd - start);
      // The buffer's padding lets the hash read past the word's end.
      return HandleKeyword(word, FindKeyword(word, KeywordHashOverreading(word.data(), word.size())),
                           lParam, fParam);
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
  return HandleKeywordOutOfLine(word, FindKeyword(word), lParam, fParam);
}

TRVRTFErrorCode TRVRTFReader::HandleKeywordOutOfLine(std::string_view Keyword, int Index,
                                                     int32_t Param, bool fParam) {
  return HandleKeyword(Keyword, Index, Param, fParam);
}

RVRTF_FORCE_INLINE TRVRTFErrorCode TRVRTFReader::HandleKeyword(std::string_view Keyword, int Index,
                                                               int32_t Param, bool fParam) {
  TRVRTFErrorCode ec = rtf_ec_OK;
  if (OnTranslateKeyword) {
    // Asked for every control word and mostly left empty: one string serves every call.
    FTranslatedText.clear();
    bool doDefault = true;
    OnTranslateKeyword(*this, Keyword, Param, fParam, FTranslatedText, doDefault);
    if (!FTranslatedText.empty()) {
      const TRVAnsiString text = std::move(FTranslatedText);
      for (char c : text) {
        ec = PutChar(static_cast<uint8_t>(c));
        if (ec != rtf_ec_OK) return ec;
      }
    }
    if (!doDefault) return ec;
  }
  TRVRTFReaderState& st = *FRTFState;
  if (Index < 0) {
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
  const TRVRTFsymbol& sym = RVRTFKeywordTable[Index];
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
      return ChangeDestination(static_cast<TRVRTFDestCode>(sym.Idx), 0);
    case rtf_kwd_Prop: {
      const int32_t value = (sym.UseDef || !fParam) ? sym.DefValue : Param;
      if (st.rds == rdsNorm &&
          (sym.AffectTo == rtf_af_CharProp || sym.AffectTo == rtf_af_BothProp)) {
        ec = FlushBeforeFormatting();
        if (ec != rtf_ec_OK) return ec;
      }
      return ApplyProperty(sym.Idx, value);
    }
    case rtf_kwd_Spec:
      return HandleSpecial(static_cast<TRVRTFSpecialCode>(sym.Idx));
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
