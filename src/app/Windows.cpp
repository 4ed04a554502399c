#include "app/Windows.h"

#include <QApplication>
#include <filesystem>
#include <functional>

#include "app/UHelp.h"
#include "app/UInfo.h"
#include "app/USorv.h"
#include "dx/UDX.h"
#include "dx/UDXSt.h"
#include "platform/Guard.h"
#include "platform/Services.h"

namespace app {

namespace {

std::vector<WindowEntry>& Registry() {
  static std::vector<WindowEntry> windows;
  return windows;
}

struct Slot {
  const char* name;
  std::function<platform::Form*()> create;  // empty: that window is not part of this build
};

// The start-up order.
std::vector<Slot> CreationOrder() {
  return {
      {"FMain", [] { return FMain = platform::CreateForm<TFMain>(); }},
      {"FStat", {}},   {"FEumap", {}}, {"FGrid", {}},   {"FJNGrid", {}}, {"FJNMap", {}},
      {"FJOGrid", {}}, {"FJOMap", {}}, {"FKNGrid", {}}, {"FKNMap", {}},  {"FKOGrid", {}},
      {"FKOMap", {}},  {"FLNGrid", {}}, {"FLNMap", {}}, {"FLOGrid", {}}, {"FLOMap", {}},
      {"FMap", {}},    {"FJMGrid", {}}, {"FJMMap", {}}, {"FJPGrid", {}}, {"FJPMap", {}},
      {"FEur", {}},    {"FKMMap", {}},  {"FKMGrid", {}}, {"FKPMap", {}}, {"FKPGrid", {}},
      {"FLMMap", {}},  {"FLMGrid", {}},
      {"FDX", [] { return FDX = platform::CreateForm<TFDX>(); }},
      {"FDXSt", [] { return FDXSt = platform::CreateForm<TFDXSt>(); }},
      {"FHelp", [] { return FHelp = platform::CreateForm<TFHelp>(); }},
      {"FInfo", [] { return FInfo = platform::CreateForm<TFInfo>(); }},
  };
}

}  // namespace

void CreateWindows() {
  for (const Slot& slot : CreationOrder())
    if (slot.create) Registry().push_back({slot.name, slot.create()});
}

void DestroyWindows() {
  auto& windows = Registry();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) delete it->form;
  windows.clear();
  FMain = nullptr;
  FHelp = nullptr;
  FInfo = nullptr;
}

const std::vector<WindowEntry>& Windows() { return Registry(); }

platform::Form* FindWindow(const std::string& name) {
  for (const auto& w : Registry())
    if (w.name == name) return w.form;
  return nullptr;
}

void ShowWindow(const std::string& name) {
  if (platform::Form* f = FindWindow(name)) f->Show();
}

int RunProgram(int argc, char** argv) {
  StartDir = std::filesystem::current_path().string();
  QApplication application(argc, argv);
  platform::SetAppTitle(platform::AppTitleFromPath(argc > 0 ? argv[0] : "Sorvik"));
  QApplication::setApplicationName(QString::fromStdString(platform::AppTitle()));
  int rc = 0;
  try {
    CreateWindows();
    QObject::connect(FMain, &platform::Form::freed, &application, &QApplication::quit);
    FMain->Show();
    rc = QApplication::exec();
  } catch (const std::exception& e) {
    platform::services().ErrorBox(platform::ErrorBoxText(e.what()));
    rc = 1;
  } catch (...) {
    platform::services().ErrorBox(std::string());
    rc = 1;
  }
  DestroyWindows();
  return rc;
}

}  // namespace app
