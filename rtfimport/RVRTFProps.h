// TRVRTFReaderProperties: the RTF import. It is both the import settings a rich-text view
// keeps and the engine that turns one read's reader events into styles and items.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocView.h"
#include "RTFReadPropertiesBase.h"
#include "RVByteKeyMap.h"
#include "RVData.h"
#include "RVRTF.h"
#include "RVRTFStyleIndex.h"
#include "RVStyle.h"

/// Which of a document's headers or footers a target document stands for.
enum TRVHFType : uint8_t { rvhftNormal, rvhftFirstPage, rvhftEvenPages };

/// How imported highlight colours are read; copied by ordinal to the reader.
enum TRVRTFHighlight : uint8_t { rtfhlIgnore, rtfhlFixedColors, rtfhlColorTable };

/// An application's say in text-style matching. Abstract: the import calls these only when a
/// comparer is assigned. RTFCharProps is always the reader's current character state.
class TRVRTFStyleComparer {
 public:
  virtual ~TRVRTFStyleComparer() = default;
  /// Extra condition of the exact search: the style is accepted only when this is true.
  virtual bool AreMatched(const TFontInfo& TextStyle, const TRVRTFCharProperties& RTFCharProps) = 0;
  /// Points added to a style's score in the closest search.
  virtual int SimilarityValue(const TCustomRVFontInfo& TextStyle,
                              const TRVRTFCharProperties& RTFCharProps) = 0;
  /// Called last when a style is filled from the character state.
  virtual void AssignFromRTF(TCustomRVFontInfo& TextStyle,
                             const TRVRTFCharProperties& RTFCharProps) = 0;
};

/// Raised by the setters of TextStyleNo and ParaStyleNo for a negative value.
class ERVRTFSettingError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// Open sub-document (a note or a table) and what to restore when it ends.
class TTableSubDataInfo;
class TRVNoteSubDataInfo;

class TSubDataInfo {
 public:
  virtual ~TSubDataInfo() = default;
  /// The record as the kind it is (asked at every cell and item, so no dynamic_cast).
  virtual TTableSubDataInfo* AsTable() { return nullptr; }
  virtual TRVNoteSubDataInfo* AsNote() { return nullptr; }
  TCustomRVData* PrevRVData = nullptr;
  int ParentRow = -1;
  int ParentCol = -1;
  // The templates of the paragraph style made last outside (not owned).
  const TRVStyleTemplate* RTFParaStyleTemplate = nullptr;
  const TRVStyleTemplate* ParaStyleTemplate = nullptr;
  /// An item reached the document this record opened (an open table's cell).
  virtual void ItemInserted() {}
};

class TRVTableItemInfo;
class TRVTableCellData;

/// Result of converting the RTF paragraph border into the collection's terms.
struct TRVParaBorderResult {
  TRVBorderStyle Style = rvbNone;
  int Width = 0;          // collection units
  int InternalWidth = 0;  // collection units
  TColor Color = clNone;
  bool HasRect = false;   // the paragraph has a border; Rect holds the offsets
  TRVRect Rect;           // collection units
};

class TRVGraphicItemInfo;
class TRVFootnoteItemInfo;

class TRVRTFReaderProperties : public TRVRTFReaderPropertiesBase {
  friend class TTableSubDataInfo;

 public:
  using TRVAllowUseStyleEvent = std::function<void(int StyleNo, bool TextStyle, bool& Allow)>;
  /// Lets the application make the item for a picture. RVData: the document receiving it;
  /// Graphic: the picture (may be null; the handler may take it into its item); Hypertext:
  /// the picture is inside a hyperlink; Item arrives null, a made item is inserted, none
  /// drops the picture; FreeGraphic arrives false, true releases the graphic at once (else
  /// the reader disposes of what the handler did not take); Name: the item text.
  using TRVCustomImageItemEvent = std::function<void(
      TCustomRVData* RVData, std::unique_ptr<TGraphic>& Graphic, bool Hypertext,
      std::unique_ptr<TCustomRVItemInfo>& Item, bool& FreeGraphic, TRVRTFPicture* RTFPicture,
      const TRVUnicodeString& FileName, TRVRawByteString& Name)>;
  using TRVRTFReaderClass = std::unique_ptr<TRVRTFReader> (*)();

