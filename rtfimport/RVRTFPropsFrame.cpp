// The import's frame: settings, the read operations, preparing the reader and connecting its
// events, the small handlers of the frame, and finishing a read.
#include <exception>
#include <typeinfo>

#include "CodePage.h"
#include "DocViewError.h"
#include "RVRTFProps.h"
#include "Screen.h"

TRVRTFReaderProperties::TRVRTFReaderProperties() = default;

// FStyleComparer is owned by this object and is freed with it.
TRVRTFReaderProperties::~TRVRTFReaderProperties() { delete FStyleComparer; }

// Copies only the import settings listed here. Header and footer targets, the reader and all
// per-read state of this object stay as they are.
void TRVRTFReaderProperties::Assign(const TRVRTFReaderProperties& Source) {
  FUnicodeMode = Source.FUnicodeMode;
  FTextStyleMode = Source.FTextStyleMode;
  FParaStyleMode = Source.FParaStyleMode;
  FIgnorePictures = Source.FIgnorePictures;
  FIgnoreNotes = Source.FIgnoreNotes;
  FIgnoreSequences = Source.FIgnoreSequences;
  FIgnoreTables = Source.FIgnoreTables;
  FSkipHiddenText = Source.FSkipHiddenText;
  FParaNo = Source.FParaNo;
  FStyleNo = Source.FStyleNo;
  FUseHypertextStyles = Source.FUseHypertextStyles;
  FLineBreaksAsParagraphs = Source.FLineBreaksAsParagraphs;
  FExtractMetafileBitmaps = Source.FExtractMetafileBitmaps;
  FConvertHighlight = Source.FConvertHighlight;
}

// Gives a new object of this class with default settings, not a copy of this one; Assign is what
// copies settings.
std::unique_ptr<TRVRTFReaderProperties> TRVRTFReaderProperties::Create() const {
  return std::make_unique<TRVRTFReaderProperties>();
}

// Returns a factory, not a reader. ReadNew and InsertFromStreamEd call it once per read, so every
// read starts with a fresh reader.
TRVRTFReaderProperties::TRVRTFReaderClass TRVRTFReaderProperties::GetRVRTFReaderClass() const {
  return [] { return std::make_unique<TRVRTFReader>(); };
}

// Leaves every keyword unchanged. PrepareReader connects this hook only for objects of a derived
// class.
void TRVRTFReaderProperties::TranslateKeywordHook(TRVRTFReader&, std::string_view, int32_t,
                                                  bool, TRVAnsiString&, bool&) {}

void TRVRTFReaderProperties::SetTextStyleNo(int v) {
  // Zero is accepted; a negative number throws ERVRTFSettingError and the stored value stays
  // unchanged.
  if (v < 0) throw ERVRTFSettingError("Value must not be negative");
  Store(FStyleNo, v);
}

void TRVRTFReaderProperties::SetParaStyleNo(int v) {
  if (v < 0) throw ERVRTFSettingError("Value must not be negative");
  Store(FParaNo, v);
}

// ---------------------------------------------------------------------------------------------
// Headers and footers targets

TCustomRVData* TRVRTFReaderProperties::GetHFRVData(TRVRTFHeaderFooterType type) const {
  // Maps the reader's header and footer kinds to the targets the application set. rtf_hf_MainText
  // and any other kind give null, which PrepareReader's loop skips and DoHeaderFooter treats as
  // unsupported.
  switch (type) {
    case rtf_hf_Header: return FHeaderRVData;
    case rtf_hf_Footer: return FFooterRVData;
    case rtf_hf_HeaderL: return FEvenPagesHeaderRVData;
    case rtf_hf_FooterL: return FEvenPagesFooterRVData;
    case rtf_hf_HeaderF: return FFirstPageHeaderRVData;
    case rtf_hf_FooterF: return FFirstPageFooterRVData;
    default: return nullptr;
  }
}

void TRVRTFReaderProperties::SetHeader(TCustomRVData* data, TRVHFType type) {
  // A null data pointer removes the target for that kind. A type not listed changes nothing.
  switch (type) {
    case rvhftNormal: FHeaderRVData = data; break;
    case rvhftFirstPage: FFirstPageHeaderRVData = data; break;
    case rvhftEvenPages: FEvenPagesHeaderRVData = data; break;
  }
}

