// TRVRTFReader: turns a byte stream of Rich Text Format into events. It keeps the formatting
// in force in records that event handlers read, and never builds a document itself.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RVRTFColorList.h"
#include "RVRTFDocProperties.h"
#include "RVRTFErr.h"
#include "RVRTFFontList.h"
#include "Graphic.h"
#include "Screen.h"
#include "RVRTFMarkerProperties.h"
#include "RVRTFPicture.h"
#include "RVRTFReaderState.h"
#include "RVRTFStyleSheet.h"
#include "RVRTFTypes.h"
#include "RVStrings.h"
#include "Stream.h"

class TGraphic;
class TRVRTFReader;
// Keyword codes, defined with the keyword table (RVRTFKeywords.h).
enum TRVRTFDestCode : int32_t;
enum TRVRTFSpecialCode : int32_t;

// Event types. The reader is passed as Sender; handlers run synchronously inside the read
// and may inspect RTFState(), DocProps() and the tables.
using TRVRTFNewTextEvent =
    std::function<void(TRVRTFReader& Sender, const TRVAnsiString& Text, TRVRTFPosition Position)>;
using TRVRTFNewUnicodeTextEvent = std::function<void(
    TRVRTFReader& Sender, const TRVUnicodeString& Text, TRVRTFPosition Position)>;
/// The handler may take the graphic (move it out); whatever it leaves is freed by the reader.
using TRVRTFNewPictureEvent = std::function<void(
    TRVRTFReader& Sender, TRVRTFPicture* RTFPicture, std::unique_ptr<TGraphic>& Graphic,
    TRVRTFPosition Position, const TRVUnicodeString& FileName, bool& Inserted)>;
using TRVRTFNewObjectEvent = std::function<void(TRVRTFReader& Sender, TRVRTFObject* RTFObject,
                                                TRVRTFPosition Position, bool& Inserted)>;
using TRVRTFNotifyEvent = std::function<void(TRVRTFReader& Sender)>;
using TRVRTFTableEvent =
    std::function<void(TRVRTFReader& Sender, TRVRTFTableEventKind WhatHappens, bool& Processed)>;
using TRVRTFHeaderFooterEvent = std::function<void(
    TRVRTFReader& Sender, TRVRTFHeaderFooterType HFType, bool Starting, bool& Supported)>;
using TRVRTFNoteEvent =
    std::function<void(TRVRTFReader& Sender, TRVRTFNoteEventType What, TRVRTFPosition Position)>;
using TRVRTFImportPictureEvent =
    std::function<void(TRVRTFReader& Sender, const TRVUnicodeString& Location,
                       std::unique_ptr<TGraphic>& Graphic, bool& Invalid)>;
using TRVRTFTranslateKeywordEvent =
    std::function<void(TRVRTFReader& Sender, std::string_view Keyword, int32_t Param,
                       bool fParam, TRVAnsiString& Text, bool& DoDefault)>;
using TRVRTFProgressEvent =
    std::function<void(TRVRTFReader& Sender, TRVRTFProgressStage Stage, uint8_t PercentDone)>;
using TRVRTFBookmarkStartEvent =
    std::function<void(TRVRTFReader& Sender, const TRVUnicodeString& BookmarkName)>;
using TRVRTFNewSeqEvent = std::function<void(
    TRVRTFReader& Sender, TRVRTFPosition Position, const TRVUnicodeString& SeqName,
    TRVRTFSeqType NumberingType, bool Reset, int32_t StartFrom)>;


class TRVRTFReader {
 public:
  TRVRTFReader();
  ~TRVRTFReader();
  TRVRTFReader(const TRVRTFReader&) = delete;
  TRVRTFReader& operator=(const TRVRTFReader&) = delete;

  /// Resets the reader for a new read (tables, group stack, pending text).
  void Clear();
  /// Reads the file (UTF-8 path); rtf_ec_FileOpenError when it cannot be opened.
  TRVRTFErrorCode ReadFromFile(const std::string& AFileName);
  /// Reads from the stream's current position to its end. Never throws.
  TRVRTFErrorCode ReadFromStream(TStream& AStream);