  TRVRTFReaderProperties();
  ~TRVRTFReaderProperties() override;
  TRVRTFReaderProperties(const TRVRTFReaderProperties&) = delete;
  TRVRTFReaderProperties& operator=(const TRVRTFReaderProperties&) = delete;

  /// Copies the settings a view passes on (mode, ignore flags, style numbers, hypertext, line
  /// breaks, metafile and highlight handling) without SettingsChanged; the others stay.
  virtual void Assign(const TRVRTFReaderProperties& Source);
  /// Called by every setter after the value changed; nothing here.
  virtual void SettingsChanged() {}
  /// A new settings object of this class with default settings (the view's class reference).
  virtual std::unique_ptr<TRVRTFReaderProperties> Create() const;
  /// The reader class a read instantiates.
  virtual TRVRTFReaderClass GetRVRTFReaderClass() const;
  /// Late-bound keyword hook; leaves the arguments unchanged here.
  virtual void TranslateKeywordHook(TRVRTFReader& Sender, std::string_view Keyword,
                                    int32_t Param, bool fParam, TRVAnsiString& Text,
                                    bool& DoDefault);

  // ---- read operations -----------------------------------------------------------------
  /// Imports an RTF file into ARVData (appending). Never throws: exceptions become
  /// rtf_ec_Exception.
  TRVRTFErrorCode ReadFromFile(const std::string& AFileName, TCustomRVData* ARVData,
                               bool InsertMode);
  /// The same from the stream's current position.
  TRVRTFErrorCode ReadFromStream(TStream& AStream, TCustomRVData* ARVData, bool InsertMode);
  /// Editor insertion at item AIndex; AIndex receives the index of the first inserted item.
  /// Exceptions outside the reader's loop reach the caller after the clean-up.
  TRVRTFErrorCode InsertFromStreamEd(TStream& AStream, TCustomRVData* ARVData, int& AIndex);
  int ImportFromFile(const std::string& fileName, TCustomRVData* rvData, bool insertMode) override;
  int ImportFromStream(TStream& stream, TCustomRVData* rvData, bool insertMode) override;

  // ---- headers and footers ---------------------------------------------------------------
  TCustomRVData* GetHFRVData(TRVRTFHeaderFooterType HFType) const;
  void SetHeader(TCustomRVData* RVData, TRVHFType HeaderType);
  void SetFooter(TCustomRVData* RVData, TRVHFType FooterType);
  TCustomRVData* HeaderRVData() const { return FHeaderRVData; }
  TCustomRVData* FooterRVData() const { return FFooterRVData; }
  TCustomRVData* FirstPageHeaderRVData() const { return FFirstPageHeaderRVData; }
  TCustomRVData* FirstPageFooterRVData() const { return FFirstPageFooterRVData; }
  TCustomRVData* EvenPagesHeaderRVData() const { return FEvenPagesHeaderRVData; }
  TCustomRVData* EvenPagesFooterRVData() const { return FEvenPagesFooterRVData; }

