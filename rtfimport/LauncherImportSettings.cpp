// The introduction view's stored import settings.
#include "LauncherImportSettings.h"

#include <memory>

#include "LauncherStyle.h"

void InitLauncherImportSettings(TRVRTFReaderProperties& p) {
  // Start from the defaults so that a reused object carries nothing over.
  TRVRTFReaderProperties defaults;
  // Assign copies only the settings a view passes on, so the setters below reset further settings
  // to their defaults as well.
  p.Assign(defaults);
  p.SetIgnoreBookmarks(defaults.IgnoreBookmarks());
  p.SetAutoHideTableGridLines(defaults.AutoHideTableGridLines());
  p.SetReadDocParameters(defaults.ReadDocParameters());
  p.SetUseSingleCellPadding(defaults.UseSingleCellPadding());
  p.SetStoreImagesFileNames(defaults.StoreImagesFileNames());
  p.SetBasePathLinks(defaults.BasePathLinks());
  p.SetCharsetForUnicode(defaults.CharsetForUnicode());
  p.SetExplicitTableWidth(defaults.ExplicitTableWidth());

  // These launcher choices must come after the reset, which would otherwise undo them.
  p.SetTextStyleMode(rvrsAddIfNeeded);
  p.SetParaStyleMode(rvrsAddIfNeeded);
  p.SetUseHypertextStyles(true);
  p.SetLineBreaksAsParagraphs(true);
  p.SetUseCharsetForUnicode(true);
}

TRVRTFReaderProperties& InitLauncherView(TDocViewEdit& view, TRVStyle& style) {
  InitLauncherStyle(style);
  // -1 means the collection has no default Unicode style. It is set after InitLauncherStyle so
  // that this value is the one that stays.
  style.DefUnicodeStyle = -1;
  view.SetStyle(&style);
  auto owned = std::make_unique<TRVRTFReaderProperties>();
  TRVRTFReaderProperties& props = *owned;
  InitLauncherImportSettings(props);
  // After the move the view owns the object and props still refers to it, so the returned
  // reference is valid for as long as the view keeps it.
  view.SetRTFReadProperties(std::move(owned));
  return props;
}
