// The log table's own work on a million-line log: filling it from a file's text, and reading
// every cell of every row back (where the line's fields are found).
#include <benchmark/benchmark.h>

#include <string>

#include "core/CellStore.h"
#include "core/LineFile.h"
#include "core/LogColumns.h"

namespace {

const std::string& MillionLines() {
  static const std::string text = [] {
    static const char* const kBands[] = {"50", "144", "432", "1296", "10368"};
    std::string out;
    for (int i = 0; i < 1000000; ++i) {
      out += "2009-Mar-" + std::to_string(10 + i % 18) + ",13:" + std::to_string(10 + i % 50) + ",OH" +
             std::to_string(i % 997) + "XYZ,KP" + std::to_string(10 + i % 80) + "le," + kBands[i % 5] +
             ",JT65A,-12,-8,,,,\r\n";
    }
    return out;
  }();
  return text;
}

void BM_FillFromText(benchmark::State& state) {
  const std::string& text = MillionLines();
  for (auto _ : state) {
    state.PauseTiming();
    core::CellStore table(12, 6, 1);
    core::FileText copy = core::FileText::Copy(text);
    state.ResumeTiming();
    const int rows = table.FillRowsFromLines(std::move(copy), 1, nullptr);
    table.SetRowCount(rows + 1);
    if (state.range(0) != 0) {
      std::string_view cells[core::kLogColumns];
      std::size_t bytes = 0;
      for (int r = 1; r <= rows; ++r) {
        table.RowCells(r, cells, core::kLogColumns);
        bytes += cells[core::kLogColumns - 1].size();
      }
      benchmark::DoNotOptimize(bytes);
    }
    state.PauseTiming();
    {
      core::CellStore gone = std::move(table);  // freeing is no part of the fill
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FillFromText)->ArgName("read_every_cell")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
