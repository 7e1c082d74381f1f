// Character formatting of an RTF group, and the process-wide choice of the class that
// the reader creates for it (a descendant may understand control words of its own).
#pragma once
#include <cstdint>
#include <memory>

#include "Color.h"
#include "FontStyle.h"
#include "RVRTFTypes.h"
#include "RVStrings.h"

/// The values of a character formatting record, apart from the font name: plain data, so
/// that a record copies them in one block (the reader copies a record at every brace).
struct TRVRTFCharValues {
  // All reset by Reset; comments give the value after it.
  bool FHidden = false;
  TRVRTFBiDiMode FBiDiMode = rtf_bidi_Unspecified;
  int32_t FSize = 12;                     // whole points
  TColor FColor = clWindowText;
  TColor FBackColor = clNone;
  TColor FUnderlineColor = clNone;
  int32_t FFontIndex = 0;                 // position in the font table: the DefFontIndex argument
  TFontStyles FStyle;                     // empty
  TRVRTFFontStylesEx FStyleEx;            // empty
  int32_t FCharScaleX = 100;              // percent
  TRVRTFSScriptType FSScriptType = rtf_ss_Normal;
  int32_t FVShiftPt = 0;                  // half-points of \up / \dn, positive up
  int32_t FCharSpacingTw = 0;
  uint32_t FLanguage = 0;                 // the DefLanguage argument
  TRVRTFUnderlineType FUnderlineType = rtf_rvut_Normal;
  int32_t FHighlight = -1;                // last \highlight number, -1 for none
  int32_t FSkipAnsiCount = 1;             // the \uc value
  int32_t FStyleSheetIndex = -1;          // position of the \cs style in the style sheet
};

class TRVRTFCharProperties : public TRVRTFCharValues {
 public:
  /// A new record holds the values of Reset(0, 0).
  TRVRTFCharProperties() = default;
  virtual ~TRVRTFCharProperties() = default;
  // Copies go through Assign, which a descendant extends; a plain copy would slice.
  TRVRTFCharProperties(const TRVRTFCharProperties&) = delete;
  TRVRTFCharProperties& operator=(const TRVRTFCharProperties&) = delete;

  /// Back to the defaults of "\plain"; the font index and language are the arguments.
  virtual void Reset(uint32_t DefLanguage, int32_t DefFontIndex);
  /// Copies every field except FFontName.
  virtual void Assign(const TRVRTFCharProperties& Source);
  /// Whether this record handles a control word missing from the keyword table (never here).
  virtual bool CanParseKeyword(const TRVAnsiString& Keyword) const;
  /// Handles a control word accepted by CanParseKeyword (nothing here).
  virtual void ParseKeyword(const TRVAnsiString& Keyword, int32_t param, bool fParam);

  TRVUnicodeString FFontName;             // emptied by Reset, never copied by Assign
};

/// Creates a character properties record of the class the reader should use.
using TRVRTFCharPropertiesFactory = std::unique_ptr<TRVRTFCharProperties> (*)();

/// The process-wide class reference; by default it creates a TRVRTFCharProperties.
TRVRTFCharPropertiesFactory RVRTFCharPropertiesClass();
/// Replaces the class reference for records created afterwards; nullptr restores the default.
void SetRVRTFCharPropertiesClass(TRVRTFCharPropertiesFactory Factory);
