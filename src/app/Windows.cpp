/*
 * Creates every window of the program once, in a fixed start-up order, into a registry that is
 * looked up by name. RunProgram records the start folder, sets up the application, creates all
 * windows, quits the event loop when the main window emits freed, and runs that loop. However the
 * loop or the creation ends, the registered windows are then deleted in reverse creation order.
 * The creation handlers fill the global window pointers, and DestroyWindows resets FMain, FHelp
 * and FInfo.
 */
#include "app/Windows.h"

#include <QApplication>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/UHelp.h"
#include "app/UInfo.h"
#include "app/USorv.h"
#include "core/LineFile.h"
#include "dx/UDX.h"
#include "dx/UDXSt.h"
#include "maps/UEuGrid.h"
#include "maps/UEumap.h"
#include "maps/UFieldPairs.h"
#include "maps/UGrid.h"
#include "maps/UMap.h"
#include "maps/UStat.h"
#include "platform/Guard.h"
#include "platform/Services.h"

namespace app {

namespace {

// A function-local static, so the registry is built on first use and does not depend on the order
// in which other files' statics are initialised.
std::vector<WindowEntry>& Registry() {
  static std::vector<WindowEntry> windows;
  return windows;
}

// One start-up entry: the registry name and a factory that creates the form; for the named windows
// it also stores the form in its global pointer.
struct Slot {
  const char* name;
  std::function<platform::Form*()> create;  // empty: that window is not part of this build
};

// The start-up order.
std::vector<Slot> CreationOrder() {
  // The order here is the registry's order and the reverse of the deletion order; field grids and
  // maps come from factories taking the two-letter field, e.g. "JN" for FJNGrid and FJNMap.
  return {
      {"FMain", [] { return FMain = platform::CreateForm<TFMain>(); }},
      {"FStat", [] { return FStat = platform::CreateForm<TFStat>(); }},
      {"FEumap", [] { return FEumap = platform::CreateForm<TFEumap>(); }},
      {"FGrid", [] { return FGrid = platform::CreateForm<TFGrid>(); }},
      {"FJNGrid", [] { return maps::CreateFieldGrid("JN"); }},
      {"FJNMap", [] { return maps::CreateFieldMap("JN"); }},
      {"FJOGrid", [] { return maps::CreateFieldGrid("JO"); }},
      {"FJOMap", [] { return maps::CreateFieldMap("JO"); }},
      {"FKNGrid", [] { return maps::CreateFieldGrid("KN"); }},
      {"FKNMap", [] { return maps::CreateFieldMap("KN"); }},
      {"FKOGrid", [] { return maps::CreateFieldGrid("KO"); }},
      {"FKOMap", [] { return maps::CreateFieldMap("KO"); }},
      {"FLNGrid", [] { return maps::CreateFieldGrid("LN"); }},
      {"FLNMap", [] { return maps::CreateFieldMap("LN"); }},
      {"FLOGrid", [] { return maps::CreateFieldGrid("LO"); }},
      {"FLOMap", [] { return maps::CreateFieldMap("LO"); }},
      {"FMap", [] { return FMap = platform::CreateForm<TFMap>(); }},
      {"FJMGrid", [] { return maps::CreateFieldGrid("JM"); }},
      {"FJMMap", [] { return maps::CreateFieldMap("JM"); }},
      {"FJPGrid", [] { return maps::CreateFieldGrid("JP"); }},
      {"FJPMap", [] { return maps::CreateFieldMap("JP"); }},
      {"FEur", [] { return FEur = platform::CreateForm<TFEur>(); }},
      {"FKMMap", [] { return maps::CreateFieldMap("KM"); }},
      {"FKMGrid", [] { return maps::CreateFieldGrid("KM"); }},
      {"FKPMap", [] { return maps::CreateFieldMap("KP"); }},
      {"FKPGrid", [] { return maps::CreateFieldGrid("KP"); }},
      {"FLMMap", [] { return maps::CreateFieldMap("LM"); }},
      {"FLMGrid", [] { return maps::CreateFieldGrid("LM"); }},
      {"FDX", [] { return FDX = platform::CreateForm<TFDX>(); }},
      {"FDXSt", [] { return FDXSt = platform::CreateForm<TFDXSt>(); }},
      {"FHelp", [] { return FHelp = platform::CreateForm<TFHelp>(); }},
      {"FInfo", [] { return FInfo = platform::CreateForm<TFInfo>(); }},
  };
}

}  // namespace

// A slot with an empty create adds no entry. Each window is registered as soon as it is created,
// so when a later creation throws, the earlier windows are still deleted by DestroyWindows.
void CreateWindows() {
  for (const Slot& slot : CreationOrder())
    if (slot.create) Registry().push_back({slot.name, slot.create()});
}

void DestroyWindows() {
  auto& windows = Registry();
  // Reverse creation order: a window is deleted before every window created before it, e.g. FInfo
  // before FMain.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) delete it->form;
  windows.clear();
  FMain = nullptr;
  FHelp = nullptr;
  FInfo = nullptr;
}

const std::vector<WindowEntry>& Windows() { return Registry(); }

// Linear search in creation order; the first entry with the name wins, and an unknown name gives
// nullptr.
platform::Form* FindWindow(const std::string& name) {
  for (const auto& w : Registry())
    if (w.name == name) return w.form;
  return nullptr;
}

void ShowWindow(const std::string& name) {
  if (platform::Form* f = FindWindow(name)) f->Show();
}

int RunProgram(int argc, char** argv) {
  // Before any thread: a save past a size limit is then a failed save, not the end of the
  // program and its unsaved edits.
  core::TakeSizeLimitAsWriteError();
  // Taken before anything else; a folder deleted under the shell gives no directory at all.
  std::error_code cwdError;
  // The error_code overload does not throw; on failure StartDir becomes an empty string. The error
  // is reported only after QApplication exists, because the error box needs it.
  StartDir = std::filesystem::current_path(cwdError).string();
  QApplication application(argc, argv);
  platform::SetAppTitle(platform::AppTitleFromPath(argc > 0 ? argv[0] : "Sorvik"));
  QApplication::setApplicationName(QString::fromStdString(platform::AppTitle()));
  // A missing folder gets its own message; any other error gets the system's message appended.
  if (cwdError) {
    platform::services().ErrorBox(platform::ErrorBoxText(
        cwdError == std::errc::no_such_file_or_directory
            ? "The current folder has been deleted; start the program in an existing folder"
            : "The current folder cannot be read: " + cwdError.message()));
    return 1;
  }
  int rc = 0;
  try {
    CreateWindows();
    // When the main window emits freed, the event loop quits and exec returns.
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
  // Reached on every path out of the try, so windows created before a throw are deleted too.
  DestroyWindows();
  return rc;
}

}  // namespace app