  // ---- published settings ----------------------------------------------------------------
  TRVReaderUnicode UnicodeMode() const { return FUnicodeMode; }
  void SetUnicodeMode(TRVReaderUnicode v) { Store(FUnicodeMode, v); }
  TRVReaderStyleMode TextStyleMode() const { return FTextStyleMode; }
  void SetTextStyleMode(TRVReaderStyleMode v) { Store(FTextStyleMode, v); }
  TRVReaderStyleMode ParaStyleMode() const { return FParaStyleMode; }
  void SetParaStyleMode(TRVReaderStyleMode v) { Store(FParaStyleMode, v); }
  bool IgnorePictures() const { return FIgnorePictures; }
  void SetIgnorePictures(bool v) { Store(FIgnorePictures, v); }
  bool IgnoreNotes() const { return FIgnoreNotes; }
  void SetIgnoreNotes(bool v) { Store(FIgnoreNotes, v); }
  bool IgnoreSequences() const { return FIgnoreSequences; }
  void SetIgnoreSequences(bool v) { Store(FIgnoreSequences, v); }
  bool IgnoreTables() const { return FIgnoreTables; }
  void SetIgnoreTables(bool v) { Store(FIgnoreTables, v); }
  bool IgnoreBookmarks() const { return FIgnoreBookmarks; }
  void SetIgnoreBookmarks(bool v) { Store(FIgnoreBookmarks, v); }
  bool UseHypertextStyles() const { return FUseHypertextStyles; }
  void SetUseHypertextStyles(bool v) { Store(FUseHypertextStyles, v); }
  int TextStyleNo() const { return FStyleNo; }
  /// Throws ERVRTFSettingError("Value must not be negative") for v < 0, keeping the value.
  void SetTextStyleNo(int v);
  int ParaStyleNo() const { return FParaNo; }
  /// Throws ERVRTFSettingError("Value must not be negative") for v < 0, keeping the value.
  void SetParaStyleNo(int v);
  bool SkipHiddenText() const { return FSkipHiddenText; }
  void SetSkipHiddenText(bool v) { Store(FSkipHiddenText, v); }
  bool AutoHideTableGridLines() const { return FHideTableGridLines; }
  void SetAutoHideTableGridLines(bool v) { Store(FHideTableGridLines, v); }
  bool LineBreaksAsParagraphs() const { return FLineBreaksAsParagraphs; }
  void SetLineBreaksAsParagraphs(bool v) { Store(FLineBreaksAsParagraphs, v); }
  bool ReadDocParameters() const { return FReadDocParameters; }
  void SetReadDocParameters(bool v) { Store(FReadDocParameters, v); }
  bool UseSingleCellPadding() const { return FUseSingleCellPadding; }
  void SetUseSingleCellPadding(bool v) { Store(FUseSingleCellPadding, v); }
  bool ExtractMetafileBitmaps() const { return FExtractMetafileBitmaps; }
  void SetExtractMetafileBitmaps(bool v) { Store(FExtractMetafileBitmaps, v); }
  TRVRTFHighlight ConvertHighlight() const { return FConvertHighlight; }
  void SetConvertHighlight(TRVRTFHighlight v) { Store(FConvertHighlight, v); }
  bool StoreImagesFileNames() const { return FStoreImagesFileNames; }
  void SetStoreImagesFileNames(bool v) { Store(FStoreImagesFileNames, v); }
  bool BasePathLinks() const { return FBasePathLinks; }
  void SetBasePathLinks(bool v) { Store(FBasePathLinks, v); }
  bool UseCharsetForUnicode() const { return FUseCharsetForUnicode; }
  void SetUseCharsetForUnicode(bool v) { Store(FUseCharsetForUnicode, v); }
  uint8_t CharsetForUnicode() const { return FCharsetForUnicode; }
  void SetCharsetForUnicode(uint8_t v) { Store(FCharsetForUnicode, v); }

  // ---- public, unpublished -----------------------------------------------------------------
  bool ExplicitTableWidth() const { return FExplicitTableWidth; }
  void SetExplicitTableWidth(bool v) { FExplicitTableWidth = v; }
  int HeaderYMM() const { return FHeaderYMM; }
  int FooterYMM() const { return FFooterYMM; }
  /// The reader of the read in progress; null outside a read.
  TRVRTFReader* RTFReader() const { return Reader.get(); }
  /// The comparer (owned: freed with this object; replacing it does not free the old one).
  TRVRTFStyleComparer* StyleComparer() const { return FStyleComparer; }
  void SetStyleComparer(TRVRTFStyleComparer* v) { FStyleComparer = v; }

  TRVAllowUseStyleEvent OnAllowUseStyle;
  TRVCustomImageItemEvent OnCustomImageItem;

  /// When false, every new paragraph or line becomes a line break. Not reset per load.
  bool AllowNewPara = true;

  // ---- text styles -----------------------------------------------------------------------
  /// Text style for the reader's current character state.
  int ChooseTextStyle(bool Unicode, bool Protect, int ParaNo);
  bool IsInsideHyperlink();
  int FindClosestTextStyle(bool Unicode, bool Protect, int ParaNo);
  int FindMatchingTextStyle(bool Unicode, bool Protect, int ParaNo);
  void FillTextStyleFromRTF(const TRVRTFCharProperties& CharProps, TCustomRVFontInfo& TextStyle,
                            int ParaNo, bool Unicode);
  TRVFontFamily FontFamilyOf(const TRVRTFCharProperties& CharProps) const;
  void InitNewTextStyle(TCustomRVFontInfo& TextStyle, bool Unicode, int ParaNo, bool Protect,
                        bool Hypertext);
  /// A text item of style StyleNo for the text (8-bit in AnsiText, or UTF-16 in WideText when
  /// FromUnicode); ItemText receives the item text. The caller inserts it.
  std::unique_ptr<TCustomRVItemInfo> MakeTextItem(const TRVAnsiString& AnsiText,
                                                  const TRVUnicodeString& WideText,
                                                  TRVRawByteString& ItemText, bool FromUnicode,
                                                  int ParaNo, int StyleNo);

