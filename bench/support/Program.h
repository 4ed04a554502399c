#pragma once
// The program as a user starts it: every window created in a fresh start folder (with "Map"
// and "Temp"), the main window shown offscreen, dialogs answered by a double. The commands
// call the same handlers as the menu items and buttons.
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace bench {

class AnsweringServices : public platform::Services {
 public:
  std::string openAnswer, saveAnswer;
  std::vector<std::string> errors;
  void ErrorBox(const std::string& text) override { errors.push_back(text); }
  void MessageBox(const std::string&) override {}
  std::optional<std::string> OpenFileName(QWidget*, const std::string&, const std::string&) override {
    return openAnswer;
  }
  std::optional<std::string> SaveFileName(QWidget*, const std::string&) override { return saveAnswer; }
  bool OpenTextFile(const std::string&) override { return true; }
  void OpenUrl(const std::string&) override {}
  void Zoom(const QRect&, const QRect&) override {}
};

class Program {
 public:
  // startDir must exist; it is left in place.
  explicit Program(const std::string& startDir);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Turns the filter switch on while the log is still empty, so a later band click filters.
  void FilterOn();
  // File, Import: the open dialog answered with logFile; pending repaints done.
  void Import(const std::string& logFile);
  // The 144 MHz band button with the filter on: the band pass, "144.qth" and "144.qso".
  void Band144();
  // File, Save: the save dialog answered with path.
  void Save(const std::string& path);

  // The row count the status bar reports after an import ("" before).
  std::string ImportedText() const;
  const std::vector<std::string>& Errors() const { return svc_.errors; }

 private:
  AnsweringServices svc_;
};

}  // namespace bench
