// Document formatting and document information, kept by the reader for the whole read.
#pragma once
#include <cstdint>

#include "RVRTFTypes.h"
#include "RVStrings.h"

class TRVRTFDocProperties {
 public:
  /// Back to the values given here (the reader does this only when it is created).
  void Reset() { *this = TRVRTFDocProperties(); }
  void Assign(const TRVRTFDocProperties& Source) { *this = Source; }

  int32_t FPaperWidthTw = 12240;
  int32_t FPaperHeightTw = 15840;
  int32_t FLeftMarginTw = 1800;
  int32_t FTopMarginTw = 1440;
  int32_t FRightMarginTw = 1800;
  int32_t FBottomMarginTw = 1440;
  int32_t FPageNumberStart = 1;
  bool FFacingPages = false;
  bool FMirrorMargins = false;
  bool FLandscape = false;
  int32_t FViewScale = 100;           // percent
  TRVRTFZoomKind FZoomKind = rtf_zk_None;
  bool FFootnotePageRestart = false;
  TRVRTFSeqType FFootnoteNumbering = rtf_seqDecimal;  // "\ftnnrlc" and the like
  TRVRTFSeqType FEndnoteNumbering = rtf_seqDecimal;   // "\aftnnrlc" and the like
  TRVUnicodeString FAuthor;           // the three texts are appended to, never replaced
  TRVUnicodeString FComments;
  TRVUnicodeString FTitle;
};