  // ---- paragraphs --------------------------------------------------------------------------
  /// Adds a made item to CurrentRVData at the position (the only way items arrive).
  void InsertImportedItem(TRVRawByteString& ItemText, std::unique_ptr<TCustomRVItemInfo> Item,
                          TRVRTFPosition Position);
  int ParaNoForPosition(TRVRTFPosition Position);
  int ChooseParaStyle();
  int ChooseParaStyleUncached();
  int PlainParaNo(TRVAlignment Alignment, int LeftIndentTw);
  int DefaultTextStyleNo() const { return FTextStyleMode == rvrsUseSpecified ? FStyleNo : 0; }
  TRVParaBorderResult ConvertParaBorder(TRVRTFParaProperties& ParaProps);
  void ConvertBorderType(TRVRTFBorderType Type, int W, bool RightOrBottom, TRVBorderStyle& Style,
                         int& Width, int& InternalWidth) const;
  void FillParaStyleFromRTF(TRVRTFParaProperties& ParaProps, TCustomRVParaInfo& ParaStyle,
                            const TRVParaBorderResult& Border);
  void InitNewParaStyle(TCustomRVParaInfo& ParaStyle, const TRVParaBorderResult& Border);
  int FindClosestParaStyle();
  int FindMatchingParaStyle(const TRVParaBorderResult& Border);

  // ---- hyperlinks ----------------------------------------------------------------------------
  bool GetHyperlinkInfo(TRVUnicodeString& Target, TRVUnicodeString& Hint,
                        TRVUnicodeString& Extras);
  static TRVUnicodeString MakeAbsoluteLink(const TRVUnicodeString& Link,
                                           const TRVUnicodeString& BasePath);
  /// For a non-text item made inside a HYPERLINK field: the hint, and the target read by the
  /// loaded document's ReadHyperlink (which may change StyleNo and ItemText) as the tag.
  /// False, leaving everything unchanged, outside a hyperlink.
  bool ReadItemHyperlink(TCustomRVItemInfo& Item, int& StyleNo, TRVRawByteString& ItemText);
  /// Inserts a sequence item or note reference mark made here, in paragraph style ParaNo,
  /// with the hyperlink it stands in.
  void InsertFieldItem(std::unique_ptr<TCustomRVItemInfo> Item, int ParaNo, TRVRTFPosition Position);

  // ---- notes -----------------------------------------------------------------------------------
  /// Cuts the last character off the text item before the insertion point to serve as a note
  /// mark: Mark receives it (0 when there is none, '?' when it is not one UTF-16 unit) and
  /// StyleNo the item's text style (-1 when there is none).
  void TakeLastCharAsNoteMark(char16_t& Mark, int& StyleNo);
  /// Whether items go into the text of a note now.
  bool IsInNoteDocument() const;

  // ---- results of the last read ------------------------------------------------------------
  TRVRTFErrorCode ErrorCode = rtf_ec_OK;
  bool FailedBecauseOfProtect = false;
  bool FullReformat = false;
  int NonFirstItemsAdded = 0;
  bool InsertFlag = false;
  bool EditFlag = false;
  int Index = -1;
  /// Candidate styles the exact searches examined during the last read (for checking that
  /// the searches stay proportional to the text, not to the number of styles).
  int64_t ExactSearchCandidates() const { return FTextIndex.Candidates() + FParaIndex.Candidates(); }

 protected:
  // ---- the frame -----------------------------------------------------------------------------
  void PrepareReader();
  void FinishImport();
  void RunRead(const std::function<TRVRTFErrorCode()>& read);
  TRVRTFErrorCode ReadNew(TCustomRVData* ARVData, bool InsertMode,
                          const std::function<TRVRTFErrorCode()>& read);
  void StyleTemplatesNotification();

