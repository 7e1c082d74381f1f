// Document items and the operations an import and a view call on a document.
#include "RVData.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

#include "GraphicHandler.h"
#include "ListItems.h"
#include "RTFReadPropertiesBase.h"
#include "RVPrefetch.h"
#include "RVStyle.h"

// Reads little-endian 16-bit units: the bytes 0x41 0x00 give u'A'. An odd trailing byte is
// dropped.
TRVUnicodeString RVDecodeUtf16LE(const TRVRawByteString& b) {
  TRVUnicodeString s;
  s.reserve(b.size() / 2);
  for (size_t i = 0; i + 1 < b.size(); i += 2)
    s += static_cast<char16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8));
  return s;
}

TRVRawByteString RVEncodeUtf16LE(const TRVUnicodeString& t) {
  TRVRawByteString b;
  b.reserve(t.size() * 2);
  for (char16_t c : t) {
    b += static_cast<char>(c & 0xFF);
    b += static_cast<char>(c >> 8);
  }
  return b;
}

TCustomRVData::TCustomRVData(TRVStyle* style, TCustomRVData* parent)
    : style_(style), parent_(parent) {}

TCustomRVData::~TCustomRVData() = default;

// Returns the nearest collection on this document or an ancestor, so a sub-document built with a
// null style uses its container's.
TRVStyle* TCustomRVData::GetRVStyle() const {
  for (const TCustomRVData* d = this; d; d = d->parent_)
    if (d->style_) return d->style_;
  return nullptr;
}

TCustomRVData* TCustomRVData::GetAbsoluteRootData() {
  TCustomRVData* d = this;
  while (d->parent_) d = d->parent_;
  return d;
}

// Defers to the parent; at the root this returns nullptr, which LoadRTF and LoadRTFFromStream
// report as rvLoadResultAssertion.
TRVRTFReaderPropertiesBase* TCustomRVData::GetRTFReadProperties() {
  return parent_ ? parent_->GetRTFReadProperties() : nullptr;
}

// Non-Unicode bytes map to code units of the same value, with no code page applied.
TRVUnicodeString TCustomRVData::GetItemTextW(int index) const {
  const TCustomRVItemInfo* item = GetItem(index);
  if (item->ItemOptions.Has(rvioUnicode)) return RVDecodeUtf16LE(item->ItemText);
  TRVUnicodeString s;
  for (char c : item->ItemText) s += static_cast<char16_t>(static_cast<uint8_t>(c));
  return s;
}

// Falls back to the collection's default code page, or 0 without a collection, for non-text items,
// unknown styles and DEFAULT_CHARSET.
uint32_t TCustomRVData::GetItemCodePage(int index) const {
  const int styleNo = GetItemStyle(index);
  const TRVStyle* st = GetRVStyle();
  if (st && styleNo >= 0 && styleNo < st->TextStyles.Count()) {
    uint8_t cs = st->TextStyles[styleNo].Charset;
    if (cs != DEFAULT_CHARSET) return RVCharsetToCodePage(cs);
  }
  return GetDefaultCodePage();
}


TCustomRVItemInfo* TCustomRVData::AddItem(TRVRawByteString text,
                                          std::unique_ptr<TCustomRVItemInfo> item) {
  return InsertItem(ItemCount(), std::move(text), std::move(item));
}

// The index may equal ItemCount() to append; a null item or a bad index throws before anything
// changes. The returned pointer stays owned by the document.
TCustomRVItemInfo* TCustomRVData::InsertItem(int index, TRVRawByteString text,
                                             std::unique_ptr<TCustomRVItemInfo> item) {
  if (!item) throw std::invalid_argument("InsertItem: null item");
  if (index < 0 || index > ItemCount()) throw std::out_of_range("InsertItem: bad index");
  item->ItemText = std::move(text);
  item->AttachTo(this);
  TCustomRVItemInfo* raw = item.get();
  items_.insert(static_cast<size_t>(index), std::move(item));
  return raw;
}

// Later items shift down one; their checkpoint numbers are not updated here.
std::unique_ptr<TCustomRVItemInfo> TCustomRVData::ExtractItem(int index) {
  if (index < 0 || index >= ItemCount()) throw std::out_of_range("ExtractItem: bad index");
  std::unique_ptr<TCustomRVItemInfo> item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(static_cast<size_t>(index), static_cast<size_t>(index) + 1);
  return item;
}

