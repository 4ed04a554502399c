/*
 * Drives the main window as a user would. The constructor prepares a start folder, installs the
 * answering services and shows every window. Each command sets its dialog answer first, calls the
 * same handler a menu item or button calls, and then lets Qt process pending events.
 */
#include "support/Program.h"

#include <QApplication>
#include <filesystem>

#include "app/USorv.h"
#include "app/Windows.h"
#include "platform/Guard.h"

namespace bench {

Program::Program(const std::string& startDir) {
  std::filesystem::create_directories(startDir + "/Map");
  std::filesystem::create_directories(startDir + "/Temp");
  // Installed before any window exists, so every dialog from here on is answered by svc_.
  platform::SetServices(&svc_);
  platform::SetAppTitle("Sorvik");
  StartDir = startDir;
  std::filesystem::current_path(startDir);
  app::CreateWindows();
  FMain->Show();
  QApplication::processEvents();
}

Program::~Program() {
  app::DestroyWindows();
  // Cleared before svc_ is destroyed along with this object.
  platform::SetServices(nullptr);
  std::error_code ignored;
  // Leaves the start folder. The error_code overload keeps a failure from throwing out of the
  // destructor.
  std::filesystem::current_path("/", ignored);
}

void Program::FilterOn() {
  // Clicks only when the switch is up, so calling this twice leaves the filter on.
  if (!FMain->SpFlt->Down()) FMain->SpFlt->click();
}

void Program::Import(const std::string& logFile) {
  svc_.openAnswer = logFile;
  FMain->ImportZUZODUV1Click();
  QApplication::processEvents();
}

void Program::Band144() {
  FMain->RadioButton2Click();
  QApplication::processEvents();
}

void Program::Save(const std::string& path) {
  svc_.saveAnswer = path;
  FMain->SaveZUZODUV1Click();
  QApplication::processEvents();
}

std::string Program::ImportedText() const { return FMain->StatusBar1->PanelText(1); }

}  // namespace bench