  // ---- handlers (connected by PrepareReader) -----------------------------------------------
  void DoNewText(TRVRTFReader& Sender, const TRVAnsiString& Text, TRVRTFPosition Position);
  void DoNewUnicodeText(TRVRTFReader& Sender, const TRVUnicodeString& Text,
                        TRVRTFPosition Position);
  void DoProgress(TRVRTFReader& Sender, TRVRTFProgressStage Stage, uint8_t PercentDone);
  void DoRequiredPageBreak(TRVRTFReader& Sender);
  void DoEndParsing(TRVRTFReader& Sender);
  void DoBookmarkStart(TRVRTFReader& Sender, const TRVUnicodeString& BookmarkName);
  // Later parts of the import; minimal bodies in files of their own.
  void DoTable(TRVRTFReader& Sender, TRVRTFTableEventKind WhatHappens, bool& Processed);
  bool InsertListMarker(int ParaNo);
  void UpdateLastMarker();
  void DoNewPicture(TRVRTFReader& Sender, TRVRTFPicture* RTFPicture,
                    std::unique_ptr<TGraphic>& Graphic, TRVRTFPosition Position,
                    const TRVUnicodeString& FileName, bool& Inserted);
  void DoImportPicture(TRVRTFReader& Sender, const TRVUnicodeString& Location,
                       std::unique_ptr<TGraphic>& Graphic, bool& Invalid);
  void DoNote(TRVRTFReader& Sender, TRVRTFNoteEventType What, TRVRTFPosition Position);
  void DoHeaderFooter(TRVRTFReader& Sender, TRVRTFHeaderFooterType HFType, bool Starting,
                      bool& Supported);
  void DoNewSeq(TRVRTFReader& Sender, TRVRTFPosition Position, const TRVUnicodeString& SeqName,
                TRVRTFSeqType NumberingType, bool Reset, int32_t StartFrom);
  void DoStyleSheet(TRVRTFReader& Sender);
  /// Turns the reader's style sheet into templates of `Collection` (emptied first); `Map`
  /// receives, per style sheet entry, the index of its template or -1.
  void BuildStyleTemplates(TRVStyleTemplateCollection& Collection, std::vector<int>& Map);
  void ApplyTemplatesToTextStyle(TCustomRVFontInfo& TextStyle, int ParaNo, bool Hypertext);
  void ApplyTemplatesToParaStyle(TCustomRVParaInfo& ParaStyle);
  void ReplaceTemplateFormatting(TCustomRVFontInfo& TextStyle, const TRVStyleTemplate* RTFText,
                                 const TRVStyleTemplate* DocText);
  /// Forgets the cached style choices and indexes after the style collections were emptied.
  void ForgetStyleChoices();

  // ---- tables (RVRTFPropsTables.cpp) ---------------------------------------------------------
  void TableStart();
  /// Ends the innermost table and inserts it; false (nothing changed) when a plain end is
  /// refused because items arrived after the last row end.
  bool TableEnd(bool Forced);
  /// Forces the end of every table opened while SubDataList held `depth` records (a note or a
  /// header that ends with tables still open inside it).
  void EndTablesAbove(size_t depth);
  TTableSubDataInfo* InnermostTable() const;
  void AddTableRow(TTableSubDataInfo& I);
  void SetCellFromRTF(TTableSubDataInfo& I, TRVTableCellData& Cell, const TRVRTFCellProperties& CP,
                      const TRVRTFRowProperties& RP, int FirstCol, int EndCol);
  void MakeFillerCell(TTableSubDataInfo& I, int Row, int Col);
  void RejoinSplitColumn(TRVTableItemInfo& T, int Col);
  bool SpendTableGrid(int64_t slots);
  void FoldRowIntoLastCell(TTableSubDataInfo& I);

  // ---- lists (RVRTFPropsLists.cpp) -----------------------------------------------------------
  void InsertWord97Marker(int ParaNo);
  int FindOldStyleListNo(const TRVRTFMarkerProperties* M);
  void BuildListTableMap97();
  // The first list style of `Free` (ascending style numbers) that matches `List`, taken out
  // of `Free`; -1 when none.
  int FindListStyle97(const TRVRTFList97& List, std::vector<int>& Free);
  bool LevelMatches97(const TRVListLevel& Level, const TRVRTFListLevel97& R);
  void FillListLevel97(TRVListLevel& Level, const TRVRTFListLevel97& R);
  void EnsureListLevels97(int MarkerIndex);
  std::string MarkerFontName(int32_t FontIndex) const;
  uint8_t MarkerFontCharset(int32_t FontIndex) const;