void TRVRTFReaderProperties::SetFooter(TCustomRVData* data, TRVHFType type) {
  switch (type) {
    case rvhftNormal: FFooterRVData = data; break;
    case rvhftFirstPage: FFirstPageFooterRVData = data; break;
    case rvhftEvenPages: FEvenPagesFooterRVData = data; break;
  }
}

// ---------------------------------------------------------------------------------------------
// Read operations

// Runs preparation, the read and the finishing; the reader must exist. Finishing and freeing
// run however the read ends; an exception from them or from the preparation propagates.
void TRVRTFReaderProperties::RunRead(const std::function<TRVRTFErrorCode()>& read) {
  // Holds the first exception so that finishing and freeing still run before it is passed on.
  std::exception_ptr pending;
  try {
    PrepareReader();
    ErrorCode = read();
  } catch (...) {
    pending = std::current_exception();
  }
  try {
    // FinishImport runs even after a failed read. Its own exception is kept only when nothing
    // failed earlier, so the first cause is the one rethrown.
    FinishImport();
  } catch (...) {
    if (!pending) pending = std::current_exception();
  }
  // Freed before the rethrow, so no reader outlives a read, whether it succeeded or failed.
  Reader.reset();
  if (pending) std::rethrow_exception(pending);
}

void TRVRTFReaderProperties::StyleTemplatesNotification() {
  // Announces a style template change only when the document uses templates and does not ignore
  // those of the source.
  if (RVData->UseStyleTemplates() &&
      RVData->StyleTemplateInsertMode() != rvstimIgnoreSourceStyleTemplates)
    RVData->DoStyleTemplatesChange();
}

TRVRTFErrorCode TRVRTFReaderProperties::ReadFromFile(const std::string& AFileName,
                                                     TCustomRVData* ARVData, bool InsertMode) {
  return ReadNew(ARVData, InsertMode, [&] { return Reader->ReadFromFile(AFileName); });
}

TRVRTFErrorCode TRVRTFReaderProperties::ReadFromStream(TStream& AStream, TCustomRVData* ARVData,
                                                       bool InsertMode) {
  return ReadNew(ARVData, InsertMode, [&] { return Reader->ReadFromStream(AStream); });
}

// A read into the end of ARVData by a new reader; any exception gives rtf_ec_Exception.
TRVRTFErrorCode TRVRTFReaderProperties::ReadNew(TCustomRVData* ARVData, bool InsertMode,
                                                const std::function<TRVRTFErrorCode()>& read) {
  RVData = ARVData;
  try {
    // Thrown inside the try, so a null document gives rtf_ec_Exception instead of reaching the
    // caller.
    if (!ARVData) throw EDocViewError("No document to read into");
    EditFlag = false;
    // A non-empty document makes the read an insertion even when InsertMode is false. With 5
    // items, InsertFlag is true and InsertPoint is 5, so DoEndParsing leaves the page settings
    // alone.
    InsertFlag = InsertMode || ARVData->ItemCount() > 0;
    InsertPoint = ARVData->ItemCount();
    Index = -1;
    Reader = GetRVRTFReaderClass()();
    RunRead(read);
    StyleTemplatesNotification();
  } catch (...) {
    Reader.reset();
    return rtf_ec_Exception;
  }
  // The code the reader returned, stored by RunRead.
  return ErrorCode;
}

TRVRTFErrorCode TRVRTFReaderProperties::InsertFromStreamEd(TStream& AStream,
                                                           TCustomRVData* ARVData, int& AIndex) {
  RVData = ARVData;
  // Unlike ReadNew, this throw and any exception from the read reach the caller.
  if (!ARVData) throw EDocViewError("No document to read into");
  Reader = GetRVRTFReaderClass()();
  // Marks an editing insert: PrepareReader skips header and footer setup, and DoEndParsing returns
  // at once.
  EditFlag = true;
  InsertFlag = true;
  InsertPoint = AIndex;
  Index = -1;
  std::exception_ptr pending;
  try {
    RunRead([&] { return Reader->ReadFromStream(AStream); });
  } catch (...) {
    pending = std::current_exception();
  }
  // Written back before the notification and the rethrow, so the caller gets Index even when the
  // read failed; it is -1 unless the read changed it.
  AIndex = Index;
  StyleTemplatesNotification();
  if (pending) std::rethrow_exception(pending);
  return ErrorCode;
}