// Unlike InsertItem, the new item keeps its own ItemText; the swap leaves the displaced item in
// `item`, which is returned.
std::unique_ptr<TCustomRVItemInfo> TCustomRVData::ReplaceItem(
    int index, std::unique_ptr<TCustomRVItemInfo> item) {
  if (!item) throw std::invalid_argument("ReplaceItem: null item");
  if (index < 0 || index >= ItemCount()) throw std::out_of_range("ReplaceItem: bad index");
  item->AttachTo(this);
  std::swap(items_[static_cast<size_t>(index)], item);
  return item;
}

// Clamps instead of throwing; `first` is raised before `last` is computed, so DeleteItems(-2, 3)
// deletes items 0 to 2, not one item.
void TCustomRVData::DeleteItems(int first, int count) {
  first = std::max(first, 0);
  int last = std::min(first + std::max(count, 0), ItemCount());
  if (first < last) items_.erase(static_cast<size_t>(first), static_cast<size_t>(last));
}

void TCustomRVData::Clear() {
  items_.clear();
  CPCount = 0;
}

// With ParaNo below zero the text continues the last item's paragraph as rvioSameAsPrev; in an
// empty document it goes into paragraph 0 without that flag.
void TCustomRVData::AddNLR(const TRVRawByteString& s, int StyleNo, int ParaNo) {
  auto item = std::make_unique<TRVTextItemInfo>(StyleNo);
  const TRVStyle* st = GetRVStyle();
  if (st && StyleNo >= 0 && StyleNo < st->TextStyles.Count() && st->TextStyles[StyleNo].Unicode)
    item->ItemOptions.Include(rvioUnicode);
  if (ParaNo < 0) {
    item->ParaNo = ItemCount() ? items_.back()->ParaNo : 0;
    if (ItemCount()) item->ItemOptions.Include(rvioSameAsPrev);
  } else {
    item->ParaNo = ParaNo;
  }
  AddItem(s, std::move(item));
}

void TCustomRVData::AddNLW(const TRVUnicodeString& s, int StyleNo, int ParaNo) {
  const TRVStyle* st = GetRVStyle();
  if (st && StyleNo >= 0 && StyleNo < st->TextStyles.Count() && st->TextStyles[StyleNo].Unicode) {
    AddNLR(RVEncodeUtf16LE(s), StyleNo, ParaNo);
    return;
  }
  TRVRawByteString narrow;
  // Each code unit above 0xFF becomes '?': u"é€" gives the byte 0xE9 then '?'.
  for (char16_t c : s) narrow += c < 0x100 ? static_cast<char>(c) : '?';
  AddNLR(narrow, StyleNo, ParaNo);
}

// The first moved item loses rvioSameAsPrev and rvioBR, so it opens a new paragraph. The source
// ends empty, and only the moved items' checkpoints are renumbered.
void TCustomRVData::DrainFrom(TCustomRVData& source) {
  if (&source == this) return;
  // Only the items that come are numbered: draining many small documents into one (the rows
  // of a long vertical span into its cell) costs time in proportion to what moves.
  const size_t moved = items_.size();
  bool first = true;
  for (auto& item : source.items_) {
    if (first) {
      item->ItemOptions.Exclude(rvioSameAsPrev);
      item->ItemOptions.Exclude(rvioBR);
      first = false;
    }
    item->AttachTo(this);
    items_.push_back(std::move(item));
  }
  source.items_.clear();
  RenumberCheckpoints(moved);
}

