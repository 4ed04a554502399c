// A repaint of the log table showing one very long cell (a log line with no comma and no line
// end), imported through File, Import. The cell's length: --cell=50M (default) or --cell=1M.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "app/USorv.h"
#include "support/BenchKit.h"
#include "support/Program.h"

namespace {

std::uint64_t g_cell = 50000000;

void RepaintLongCell(benchmark::State& state) {
  const std::string dir = bench::NewFolder("start");
  const std::string log = dir + "/long.log";
  if (std::FILE* f = std::fopen(log.c_str(), "wb")) {
    const std::string chunk(1 << 20, 'A');
    for (std::uint64_t left = g_cell; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
      std::fwrite(chunk.data(), 1, n, f);
      left -= n;
    }
    std::fclose(f);
  }
  {
    bench::Program p(dir);
    p.Import(log);
    if (p.ImportedText() != " 1 QSO in log.") {
      state.SkipWithError(("status bar says '" + p.ImportedText() + "'").c_str());
    } else {
      QWidget* view = FMain->StringGrid1->viewport();
      for (auto _ : state) view->repaint();
    }
  }
  state.counters["cell_MB"] = static_cast<double>(g_cell) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--cell=", 0) == 0) {
      g_cell = std::stoull(a.substr(7));
      if (a.back() == 'M' || a.back() == 'm') g_cell *= 1000000;
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  return bench::Main(argc, argv, [] {
    benchmark::RegisterBenchmark("RepaintLongCell", RepaintLongCell)
        ->UseRealTime()
        ->MinTime(0.5)
        ->Unit(benchmark::kMillisecond);
  });
}
