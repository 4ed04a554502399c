// The band and mode filter passes over a 1,000,000-row log, files included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/FilterPass.h"
#include "core/LogLine.h"

namespace {

constexpr int kRows = 1000000;
const char* const kBands[] = {"50", "144", "144", "432", "1296"};
const char* const kModes[] = {"FSK441", "JT65B", "JT6M", "CW", "JT4F"};

// A WSJT-like log: about 40% of the rows on 144 MHz, a few thousand distinct squares.
const core::CellStore& Log() {
  static core::CellStore* log = [] {
    auto* t = new core::CellStore(12, kRows + 1, 1);
    std::string line;
    for (int r = 1; r <= kRows; ++r) {
      const long long i = static_cast<long long>(r) * 7919;
      line = "2009-Mar-" + std::to_string(10 + r % 18) + ",13:45,OH" + std::to_string(r % 10) + "XYZ," +
             static_cast<char>('I' + i % 4) + static_cast<char>('M' + (i / 4) % 4) + std::to_string((i / 16) % 10) +
             std::to_string((i / 160) % 10) + "le," + kBands[r % 5] + "," + kModes[(r / 5) % 5] + ",26,27,,,,";
      core::SetRowFromLogLine(*t, r, line);
    }
    return t;
  }();
  return *log;
}

struct NullSink : core::FilterSink {
  int calls = 0;
  void Working(int) override { ++calls; }
  void Counts(const std::string&, const std::string&) override { ++calls; }
  void Finished(const std::string&) override { ++calls; }
};

std::string MapDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/sorvik-bench-XXXXXX";
    std::string d = mkdtemp(tmpl);
    std::filesystem::create_directory(d + "/Map");
    return d + "/Map";
  }();
  return dir;
}

void BM_BandFilter(benchmark::State& state) {
  const core::CellStore& log = Log();
  const core::BandPass pass = core::BandClickPass(core::kBandTable[1]);
  int matches = 0;
  for (auto _ : state) {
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

BENCHMARK_MAIN();
