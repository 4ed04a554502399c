// Re-marking the Europe grid from a list of every square of the world.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/USorv.h"
#include "core/LineFile.h"
#include "maps/UEuGrid.h"
#include "platform/Services.h"
#include "support/BenchKit.h"

namespace {

// Only the message and error boxes are silenced. Every other service keeps the Qt behaviour of
// QtServices.
class SilentServices : public platform::QtServices {
 public:
  void MessageBox(const std::string&) override {}
  void ErrorBox(const std::string&) override {}
};

struct Workspace {
  std::string dir;
  std::string list;
  Workspace() {
    dir = bench::NewFolder("start");
    std::filesystem::create_directory(dir + "/Map");
    StartDir = dir;
    std::vector<std::string> squares;
    // Every four-character square from AA00 to RR99: 18 × 18 × 10 × 10 = 32,400 entries.
    for (char a = 'A'; a <= 'R'; ++a)
      for (char b = 'A'; b <= 'R'; ++b)
        for (char c = '0'; c <= '9'; ++c)
          for (char d = '0'; d <= '9'; ++d) squares.push_back({a, b, c, d});
    list = dir + "/Map/144.qth";
    core::WriteLines(list, squares);
    // An empty map file is written next to the square list.
    core::WriteLines(dir + "/Map/WWLEU.map", {});
  }
  ~Workspace() { std::filesystem::remove_all(dir); }
};

void BM_RemarkEurope(benchmark::State& state) {
  Workspace ws;
  TFEur* eur = platform::CreateForm<TFEur>();
  for (auto _ : state) maps::RemarkGridWindow(*eur, ws.list, maps::FieldSelector::Europe());
  state.counters["marks"] = 0;
  // After the last round, counts the non-empty cells among the first 40 × 40 of the Europe grid.
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 40; ++c) state.counters["marks"] += !eur->StringGrid1->Cell(c, r).empty();
  delete eur;
}
BENCHMARK(BM_RemarkEurope)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The services object is static so it outlives the benchmark run. It is installed in prepare and
  // removed in finish.
  static SilentServices services;
  return bench::Main(argc, argv, [] { platform::SetServices(&services); }, [] { platform::SetServices(nullptr); });
}