// Ownership is taken at once; whenever the item is not stored, `item` is set to nullptr and the
// object is destroyed on return. NewListNo is always -1 here.
bool TCustomRVData::InsertFirstRVFItem(int& Index, TRVRawByteString& s, TCustomRVItemInfo*& item,
                                       bool EditFlag, bool& FullReformat, int& NewListNo) {
  std::unique_ptr<TCustomRVItemInfo> owned(item);
  NewListNo = -1;
  Index = std::clamp(Index, 0, ItemCount());
  const TRVStyle* st = GetRVStyle();
  auto protectedText = [&](int i, TRVProtectOption opt) {
    if (i < 0 || i >= ItemCount() || !st) return false;
    int sn = GetItemStyle(i);
    return sn >= 0 && sn < st->TextStyles.Count() && st->TextStyles[sn].Protection.Has(opt);
  };
  // Inserting inside a run of protected text, between two items of one paragraph, is refused.
  if (EditFlag && Index > 0 && Index < ItemCount() && !IsParaStart(Index) &&
      protectedText(Index - 1, rvprModifyProtect) && protectedText(Index, rvprModifyProtect)) {
    item = nullptr;
    return false;
  }
  if (owned->StyleNo >= 0 && s.empty() && owned->SameAsPrev() && Index > 0 &&
      owned->Checkpoint == nullptr) {
    item = nullptr;  // an empty text that continues an existing paragraph adds nothing
    return true;
  }
  FullReformat = Index < ItemCount();
  InsertItem(Index, std::move(s), std::move(owned));
  // `s` was moved into the item, so it is read back from the stored text.
  s = GetItem(Index)->ItemText;
  return true;
}

void TCustomRVData::AfterAddStyle(TCustomRVInfo* style) {
  if (events_ && events_->OnAfterAddStyle) events_->OnAfterAddStyle(style);
}

// Leaves the text unchanged without a collection or with SpacesInTab 0 or less. With SpacesInTab
// 4, the ANSI text "a\tb" becomes "a    b".
void TCustomRVData::ReplaceTabs(TRVRawByteString& s, int StyleNo, bool UnicodeDef) const {
  const TRVStyle* st = GetRVStyle();
  if (!st || st->SpacesInTab <= 0) return;
  bool unicode = UnicodeDef;
  if (StyleNo >= 0 && StyleNo < st->TextStyles.Count()) unicode = st->TextStyles[StyleNo].Unicode;
  const size_t n = static_cast<size_t>(st->SpacesInTab);
  TRVRawByteString out;
  if (unicode) {
    // Scans two-byte units; only the unit '\t' 0x00 becomes n units of ' ' 0x00, and an odd
    // trailing byte is kept.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      if (s[i] == '\t' && s[i + 1] == 0) {
        for (size_t k = 0; k < n; ++k) out.append(" \0", 2);
      } else {
        out.append(s, i, 2);
      }
    }
    if (s.size() % 2) out += s.back();
  } else {
    for (char c : s) {
      if (c == '\t')
        out.append(n, ' ');
      else
        out += c;
    }
  }
  s = std::move(out);
}

// Only the nearest handler on this document or its ancestors runs; without one the target becomes
// the tag, and StyleNo and ItemName stay as they were.
void TCustomRVData::ReadHyperlink(const TRVUnicodeString& Target, const TRVUnicodeString& Extras,
                                  TRVLoadFormat DocFormat, int& StyleNo, TRVTag& ItemTag,
                                  TRVRawByteString& ItemName) {
  for (TCustomRVData* d = this; d; d = d->parent_)
    if (d->events_ && d->events_->OnReadHyperlink) {
      d->events_->OnReadHyperlink(Target, Extras, DocFormat, StyleNo, ItemTag, ItemName);
      return;
    }
  ItemTag = Target;
}

uint32_t TCustomRVData::GetDefaultCodePage() const {
  const TRVStyle* st = GetRVStyle();
  return st ? st->DefCodePage : 0;
}

// Stored on the root and shared by every sub-document; nullptr without AllowCreate when none
// exists yet.
TRVDocParameters* TCustomRVData::GetDocParameters(bool AllowCreate) {
  TCustomRVData* root = GetAbsoluteRootData();
  if (!root->docParameters_ && AllowCreate) root->docParameters_ = std::make_unique<TRVDocParameters>();
  return root->docParameters_.get();
}

void TCustomRVData::DoProgress(TRVLongOperation Operation, TRVProgressStage Stage,
                               uint8_t PercentDone) {
  TCustomRVData* root = GetAbsoluteRootData();
  if (root->events_ && root->events_->OnProgress)
    root->events_->OnProgress(Operation, Stage, PercentDone);
}

bool TCustomRVData::HasProgressHandler() const {
  const TCustomRVData* d = this;
  while (d->parent_) d = d->parent_;
  return d->events_ && d->events_->OnProgress;
}

