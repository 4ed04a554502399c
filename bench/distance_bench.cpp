// QRB and ODX over a 1,000,000-row log: the core passes alone and the whole clicks with the
// main window's grid and meter (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "app/USorv.h"
#include "app/Windows.h"
#include "core/CellStore.h"
#include "core/Qrb.h"
#include "distance/Distance.h"
#include "platform/Services.h"
#include "support/BenchKit.h"

namespace {

// Rows 1..kRows hold the log. Row 0 is left unfilled.
constexpr int kRows = 1000000;

// Every dialog answers nothing and OpenTextFile reports success, so the clicks can run with no
// user present.
class QuietServices : public platform::Services {
 public:
  void ErrorBox(const std::string&) override {}
  void MessageBox(const std::string&) override {}
  std::optional<std::string> OpenFileName(QWidget*, const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> SaveFileName(QWidget*, const std::string&) override { return {}; }
  bool OpenTextFile(const std::string&) override { return true; }
  void OpenUrl(const std::string&) override {}
  void Zoom(const QRect&, const QRect&) override {}
};

// A WSJT-like log: most grids six characters (subsquare in lower case), some four, some empty.
void FillLog(core::CellStore& t) {
  // The fixed seed gives the same log in every run and in every benchmark that calls FillLog.
  std::mt19937 rng(7);
  auto pick = [&](std::string_view set) { return set[rng() % set.size()]; };
  t.SetRowCount(kRows + 1);
  for (int r = 1; r <= kRows; ++r) {
    std::string grid;
    // Kinds 0–7 (8 in 10) get a six-character grid and kind 8 gets four characters. Kind 9 leaves
    // the grid empty.
    const unsigned kind = rng() % 10;
    if (kind < 8) grid = {pick("IJKLMN"), pick("LMNOPQ"), pick("0123456789"), pick("0123456789"),
                          pick("abcdefghijklmnopqrstuvwx"), pick("abcdefghijklmnopqrstuvwx")};
    else if (kind == 8) grid = {pick("JK"), pick("NO"), pick("0123456789"), pick("0123456789")};
    const std::string call = "OH" + std::to_string(r % 10) + "XYZ";
    // Eight cells per row, with the grid in the fourth one (index 3).
    const std::string_view cells[] = {"2009-Mar-11", "13:45", call, grid, "144", "FSK441", "26", "27"};
    t.SetRowCells(r, cells, 8);
  }
}

// The folder and its Temp subfolder are made once and then reused as StartDir.
std::string Dir() {
  static const std::string dir = [] {
    std::string d = bench::NewFolder("start");
    std::filesystem::create_directory(d + "/Temp");
    return d;
  }();
  return dir;
}

void BM_QrbColumnCore(benchmark::State& state) {
  core::CellStore t(12, 2, 1);
  FillLog(t);
  // Each round refills the QRB column for every row, with a progress callback that does nothing.
  for (auto _ : state) core::FillQrbColumn(t, "KO85TS", [](int, bool) {});
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QrbColumnCore)->Unit(benchmark::kMillisecond);

void BM_OdxCore(benchmark::State& state) {
  core::CellStore t(12, 2, 1);
  FillLog(t);
  // The QRB column is filled once before timing, so the ODX rounds search a table that already has
  // distances.
  core::FillQrbColumn(t, "KO85TS", nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(core::FindFarthestQso(t, [](int) {}));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OdxCore)->Unit(benchmark::kMillisecond);

// The windows as at start-up, the log loaded into the main window's table.
TFMain& Main() {
  // The windows are built once, on first use. The quiet services are set before the windows exist,
  // and the log and the "KO85TS" locator match the core benchmarks.
  static TFMain* f = [] {
    static QuietServices svc;
    platform::SetServices(&svc);
    StartDir = Dir();
    app::CreateWindows();
    FMain->Show();
    FillLog(FMain->StringGrid1->Store());
    FMain->Edit1->setText("KO85TS");
    return FMain;
  }();
  return *f;
}

void BM_QrbClick(benchmark::State& state) {
  TFMain& f = Main();
  for (auto _ : state) distance::QrbClick(f);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QrbClick)->Unit(benchmark::kMillisecond);

void BM_OdxClick(benchmark::State& state) {
  TFMain& f = Main();
  // One untimed QRB click first, as BM_OdxCore fills the column before its rounds.
  distance::QrbClick(f);
  for (auto _ : state) distance::OdxClick(f);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OdxClick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // FMain is non-null only if a click benchmark built the windows, so they are destroyed only in
  // that case.
  return bench::Main(argc, argv, {}, [] {
    if (FMain) app::DestroyWindows();
  });
}
