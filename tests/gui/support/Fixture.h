#pragma once
// Runs the real windows offscreen in a fresh start directory, with services that answer
// dialogs from a script and record every box instead of showing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "maps/MapsApi.h"
#include "platform/Services.h"
#include "platform/StringGrid.h"

namespace testing_support {

class RecordingServices : public platform::Services {
 public:
  void ErrorBox(const std::string& text) override { errors.push_back(text); }
  void MessageBox(const std::string& text) override { messages.push_back(text); }
  std::optional<std::string> OpenFileName(QWidget*, const std::string& filter,
                                          const std::string& fileName) override {
    openRequests.push_back({filter, fileName});
    return Next(openAnswers);
  }
  std::optional<std::string> SaveFileName(QWidget*, const std::string& fileName) override {
    saveRequests.push_back(fileName);
    return Next(saveAnswers);
  }
  // Never starts an editor; says none was found when told so.
  bool OpenTextFile(const std::string& path) override {
    openedFiles.push_back(path);
    return textEditorFound;
  }
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  void Zoom(const QRect& from, const QRect& to) override { zooms.push_back({from, to}); }

  // Answers for the next dialogs, in order; nullopt is Cancel. No answer left: Cancel.
  std::deque<std::optional<std::string>> openAnswers, saveAnswers;
  bool textEditorFound = true;

  std::vector<std::string> errors, messages, openedFiles, openedUrls, saveRequests;
  std::vector<std::pair<std::string, std::string>> openRequests;
  std::vector<std::pair<QRect, QRect>> zooms;

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

// A QApplication for the whole test program.
QApplication& App();

// The program's windows in the order start-up creates them.
extern const std::vector<std::string> kStartOrder;

// The bytes of a fixture file in tests/data (a missing one throws).
std::string TestData(const std::string& name);

// A fresh temporary start directory (with "Map" and "Temp" unless told otherwise), the
// recording services installed, and every window created as at start-up.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the windows; call after preparing the start directory if needed.
  void StartProgram();
  std::string Path(const std::string& rel) const { return dir + "/" + rel; }
  void WriteFile(const std::string& rel, const std::string& bytes) const;
  std::string ReadFile(const std::string& rel) const;
  bool Exists(const std::string& rel) const;

  bool withMap = true;
  bool withTemp = true;
  std::string dir;
  RecordingServices svc;
  bool started = false;
};

// "col,row=text" of every non-empty cell of a map grid, in row order.
inline std::vector<std::string> GridMarks(const maps::FieldGridWindow* w) {
  std::vector<std::string> out;
  const int n = w->StringGrid1->RowCount();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (!w->StringGrid1->Cell(c, r).empty())
        out.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + std::string(w->StringGrid1->Cell(c, r)));
  return out;
}

}  // namespace testing_support
