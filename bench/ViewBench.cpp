// Layout speed: the sample introduction and 1 MB of formatted text, laid out at the launcher
// view's width with the deterministic stub metrics (layout alone) and with the Cairo metrics
// (real fonts, their per-character cache warm after the first run).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "DocLayout.h"
#include "DocView.h"
#include "Generators.h"
#include "LauncherImportSettings.h"
#include "Painter_cairo.h"
#include "RVRTFProps.h"

namespace {

struct Loaded {
  TRVStyle style;
  TDocViewEdit view;
  explicit Loaded(const std::string& rtf) {
    InitLauncherView(view, style);
    TBytesStream stream(rtf.data(), rtf.size());
    view.LoadRTFFromStream(stream);
    view.Format();
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Layout(benchmark::State& state, Loaded& doc, TFontMetrics& metrics, int width) {
  TLayoutOptions o;
  o.ClientWidth = width;
  TDisplayList list;
  for (auto _ : state) {
    LayoutDocument(doc.style, doc.view.RVData(), metrics, o, list);
    benchmark::DoNotOptimize(list.DocHeight);
  }
  state.counters["lines"] = static_cast<double>(list.Lines.size());
  state.counters["ops"] = static_cast<double>(list.Ops.size());
}

Loaded& Sample() {
  static Loaded doc(ReadFile(RV_SAMPLES_DIR "/vietnamese.rtf"));
  return doc;
}

// The launcher's introduction: headings, short paragraphs, lists, a picture and a table.
Loaded& Intro() {
  static Loaded doc(ReadFile(RV_SAMPLES_DIR "/../launcher/medium/gioithieu.rtf"));
  return doc;
}

Loaded& Formatted() {
  static Loaded doc(rvbench::FormattedRuns(1 << 20));
  return doc;
}

void BM_SampleStub(benchmark::State& state) {
  TStubFontMetrics m;
  Layout(state, Sample(), m, 371);
}
void BM_SampleCairo(benchmark::State& state) {
  TCairoFontMetrics m;
  Layout(state, Sample(), m, 371);
}
void BM_Formatted1MBStub(benchmark::State& state) {
  TStubFontMetrics m;
  Layout(state, Formatted(), m, 371);
}
void BM_Formatted1MBCairo(benchmark::State& state) {
  TCairoFontMetrics m;
  Layout(state, Formatted(), m, 371);
}

// A window dragged a few pixels wider and back: every layout at a new width, with or without
// the previous layout's cache.
void Resize(benchmark::State& state, Loaded& doc, TFontMetrics& metrics, bool cached) {
  TLayoutOptions o;
  TDisplayList list;
  TLayoutCache cache;
  int step = 0, reused = 0;
  for (auto _ : state) {
    o.ClientWidth = 371 + (step++ % 2) * 4;
    LayoutDocument(doc.style, doc.view.RVData(), metrics, o, list, cached ? &cache : nullptr);
    reused = cache.Reused();
    benchmark::DoNotOptimize(list.DocHeight);
  }
  state.counters["reused"] = reused;
}
void BM_ResizeIntroCairo(benchmark::State& state) {
  TCairoFontMetrics m;
  Resize(state, Intro(), m, false);
}
void BM_ResizeIntroCairoCached(benchmark::State& state) {
  TCairoFontMetrics m;
  Resize(state, Intro(), m, true);
}
void BM_Resize1MBCairo(benchmark::State& state) {
  TCairoFontMetrics m;
  Resize(state, Formatted(), m, false);
}
void BM_Resize1MBCairoCached(benchmark::State& state) {
  TCairoFontMetrics m;
  Resize(state, Formatted(), m, true);
}

}  // namespace

BENCHMARK(BM_SampleStub)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleCairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Formatted1MBStub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Formatted1MBCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeIntroCairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeIntroCairoCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resize1MBCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resize1MBCairoCached)->Unit(benchmark::kMillisecond);
