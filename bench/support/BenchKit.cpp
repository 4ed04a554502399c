/*
 * Shared support for the benchmark programs: the line-count option, a benchmark log (given by
 * SORVIK_BENCH_LOG or generated), memory readings from /proc/self/status, and timed shell commands
 * used as yardsticks. A per-process scratch folder is created on first use; it is removed at exit,
 * on a fatal signal, or when Main returns. Rounds runs every yardstick and then the work in each
 * round, reports the work's time as manual iteration time, and writes medians and ratios when it
 * is destroyed. Main wraps Google Benchmark in an offscreen QApplication, with optional prepare
 * and finish steps around the run.
 */
#include "support/BenchKit.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ftw.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "support/WsjtLog.h"

extern char** environ;

namespace bench {

namespace {

// 0 means no count was given; Lines() then falls back to a million.
std::uint64_t g_lines = 0;
std::uint64_t g_logBytes = 0;
std::string g_scratch;
// An empty first character means there is no scratch folder to remove.
char g_scratchPath[4096];  // for the signal handler: no allocation there

// Examples: "2.5k" gives 2500 and "10M" gives 10,000,000. "0.5" is rejected because it is below 1,
// and "5x" is rejected for its unit. Text with no number makes std::stod throw.
std::uint64_t ParseCount(const std::string& text) {
  std::size_t used = 0;
  const double v = std::stod(text, &used);
  std::string unit = text.substr(used);
  double scale = 1;
  if (unit == "k" || unit == "K") scale = 1e3;
  else if (unit == "m" || unit == "M") scale = 1e6;
  else if (!unit.empty()) throw std::invalid_argument("bad line count: " + text);
  if (v * scale < 1) throw std::invalid_argument("bad line count: " + text);
  return static_cast<std::uint64_t>(v * scale);
}

// Takes --lines=N out of argv before Google Benchmark sees the arguments.
void TakeLinesOption(int& argc, char** argv) {
  // The environment is read first, so a --lines option overrides it. The remaining arguments are
  // moved down in place and the list is ended with nullptr.
  if (const char* env = std::getenv("SORVIK_BENCH_LINES")) g_lines = ParseCount(env);
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--lines=", 0) == 0) g_lines = ParseCount(a.substr(8));
    else argv[out++] = argv[i];
  }
  argc = out;
  argv[argc] = nullptr;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// FTW_DEPTH visits a folder's contents before the folder, so remove() finds each folder empty.
// FTW_PHYS does not follow symbolic links.
void RemoveTree(const char* path) { ::nftw(path, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// After removing the scratch folder, the default action is restored and the signal raised again,
// so the process still ends by the same signal.
void OnFatalSignal(int sig) {
  if (g_scratchPath[0]) RemoveTree(g_scratchPath);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

std::uint64_t StatusField(const char* name) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t len = std::strlen(name);
  while (std::getline(in, line))
    if (line.compare(0, len, name) == 0) return std::strtoull(line.c_str() + len + 1, nullptr, 10) * 1024;
  return 0;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  // Example: {3,1,2} gives 2, and {4,1,3,2} gives (2+3)/2 = 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::uint64_t Lines() {
  // With a given log, LogFile() sets g_lines to that file's line count, which overrides --lines.
  if (std::getenv("SORVIK_BENCH_LOG")) LogFile();  // its own line count
  if (g_lines == 0) g_lines = 1000000;
  return g_lines;
}

const std::string& LogFile() {
  static const std::string path = [] {
    if (const char* given = std::getenv("SORVIK_BENCH_LOG")) {
      std::ifstream in(given, std::ios::binary);
      if (!in) throw std::runtime_error(std::string("cannot read ") + given);
      std::uint64_t lines = 0, bytes = 0;
      char buf[1 << 16];
      // The gcount test keeps the last, partial read. Lines are counted by '\n' bytes, so a final
      // line with no newline is not counted.
      while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        bytes += static_cast<std::uint64_t>(in.gcount());
        lines += static_cast<std::uint64_t>(std::count(buf, buf + in.gcount(), '\n'));
      }
      g_lines = lines;
      g_logBytes = bytes;
      return std::string(given);
    }
    // Scratch() makes the folder before the log is written into it.
    const std::string p = Scratch() + "/WSJT.LOG";
    g_logBytes = WriteWsjtLog(p, Lines());
    return p;
  }();
  return path;
}

std::uint64_t LogBytes() {
  // Calls LogFile() first so that g_logBytes has been set.
  LogFile();
  return g_logBytes;
}

const std::string& Scratch() {
  // Created once, in TMPDIR if it is set and non-empty, and in /tmp otherwise.
  if (g_scratch.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/sorvik-bench-XXXXXX";
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder in " + tmpl);
    if (tmpl.size() >= sizeof g_scratchPath) throw std::runtime_error("scratch path too long");
    std::strcpy(g_scratchPath, tmpl.c_str());
    g_scratch = tmpl;
    // The signal handlers and the atexit cleanup are registered only once, together with the
    // folder.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV}) ::signal(sig, OnFatalSignal);
    std::atexit(RemoveScratch);
  }
  return g_scratch;
}

std::string NewFolder(const std::string& stem) {
  std::string tmpl = Scratch() + "/" + stem + "-XXXXXX";
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make " + tmpl);
  return tmpl;
}

void RemoveScratch() {
  if (g_scratch.empty()) return;
  // A program whose current folder is inside (the map windows move it) must not keep it.
  char cwd[4096];
  // If the current folder is inside scratch, the process moves to "/" before the tree is deleted.
  // A failed chdir is ignored.
  if (::getcwd(cwd, sizeof cwd) && std::string(cwd).rfind(g_scratch, 0) == 0 && ::chdir("/") != 0) {
  }
  RemoveTree(g_scratch.c_str());
  g_scratch.clear();
  g_scratchPath[0] = '\0';
}

std::string Quote(const std::string& path) {
  std::string q = "'";
  // Each single quote becomes '\'' inside single quotes, so "it's" becomes 'it'\''s'.
  for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The shell's output and errors go to /dev/null. The time measured includes starting the shell. An
// exit by signal or with a non-zero status throws.
double RunSeconds(const std::string& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  const double start = Now();
  const int err = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) throw std::runtime_error("cannot start /bin/sh");
  int status = 0;
  // The wait is retried if a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const double seconds = Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("failed: " + command);
  return seconds;
}

std::uint64_t ResidentBytes() { return StatusField("VmRSS:"); }
std::uint64_t PeakBytes() { return StatusField("VmHWM:"); }

// malloc_trim hands free heap memory back to the system. Writing "5" to clear_refs resets the
// VmHWM peak to the current resident size, so PeakBytes measures from this point on.
void ResetPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

std::vector<Yardstick> WcAndAwk(const std::string& file) {
  const std::string f = Quote(file);
  // The awk yardstick keeps rows whose fifth field is "144", prints the first four characters of
  // the fourth field, and keeps each value once.
  return {{"wc", "exec wc -l " + f},
          {"awk", "awk -F, '$5==\"144\"{print substr($4,1,4)}' " + f + " | sort -u"}};
}

Rounds::Rounds(benchmark::State& state, std::vector<Yardstick> yardsticks)
    : state_(state), yardsticks_(std::move(yardsticks)), sticks_(yardsticks_.size()) {}

void Rounds::Round(const std::function<void()>& work) {
  // The yardsticks run right before the work in the same round, so each ratio compares runs made
  // under the same conditions.
  for (std::size_t k = 0; k < yardsticks_.size(); ++k) sticks_[k].push_back(RunSeconds(yardsticks_[k].command));
  const double start = Now();
  work();
  const double seconds = Now() - start;
  work_.push_back(seconds);
  // This time is what benchmarks registered with UseManualTime report.
  state_.SetIterationTime(seconds);
}

Rounds::~Rounds() {
  if (work_.empty()) return;
  for (std::size_t k = 0; k < yardsticks_.size(); ++k) {
    std::vector<double> ratios;
    // Ratios are taken round by round. For example, work times 2, 3, 4 against stick times 1, 1, 2
    // give ratios 2, 3, 2, whose median is 2.
    for (std::size_t i = 0; i < work_.size(); ++i) ratios.push_back(work_[i] / sticks_[k][i]);
    state_.counters[yardsticks_[k].name + "_ms"] = Median(sticks_[k]) * 1e3;
    state_.counters["x_" + yardsticks_[k].name] = Median(ratios);
  }
  state_.counters["median_ms"] = Median(work_) * 1e3;
}

namespace {

// The offscreen platform warns on every window it shows; keep the results readable.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Only these warnings are dropped. Every other message is formatted and written to stderr.
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << "\n";
}

}  // namespace

void UseOffscreen() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreen);
}

// Order matters: --lines is removed first, the offscreen platform is chosen before QApplication
// exists, and benchmark::Initialize consumes its own flags. Any argument left over gives exit code
// 2, and an exception gives 1. The scratch folder is removed on the way out.
int Main(int argc, char** argv, const std::function<void()>& prepare, const std::function<void()>& finish) {
  TakeLinesOption(argc, argv);
  UseOffscreen();
  int rc = 0;
  try {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      rc = 2;
    } else {
      if (prepare) prepare();
      benchmark::RunSpecifiedBenchmarks();
      if (finish) finish();
    }
    benchmark::Shutdown();
  } catch (const std::exception& e) {
    std::cerr << "benchmark failed: " << e.what() << "\n";
    rc = 1;
  }
  RemoveScratch();
  return rc;
}

}  // namespace bench