// A `b` carrying a checkpoint never joins, so a join never drops a checkpoint. A style number
// beyond the collection skips the protection test.
bool TCustomRVData::CanJoin(const TCustomRVItemInfo& a, const TCustomRVItemInfo& b) const {
  if (a.StyleNo < 0 || a.StyleNo != b.StyleNo || a.ParaNo != b.ParaNo) return false;
  if (b.StartsLine() || b.PageBreakBefore() || b.Checkpoint) return false;
  if (a.ItemOptions.Has(rvioUnicode) != b.ItemOptions.Has(rvioUnicode)) return false;
  if (a.Hidden() != b.Hidden() || a.Tag() != b.Tag() || a.Hint() != b.Hint()) return false;
  const TRVStyle* st = GetRVStyle();
  if (st && a.StyleNo < st->TextStyles.Count() &&
      st->TextStyles[a.StyleNo].Protection.Has(rvprConcateProtect))
    return false;
  return true;
}

// Each item joins the last kept one when CanJoin allows; indices shift, so every checkpoint is
// renumbered afterwards.
void TCustomRVData::MassSimpleConcateAll() {
  std::vector<std::unique_ptr<TCustomRVItemInfo>> out;
  out.reserve(items_.size());
  for (auto& item : items_) {
    if (!out.empty() && CanJoin(*out.back(), *item))
      out.back()->ItemText += item->ItemText;
    else
      out.push_back(std::move(item));
  }
  items_.assign(std::move(out));
  RenumberCheckpoints();
}

// Items before `first` only have their checkpoints renumbered; the item at `first` may take in the
// items after it but never joins the item before it.
void TCustomRVData::Normalize(int first) {
  first = std::clamp(first, 0, ItemCount());
  const size_t from = static_cast<size_t>(first);
  for (size_t k = 0; k < from; ++k)
    if (items_[k]->Checkpoint) items_[k]->Checkpoint->ItemNo = static_cast<int>(k);
  // One pass front to back. Neighbours are joined by appending each to the one before, so a
  // long run of joinable items costs time in proportion to its text. An item is settled when
  // the next one does not join it: its checkpoint is numbered, its sub-documents (whole
  // documents of their own) are normalised, and an empty text item that shares its line is
  // noted. Only such an item can leave work for the backward walk below: after the joins no
  // neighbours can be joined unless an item between them goes.
  bool anyEmpty = false;
  auto settle = [&](size_t k, const TCustomRVItemInfo* next) {
    TCustomRVItemInfo& item = *items_[k];
    if (item.Checkpoint) item.Checkpoint->ItemNo = static_cast<int>(k);
    if (item.IsText()) {
      // An empty item alone on its line (an empty paragraph or cell) stays.
      if (item.ItemText.empty() && !item.Checkpoint &&
          (!item.StartsLine() || (next && !next->StartsLine())))
        anyEmpty = true;
      return;
    }
    // A table's cells lie apart on the heap: each step asks for the cell eight on and for the
    // first item of the cell four on, so that they are there when their turn comes.
    const int subs = item.SubDocumentCount();
    for (int d = 0; d < subs; ++d) {
      if (d + 8 < subs) RVPrefetch(item.SubDocument(d + 8));
      if (d + 4 < subs)
        if (const TCustomRVData* ahead = item.SubDocument(d + 4); ahead && !ahead->items_.empty())
          RVPrefetch(ahead->items_[0].get());
      if (TCustomRVData* sub = item.SubDocument(d)) sub->Normalize(0);
    }
  };
  size_t w = from;
  for (size_t r = w; r < items_.size(); ++r) {
    // `w` is the next free slot and `r` the item being read; a joined item's emptied slot is cut
    // off by shrink_to below.
    if (w > from && CanJoin(*items_[w - 1], *items_[r])) {
      items_[w - 1]->ItemText += items_[r]->ItemText;
      items_[r].reset();
      continue;
    }
    if (w > from) settle(w - 1, items_[r].get());
    if (w != r) items_[w] = std::move(items_[r]);
    ++w;
  }
  if (w > from) settle(w - 1, nullptr);
  items_.shrink_to(w);
  if (!anyEmpty) return;  // checkpoints were numbered on the way
  // Walk backwards; `rev` holds the processed tail in reverse order, so rev.back() is the item
  // that follows the one being looked at.
  std::vector<std::unique_ptr<TCustomRVItemInfo>> rev;
  rev.reserve(items_.size() - static_cast<size_t>(first));
  // Items before `i` still sit in items_, so items_[i - 1] below is the real previous item.
  for (int i = ItemCount() - 1; i >= first; --i) {
    std::unique_ptr<TCustomRVItemInfo> item = std::move(items_[static_cast<size_t>(i)]);
    // Once an empty item between them has been dropped, two neighbours may join here.
    if (!rev.empty() && CanJoin(*item, *rev.back())) {
      item->ItemText += rev.back()->ItemText;
      rev.pop_back();
    }
    const bool nextInLine = !rev.empty() && !rev.back()->StartsLine();
    if (item->IsText() && item->ItemText.empty() && !item->Checkpoint) {
      const bool startsLine = item->StartsLine();
      // Markers only open paragraphs, so any earlier item of the line other than a lone
      // marker is real content.
      bool earlierInLine = false;
      if (!startsLine && i > 0) {
        const TCustomRVItemInfo& prev = *items_[static_cast<size_t>(i - 1)];
        earlierInLine = prev.StyleNo != rvsListMarker || !prev.StartsLine();
      }
      // Example: a paragraph of an empty item followed by "abc" in another style drops the empty
      // item, and "abc" loses rvioSameAsPrev and rvioBR and so starts the paragraph. An empty item
      // alone on its line stays.
      if (nextInLine || earlierInLine) {
        if (startsLine && nextInLine) {
          // The next item takes over the start of the line: a paragraph start, or a line
          // break inside the paragraph.
          TCustomRVItemInfo& next = *rev.back();
          next.ItemOptions.Exclude(rvioSameAsPrev);
          next.ItemOptions.Set(rvioBR, !item->StartsPara());
          if (item->PageBreakBefore()) next.SetPageBreakBefore(true);
        }
        continue;  // dropped
      }
    }
    rev.push_back(std::move(item));
  }
  // rev is appended reversed to restore document order.
  items_.shrink_to(static_cast<size_t>(first));
  items_.append(rev.rbegin(), rev.rend());
  RenumberCheckpoints();
}

