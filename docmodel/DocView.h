// The portable part of the rich-text view: its style collection, its main document, the
// current style numbers, the import settings it owns and the load and format entry points.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "RTFReadPropertiesBase.h"
#include "RVData.h"
#include "RVStyle.h"

class TDocViewEdit;

/// The main document of a view; it reaches the view's import settings.
class TRVViewData : public TCustomRVData {
 public:
  explicit TRVViewData(TDocViewEdit& view) : TCustomRVData(nullptr, nullptr), view_(view) {}
  TRVRTFReaderPropertiesBase* GetRTFReadProperties() override;

 private:
  TDocViewEdit& view_;
};

class TDocViewEdit {
 public:
  /// Makes the import settings object a view creates on first use. The import installs it;
  /// without one, RTFReadProperties stays null and loads return false.
  using TRTFReadPropertiesFactory = std::function<std::unique_ptr<TRVRTFReaderPropertiesBase>()>;
  static TRTFReadPropertiesFactory& RTFReadPropertiesClass();

  TDocViewEdit();
  ~TDocViewEdit();
  TDocViewEdit(const TDocViewEdit&) = delete;
  TDocViewEdit& operator=(const TDocViewEdit&) = delete;

  /// The style collection the document uses (not owned; may be null until set).
  TRVStyle* Style() const { return style_; }
  void SetStyle(TRVStyle* style);
  /// The main document (owned by the view).
  TCustomRVData& RVData() { return *data_; }
  const TCustomRVData& RVData() const { return *data_; }

  int CurTextStyleNo() const { return curTextStyleNo_; }
  void SetCurTextStyleNo(int n) { curTextStyleNo_ = n; }
  int CurParaStyleNo() const { return curParaStyleNo_; }
  void SetCurParaStyleNo(int n) { curParaStyleNo_ = n; }

  /// The import settings, created on first use through RTFReadPropertiesClass(); null when no
  /// factory is installed. Owned by the view.
  TRVRTFReaderPropertiesBase* RTFReadProperties();
  /// Replaces the import settings object (the view takes ownership).
  void SetRTFReadProperties(std::unique_ptr<TRVRTFReaderPropertiesBase> props);

  /// Empties the document and resets the current style numbers to 0.
  void Clear();
  /// Imports an RTF file, appending to the document; true exactly when the import's code is 0.
  /// Never throws for a missing or damaged file.
  bool LoadRTF(const std::string& fileName);
  /// The same from a stream.
  bool LoadRTFFromStream(TStream& stream);
  /// Prepares the document for display: numbers the list markers, validates the document
  /// (every item's style and paragraph numbers, also in table cells and notes, must exist in
  /// the collection; otherwise false is returned and `problems` filled when given), then calls
  /// OnFormat, through which the window showing the view lays it out and repaints. Layout
  /// tolerates what validation reports, so OnFormat is called either way. Never throws.
  bool Format(std::vector<std::string>* problems = nullptr);
  /// Set by the window that shows the view (the layout lives outside the model).
  std::function<void()> OnFormat;

  // Settings of the view as a window shows it.
  bool ReadOnly = false;
  TColor Color = clWindow;
  int LeftMargin = 5, TopMargin = 5, RightMargin = 5, BottomMargin = 5;
  bool WordWrap = true;

 private:
  TRVStyle* style_ = nullptr;
  std::unique_ptr<TRVViewData> data_;
  std::unique_ptr<TRVRTFReaderPropertiesBase> rtfReadProperties_;
  int curTextStyleNo_ = 0;
  int curParaStyleNo_ = 0;
};
