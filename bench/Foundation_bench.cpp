// Splitting a big WSJT log into lines, parsing them into cells, and filling the grid model.
// Sizes: --lines=10M or SORVIK_BENCH_LINES.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <string>

#include "core/LineFile.h"
#include "core/LogLine.h"
#include "platform/StringGrid.h"
#include "support/BenchKit.h"
#include "support/WsjtLog.h"

namespace {

const std::string& BigLog() {
  static const std::string log = [] {
    std::string out;
    out.reserve(bench::Lines() * 56);
    for (std::uint64_t i = 0; i < bench::Lines(); ++i) {
      bench::AppendWsjtLine(out, i);
      out += "\r\n";
    }
    return out;
  }();
  return log;
}

void BM_SplitAndParse(benchmark::State& state) {
  const std::string& bytes = BigLog();
  std::array<std::string_view, core::kLogColumns> fields;
  std::string scratch;
  for (auto _ : state) {
    const auto lines = core::SplitLineViews(bytes);
    std::size_t cells = 0;
    for (const auto& l : lines) cells += static_cast<std::size_t>(core::ParseLogLineViews(l, fields, scratch));
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SplitAndParse)->Unit(benchmark::kMillisecond);

void BM_FillGridModel(benchmark::State& state) {
  const auto lines = core::SplitLines(BigLog());
  for (auto _ : state) {
    platform::StringGrid grid(12, 6, 1);
    grid.resize(786, 116);
    grid.show();
    {
      core::CellStoreUpdate batch(grid.Store());
      grid.SetRowCount(static_cast<int>(lines.size()) + 1);
      for (std::size_t r = 0; r < lines.size(); ++r)
        core::SetRowFromLogLine(grid.Store(), static_cast<int>(r) + 1, lines[r]);
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid.Model()->rowCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BigLog().size()));
}
BENCHMARK(BM_FillGridModel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
