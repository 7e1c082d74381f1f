// Items of a document: the base every item shares (style number, paragraph style, flags,
// text, checkpoint, tag) and the simple kinds: text, tab and break.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "RVFixedPool.h"
#include "RVSet.h"
#include "RVStrings.h"
#include "StyleTypes.h"

class TCustomRVData;

/// Style numbers of non-text items (text items carry a text style number >= 0).
constexpr int rvsBreak = -1;
constexpr int rvsPicture = -3;
constexpr int rvsListMarker = -11;
constexpr int rvsTab = -12;
constexpr int rvsTable = -60;
constexpr int rvsSequence = -202;
constexpr int rvsFootnote = -203;
constexpr int rvsEndnote = -204;
constexpr int rvsNoteReference = -205;

/// Item flags. rvioSameAsPrev: continues the line of the item before; rvioBR (without
/// rvioSameAsPrev): starts a new line inside the paragraph of the item before; an item with
/// neither starts a paragraph. rvioUnicode: the item text is UTF-16.
enum TRVItemOption : uint8_t {
  rvioSameAsPrev, rvioPageBreakBefore, rvioBR, rvioUnicode, rvioGroupWithNext, rvioHidden
};
using TRVItemOptions = TRVSet<TRVItemOption>;

/// Boolean questions about an item kind.
enum TRVItemBoolProperty : uint8_t { rvbpFullWidth, rvbpDrawingChangesFont, rvbpCanSaveUnicode };

/// Extra string properties of an item.
enum TRVExtraItemStrProperty : uint8_t { rvespHint, rvespImageFileName };

/// The tag of an item: application data; the default hyperlink reading stores the link
/// target here.
using TRVTag = TRVUnicodeString;

/// A checkpoint: a named position (bookmark) attached to one item.
class TRVCPInfo {
 public:
  std::string Name;  // UTF-8
  int ItemNo = -1;   // kept up to date by the document (UpdateCPPos)
  bool RaiseEvent = false;
  bool Persistent = false;
};

/// Base of every item. An item belongs to at most one document, which owns it.
class TCustomRVItemInfo {
 public:
  explicit TCustomRVItemInfo(int styleNo = 0) : StyleNo(styleNo) {}
  virtual ~TCustomRVItemInfo() = default;
  TCustomRVItemInfo(const TCustomRVItemInfo&) = delete;
  TCustomRVItemInfo& operator=(const TCustomRVItemInfo&) = delete;

  int StyleNo;      // text style number (>= 0) or the kind of a non-text item (< 0)
  int ParaNo = 0;   // paragraph style number
  TRVItemOptions ItemOptions;
  TRVRawByteString ItemText;  // 8-bit text, or UTF-16LE bytes when rvioUnicode is set
  std::unique_ptr<TRVCPInfo> Checkpoint;

  /// The hyperlink target (empty when the item is no link) and the hint shown for it. Few
  /// items have them, so they live apart and an item without them stays small.
  const TRVTag& Tag() const { return Extras ? Extras->Tag : EmptyString(); }
  void SetTag(const TRVTag& tag) { if (Extras || !tag.empty()) MakeExtras().Tag = tag; }
  const TRVUnicodeString& Hint() const { return Extras ? Extras->Hint : EmptyString(); }
  void SetHint(const TRVUnicodeString& hint) { if (Extras || !hint.empty()) MakeExtras().Hint = hint; }

  bool SameAsPrev() const { return ItemOptions.Has(rvioSameAsPrev); }
  /// An item continues the line before it only with rvioSameAsPrev and no rvioBR; anything
  /// else starts a line, and of those only an item without rvioBR starts a paragraph.
  bool StartsLine() const { return !SameAsPrev() || ItemOptions.Has(rvioBR); }
  bool StartsPara() const { return !SameAsPrev() && !ItemOptions.Has(rvioBR); }
  bool Hidden() const { return ItemOptions.Has(rvioHidden); }
  void SetHidden(bool on) { ItemOptions.Set(rvioHidden, on); }
  bool PageBreakBefore() const { return ItemOptions.Has(rvioPageBreakBefore); }
  void SetPageBreakBefore(bool on) { ItemOptions.Set(rvioPageBreakBefore, on); }
  bool IsText() const { return StyleNo >= 0; }

  /// Copies the shared properties (style, paragraph, flags, tag, hint; not the text or the
  /// checkpoint) of `source`. Kinds with more properties copy theirs when the source is of
  /// their kind.
  virtual void Assign(const TCustomRVItemInfo& source);
  /// Answers a question about the kind; full-width items (tables, breaks) stand alone on
  /// their lines.
  virtual bool GetBoolValue(TRVItemBoolProperty prop) const;
  /// Hooks around loading and insertion; they do nothing unless a kind needs them.
  virtual void BeforeLoading(TRVLoadFormat) {}
  virtual void AfterLoading(TRVLoadFormat) {}
  virtual void Inserting(TCustomRVData*, TRVRawByteString&, bool /*safe*/) {}
  virtual void Inserted(TCustomRVData*, int /*itemNo*/) {}
  /// Sets an extra string property; unknown properties are ignored.
  virtual void SetExtraStrProperty(TRVExtraItemStrProperty prop, const TRVUnicodeString& value);
  /// Called when the item is put into document `owner`, so that documents the item owns can
  /// reach the owner's style collection.
  virtual void AttachTo(TCustomRVData* /*owner*/) {}
  /// Documents an item owns (table cells, a note's text), in order; none by default.
  virtual int SubDocumentCount() const { return 0; }
  virtual TCustomRVData* SubDocument(int /*index*/) const { return nullptr; }

 private:
  struct TExtras {
    TRVTag Tag;
    TRVUnicodeString Hint;
  };
  TExtras& MakeExtras() {
    if (!Extras) Extras = std::make_unique<TExtras>();
    return *Extras;
  }
  static const TRVUnicodeString& EmptyString() {
    static const TRVUnicodeString empty;
    return empty;
  }
  std::unique_ptr<TExtras> Extras;
};

/// A run of text in one text style (StyleNo >= 0).
class TRVTextItemInfo : public TCustomRVItemInfo, public TRVPoolAllocated<TRVTextItemInfo> {
 public:
  explicit TRVTextItemInfo(int styleNo = 0) : TCustomRVItemInfo(styleNo) {}
};

/// A tab; its width comes from the paragraph's tab stops, its look from a text style.
class TRVTabItemInfo : public TCustomRVItemInfo {
 public:
  TRVTabItemInfo() : TCustomRVItemInfo(rvsTab) {}
  int AssociatedTextStyleNo = 0;
  void Assign(const TCustomRVItemInfo& source) override;
};

/// A horizontal line across the document.
class TRVBreakItemInfo : public TCustomRVItemInfo {
 public:
  TRVBreakItemInfo() : TCustomRVItemInfo(rvsBreak) {}
  int LineWidth = 1;
  bool GetBoolValue(TRVItemBoolProperty prop) const override;
};
