// A document: an ordered list of owned items with their paragraph structure, and the
// operations the import and the view call on it. Main documents, table cells, notes, headers
// and footers are all documents; sub-documents reach the style collection and the view
// through their parent.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocParameters.h"
#include "Graphic.h"
#include "ItemList.h"
#include "Items.h"
#include "RVStrings.h"
#include "StyleTypes.h"

class TRVStyle;
class TCustomRVInfo;
class TRVRTFReaderPropertiesBase;
class TStream;

/// Decodes item text stored as UTF-16LE bytes; an odd last byte is ignored.
TRVUnicodeString RVDecodeUtf16LE(const TRVRawByteString& bytes);
/// Encodes UTF-16 text as the UTF-16LE bytes a Unicode item stores.
TRVRawByteString RVEncodeUtf16LE(const TRVUnicodeString& text);

/// The handlers a document may be given. Cells and notes hardly ever have any of their own,
/// so a document keeps them apart and makes them only when one is set.
struct TRVDataEvents {
  std::function<void(const TRVUnicodeString&, const TRVUnicodeString&, TRVLoadFormat, int&,
                     TRVTag&, TRVRawByteString&)>
      OnReadHyperlink;
  std::function<void(TRVLongOperation, TRVProgressStage, uint8_t)> OnProgress;
  std::function<void()> OnStyleTemplatesChange;
  std::function<void(TCustomRVInfo*)> OnAfterAddStyle;
};

class TCustomRVData {
 public:
  /// `style` is not owned and may be null for a sub-document (the parent's is used).
  explicit TCustomRVData(TRVStyle* style = nullptr, TCustomRVData* parent = nullptr);
  virtual ~TCustomRVData();
  TCustomRVData(const TCustomRVData&) = delete;
  TCustomRVData& operator=(const TCustomRVData&) = delete;

  // ---- structure -------------------------------------------------------------------------
  /// The style collection: this document's own, else its parent's; null when none is set.
  TRVStyle* GetRVStyle() const;
  void SetRVStyle(TRVStyle* style) { style_ = style; }
  TCustomRVData* GetParentData() const { return parent_; }
  /// Makes `parent` the enclosing document; a list marker held here becomes one held there.
  void SetParentData(TCustomRVData* parent) {
    parent_ = parent;
    if (mayHoldMarkers_ && parent) parent->NoteMarkerBelow();
  }
  /// The outermost document (this one when it has no parent).
  TCustomRVData* GetAbsoluteRootData();
  /// The import settings of the view this document belongs to, or null.
  virtual TRVRTFReaderPropertiesBase* GetRTFReadProperties();

  // ---- items -----------------------------------------------------------------------------
  int ItemCount() const { return static_cast<int>(items_.size()); }
  /// The item at `index` (owned by the document). Throws std::out_of_range when out of range.
  TCustomRVItemInfo* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  int GetItemStyle(int index) const { return GetItem(index)->StyleNo; }
  int GetItemPara(int index) const { return GetItem(index)->ParaNo; }
  const TRVRawByteString& GetItemTextR(int index) const { return GetItem(index)->ItemText; }
  void SetItemTextR(int index, TRVRawByteString text) { GetItem(index)->ItemText = std::move(text); }
  /// Text of a Unicode item; for an 8-bit item, its bytes widened one to one (use
  /// GetItemCodePage to decode them properly).
  TRVUnicodeString GetItemTextW(int index) const;
  /// Code page of an 8-bit text item (from its style's charset, else the default code page).
  uint32_t GetItemCodePage(int index) const;
  /// True when item `index` starts a paragraph (neither continues a line nor breaks one).
  bool IsParaStart(int index) const { return GetItem(index)->StartsPara(); }
  /// True when item `index` starts a line (a paragraph or a line break).
  bool IsFromNewLine(int index) const { return GetItem(index)->StartsLine(); }

