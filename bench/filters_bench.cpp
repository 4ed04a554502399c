// The band and mode filter passes alone (no windows), files included, over the benchmark log
// (144 MHz on about 1 row in 9). Sizes: --lines=10M or SORVIK_BENCH_LINES.
#include <benchmark/benchmark.h>

#include <string>

#include "core/FilterPass.h"
#include "core/LineFile.h"
#include "core/LogLine.h"
#include "support/BenchKit.h"

namespace {

// Built once from bench::LogFile(), with one row per line starting at row 1. The table is
// allocated on the heap and never deleted, so it lasts until the process ends.
const core::CellStore& Log() {
  static core::CellStore* log = [] {
    const std::string bytes = core::ReadFileBytes(bench::LogFile());
    const auto lines = core::SplitLineViews(bytes);
    auto* t = new core::CellStore(12, static_cast<int>(lines.size()) + 1, 1);
    for (std::size_t r = 0; r < lines.size(); ++r) core::SetRowFromLogLine(*t, static_cast<int>(r) + 1, lines[r]);
    return t;
  }();
  return *log;
}

// This sink only counts its calls, so the filter's callbacks have a body and are not left empty.
struct NullSink : core::FilterSink {
  int calls = 0;
  void Working(int) override { ++calls; }
  void Counts(const std::string&, const std::string&) override { ++calls; }
  void Finished(const std::string&) override { ++calls; }
};

// Made once and shared by both filters as the folder where their files are written.
const std::string& MapDir() {
  static const std::string dir = bench::NewFolder("Map");
  return dir;
}

void BM_BandFilter(benchmark::State& state) {
  const core::CellStore& log = Log();
  // The pass is built once, outside the timed rounds.
  const core::BandPass pass = core::BandClickPass(core::kBandTable[1]);
  int matches = 0;
  for (auto _ : state) {
    // A fresh target table and sink each round, so no round sees what the last one left. The
    // matches counter keeps the last round's value.
    core::CellStore filtered(12, 6, 1);
    NullSink sink;
    matches = core::BandFilter(log, filtered, pass, MapDir(), sink).matches;
  }
  state.counters["matches"] = matches;
}
BENCHMARK(BM_BandFilter)->Unit(benchmark::kMillisecond);

void BM_ModeFilter(benchmark::State& state) {
  const core::CellStore& log = Log();
  const core::ModeRow& row = core::kModeTable[2];  // JT65 within 144 MHz
  // The square file's name is worked out once, outside the timing.
  const std::string file = core::ModeSquareFile(row, MapDir(), "144");
  int matches = 0;
  for (auto _ : state) {
    core::CellStore filtered(12, 6, 1);
    NullSink sink;
    matches = core::ModeFilter(log, filtered, "144", row, file, sink).matches;
  }
  state.counters["matches"] = matches;
}
BENCHMARK(BM_ModeFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
