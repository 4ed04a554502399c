// The log as the user handles it, each beside outside commands on the same file: the first
// import into a freshly started program, the 144 MHz band pass with its two files, and the save.
// Sizes: --lines=10M or SORVIK_BENCH_LINES; SORVIK_BENCH_LOG uses an existing log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/USorv.h"
#include "core/CellStore.h"
#include "core/LineFile.h"
#include "core/LogLine.h"
#include "core/WorkedSquares.h"
#include "support/BenchKit.h"
#include "support/Program.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;

int Rounds() { return bench::Lines() > 2000000 ? 3 : 5; }

bool Check(benchmark::State& state, const bench::Program& p) {
  const std::string want = " " + std::to_string(bench::Lines()) + " QSO in log.";
  if (!p.Errors().empty()) {
    state.SkipWithError(("error box: " + p.Errors().front()).c_str());
    return false;
  }
  if (p.ImportedText() != want) {
    state.SkipWithError(("status bar says '" + p.ImportedText() + "'").c_str());
    return false;
  }
  return true;
}

// Peak and resident memory while the program held the work's result, against the file; base:
// what the started program held before the work, so peak - base is what the work added.
void MemoryCounters(benchmark::State& state, std::uint64_t peak, std::uint64_t resident, std::uint64_t base) {
  const double file = static_cast<double>(bench::LogBytes());
  state.counters["base_MB"] = static_cast<double>(base) / kMB;
  state.counters["added_x_file"] = static_cast<double>(peak - std::min(peak, base)) / file;
  state.counters["file_MB"] = file / kMB;
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.counters["rss_MB"] = static_cast<double>(resident) / kMB;
  state.counters["peak_x_file"] = static_cast<double>(peak) / file;
}

// Rounds of work done in a program started just before it. Memory freed by earlier rounds is
// handed back first: a fresh process has to fault in every page it uses, and reusing the last
// round's pages would hide that cost. withBand: the 144 MHz button with the filter on follows
// the import, writing "144.qth" and "144.qso".
void ImportInFreshProgram(benchmark::State& state, bool withBand) {
  const std::string& log = bench::LogFile();
  std::uint64_t peak = 0, resident = 0, base = 0;
  bool ok = true;
  {
    bench::Rounds rounds(state, bench::WcAndAwk(log));
    for (auto _ : state) {
      const std::string dir = bench::NewFolder("start");
      bench::Program p(dir);
      if (withBand) p.FilterOn();
      bench::ResetPeak();
      base = bench::ResidentBytes();
      rounds.Round([&] {
        p.Import(log);
        if (withBand) p.Band144();
      });
      peak = std::max(peak, bench::PeakBytes());
      resident = bench::ResidentBytes();
      ok = Check(state, p);
      std::error_code ec;
      if (ok && withBand && std::filesystem::file_size(dir + "/Map/144.qso", ec) == 0) {
        state.SkipWithError("144.qso empty or missing");
        ok = false;
      }
      std::filesystem::remove_all(dir);
      if (!ok) break;
    }
  }
  if (ok) MemoryCounters(state, peak, resident, base);
}

// Everything the File, Import click does: the read, the parse into the table, the model reset
// and first repaint, "wwl.qth".
void FirstImport(benchmark::State& state) {
  ImportInFreshProgram(state, false);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench::LogBytes()));
}

// Read + parse + band pass with both files.
void ImportAndBandPass(benchmark::State& state) { ImportInFreshProgram(state, true); }

// The band pass alone, on a log imported once.
void BandPass(benchmark::State& state) {
  const std::string& log = bench::LogFile();
  const std::string dir = bench::NewFolder("start");
  {
    bench::Program p(dir);
    p.FilterOn();
    p.Import(log);
    if (Check(state, p)) {
      bench::Rounds rounds(state, bench::WcAndAwk(log));
      for (auto _ : state) rounds.Round([&] { p.Band144(); });
      state.counters["matches"] = std::stod(FMain->StatusBar1->PanelText(3));
    }
  }
  std::filesystem::remove_all(dir);
}

// File, Save of a log imported once, to a new file each round. save_MB: what the save adds to
// the memory the program held before it.
void Save(benchmark::State& state) {
  const std::string& log = bench::LogFile();
  const std::string dir = bench::NewFolder("start");
  const std::string saved = dir + "/Temp/saved.log", copied = dir + "/Temp/copied.log";
  {
    bench::Program p(dir);
    p.Import(log);
    if (Check(state, p)) {
      std::uint64_t added = 0, peak = 0, resident = 0;
      {
        bench::Rounds rounds(state, {{"wc", "exec wc -l " + bench::Quote(log)},
                                     {"cp", "exec cp " + bench::Quote(log) + " " + bench::Quote(copied)},
                                     {"cpsync", "cp " + bench::Quote(log) + " " + bench::Quote(copied) +
                                                    " && exec sync " + bench::Quote(copied)}});
        for (auto _ : state) {
          std::filesystem::remove(saved);
          std::filesystem::remove(copied);
          bench::ResetPeak();
          const std::uint64_t before = bench::ResidentBytes();
          rounds.Round([&] { p.Save(saved); });
          peak = std::max(peak, bench::PeakBytes());
          added = std::max(added, bench::PeakBytes() - before);
          resident = before;
        }
      }
      MemoryCounters(state, peak, resident, resident);
      state.counters["save_MB"] = static_cast<double>(added) / kMB;
      state.counters["save_x_file"] = static_cast<double>(added) / static_cast<double>(bench::LogBytes());
      if (!p.Errors().empty()) state.SkipWithError(("error box: " + p.Errors().front()).c_str());
    }
  }
  std::filesystem::remove_all(dir);
}

// The worked-square list alone, from a table filled once.
void WorkedSquareList(benchmark::State& state) {
  const std::string bytes = core::ReadFileBytes(bench::LogFile());
  const auto lines = core::SplitLineViews(bytes);
  core::CellStore table(12, static_cast<int>(lines.size()) + 1, 1);
  for (std::size_t r = 0; r < lines.size(); ++r) core::SetRowFromLogLine(table, static_cast<int>(r) + 1, lines[r]);
  const std::string file = bench::NewFolder("squares") + "/wwl.qth";
  int squares = 0;
  for (auto _ : state) squares = core::WriteWorkedSquareList(table, file, false);
  state.counters["squares"] = squares;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, [] {
    const std::string n = "/lines:" + std::to_string(bench::Lines());
    for (auto [name, fn] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"FirstImport", FirstImport}, {"ImportAndBandPass", ImportAndBandPass}, {"BandPass", BandPass},
             {"Save", Save}})
      benchmark::RegisterBenchmark((name + n).c_str(), fn)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(Rounds());
    benchmark::RegisterBenchmark(("WorkedSquareList" + n).c_str(), WorkedSquareList)->Unit(benchmark::kMillisecond);
  });
}
