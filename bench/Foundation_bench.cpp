// Splitting a big WSJT log into lines, parsing them into cells, and filling the grid model;
// reading a log that grows while it is read.
// Sizes: --lines=10M or SORVIK_BENCH_LINES.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/LineFile.h"
#include "core/LogLine.h"
#include "platform/StringGrid.h"
#include "support/BenchKit.h"
#include "support/WsjtLog.h"

namespace {

// The log is built once, on the first call, and kept for the whole process. It has bench::Lines()
// generated lines, each ended by "\r\n", so the splitter has to deal with both line-end bytes. It
// uses only the line count and ignores any file named by SORVIK_BENCH_LOG.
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

// The field array and the scratch string are made once and reused for every line and every round,
// so allocation stays out of the timed loop. The cell counts are summed and handed to
// DoNotOptimize so the parse cannot be dropped.
void BM_SplitAndParse(benchmark::State& state) {
  const std::string& bytes = BigLog();
  std::array<std::string_view, core::kLogColumns> fields;
  std::string scratch;
  for (auto _ : state) {
    // The split runs inside every round, so its cost is part of the timing along with the parse.
    const auto lines = core::SplitLineViews(bytes);
    std::size_t cells = 0;
    for (const auto& l : lines) cells += static_cast<std::size_t>(core::ParseLogLineViews(l, fields, scratch));
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SplitAndParse)->Unit(benchmark::kMillisecond);

// The lines are split once, outside the timing. Each round then builds a fresh grid and shows it.
// Row 0 is never filled: data rows start at 1, which is why the row count is lines + 1.
void BM_FillGridModel(benchmark::State& state) {
  const auto lines = core::SplitLines(BigLog());
  for (auto _ : state) {
    platform::StringGrid grid(12, 6, 1);
    grid.resize(786, 116);
    grid.show();
    {
      // The batch object lives only for this block, so it is gone before processEvents runs below.
      core::CellStoreUpdate batch(grid.Store());
      grid.SetRowCount(static_cast<int>(lines.size()) + 1);
      for (std::size_t r = 0; r < lines.size(); ++r)
        core::SetRowFromLogLine(grid.Store(), static_cast<int>(r) + 1, lines[r]);
    }
    // Work queued by the fill and by show() runs here, inside the timed round.
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid.Model()->rowCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BigLog().size()));
}
BENCHMARK(BM_FillGridModel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading a 100 MB log at rest (0), and the same log while it grows from 1 MB to 100 MB, 64 KiB
// before each read (1), as when it is imported while a copy of it still runs.
void BM_ReadGrowingFile(benchmark::State& state) {
  // The sizes work out to 100 MiB in total, a 1 MiB start and 64 KiB steps. A growing round
  // therefore appends 99 MiB in 1584 steps.
  constexpr std::size_t kFinal = std::size_t{100} << 20;
  constexpr std::size_t kStart = std::size_t{1} << 20;
  constexpr std::size_t kStep = std::size_t{64} << 10;
  const std::string text(kFinal, 'x');
  const std::string path = bench::NewFolder("grow") + "/grow.log";
  const bool growing = state.range(0) != 0;
  std::size_t moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The starting file is written while timing is paused: 1 MiB when growing, the whole 100 MiB
    // when at rest.
    core::WriteFileBytes(path, std::string_view(text).substr(0, growing ? kStart : kFinal));
    std::FILE* out = std::fopen(path.c_str(), "ab");
    std::size_t written = growing ? kStart : kFinal;
    state.ResumeTiming();
    core::ReadProbe probe;
    probe.beforeMore = [&] {
      // At rest, written already equals kFinal, so n is 0 and each call writes nothing. When
      // growing, min keeps the last step from going past kFinal.
      const std::size_t n = std::min(kStep, kFinal - written);
      std::fwrite(text.data() + written, 1, n, out);
      std::fflush(out);
      written += n;
    };
    const core::FileText t = core::ReadFileText(path, &probe);
    if (t.size() != kFinal) state.SkipWithError("the text read is not the whole file");
    moved = probe.bytesMoved;
    std::fclose(out);
  }
  // Only the last round's bytesMoved is used, as a multiple of the file's size.
  state.counters["moved_x_file"] = static_cast<double>(moved) / static_cast<double>(kFinal);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFinal));
}
BENCHMARK(BM_ReadGrowingFile)->ArgName("growing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
