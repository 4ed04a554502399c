#pragma once
// What every benchmark program shares: its size option, one scratch folder that is removed
// however the program ends, outside commands as yardsticks, memory figures, and a main that
// runs Qt offscreen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace bench {

// The number of log lines: --lines=N on the command line (taken out of argv; 1M and 10M are
// understood), else SORVIK_BENCH_LINES, else 1,000,000.
std::uint64_t Lines();

// A benchmark log of Lines() lines. SORVIK_BENCH_LOG names an existing file to use instead
// (Lines() is then its line count); otherwise one is written into the scratch folder once.
const std::string& LogFile();
std::uint64_t LogBytes();

// The program's scratch folder (under TMPDIR or /tmp), made on first use. It is removed at a
// normal end, after an exception and on SIGINT, SIGTERM, SIGHUP, SIGABRT and SIGSEGV.
const std::string& Scratch();
// A new empty folder inside the scratch folder.
std::string NewFolder(const std::string& stem);
void RemoveScratch();

// Wall seconds of `sh -c command`, its output thrown away. Throws when it does not exit 0.
double RunSeconds(const std::string& command);
std::string Quote(const std::string& path);

// Memory of this process in bytes: resident now, and the peak since the last ResetPeak()
// (the kernel's high-water mark, reset through /proc/self/clear_refs).
std::uint64_t ResidentBytes();
std::uint64_t PeakBytes();
void ResetPeak();  // also hands freed memory back first, so an earlier round does not count

// One outside command timed beside the work, e.g. {"wc", "exec wc -l FILE"}.
struct Yardstick {
  std::string name;
  std::string command;
};
std::vector<Yardstick> WcAndAwk(const std::string& file);

// Times the work of each round beside its yardsticks (run just before it, outside the timed
// part) and sets the counters: <name>_ms (median) and x_<name> (median of the round-by-round
// ratios work / yardstick). Use with UseManualTime().
class Rounds {
 public:
  Rounds(benchmark::State& state, std::vector<Yardstick> yardsticks);
  ~Rounds();
  // Runs the yardsticks, then times work() as this round's time.
  void Round(const std::function<void()>& work);

 private:
  benchmark::State& state_;
  std::vector<Yardstick> yardsticks_;
  std::vector<double> work_;
  std::vector<std::vector<double>> sticks_;
};

// Qt on the offscreen platform whatever the environment says (no display needed), without its
// warning for every window shown. Call before the QApplication is made.
void UseOffscreen();

// Runs the benchmarks with a QApplication on the offscreen platform (no display needed):
// prepare() first (to register more benchmarks, install services), finish() after the run while
// Qt still lives; removes the scratch folder however the run ends.
int Main(int argc, char** argv, const std::function<void()>& prepare = {}, const std::function<void()>& finish = {});

}  // namespace bench
