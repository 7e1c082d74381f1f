// Character formatting record: reset, copy, and the class reference the reader creates from.
#include "RVRTFCharProperties.h"

void TRVRTFCharProperties::Reset(uint32_t DefLanguage, int32_t DefFontIndex) {
  static_cast<TRVRTFCharValues&>(*this) = TRVRTFCharValues();
  FFontIndex = DefFontIndex;
  FLanguage = DefLanguage;
  FFontName.clear();
}

void TRVRTFCharProperties::Assign(const TRVRTFCharProperties& Source) {
  // FFontName is left alone: it belongs to whoever set it (a SYMBOL field) for one run.
  static_cast<TRVRTFCharValues&>(*this) = Source;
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