  /// Appends `item` (ownership passes to the document) with `text` as its item text.
  /// Returns the item. Throws std::invalid_argument for a null item.
  TCustomRVItemInfo* AddItem(TRVRawByteString text, std::unique_ptr<TCustomRVItemInfo> item);
  /// Inserts at `index` (0..ItemCount()); throws std::out_of_range / std::invalid_argument.
  TCustomRVItemInfo* InsertItem(int index, TRVRawByteString text,
                                std::unique_ptr<TCustomRVItemInfo> item);
  /// Takes the item at `index` out; the caller owns it. Throws std::out_of_range.
  std::unique_ptr<TCustomRVItemInfo> ExtractItem(int index);
  /// Puts `item` in the place of item `index` (keeping the item text of `item`) and returns
  /// the old one to the caller. Throws std::out_of_range / std::invalid_argument.
  std::unique_ptr<TCustomRVItemInfo> ReplaceItem(int index, std::unique_ptr<TCustomRVItemInfo> item);
  /// Deletes `count` items from `first`; the range is clipped to the document.
  void DeleteItems(int first, int count);
  /// Deletes every item; document parameters stay.
  virtual void Clear();
  /// Appends a text item. ParaNo >= 0 starts a paragraph of that style; ParaNo < 0 continues
  /// the last paragraph (style 0 when the document is empty). `s` is stored as given (UTF-16LE
  /// bytes for a Unicode style, whose rvioUnicode flag is set here).
  void AddNLR(const TRVRawByteString& s, int StyleNo, int ParaNo);
  /// AddNLR for UTF-16 text: stored as UTF-16 in a Unicode style, else narrowed to Latin-1.
  void AddNLW(const TRVUnicodeString& s, int StyleNo, int ParaNo);
  /// Moves every item of `source` to the end of this document; `source` is left empty. The
  /// first moved item starts a paragraph.
  void DrainFrom(TCustomRVData& source);

