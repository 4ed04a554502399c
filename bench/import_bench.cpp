// Import of a large log into the log table (with "wwl.qth"), and the worked-square list alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "app/USorv.h"
#include "app/Windows.h"
#include "core/LogLine.h"
#include "core/WorkedSquares.h"
#include "platform/Services.h"

namespace {

// The number of lines written to the log file and of rows filled in the table.
constexpr int kRows = 1000000;

// Answers the open dialog with the prepared log; everything else is silent.
class BenchServices : public platform::Services {
 public:
  std::string log;
  void ErrorBox(const std::string& text) override { throw std::runtime_error(text); }
  void MessageBox(const std::string&) override {}
  std::optional<std::string> OpenFileName(QWidget*, const std::string&, const std::string&) override { return log; }
  std::optional<std::string> SaveFileName(QWidget*, const std::string&) override { return std::nullopt; }
  void OpenTextFile(const std::string&) override {}
  void OpenUrl(const std::string&) override {}
  void Zoom(const QRect&, const QRect&) override {}
};

// Worked example: i = 0 gives "IM00aa", and i = 5 gives 'I'+1, 'M'+(5/4%4 = 1), '0', '0', 'a'+5,
// 'a'+0, which is "JN00fa". The first letter runs I–L and the second M–P.
std::string Line(int i) {
  // Squares spread over the fields JM..LP so the list has a realistic few thousand values.
  static const char* const kModes[] = {"FSK441", "JT65B", "JT6M", "CW", "JT4F"};
  static const char* const kBands[] = {"50", "144", "432", "1296"};
  std::string loc;
  loc += static_cast<char>('I' + i % 4);
  loc += static_cast<char>('M' + i / 4 % 4);
  loc += static_cast<char>('0' + i / 16 % 10);
  loc += static_cast<char>('0' + i / 160 % 10);
  loc += static_cast<char>('a' + i % 24);
  loc += static_cast<char>('a' + i / 24 % 24);
  // Six comma-separated fields: date, time, call, locator, band, mode. The line end is added by
  // the writer.
  return "2009-Mar-" + std::to_string(10 + i % 18) + ",13:" + std::to_string(10 + i % 50) + ",OH" +
         std::to_string(i % 10) + "X" + std::to_string(i % 997) + "," + loc + "," + kBands[i % 4] + "," +
         kModes[i % 5];
}

// Makes a private folder under /tmp with Map and Temp inside, and writes the kRows-line log there
// with "\r\n" endings. The destructor deletes the whole folder.
struct Workspace {
  std::string dir;
  BenchServices svc;
  Workspace() {
    char tmpl[] = "/tmp/sorvik-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directory(dir + "/Map");
    std::filesystem::create_directory(dir + "/Temp");
    svc.log = dir + "/WSJT.LOG";
    std::ofstream out(svc.log, std::ios::binary);
    for (int i = 0; i < kRows; ++i) out << Line(i) << "\r\n";
  }
  ~Workspace() { std::filesystem::remove_all(dir); }
};

void BM_ImportMillionLineLog(benchmark::State& state) {
  // The workspace and QApplication are static, so they are made on the first run and last until
  // the process exits. The platform variable is set before QApplication is constructed, so that
  // construction uses the offscreen platform.
  static Workspace ws;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "Sorvik";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  platform::SetServices(&ws.svc);
  StartDir = ws.dir;
  // Windows are created for each run of this benchmark and destroyed after its rounds.
  app::CreateWindows();
  for (auto _ : state) {
    FMain->ImportZUZODUV1Click();
    benchmark::DoNotOptimize(FMain->StringGrid1->RowCount());
  }
  // The checks come after the rounds. Status panel 1 must match exactly, and panel 2 must parse as
  // a number, or std::stod throws.
  if (FMain->StatusBar1->PanelText(1) != " 1000000 QSO in log.") state.SkipWithError("wrong row count");
  state.counters["squares"] = std::stod(FMain->StatusBar1->PanelText(2));
  app::DestroyWindows();
  platform::SetServices(nullptr);
}
BENCHMARK(BM_ImportMillionLineLog)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkedSquareListMillionRows(benchmark::State& state) {
  // Filled outside the timing, with row r taking Line(r) for r = 1..kRows.
  core::CellStore table(12, kRows + 1, 1);
  for (int r = 1; r <= kRows; ++r) core::SetRowFromLogLine(table, r, Line(r));
  char tmpl[] = "/tmp/sorvik-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  for (auto _ : state) benchmark::DoNotOptimize(core::WriteWorkedSquareList(table, dir + "/wwl.qth", false));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorkedSquareListMillionRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
