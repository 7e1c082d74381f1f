// The view's portable part: settings ownership, loading and document validation.
#include "DocView.h"

#include "ListItems.h"

TRVRTFReaderPropertiesBase* TRVViewData::GetRTFReadProperties() {
  return view_.RTFReadProperties();
}

// The factory is a function-local static shared by every view. It stays empty until something
// assigns it, and it affects only views whose settings are not yet created.
TDocViewEdit::TRTFReadPropertiesFactory& TDocViewEdit::RTFReadPropertiesClass() {
  static TRTFReadPropertiesFactory factory;
  return factory;
}

TDocViewEdit::TDocViewEdit() : data_(std::make_unique<TRVViewData>(*this)) {}

TDocViewEdit::~TDocViewEdit() = default;

void TDocViewEdit::SetStyle(TRVStyle* style) {
  style_ = style;
  data_->SetRVStyle(style);
}

// The settings are created only on the first call with a non-empty factory. They are kept from
// then on, so later factory changes do not replace them.
TRVRTFReaderPropertiesBase* TDocViewEdit::RTFReadProperties() {
  if (!rtfReadProperties_ && RTFReadPropertiesClass())
    rtfReadProperties_ = RTFReadPropertiesClass()();
  return rtfReadProperties_.get();
}

void TDocViewEdit::SetRTFReadProperties(std::unique_ptr<TRVRTFReaderPropertiesBase> props) {
  rtfReadProperties_ = std::move(props);
}

void TDocViewEdit::Clear() {
  data_->Clear();
  curTextStyleNo_ = 0;
  curParaStyleNo_ = 0;
}

// Checking the settings first makes a view without settings return false before the document is
// touched.
bool TDocViewEdit::LoadRTF(const std::string& fileName) {
  if (!RTFReadProperties()) return false;
  return data_->LoadRTF(fileName) == rvLoadResultOK;
}

bool TDocViewEdit::LoadRTFFromStream(TStream& stream) {
  if (!RTFReadProperties()) return false;
  return data_->LoadRTFFromStream(stream) == rvLoadResultOK;
}

namespace {

// `ok` is only ever set to false, so the caller must start it as true. `where` accumulates a path
// such as "item 3 document 0: ", so that nested problems read "item 3 document 0: item 1: ...".
void Validate(const TCustomRVData& d, const TRVStyle& st, const std::string& where,
              std::vector<std::string>* problems, bool& ok) {
  auto report = [&](int i, const std::string& what) {
    ok = false;
    if (problems) problems->push_back(where + "item " + std::to_string(i) + ": " + what);
  };
  for (int i = 0; i < d.ItemCount(); ++i) {
    const TCustomRVItemInfo* item = d.GetItem(i);
    if (item->StyleNo >= st.TextStyles.Count())
      report(i, "text style " + std::to_string(item->StyleNo) + " does not exist");
    if (item->ParaNo < 0 || item->ParaNo >= st.ParaStyles.Count())
      report(i, "paragraph style " + std::to_string(item->ParaNo) + " does not exist");
    // An item that does not start a paragraph must have the same paragraph style as the item
    // before it.
    if (i > 0 && !d.IsParaStart(i) && d.GetItem(i - 1)->ParaNo != item->ParaNo)
      report(i, "paragraph style differs inside a paragraph");
    auto textStyle = [&](int n, const char* what) {
      if (n < 0 || n >= st.TextStyles.Count())
        report(i, std::string(what) + " " + std::to_string(n) + " does not exist");
    };
    if (auto* t = dynamic_cast<const TRVTabItemInfo*>(item)) textStyle(t->AssociatedTextStyleNo, "tab text style");
    if (auto* s = dynamic_cast<const TRVSeqItemInfo*>(item)) textStyle(s->TextStyleNo, "sequence text style");
    if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(item))
      if (m->ListNo >= st.ListStyles.Count()) report(i, "list style " + std::to_string(m->ListNo) + " does not exist");
    // Sub-documents (such as table cells) are validated recursively with the same collection and
    // shared `ok` flag. Null sub-documents are skipped.
    for (int k = 0; k < item->SubDocumentCount(); ++k)
      if (const TCustomRVData* sub = item->SubDocument(k))
        Validate(*sub, st, where + "item " + std::to_string(i) + " document " + std::to_string(k) + ": ",
                 problems, ok);
  }
}

}  // namespace

bool TDocViewEdit::Format(std::vector<std::string>* problems) {
  bool ok = true;
  // Without a style collection, nothing can be checked, so only an empty document counts as valid.
  if (!style_) {
    if (problems) problems->push_back("the view has no style collection");
    ok = data_->ItemCount() == 0;
  } else {
    // Markers are renumbered before validation, so both validation and OnFormat see current list
    // numbers.
    data_->RecalcMarkers();
    Validate(*data_, *style_, "", problems, ok);
  }
  // OnFormat runs whether or not validation passed.
  if (OnFormat) OnFormat();
  return ok;
}