int TRVRTFReaderProperties::ImportFromFile(const std::string& fileName, TCustomRVData* rvData,
                                           bool insertMode) {
  // The error code is returned as a plain int.
  return ReadFromFile(fileName, rvData, insertMode);
}

int TRVRTFReaderProperties::ImportFromStream(TStream& stream, TCustomRVData* rvData,
                                             bool insertMode) {
  return ReadFromStream(stream, rvData, insertMode);
}

// ---------------------------------------------------------------------------------------------
// Preparation and finishing

void TRVRTFReaderProperties::PrepareReader() {
  // The reader must exist; RunRead is only reached after ReadNew or InsertFromStreamEd created it.
  TRVRTFReader& r = *Reader;
  const int ppi = RVGetScreenPixelsPerInch();
  // There are 1440 twips to an inch, so a 96-ppi screen gives 96 / 1440 ≈ 0.0667 pixels per twip.
  PixelsPerTwip = ppi / 1440.0;
  RVStyle = RVData->GetRVStyle();
  // Thrown before any handler is connected; RunRead still finishes and frees the reader.
  if (!RVStyle) throw EDocViewError("The document has no style collection");
  r.SetPixelsPerInch(ppi);
  r.SetConvertHighlight(static_cast<TRVRTFHighlightConvert>(FConvertHighlight));
  r.SetBasePath(Utf8ToUtf16(BasePath));
  r.SetExtractMetafileBitmaps(FExtractMetafileBitmaps);
  HFType = rtf_hf_MainText;

  using namespace std::placeholders;
  r.OnUpdateMarker = [this](TRVRTFReader&) { UpdateLastMarker(); };
  LastMarkerIndex = -1;
  // Created fresh for each read and freed by FinishImport, so the list tables exist only between
  // preparation and finishing.
  LevelToListNo = std::make_unique<std::vector<int>>();
  for (auto& map : ListTableMaps97) map.reset();
  ListStylesCountBefore = 0;
  FTableGridWork = 0;
  FTableGridCredit = 0;
  FHeaderPrevRVData = nullptr;
  FHeaderSubDataDepth = 0;

  // Source style sheets are handled only when both style modes add what is needed and the document
  // uses style templates without ignoring those of the source.
  if (RVData->UseStyleTemplates() && FTextStyleMode == rvrsAddIfNeeded &&
      FParaStyleMode == rvrsAddIfNeeded &&
      RVData->StyleTemplateInsertMode() != rvstimIgnoreSourceStyleTemplates) {
    r.OnStyleSheet = [this](TRVRTFReader& s) { DoStyleSheet(s); };
    FStyleTemplateMap = std::make_unique<std::vector<int>>();
  } else {
    FStyleTemplateMap.reset();
  }

  if (!FIgnoreSequences) r.OnNewSeq = std::bind(&TRVRTFReaderProperties::DoNewSeq, this, _1, _2, _3, _4, _5, _6);
  if (!FIgnoreNotes) r.OnNote = std::bind(&TRVRTFReaderProperties::DoNote, this, _1, _2, _3);
  LastNoteRefIndex = -1;
  NoteCharTextStyleNo = -1;

  r.OnNewText = std::bind(&TRVRTFReaderProperties::DoNewText, this, _1, _2, _3);
  // In the other Unicode modes no Unicode text handler is connected; only OnNewText receives text.
  if (FUnicodeMode == rvruMixed || FUnicodeMode == rvruOnlyUnicode)
    r.OnNewUnicodeText = std::bind(&TRVRTFReaderProperties::DoNewUnicodeText, this, _1, _2, _3);
  if (!FIgnorePictures) {
    r.OnNewPicture = std::bind(&TRVRTFReaderProperties::DoNewPicture, this, _1, _2, _3, _4, _5, _6);
    r.OnImportPicture = std::bind(&TRVRTFReaderProperties::DoImportPicture, this, _1, _2, _3, _4);
  }
  // Set to null explicitly when the document has no progress handler.
  if (RVData->HasProgressHandler())
    r.OnProgress = std::bind(&TRVRTFReaderProperties::DoProgress, this, _1, _2, _3);
  else
    r.OnProgress = nullptr;
  // Virtual dispatch finds the hook of the object's actual class. The hook of this class
  // leaves every keyword alone, so an object of exactly this class spares the reader a call
  // per control word; any derived class may override it and is always connected.
  if (typeid(*this) == typeid(TRVRTFReaderProperties))
    r.OnTranslateKeyword = nullptr;
  else
    r.OnTranslateKeyword = [this](TRVRTFReader& s, std::string_view k, int32_t p, bool fp,
                                  TRVAnsiString& t, bool& d) { TranslateKeywordHook(s, k, p, fp, t, d); };

  r.SetDefCodePage(RVData->GetDefaultCodePage());
  r.OnRequiredPageBreak = [this](TRVRTFReader& s) { DoRequiredPageBreak(s); };
  // When a tab is worth zero spaces in the style, tabs are reported as separate characters.
  r.SetTabAsSeparateChar(RVStyle->SpacesInTab == 0);
  r.OnEndParsing = [this](TRVRTFReader& s) { DoEndParsing(s); };
  if (!FIgnoreTables) r.OnTable = std::bind(&TRVRTFReaderProperties::DoTable, this, _1, _2, _3);

  // Resets the per-read state, so nothing carries over from an earlier read with this object.
  PageBreak = false;
  PageBreakRVData = nullptr;
  NonFirstItemsAdded = 0;
  FirstTime = true;
  FailedBecauseOfProtect = false;
  FullReformat = false;
  SubDataList.clear();
  CurrentRVData = RVData;
  CurrentRow = -1;
  CurrentCol = -1;
  FEmptyPara = -1;
  FHiddenBreak = rtf_ts_ContinuePara;
  FHiddenBreakData = nullptr;
  FHeaderYMM = -1;
  FFooterYMM = -1;
  IgnoreLists = false;
  FFontNames.clear();
  ForgetStyleChoices();
  FRTFStyleTemplates.reset();
  FStyleTemplateToTemplateMap.reset();
  FRTFParaStyleTemplate = FParaStyleTemplate = nullptr;

  if (!EditFlag) {
    // The handler is bound only when at least one target exists.
    if (FHeaderRVData || FFooterRVData || FFirstPageHeaderRVData || FFirstPageFooterRVData ||
        FEvenPagesHeaderRVData || FEvenPagesFooterRVData)
      r.OnHeaderFooter = std::bind(&TRVRTFReaderProperties::DoHeaderFooter, this, _1, _2, _3, _4);
    static const char* const kMismatch =
        "Headers/footers and main document have mismatched values of UseStyleTemplates "
        "and/or StyleTemplateInsertMode";
    // Walks every kind from the main text to the first-page footer; the main text maps to null and
    // is skipped. Each target is cleared before its checks, so a mismatch throws with that target
    // already emptied.
    for (int t = rtf_hf_MainText; t <= rtf_hf_FooterF; ++t) {
      TCustomRVData* target = GetHFRVData(static_cast<TRVRTFHeaderFooterType>(t));
      if (!target) continue;
      target->Clear();
      if (RVData->UseStyleTemplates()) {
        const TRVStyle* ts = target->GetRVStyle();
        // Compares the addresses of the StyleTemplates collections: the header must share the main
        // document's collection, not just hold equal templates.
        if (!ts || &ts->StyleTemplates != &RVStyle->StyleTemplates)
          throw EDocViewError("Headers/footers must use StyleTemplates of the main document");
        if (target->StyleTemplateInsertMode() != RVData->StyleTemplateInsertMode())
          throw EDocViewError(kMismatch);
      }
      // Checked whether or not the main document uses templates, so both sides must agree either
      // way.
      if (target->UseStyleTemplates() != RVData->UseStyleTemplates())
        throw EDocViewError(kMismatch);
    }
  }

  FBookmarkName.clear();
  if (!FIgnoreBookmarks)
    r.OnBookmarkStart = std::bind(&TRVRTFReaderProperties::DoBookmarkStart, this, _1, _2);
}

