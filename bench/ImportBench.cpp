// Full import throughput: reader + import + document, with the introduction view's style
// collection and import settings.
#include <benchmark/benchmark.h>

#include "DocView.h"
#include "Generators.h"
#include "LauncherImportSettings.h"
#include "LauncherStyle.h"
#include "RVRTFProps.h"

namespace {

constexpr size_t kSize = 8 << 20;

void ImportAll(benchmark::State& state, const std::string& input) {
  size_t items = 0;
  for (auto _ : state) {
    // Setting up the view and destroying the document afterwards are not part of the import.
    state.PauseTiming();
    auto style = std::make_unique<TRVStyle>();
    InitLauncherStyle(*style);
    auto view = std::make_unique<TDocViewEdit>();
    view->SetStyle(style.get());
    auto props = std::make_unique<TRVRTFReaderProperties>();
    InitLauncherImportSettings(*props);
    TRVRTFReaderProperties* p = props.get();
    view->SetRTFReadProperties(std::move(props));
    TBytesStream stream(input.data(), input.size());
    state.ResumeTiming();
    if (p->ReadFromStream(stream, &view->RVData(), false) != rtf_ec_OK) state.SkipWithError("import failed");
    state.PauseTiming();
    items += static_cast<size_t>(view->RVData().ItemCount());
    view.reset();
    style.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(items);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_ImportPlain(benchmark::State& state) {
  static const std::string input = rvbench::PlainParagraphs(kSize);
  ImportAll(state, input);
}
void BM_ImportFormatted(benchmark::State& state) {
  static const std::string input = rvbench::FormattedRuns(kSize);
  ImportAll(state, input);
}
void BM_ImportMixed(benchmark::State& state) {
  static const std::string input = rvbench::Mixed(kSize);
  ImportAll(state, input);
}

// Tables really built: the cost per byte should not grow with the number of rows.
void BM_ImportTables(benchmark::State& state) {
  const std::string input = rvbench::Tables(static_cast<size_t>(state.range(0)));
  ImportAll(state, input);
}
void BM_ImportLists(benchmark::State& state) {
  static const std::string input = rvbench::Lists(kSize);
  ImportAll(state, input);
}

}  // namespace

BENCHMARK(BM_ImportTables)->Arg(kSize / 8)->Arg(kSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFormatted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMixed)->Unit(benchmark::kMillisecond);
