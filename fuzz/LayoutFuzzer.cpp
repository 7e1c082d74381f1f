// Fuzz target for import plus layout: the introduction view's collection and import settings,
// then layout with the stub metrics at a width the input's first byte chooses, then hit tests
// and word selection over the result; last, a resize with the layout cache, which must give
// what a full layout at the new width gives.
#include <cstddef>
#include <cstdint>

#include "DocLayout.h"
#include "DocView.h"
#include "LauncherImportSettings.h"
#include "RVRTFProps.h"
#include "Selection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TRVStyle style;
  TDocViewEdit view;
  InitLauncherView(view, style);
  TBytesStream stream(data + 1, size - 1);
  view.LoadRTFFromStream(stream);
  view.Format();
  TStubFontMetrics metrics;
  TLayoutOptions options;
  options.ClientWidth = static_cast<int>(data[0]) * 4 - 40;  // zero and negative widths too
  options.ShowCheckpoints = options.ShowPageBreaks = true;
  TDisplayList list;
  LayoutDocument(style, view.RVData(), metrics, options, list);
  for (int y = 0; y < list.DocHeight && y < 4000; y += 37) {
    const uint32_t pos = HitTestText(list, metrics, y % 300, y);
    uint32_t a, b;
    WordAt(list, pos, a, b);
    SelectionText(list, a, b);
    HitTestLink(list, y % 300, y);
  }
  TLayoutCache cache;
  TDisplayList resized;
  LayoutDocument(style, view.RVData(), metrics, options, resized, &cache);
  options.ClientWidth += 1 + data[0] % 61;
  LayoutDocument(style, view.RVData(), metrics, options, resized, &cache);
  LayoutDocument(style, view.RVData(), metrics, options, list);
  if (resized.Ops.size() != list.Ops.size() || resized.Lines.size() != list.Lines.size() ||
      resized.PlainText != list.PlainText || resized.Chars != list.Chars || resized.DocHeight != list.DocHeight ||
      resized.DocWidth != list.DocWidth || resized.LinkCount != list.LinkCount)
    __builtin_trap();
  for (size_t i = 0; i < list.Ops.size(); ++i)
    if (resized.Ops[i].X != list.Ops[i].X || resized.Ops[i].Y != list.Ops[i].Y ||
        resized.Ops[i].TextPos != list.Ops[i].TextPos || resized.Ops[i].Link != list.Ops[i].Link)
      __builtin_trap();
  return 0;
}