void TRVRTFReaderProperties::FinishImport() {
  // Only while a reader exists, because UpdateLastMarker reads the reader's paragraph state.
  if (Reader) UpdateLastMarker();
  SubDataList.clear();
  LevelToListNo.reset();
  for (auto& map : ListTableMaps97) map.reset();
  FStyleTemplateMap.reset();
  FRTFStyleTemplates.reset();
  FStyleTemplateToTemplateMap.reset();
  FRTFParaStyleTemplate = FParaStyleTemplate = nullptr;
  // A read that ended inside a header or cell no longer leaves CurrentRVData pointing there.
  CurrentRVData = RVData;
}

void TRVRTFReaderProperties::ForgetStyleChoices() {
  FTextIndex.Reset();
  FTextChoices.Clear();
  FParaIndex.Reset();
  FParaChoice = TParaChoice{};
  FEmptyPara = -1;
}

// ---------------------------------------------------------------------------------------------
// Handlers of the frame

void TRVRTFReaderProperties::DoProgress(TRVRTFReader&, TRVRTFProgressStage Stage,
                                        uint8_t PercentDone) {
  // The reader's stage is cast to the document's progress stage by its ordinal.
  RVData->DoProgress(rvloRTFRead, static_cast<TRVProgressStage>(Stage), PercentDone);
}