  // ---- operations the import calls -------------------------------------------------------
  /// Inserts the first imported item at `Index` (0..ItemCount(), clipped). Ownership of
  /// `item` always passes to the document. Returns false, deleting the item and setting it to
  /// null, when protected text around Index refuses it. An empty text item that would continue
  /// an existing paragraph is dropped (deleted, set to null, true returned). Otherwise `item`
  /// still points to the inserted item. FullReformat becomes true when the item goes before
  /// existing items; NewListNo is set to -1 (no list renumbering needed).
  bool InsertFirstRVFItem(int& Index, TRVRawByteString& s, TCustomRVItemInfo*& item,
                          bool EditFlag, bool& FullReformat, int& NewListNo);
  /// Notification that `style` was just appended to a collection by an import; calls
  /// the document's OnAfterAddStyle when set.
  virtual void AfterAddStyle(TCustomRVInfo* style);
  /// Replaces every tab in `s` with SpacesInTab spaces when the collection's SpacesInTab is
  /// positive; leaves it otherwise. The text is UTF-16LE when text style StyleNo is Unicode
  /// (for StyleNo < 0 or out of range: when UnicodeDef).
  void ReplaceTabs(TRVRawByteString& s, int StyleNo, bool UnicodeDef) const;
  /// Reads a hyperlink target for an item being loaded. Calls OnReadHyperlink when set (of
  /// this document, else of the outermost one); otherwise ItemTag becomes Target.
  virtual void ReadHyperlink(const TRVUnicodeString& Target, const TRVUnicodeString& Extras,
                             TRVLoadFormat DocFormat, int& StyleNo, TRVTag& ItemTag,
                             TRVRawByteString& ItemName);
  /// The style collection's DefCodePage, or 0 without a collection.
  uint32_t GetDefaultCodePage() const;
  /// The outermost document's parameters; created when missing and AllowCreate, else null.
  TRVDocParameters* GetDocParameters(bool AllowCreate);
  /// Reports progress of a long operation to OnProgress (of the outermost document).
  void DoProgress(TRVLongOperation Operation, TRVProgressStage Stage, uint8_t PercentDone);
  /// True when the outermost document has a progress handler.
  bool HasProgressHandler() const;
  /// Joins every pair of neighbouring text items that can be one item: same style, paragraph
  /// style, tag, hint and hidden flag, the second continuing the line without a checkpoint,
  /// and the style not protected against joining.
  void MassSimpleConcateAll();
  /// Normalisation after a load, over items from `first` to the end (sub-documents of those
  /// items completely): neighbouring items that can be joined are joined, and empty text items
  /// that share their line with another item (other than a list marker) and carry no
  /// checkpoint are dropped. Checkpoint positions are brought up to date.
  void Normalize(int first);
  /// Places checkpoint `cp` at item `ItemNo`.
  void UpdateCPPos(TRVCPInfo* cp, int ItemNo);
  int CPCount = 0;  // checkpoints counted by the import
  /// Registers a list marker / sequence item for numbering. Numbering is computed on demand
  /// over the document order (RecalcMarkers), so nothing needs to be kept; out-of-range
  /// indexes are ignored.
  void AddMarkerInList(int ItemNo);
  void AddSeqInList(int ItemNo);
  /// Numbers every list marker of the outermost document (cells and notes included, in
  /// document order). Call before reading TRVMarkerItemInfo::Counter.
  void RecalcMarkers();
  /// Records that a list marker was put into this document or one inside it, here and in
  /// every enclosing document, so that numbering skips the documents that never held one.
  void NoteMarkerBelow();
  bool MayHoldMarkers() const { return mayHoldMarkers_; }
  /// Recomputes the numbering after marker `ItemNo` changed its list (renumbers all).
  void RecalcMarker(int ItemNo, bool AllowCreateList);
  /// Loads a picture from a file. Location is a path, relative ones against the import
  /// settings' BasePath. Returns the picture (owned by the caller) and Invalid false, or null
  /// and Invalid true when the file cannot be read or is not a valid picture. Width and
  /// Height are ignored.
  std::unique_ptr<TGraphic> ImportPicture(const std::string& Location, int Width, int Height,
                                          bool& Invalid);
  /// Whether the document works with style templates (the outermost document decides).
  bool UseStyleTemplates() const;
  void SetUseStyleTemplates(bool on) { useStyleTemplates_ = on; }
  TRVStyleTemplateInsertMode StyleTemplateInsertMode() const;
  void SetStyleTemplateInsertMode(TRVStyleTemplateInsertMode m) { styleTemplateInsertMode_ = m; }
  /// Notification that the style templates changed; calls OnStyleTemplatesChange when set.
  virtual void DoStyleTemplatesChange();
  /// The document's handlers (OnReadHyperlink, OnProgress, OnStyleTemplatesChange,
  /// OnAfterAddStyle), made on first use.
  TRVDataEvents& Events();
  /// Notification that a note's text ended after item `ItemNo`; nothing to do in the model.
  virtual void AfterReadNote(int /*ItemNo*/) {}
  /// Writing direction of the document (the outermost document decides).
  TRVBiDiMode GetBiDiMode() const;
  void SetBiDiMode(TRVBiDiMode m) { biDiMode_ = m; }

  // ---- loading ---------------------------------------------------------------------------
  /// Imports an RTF file, appending: BasePath is set to the file's folder during the read and
  /// emptied afterwards, then the appended items (and the last one before them) are
  /// normalised. Returns the import's code, or rvLoadResultAssertion when the document's view
  /// has no import settings (nothing is read).
  int LoadRTF(const std::string& fileName);
  /// The same from a stream, without touching BasePath.
  int LoadRTFFromStream(TStream& stream);

 private:
  bool CanJoin(const TCustomRVItemInfo& a, const TCustomRVItemInfo& b) const;
  // Numbers the checkpoints of the items from `first` on by their places.
  void RenumberCheckpoints(size_t first = 0);

  TRVItemList items_;
  TRVStyle* style_;
  TCustomRVData* parent_;
  std::unique_ptr<TRVDocParameters> docParameters_;
  std::unique_ptr<TRVDataEvents> events_;
  bool useStyleTemplates_ = false;
  TRVStyleTemplateInsertMode styleTemplateInsertMode_ = rvstimUseSourceFormatting;
  TRVBiDiMode biDiMode_ = rvbdUnspecified;
  bool mayHoldMarkers_ = false;  // never cleared: a stale true only costs a walk
};