  // ---- per-load state ----------------------------------------------------------------------
  TRVRTFHeaderFooterType HFType = rtf_hf_MainText;
  TCustomRVData* RVData = nullptr;
  TCustomRVData* CurrentRVData = nullptr;
  TRVStyle* RVStyle = nullptr;
  bool PageBreak = false;
  TCustomRVData* PageBreakRVData = nullptr;
  double PixelsPerTwip = 0;
  std::unique_ptr<TRVRTFReader> Reader;
  bool FirstTime = true;
  int InsertPoint = 0;
  int CurrentRow = -1;
  int CurrentCol = -1;
  std::vector<std::unique_ptr<TSubDataInfo>> SubDataList;
  bool IgnoreLists = false;
  int LastMarkerIndex = -1;
  bool IsLastMarkerWord97 = false;
  int LastNoteRefIndex = -1;
  int NoteCharTextStyleNo = -1;
  int ListStylesCountBefore = 0;
  std::unique_ptr<std::vector<int>> LevelToListNo;
  std::unique_ptr<std::vector<int>> FStyleTemplateMap;
  // During an insertion: the RTF's templates, kept apart, and RTF template -> document template.
  std::unique_ptr<TRVStyleTemplateCollection> FRTFStyleTemplates;
  std::unique_ptr<std::vector<int>> FStyleTemplateToTemplateMap;
  // The templates of the paragraph style made last (RTF and document); not owned.
  const TRVStyleTemplate* FRTFParaStyleTemplate = nullptr;
  const TRVStyleTemplate* FParaStyleTemplate = nullptr;
  std::string FBookmarkName;  // UTF-8
  int FEmptyPara = -1;
  int FHeaderYMM = -1;
  int FFooterYMM = -1;
  int64_t FTableGridWork = 0;    // grid slots the tables of this load have cost
  int64_t FTableGridCredit = 0;  // grid slots the cell and row ends read so far allow
  TCustomRVData* FHeaderPrevRVData = nullptr;  // current when the header being read started
  size_t FHeaderSubDataDepth = 0;              // open tables and notes at that moment
  // Word 97 list maps (RTF list index -> list style), one per header/footer kind (HFType).
  std::array<std::unique_ptr<std::vector<int>>, 7> ListTableMaps97;

 private:
  template <class T>
  void Store(T& field, T v) {
    if (field == v) return;
    field = v;
    SettingsChanged();
  }
  void KeepHiddenBreak(TRVRTFPosition Position);
  TRVRTFPosition TakeHiddenBreak(TRVRTFPosition Position);
  TRVRTFPosition LineBreakPosition(TRVRTFPosition Position) const;
  void HandleText(const TRVAnsiString* AnsiText, const TRVUnicodeString* WideText,
                  TRVRTFPosition Position);
  bool DocBiDiInUse() const;
  TRVBiDiMode ParaBiDiMode(int ParaNo) const;
  int TwipsToUnits(int twips) const;
  int UnitsToTwips(int value) const;
  void SizePicture(TRVGraphicItemInfo& Item, const TRVRTFPicture& Picture) const;
  void InsertNoteReference(TRVRTFPosition Position);
  void ReplaceNoteItem(TCustomRVData& Data, int ItemNo, std::unique_ptr<TRVFootnoteItemInfo> Note);

  /// The character state's font, charset, size and the other derived values that the text
  /// searches and the filling share.
  struct TTextState {
    std::string FontName;       // UTF-8, as the state names it
    std::string FontNameLower;  // ASCII lower-cased
    uint8_t Charset = DEFAULT_CHARSET;
    int Size = 1;
    int VShift = 0;
    TRVBiDiMode BiDi = rvbdUnspecified;
    bool Hypertext = false;
  };
  TTextState TextStateFor(const TRVRTFCharProperties& cp, int ParaNo, bool Unicode,
                          bool WithHypertext);
  bool TextStyleEligible(const TCustomRVFontInfo& t, bool Unicode, bool Hypertext) const;
  TRVTextStyleKey TextKeyFromState(const TRVRTFCharProperties& cp, const TTextState& ts,
                                   bool Unicode, bool Protect) const;