void TRVRTFReaderProperties::DoRequiredPageBreak(TRVRTFReader&) {
  // Records the document in which the break occurred, which may be a cell or a header rather than
  // the main text.
  PageBreakRVData = CurrentRVData;
  PageBreak = true;
}

void TRVRTFReaderProperties::DoBookmarkStart(TRVRTFReader&, const TRVUnicodeString& name) {
  FBookmarkName = Utf16ToUtf8(name);
}

void TRVRTFReaderProperties::DoEndParsing(TRVRTFReader& r) {
  // Page settings are applied only when loading into an empty document; edits and inserts keep the
  // existing ones.
  if (EditFlag || InsertFlag) return;
  if (FReadDocParameters) {
    // Taken from the root data, so a read into a cell still sets the whole document's parameters.
    TRVDocParameters* dp = RVData->GetAbsoluteRootData()->GetDocParameters(true);
    const TRVRTFDocProperties& d = r.DocProps();
    dp->PageWidth = dp->TwipsToUnits(d.FPaperWidthTw);
    dp->PageHeight = dp->TwipsToUnits(d.FPaperHeightTw);
    dp->LeftMargin = dp->TwipsToUnits(d.FLeftMarginTw);
    dp->RightMargin = dp->TwipsToUnits(d.FRightMarginTw);
    dp->TopMargin = dp->TwipsToUnits(d.FTopMarginTw);
    dp->BottomMargin = dp->TwipsToUnits(d.FBottomMarginTw);
    dp->ZoomPercent = d.FViewScale;
    dp->FacingPages = d.FFacingPages;
    // Best fit becomes page width; every other kind, including none, becomes custom zoom.
    switch (d.FZoomKind) {
      case rtf_zk_FullPage: dp->ZoomMode = rvzmFullPage; break;
      case rtf_zk_BestFit: dp->ZoomMode = rvzmPageWidth; break;
      default: dp->ZoomMode = rvzmCustom; break;
    }
    dp->MirrorMargins = d.FMirrorMargins;
    dp->Author = Utf16ToUtf8(d.FAuthor);
    dp->Title = Utf16ToUtf8(d.FTitle);
    dp->Comments = Utf16ToUtf8(d.FComments);
    dp->Orientation = d.FLandscape ? poLandscape : poPortrait;
    const TRVRTFSectionProperties& sp = r.RTFState().SectProps();
    // Only positive offsets are applied; zero keeps the value the parameters already had.
    if (sp.FFooterYTw > 0) dp->FooterY = dp->TwipsToUnits(sp.FFooterYTw);
    if (sp.FHeaderYTw > 0) dp->HeaderY = dp->TwipsToUnits(sp.FHeaderYTw);
    dp->TitlePage = sp.FHasTitlePage;
  }
  // Set even when the document parameters are not read, as long as notes are imported.
  if (!FIgnoreNotes) RVStyle->FootnotePageReset = r.DocProps().FFootnotePageRestart;
}

// ---------------------------------------------------------------------------------------------

void RVRTFRegisterReadPropertiesClass() {
  // Stores a factory that TDocViewEdit uses to make the RTF read properties of this class.
  TDocViewEdit::RTFReadPropertiesClass() = [] {
    return std::unique_ptr<TRVRTFReaderPropertiesBase>(std::make_unique<TRVRTFReaderProperties>());
  };
}