  /// First argument of a field instruction, with prefixes (switches) passed over.
  TRVUnicodeString GetFieldCommandValue(const TRVUnicodeString& s);
  /// First argument of a field instruction and where it stands (1-based; 0 when none).
  TRVUnicodeString GetFieldCommandValueEx(const TRVUnicodeString& s, int32_t& StartIndex,
                                          int32_t& Len, bool IgnorePrefixes);
  /// 8-bit text to UTF-16 in CodePage (falling back to the system ANSI page, then '?').
  TRVUnicodeString AnsiToUnicode(const TRVAnsiString& s, uint32_t CodePage);
  /// UTF-16 to 8-bit text in the document's \ansicpg code page.
  TRVAnsiString UnicodeToAnsi(const TRVUnicodeString& s);
  /// Code page of the current font's charset, or DefCodePage.
  uint32_t GetCurrentCodePage() const;
  /// Code page of the 8-bit text OnNewText delivers in the current font: GetCurrentCodePage,
  /// except for a Macintosh-charset font, whose bytes the reader has already translated into
  /// Windows-1252.
  uint32_t GetTextCodePage() const;

  // Published properties.
  uint32_t DefCodePage() const { return FDefCodePage; }
  void SetDefCodePage(uint32_t v) { FDefCodePage = v; }
  TRVRTFHighlightConvert ConvertHighlight() const { return FConvertHighlight; }
  void SetConvertHighlight(TRVRTFHighlightConvert v) { FConvertHighlight = v; }
  bool ExtractMetafileBitmaps() const { return FExtractMetafileBitmaps; }
  void SetExtractMetafileBitmaps(bool v) { FExtractMetafileBitmaps = v; }
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t v) { FPixelsPerInch = v; }

  // Public properties.
  TRVRTFStyleSheet& StyleSheet() { return FStyleSheet; }
  TRVRTFFontList& FontTable() { return FFontTable; }
  TRVRTFColorList& ColorTable() { return FColorTable; }
  TRVRTFListTable97& ListTable() { return FListTable; }
  TRVRTFListOverrideTable97& ListOverrideTable() { return FListOverrideTable; }
  TRVRTFReaderState& RTFState() { return *FRTFState; }
  TRVRTFDocProperties& DocProps() { return FDocProps; }
  uint32_t CodePage() const { return FCodePage; }
  bool EndingCell() const { return FEndingCell; }
  const TRVUnicodeString& BasePath() const { return FBasePath; }
  void SetBasePath(const TRVUnicodeString& v) { FBasePath = v; }
  bool TabAsSeparateChar() const { return FTabAsSeparateChar; }
  void SetTabAsSeparateChar(bool v) { FTabAsSeparateChar = v; }
  /// Changes whenever the font table does (a font added, renamed or the table replaced), so
  /// that a receiver can cache what it derives from fonts.
  uint32_t FontTableVersion() const { return FFontTableVersion; }
  /// Changes whenever the group state may have changed other than through characters and the
  /// list marker (any control word other than a character, the end of a group, a new read, a
  /// field code shown for the duration of an event). Lets a receiver reuse what it derived
  /// from an unchanged state: the paragraph style, whether text is inside a hyperlink.
  uint64_t StateVersion() const { return FStateVersion; }
  /// Number of table levels announced through OnTable and not yet closed.
  int32_t NestingLevel() const { return CurrentNestingLevel; }
  /// Number of saved group states (open groups).
  size_t SavedStateCount() const { return SaveCount; }
  /// The saved state `fromTop` levels below the current one (0 = the last saved), or null.
  TRVRTFReaderState* SavedState(size_t fromTop);

  // Events (all optional).
  TRVRTFNewTextEvent OnNewText;
  TRVRTFNewUnicodeTextEvent OnNewUnicodeText;
  TRVRTFNewPictureEvent OnNewPicture;
  TRVRTFNewObjectEvent OnNewObject;
  TRVRTFNotifyEvent OnUpdateMarker;
  TRVRTFTableEvent OnTable;
  TRVRTFNotifyEvent OnRequiredPageBreak;
  TRVRTFHeaderFooterEvent OnHeaderFooter;
  TRVRTFNoteEvent OnNote;
  TRVRTFImportPictureEvent OnImportPicture;
  TRVRTFTranslateKeywordEvent OnTranslateKeyword;
  TRVRTFProgressEvent OnProgress;
  TRVRTFNotifyEvent OnEndParsing;
  TRVRTFBookmarkStartEvent OnBookmarkStart;
  TRVRTFNewSeqEvent OnNewSeq;
  TRVRTFNotifyEvent OnStyleSheet;

  /// Allows INCLUDEPICTURE / IMPORT fields to name files outside BasePath (absolute paths,
  /// drive letters, "..", network shares, URLs). Off by default.
  bool AllowLinkedPicturesAnywhere = false;

 private:
  // ---- frame (RVRTF.cpp) ----
  uint8_t ReadNextChar();
  void UnreadChar() { UseLastChar = true; }
  /// Nothing left to read: no pushed-back byte, the buffer used up and the stream at its end.
  /// Asked before every byte, so the buffer is looked at before the stream.
  bool InputExhausted() const {
    return !UseLastChar && InputStringIndex >= InputStringLength && StreamExhausted();
  }
  bool StreamExhausted() const;
  void RefillInput();
  TRVRTFErrorCode ParseLoop();
  TRVRTFErrorCode StopOnError(TRVRTFErrorCode ec);
  void CloseOpenParts();
  TRVRTFErrorCode BeginGroup();
  TRVRTFErrorCode EndGroup();
  TRVRTFErrorCode EndDestination(TRTFrds closing);
  TRVRTFErrorCode HandleSpecial(TRVRTFSpecialCode action);
  TRVRTFErrorCode SkipGroupBytes();
  void AppendPlainRun();

  // ---- control words (RVRTFControlWords.cpp) ----
  TRVRTFErrorCode ScanControlWord();
  /// Acts on a control word; `Index` is its record in the keyword table, or -1. Inlined into
  /// the scanner's usual path (RVRTFControlWords.cpp); the rare paths share the out-of-line copy.
  inline TRVRTFErrorCode HandleKeyword(std::string_view Keyword, int Index, int32_t Param,
                                       bool fParam);
  TRVRTFErrorCode HandleKeywordOutOfLine(std::string_view Keyword, int Index, int32_t Param,
                                         bool fParam);
  TRVRTFErrorCode ResetProperties(int32_t code);

  // ---- destinations (RVRTFDestinations.cpp) ----
  TRVRTFErrorCode ChangeDestination(TRVRTFDestCode code, int32_t value);
  void ChangeTableDestination(TRVRTFDestCode code, int32_t value);
  void ChangeInfoDestination(TRVRTFDestCode code);
  TRVRTFErrorCode ChangeFieldDestination(TRVRTFDestCode code);
  void ChangeListDestination(TRVRTFDestCode code, int32_t value);
  TRVRTFErrorCode ChangePictureDestination(TRVRTFDestCode code);
  void ChangeUnicodeDestination(TRVRTFDestCode code);

  // ---- properties (RVRTFProperties.cpp) ----
  // The inline ones are defined and used in that file only, inlined into ApplyProperty.
  TRVRTFErrorCode ApplyProperty(int32_t code, int32_t value);
  bool ApplyStyleSheetEntryProperty(int32_t code, int32_t value);
  inline void ApplyCharProperty(int32_t code, int32_t value);
  inline void ApplyParaProperty(int32_t code, int32_t value);
  inline void ApplyBorderProperty(int32_t code, int32_t value);
  void ApplySectionOrDocProperty(int32_t code, int32_t value);
  inline void ApplyRowProperty(int32_t code, int32_t value);
  void ApplyPictureProperty(int32_t code, int32_t value);
  void ApplyObjectProperty(int32_t code, int32_t value);
  void ApplyPNProperty(int32_t code, int32_t value);
  void ApplyListProperty(int32_t code, int32_t value);
  bool ColorIndexValid(int32_t n) const { return n >= 0 && n < FColorTable.Count(); }
  inline TRVRTFBorderSide* CurrentBorderSide();

  // ---- text output (RVRTFText.cpp) ----
  TRVRTFErrorCode PutChar(uint8_t ch);
  TRVRTFErrorCode PutWideChar(char16_t c);
  TRVRTFErrorCode OutputChar(uint8_t ch, bool CloseTables, bool SyncTables);
  /// OutputChar(0, false, true): delivers the pending text before the formatting changes.
  /// Inline: asked before every character-formatting keyword, and mostly nothing is pending
  /// and the paragraph stays at the open tables' level, so that nothing happens.
  TRVRTFErrorCode FlushBeforeFormatting() {
    if (Text.empty() && TextW.empty() && !ForceEvenEmptyNewLine &&
        ParagraphTableLevel(State().ParaProps()) == CurrentNestingLevel)
      return rtf_ec_OK;
    return OutputChar(0, false, true);
  }
  TRVRTFErrorCode EmitText(TRVRTFPosition Pos, int& NewPos);
  TRVRTFErrorCode PutUnicodeProperty(int32_t value);
  TRVRTFErrorCode DoRequiredPageBreak();
  TRVRTFErrorCode DoHidden(int32_t value);
  void DoHighlight(int32_t value);
  TRVUnicodeString ConvertTmpString();
  void AppendTmpToName(TRVUnicodeString& name, char16_t c);

  // ---- tables (RVRTFTableEvents.cpp) ----
  bool TableEvent(TRVRTFTableEventKind kind);
  void UpdateTableNesting(bool AllowClose);
  void CloseNoteTables();
  void CloseHeaderFooterTables();
  /// True when UpdateTableNesting would raise no event for the current paragraph. Inline:
  /// asked for every run of plain text.
  bool TablesInLine() const {
    const TRVRTFParaProperties& pp = State().ParaProps();
    const int32_t level = ParagraphTableLevel(pp);
    return level == CurrentNestingLevel || (level < CurrentNestingLevel && pp.NoTableEv);
  }
  /// Tables nest at most this deep; a paragraph that claims more (a hostile
  /// "\itap2000000000") is taken to be at the deepest level rather than raising billions of
  /// events.
  static constexpr int32_t kMaxTableNesting = 100;
  static int32_t ParagraphTableLevel(const TRVRTFParaProperties& pp) {
    if (!pp.FInTable) return 0;
    return pp.FNestingLevel > kMaxTableNesting ? kMaxTableNesting : pp.FNestingLevel;
  }
  TRVRTFErrorCode DoCellEnd();
  TRVRTFErrorCode DoRowEnd();

  // ---- lists (RVRTFLists.cpp) ----
  void UpdateMarker();
  void ApplyMarkerAtGroupEnd();
  TRVRTFErrorCode ListLevelTextEnd(TRTFrds closing);
  /// The level being read: the last level of the last list, or null.
  TRVRTFListLevel97* LastListLevel();
  bool BeginOverrideFormatLevel();
  void ListOverrideEnd();

  // ---- fields, bookmarks, notes, headers (RVRTFFields.cpp) ----
  TRVRTFErrorCode FieldInstructionEnd();
  TRVRTFErrorCode FieldEnd();
  TRVRTFErrorCode PictureField();
  void SymbolField();
  void SeqField();
  TRVRTFErrorCode StartHeaderFooter(TRVRTFHeaderFooterType type);
  TRVRTFErrorCode StartNote();
  TRVRTFErrorCode NoteCharacter();

  // ---- pictures and objects (RVRTFPictures.cpp) ----
  TRVRTFErrorCode PutPictureChar(uint8_t ch);
  TRVRTFErrorCode PutObjectChar(uint8_t ch);
  TRVRTFErrorCode ReadPictureHex(uint8_t first);
  TRVRTFErrorCode PictureEnd();
  TRVRTFErrorCode ObjectDataEnd();

  TRVRTFReaderState& State() { return *FRTFState; }
  const TRVRTFReaderState& State() const { return *FRTFState; }

  // Input.
  TStream* Stream = nullptr;
  int64_t StreamSize = 0;
  // The byte after the valid ones is always kBufferGuard ('\\'): it stops every scan over the
  // buffer (a control word's letters and digits, a run of text, a skipped stretch), so those
  // loops need no bound check.
  static constexpr uint8_t kBufferGuard = '\\';
  // Bytes after the guard that are always there, so that a control word ending at the guard
  // can be read eight bytes at a time.
  static constexpr size_t kBufferPadding = 8;
  std::vector<uint8_t> InputString;
  size_t InputStringIndex = 0;   // 0-based index of the next byte
  size_t InputStringLength = 0;  // valid bytes in InputString
  uint8_t LastChar = 0;
  bool UseLastChar = false;

  // Pending text.
  TRVAnsiString Text;
  TRVUnicodeString TextW;
  TRVAnsiString FTranslatedText;  // what OnTranslateKeyword puts in place of a control word

  // Tables and records.
  TRVRTFStyleSheet FStyleSheet;
  TRVRTFFontList FFontTable;
  TRVRTFColorList FColorTable;
  TRVRTFListTable97 FListTable;
  TRVRTFListOverrideTable97 FListOverrideTable;
  TRVRawByteString FTmpString;
  std::unique_ptr<TRVRTFReaderState> FRTFState;
  TRVRTFDocProperties FDocProps;
  std::unique_ptr<TRVRTFPicture> FPicture;
  std::unique_ptr<TRVRTFObject> FObject;
  std::unique_ptr<TRVRTFMarkerProperties> FMarkerProps;

  uint32_t FFontTableVersion = 0;
  uint64_t FStateVersion = 0;
  uint32_t FDefCodePage = 0;
  bool FAnsiCodePageGiven = false;  // the document named its page with \ansicpg
  uint32_t FCodePage = 0;
  int32_t SkipNext = 0;
  int32_t CurrentNestingLevel = 0;
  TRVRTFHighlightConvert FConvertHighlight = rtf_hl_FixedColors;
  int32_t FCurPNSecLvl = 0;
  TRVUnicodeString FBasePath;
  bool FCallProgress = false;
  int32_t FProgress = 0;
  int32_t FProgressCounter = 0;
  bool ShpPictInserted = false;
  bool ObjectInserted = false;
  bool FExtractMetafileBitmaps = true;
  int32_t FPixelsPerInch = 0;
  bool FTabAsSeparateChar = false;
  std::array<bool, 7> FHFRead{};  // indexed by TRVRTFHeaderFooterType
  bool ForceEvenEmptyNewLine = false;
  bool AfterTableRow = false;
  TRVRTFPosition Position = rtf_ts_NewPara;
  int32_t cGroup = 0;
  int32_t cbBin = 0;
  int32_t lParam = 0;
  uint8_t PicHexVal = 0;
  bool PicHexStrt = false;
  bool fSkipDestIfUnk = false;
  bool FEndingCell = false;

  // The group stack. States are kept for reuse after their group closes, so a document
  // that opens and closes many groups does not allocate for each one.
  std::vector<std::unique_ptr<TRVRTFReaderState>> SaveList;
  size_t SaveCount = 0;
  // Budgets for the group stack, set per read in proportion to the input: the saved states
  // held at once (memory) and the copying done at braces (time). A document that would
  // exceed either ends with rtf_ec_StackOverflow.
  std::vector<size_t> SavedCost;  // CopyCost of each saved state
  uint64_t SavedCostTotal = 0;
  uint64_t SavedCostBudget = 0;
  uint64_t CopyWork = 0;
  uint64_t CopyWorkBudget = 0;
  uint64_t StyleSheetBytes = 0;  // style-sheet entries made, against the same budget
};

inline uint8_t TRVRTFReader::ReadNextChar() {
  if (UseLastChar) {
    UseLastChar = false;
    return LastChar;
  }
  if (InputStringIndex >= InputStringLength) RefillInput();
  if (InputStringIndex >= InputStringLength) throw EStreamError("Read past the end of input");
  LastChar = InputString[InputStringIndex++];
  return LastChar;
}