void TCustomRVData::RenumberCheckpoints(size_t first) {
  for (size_t i = first; i < items_.size(); ++i)
    if (items_[i]->Checkpoint) items_[i]->Checkpoint->ItemNo = static_cast<int>(i);
}

void TCustomRVData::UpdateCPPos(TRVCPInfo* cp, int ItemNo) {
  if (cp) cp->ItemNo = ItemNo;
}

// Stops at the first document already marked; RecalcMarkers does nothing while the root is
// unmarked.
void TCustomRVData::NoteMarkerBelow() {
  for (TCustomRVData* d = this; d && !d->mayHoldMarkers_; d = d->parent_) d->mayHoldMarkers_ = true;
}

void TCustomRVData::AddMarkerInList(int) {}
void TCustomRVData::AddSeqInList(int) {}

namespace {

struct ListCounters {
  std::vector<int> counters;  // per level; rvMarkerNotCounted: level not started
};

// Sub-documents are numbered before their item, and `lists` is shared by all documents, so a list
// keeps counting through cells and notes. Markers with an unknown list or level are skipped and
// keep their old Counter.
void NumberMarkers(TCustomRVData& d, const TRVStyle& st, std::map<int, ListCounters>& lists) {
  for (int i = 0; i < d.ItemCount(); ++i) {
    TCustomRVItemInfo* item = d.GetItem(i);
    for (int k = 0; k < item->SubDocumentCount(); ++k)
      if (TCustomRVData* sub = item->SubDocument(k))
        if (sub->MayHoldMarkers()) NumberMarkers(*sub, st, lists);
    auto* m = item->StyleNo == rvsListMarker ? dynamic_cast<TRVMarkerItemInfo*>(item) : nullptr;
    if (!m || m->ListNo < 0 || m->ListNo >= st.ListStyles.Count() || m->Level < 0) continue;
    const TRVListInfo& list = st.ListStyles[m->ListNo];
    if (m->Level >= list.Levels.Count()) continue;
    std::vector<int>& c = lists[m->ListNo].counters;
    c.resize(static_cast<size_t>(list.Levels.Count()), rvMarkerNotCounted);
    const TRVListLevel& level = list.Levels[m->Level];
    int& mine = c[static_cast<size_t>(m->Level)];
    // A reset marker starts at its own StartFrom, a level's first marker at the level's StartFrom,
    // and any later one at one more. With level 1 set to rvloLevelReset and both levels starting
    // at 1, markers at levels 0,1,1,0,1 get LevelCounters {1}, {1,1}, {1,2}, {2}, {2,1}.
    if (m->Reset)
      mine = m->StartFrom;
    else if (mine == rvMarkerNotCounted)
      mine = level.StartFrom;
    else
      ++mine;
    // Deeper levels restart after a number at this level when they say so.
    for (size_t k = static_cast<size_t>(m->Level) + 1; k < c.size(); ++k)
      if (list.Levels[static_cast<int>(k)].Options.Has(rvloLevelReset)) c[k] = rvMarkerNotCounted;
    m->Counter = mine;
    m->LevelCounters.assign(c.begin(), c.begin() + m->Level + 1);
  }
}

}  // namespace

