// Reader throughput on generated inputs; text handlers only count what they receive.
#include <benchmark/benchmark.h>

#include "Generators.h"
#include "RVRTF.h"

namespace {

// 8 << 20 is 8,388,608 bytes. Each generator overshoots this slightly.
constexpr size_t kSize = 8 << 20;

// `unicode` adds a handler for Unicode text, and `tables` counts table and marker events. `chars`
// and `events` accumulate over all iterations.
void ReadAll(benchmark::State& state, const std::string& input, bool unicode, bool tables) {
  size_t chars = 0, events = 0;
  for (auto _ : state) {
    // Each iteration builds a fresh reader, so no state carries over between iterations. The
    // handlers capture the counters by reference.
    TRVRTFReader r;
    r.OnNewText = [&](TRVRTFReader&, const TRVAnsiString& t, TRVRTFPosition) {
      chars += t.size();
      ++events;
    };
    if (unicode)
      r.OnNewUnicodeText = [&](TRVRTFReader&, const TRVUnicodeString& t, TRVRTFPosition) {
        chars += t.size();
        ++events;
      };
    if (tables) {
      r.OnTable = [&](TRVRTFReader&, TRVRTFTableEventKind, bool&) { ++events; };
      r.OnUpdateMarker = [&](TRVRTFReader&) { ++events; };
    }
    TBytesStream stream(input.data(), input.size());
    // SkipWithError marks the run as failed, but the loop does not stop here.
    if (r.ReadFromStream(stream) != rtf_ec_OK) state.SkipWithError("read failed");
  }
  benchmark::DoNotOptimize(chars);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
  // The total is divided by the iteration count, giving events per single read. For example, 300
  // events over 3 iterations reports 100.
  state.counters["events"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

void BM_ReaderPlain(benchmark::State& state) {
  // Built once per process on first call and shared by later runs. The build happens before the
  // timed loop.
  static const std::string input = rvbench::PlainParagraphs(kSize);
  ReadAll(state, input, true, false);
}
void BM_ReaderFormatted(benchmark::State& state) {
  static const std::string input = rvbench::FormattedRuns(kSize);
  ReadAll(state, input, true, false);
}
void BM_ReaderMixed(benchmark::State& state) {
  static const std::string input = rvbench::Mixed(kSize);
  ReadAll(state, input, true, false);
}
void BM_ReaderTables(benchmark::State& state) {
  static const std::string input = rvbench::Tables(kSize);
  ReadAll(state, input, true, true);
}
void BM_ReaderHexPicture(benchmark::State& state) {
  static const std::string input = rvbench::HexPicture(kSize);
  size_t bytes = 0;
  for (auto _ : state) {
    TRVRTFReader r;
    // A null picture adds 0. Otherwise the picture's data size is added, so only picture delivery
    // is counted.
    r.OnNewPicture = [&](TRVRTFReader&, TRVRTFPicture* p, std::unique_ptr<TGraphic>&, TRVRTFPosition,
                         const TRVUnicodeString&, bool&) { bytes += p ? p->FData.Size() : 0; };
    TBytesStream stream(input.data(), input.size());
    r.ReadFromStream(stream);
  }
  benchmark::DoNotOptimize(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

}  // namespace

BENCHMARK(BM_ReaderPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderFormatted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderHexPicture)->Unit(benchmark::kMillisecond);
