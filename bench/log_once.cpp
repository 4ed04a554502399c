// One command on a given log in a freshly started program, then the process ends:
//   log_once import FILE   File, Import
//   log_once band FILE     File, Import, then the 144 MHz button with the filter on
//   log_once save FILE     File, Import, then File, Save to a new file
// For timing the whole process and its peak memory from outside (e.g. /usr/bin/time -v) against
// wc, cp or awk on the same file. Prints each step's wall time and the memory after it. The
// process ends without freeing the table: that is not part of what the user waits for.
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "support/BenchKit.h"
#include "support/Program.h"

namespace {

double Step(const char* name, const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-7s %9.1f ms  resident %7.1f MB  peak %7.1f MB\n", name, ms,
              static_cast<double>(bench::ResidentBytes()) / 1048576.0,
              static_cast<double>(bench::PeakBytes()) / 1048576.0);
  return ms;
}

int Run(const std::string& command, const std::string& log) {
  const std::string dir = bench::NewFolder("start");
  bench::Program& p = *new bench::Program(dir);  // left for the process's end
  if (command == "band") p.FilterOn();
  Step("import", [&] { p.Import(log); });
  std::printf("%s\n", p.ImportedText().c_str());
  if (command == "band") Step("band", [&] { p.Band144(); });
  if (command == "save") Step("save", [&] { p.Save(dir + "/Temp/saved.log"); });
  for (const std::string& e : p.Errors()) std::fprintf(stderr, "error box: %s\n", e.c_str());
  return p.Errors().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  if (command != "import" && command != "band" && command != "save") {
    std::fprintf(stderr, "usage: %s import|band|save FILE\n", argv[0]);
    return 2;
  }
  bench::UseOffscreen();
  int rc = 1;
  try {
    new QApplication(argc, argv);
    rc = Run(command, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
  }
  std::fflush(nullptr);
  bench::RemoveScratch();
  _exit(rc);
}
