// Enumerations shared by the style collection, the documents and the import that fills them.
#pragma once
#include <cstdint>

/// Horizontal alignment of a paragraph; same order as the reader's alignment.
enum TRVAlignment : uint8_t { rvaLeft, rvaRight, rvaCenter, rvaJustify };

/// Writing direction of a document, paragraph or text style.
enum TRVBiDiMode : uint8_t { rvbdUnspecified, rvbdLeftToRight, rvbdRightToLeft };

/// How the import chooses a style for imported formatting.
enum TRVReaderStyleMode : uint8_t { rvrsUseSpecified, rvrsUseClosest, rvrsAddIfNeeded };

/// Whether imported text is kept as UTF-16 in Unicode text styles.
enum TRVReaderUnicode : uint8_t { rvruMixed, rvruNoUnicode, rvruOnlyUnicode };

/// Format an item is being loaded from (passed to BeforeLoading, AfterLoading, ReadHyperlink).
enum TRVLoadFormat : uint8_t { rvlfText, rvlfHTML, rvlfRTF, rvlfRVF, rvlfURL, rvlfDocX, rvlfOther };

/// Long operations reported through a document's progress handler.
enum TRVLongOperation : uint8_t { rvloLoading, rvloRTFRead, rvloRTFWrite, rvloHTMLWrite };

/// Stage of a long operation.
enum TRVProgressStage : uint8_t { rvpstgStarting, rvpstgRunning, rvpstgEnding };

/// How style templates of inserted content meet those of the target document.
enum TRVStyleTemplateInsertMode : uint8_t {
  rvstimUseTargetFormatting,
  rvstimUseSourceFormatting,
  rvstimIgnoreSourceStyleTemplates
};

/// Font character sets as Windows numbers them.
// <windows.h> defines the same numbers as macros; then those serve.
#ifndef ANSI_CHARSET
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2;
#endif

/// Maps a font character set to the Windows code page that encodes it; 0 (the system's ANSI
/// code page) for DEFAULT_CHARSET and for sets without a code page of their own.
uint32_t RVCharsetToCodePage(uint8_t charset);