// Always renumbers the whole tree from the root with fresh counters, whichever document calls.
void TCustomRVData::RecalcMarkers() {
  TCustomRVData* root = GetAbsoluteRootData();
  const TRVStyle* st = root->GetRVStyle();
  if (!st || st->ListStyles.Count() == 0 || !root->MayHoldMarkers()) return;
  std::map<int, ListCounters> lists;
  NumberMarkers(*root, *st, lists);
}

// Ignores its arguments and renumbers every marker.
void TCustomRVData::RecalcMarker(int, bool) { RecalcMarkers(); }

// A path is absolute when it starts with '/' or '\' or has ':' as its second character, as in
// "C:x.png"; otherwise BasePath, which LoadRTF sets, is put in front. Invalid is true when nothing
// was loaded.
std::unique_ptr<TGraphic> TCustomRVData::ImportPicture(const std::string& Location, int, int,
                                                       bool& Invalid) {
  std::string path = Location;
  const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\' ||
                                          (path.size() > 1 && path[1] == ':'));
  if (!absolute)
    if (TRVRTFReaderPropertiesBase* p = GetRTFReadProperties()) path = p->BasePath + path;
  std::unique_ptr<TGraphic> g = RVGraphicHandler().LoadFromFile(path);
  Invalid = !g;
  return g;
}

bool TCustomRVData::UseStyleTemplates() const {
  const TCustomRVData* d = this;
  while (d->parent_) d = d->parent_;
  return d->useStyleTemplates_;
}

TRVStyleTemplateInsertMode TCustomRVData::StyleTemplateInsertMode() const {
  const TCustomRVData* d = this;
  while (d->parent_) d = d->parent_;
  return d->styleTemplateInsertMode_;
}

// Unlike progress, only this document's own handler is called.
void TCustomRVData::DoStyleTemplatesChange() {
  if (events_ && events_->OnStyleTemplatesChange) events_->OnStyleTemplatesChange();
}

TRVDataEvents& TCustomRVData::Events() {
  if (!events_) events_ = std::make_unique<TRVDataEvents>();
  return *events_;
}

TRVBiDiMode TCustomRVData::GetBiDiMode() const {
  const TCustomRVData* d = this;
  while (d->parent_) d = d->parent_;
  return d->biDiMode_;
}

// `first` is the last item before the load, so Normalize can join the first imported text to it.
// For "docs/a.rtf" BasePath is "docs/", and it is cleared whether the import returns or throws.
int TCustomRVData::LoadRTF(const std::string& fileName) {
  TRVRTFReaderPropertiesBase* props = GetRTFReadProperties();
  if (!props) return rvLoadResultAssertion;
  const int first = ItemCount() - 1;
  const size_t sep = fileName.find_last_of("/\\");
  props->BasePath = sep == std::string::npos ? std::string() : fileName.substr(0, sep + 1);
  int code;
  try {
    code = props->ImportFromFile(fileName, this, false);
  } catch (...) {
    props->BasePath.clear();
    throw;
  }
  props->BasePath.clear();
  Normalize(first < 0 ? 0 : first);
  return code;
}

// No BasePath is set here; relative pictures resolve against whatever the settings hold.
int TCustomRVData::LoadRTFFromStream(TStream& stream) {
  TRVRTFReaderPropertiesBase* props = GetRTFReadProperties();
  if (!props) return rvLoadResultAssertion;
  const int first = ItemCount() - 1;
  const int code = props->ImportFromStream(stream, this, false);
  Normalize(first < 0 ? 0 : first);
  return code;
}
