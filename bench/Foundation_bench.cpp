// Reading and splitting a big WSJT-like log, parsing it into cells, and filling the grid model.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <string>

#include "core/LineFile.h"
#include "core/LogLine.h"
#include "platform/StringGrid.h"

namespace {

std::string MakeLog(int lines) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const kModes[] = {"FSK441", "JT65B", "CW", "JT6M", "JT4F", "ISCAT"};
  static const char* const kBands[] = {"50", "144", "432", "1296", "10368"};
  std::string out;
  out.reserve(static_cast<std::size_t>(lines) * 64);
  char buf[160];
  for (int i = 0; i < lines; ++i) {
    const int n = std::snprintf(buf, sizeof buf, "20%02d-%s-%02d,%02d:%02d,OH%dX%c%c,K%c%d%dl%c,%s,%s,26,27,,,,note %d\r\n",
                                i % 20, kMonths[i % 12], i % 28 + 1, i % 24, i % 60, i % 10,
                                'A' + i % 26, 'A' + i / 26 % 26, 'A' + i % 18, i % 10, i / 10 % 10,
                                'a' + i % 24, kBands[i % 5], kModes[i % 6], i);
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

const std::string& BigLog() {
  static const std::string log = MakeLog(1000000);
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
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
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
}
BENCHMARK(BM_FillGridModel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
