// Character formatting record: reset, copy, and the class reference the reader creates from.
#include "RVRTFCharProperties.h"

void TRVRTFCharProperties::Reset(uint32_t DefLanguage, int32_t DefFontIndex) {
  FHidden = false;
  FBiDiMode = rtf_bidi_Unspecified;
  FSize = 12;
  FColor = clWindowText;
  FBackColor = clNone;
  FUnderlineColor = clNone;
  FFontIndex = DefFontIndex;
  FStyle = TFontStyles();
  FStyleEx = TRVRTFFontStylesEx();
  FCharScaleX = 100;
  FSScriptType = rtf_ss_Normal;
  FVShiftPt = 0;
  FCharSpacingTw = 0;
  FLanguage = DefLanguage;
  FFontName.clear();
  FUnderlineType = rtf_rvut_Normal;
  FHighlight = -1;
  FSkipAnsiCount = 1;
  FStyleSheetIndex = -1;
}

void TRVRTFCharProperties::Assign(const TRVRTFCharProperties& Source) {
  // FFontName is left alone: it belongs to whoever set it (a SYMBOL field) for one run.
  FHidden = Source.FHidden;
  FBiDiMode = Source.FBiDiMode;
  FSize = Source.FSize;
  FColor = Source.FColor;
  FBackColor = Source.FBackColor;
  FUnderlineColor = Source.FUnderlineColor;
  FFontIndex = Source.FFontIndex;
  FStyle = Source.FStyle;
  FStyleEx = Source.FStyleEx;
  FCharScaleX = Source.FCharScaleX;
  FSScriptType = Source.FSScriptType;
  FVShiftPt = Source.FVShiftPt;
  FCharSpacingTw = Source.FCharSpacingTw;
  FLanguage = Source.FLanguage;
  FUnderlineType = Source.FUnderlineType;
  FHighlight = Source.FHighlight;
  FSkipAnsiCount = Source.FSkipAnsiCount;
  FStyleSheetIndex = Source.FStyleSheetIndex;
}

bool TRVRTFCharProperties::CanParseKeyword(const TRVAnsiString&) const { return false; }

void TRVRTFCharProperties::ParseKeyword(const TRVAnsiString&, int32_t, bool) {}

namespace {

std::unique_ptr<TRVRTFCharProperties> CreateBaseCharProperties() {
  return std::make_unique<TRVRTFCharProperties>();
}

// One process-wide setting, changed only between reads on the GUI thread.
TRVRTFCharPropertiesFactory g_CharPropertiesClass = &CreateBaseCharProperties;

}  // namespace

TRVRTFCharPropertiesFactory RVRTFCharPropertiesClass() { return g_CharPropertiesClass; }

void SetRVRTFCharPropertiesClass(TRVRTFCharPropertiesFactory Factory) {
  g_CharPropertiesClass = Factory ? Factory : &CreateBaseCharProperties;
}
