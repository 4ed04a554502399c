/*
 * This fixture serves the GUI tests. App creates one QApplication on first call and keeps it for
 * the rest of the process. SetUp makes sure it exists, creates a fresh temporary folder and
 * installs the recording services. StartProgram, called once the test has prepared that folder,
 * makes Map and Temp as asked, points StartDir and the working directory there and creates the
 * windows. TearDown destroys the windows only if they were started, then removes the folder.
 */
#include "support/Fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "app/USorv.h"
#include "app/Windows.h"
#include "platform/Guard.h"

namespace testing_support {

QApplication& App() {
  static int argc = 1;
  static char name[] = "Sorvik";
  static char* argv[] = {name, nullptr};
  // The application is never deleted; the static argc and argv outlive it, as QApplication
  // requires of its arguments.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

const std::vector<std::string> kStartOrder = {
    "FMain",   "FStat",   "FEumap",  "FGrid",   "FJNGrid", "FJNMap",  "FJOGrid", "FJOMap",
    "FKNGrid", "FKNMap",  "FKOGrid", "FKOMap",  "FLNGrid", "FLNMap",  "FLOGrid", "FLOMap",
    "FMap",    "FJMGrid", "FJMMap",  "FJPGrid", "FJPMap",  "FEur",    "FKMMap",  "FKMGrid",
    "FKPMap",  "FKPGrid", "FLMMap",  "FLMGrid", "FDX",     "FDXSt",   "FHelp",   "FInfo"};

std::string TestData(const std::string& name) {
  const std::string path = std::string(SORVIK_TEST_DATA) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no test data " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void GuiTest::SetUp() {
  App();
  char tmpl[] = "/tmp/sorvik-test-XXXXXX";
  dir = mkdtemp(tmpl);
  platform::SetServices(&svc);
  platform::SetAppTitle("Sorvik");
}

void GuiTest::StartProgram() {
  if (withMap) std::filesystem::create_directory(dir + "/Map");
  if (withTemp) std::filesystem::create_directory(dir + "/Temp");
  StartDir = dir;
  std::filesystem::current_path(dir);
  app::CreateWindows();
  started = true;
}

void GuiTest::TearDown() {
  if (started) app::DestroyWindows();
  platform::SetServices(nullptr);
  // The process leaves the folder before removing it, so it never keeps working in a deleted
  // directory.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
}

void GuiTest::WriteFile(const std::string& rel, const std::string& bytes) const {
  std::ofstream(Path(rel), std::ios::binary) << bytes;
}

std::string GuiTest::ReadFile(const std::string& rel) const {
  std::ifstream in(Path(rel), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool GuiTest::Exists(const std::string& rel) const { return std::filesystem::exists(Path(rel)); }

}  // namespace testing_support