  // Settings.
  TRVReaderUnicode FUnicodeMode = rvruOnlyUnicode;
  TRVReaderStyleMode FTextStyleMode = rvrsUseClosest;
  TRVReaderStyleMode FParaStyleMode = rvrsUseClosest;
  bool FIgnorePictures = false;
  bool FIgnoreTables = false;
  bool FIgnoreBookmarks = false;
  bool FIgnoreNotes = false;
  bool FIgnoreSequences = false;
  bool FUseHypertextStyles = false;
  int FParaNo = 0;
  int FStyleNo = 0;
  bool FExplicitTableWidth = false;
  bool FSkipHiddenText = true;
  bool FHideTableGridLines = false;
  bool FLineBreaksAsParagraphs = false;
  bool FReadDocParameters = false;
  bool FUseSingleCellPadding = false;
  bool FExtractMetafileBitmaps = true;
  TRVRTFHighlight FConvertHighlight = rtfhlColorTable;
  bool FStoreImagesFileNames = false;
  bool FBasePathLinks = true;
  bool FUseCharsetForUnicode = false;
  uint8_t FCharsetForUnicode = DEFAULT_CHARSET;

  TCustomRVData* FHeaderRVData = nullptr;
  TCustomRVData* FFooterRVData = nullptr;
  TCustomRVData* FFirstPageHeaderRVData = nullptr;
  TCustomRVData* FFirstPageFooterRVData = nullptr;
  TCustomRVData* FEvenPagesHeaderRVData = nullptr;
  TCustomRVData* FEvenPagesFooterRVData = nullptr;
  TRVRTFStyleComparer* FStyleComparer = nullptr;

  // Font names of the reader's font table in UTF-8 (as named, lower-cased), converted once.
  struct TFontNameCache {
    TRVUnicodeString Source;
    std::string Name, Lower;
  };
  std::vector<TFontNameCache> FFontNames;

  TRVTextStyleIndex FTextIndex;
  TRVParaStyleIndex FParaIndex;

  // Choices of rvrsAddIfNeeded keyed on the raw character state, so a state met before costs
  // one hash lookup instead of resolving its font and searching the styles. Valid while the
  // reader's font table is unchanged; not used with a comparer, style templates or a font
  // named by a field.
  struct TTextChoiceKey {
    int32_t FontIndex, Size, CharScale, CharSpacing, VShift;
    TColor Color, BackColor, UnderlineColor;
    uint8_t Style, StyleEx, SScript, UnderlineType, BiDi, ParaBiDi, Flags;
    uint8_t Unused = 0;  // fills the last word, so the key is its bytes
  };
  TRVByteKeyMap<TTextChoiceKey, int> FTextChoices;
  uint32_t FTextChoicesFontVersion = 0;
  TRVUnicodeString FWideBuffer;  // 8-bit runs converted for Unicode items
  // The strongest break carried by skipped hidden runs, for the next item of that document.
  TRVRTFPosition FHiddenBreak = rtf_ts_ContinuePara;
  // What a paragraph style is chosen from when the paragraph has no border, tabs or list:
  // its plain fields, compared as bytes.
  struct TParaInputs {
    int32_t LeftIndent, RightIndent, FirstIndent, MarkerTab, OutlineLevel, SpaceBefore,
        SpaceAfter, Alignment, BiDiMode, LineSpacing, LineSpacingMulti, Color, NestingLevel,
        InTable, Shading, ForeColor, ListOverride, ListLevel, StyleSheetIndex, KeepLines,
        KeepWithNext, DocBiDi;
  };
  // Fills `in` and returns true when the current paragraph is plain enough for TParaInputs
  // to say everything its style depends on.
  bool PlainParaInputs(TParaInputs& in) const;
  // The last paragraph style chosen and the paragraph state it was chosen for: the reader's
  // state version, and for a plain paragraph its inputs too, so that the same formatting
  // set again (each table cell's "\pard\intbl", say) finds the style without a search.
  struct TParaChoice {
    bool Valid = false;
    uint64_t Version = 0;
    const TCustomRVData* Data = nullptr;
    const TRVStyle* Style = nullptr;
    TRVReaderStyleMode Mode = rvrsUseSpecified;
    int StyleNo = 0;
    bool Plain = false;
    TParaInputs Inputs{};
  };
  TParaChoice FParaChoice;

  TCustomRVData* FHiddenBreakData = nullptr;
  const TRVStyle* FTextChoicesStyle = nullptr;
};

/// Makes TDocViewEdit create a TRVRTFReaderProperties as its import settings on first use.
void RVRTFRegisterReadPropertiesClass();
