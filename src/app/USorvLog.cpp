// The log workspace commands of the main window: import, saves, search, own locator.
#include <QColor>

#include "app/FindDialog.h"
#include "app/USorv.h"
#include "core/Errors.h"
#include "core/LineFile.h"
#include "core/LogLine.h"
#include "core/LogWorkspace.h"
#include "core/WorkedSquares.h"
#include "platform/Services.h"
#include "platform/Text.h"

namespace {

const char* const kLogFilter =
    "ZUZODuv files (*.log)|*.LOG|CSV files (*.csv, *.txt)|*.csv; *.txt|All files (*.*)|*.*";

}  // namespace

void TFMain::ImportZUZODUV1Click() {
  const auto chosen = platform::services().OpenFileName(this, kLogFilter, OpenDialog1FileName);
  if (!chosen) return;
  OpenDialog1FileName = *chosen;
  core::FileText bytes = core::ReadFileText(*chosen);

  // The table keeps the file's text and reads each row from its line when asked.
  core::CellStore& table = StringGrid1->Store();
  int rowCount = 1;
  {
    core::CellStoreUpdate batch(table);
    int next = 0;  // the first row of a higher percent than the meter shows
    const int lines = table.FillRowsFromLines(std::move(bytes), 1, [&](int r, int lineCount) {
      if (r < next) return;  // the meter would show what it shows
      const int percent = platform::TVolgaMeter::Percent(r, lineCount + 1);
      next = platform::TVolgaMeter::FirstRowOf(percent + 1, lineCount + 1);
      VolgaMeter1->ShowWorking(percent, "ZUZODuv loading...");
    });
    rowCount = lines + 1;
    table.SetRowCount(rowCount);
  }
  VolgaMeter1->SetMeterText(" Present WSJT.LOG loaded. ");
  VolgaMeter1->SetFontColor(platform::kMeterNavy);
  VolgaMeter1->SetPosition(0);
  StatusBar1->SetPanelText(1, " " + std::to_string(rowCount - 1) + " QSO in log.");
  const int k = core::WriteWorkedSquareList(table, StartDir + "/Map/wwl.qth", false);
  StatusBar1->SetPanelText(2, " " + std::to_string(k) + " WWL worked.");
}

// Both saves: the rows as comma lines to a file the user names; a table without data rows
// writes nothing. The chosen file is replaced atomically.
void TFMain::SaveTable(platform::StringGrid* grid, const std::string& workingText,
                       const std::string& resultText) {
  const auto chosen = platform::services().SaveFileName(this, SaveDialog1FileName);
  if (!chosen) return;
  SaveDialog1FileName = *chosen;
  const core::CellStore& table = grid->Store();
  const int rowCount = table.RowCount();
  // Each percent the rows pass is shown once; the rows between change nothing on the meter.
  for (int r = 1; r < rowCount;) {
    const int percent = platform::TVolgaMeter::Percent(r, rowCount);
    VolgaMeter1->ShowWorking(percent, workingText);
    r = platform::TVolgaMeter::FirstRowOf(percent + 1, rowCount);
  }
  // Written in pieces straight from the cells, several at once: the log is never a second time
  // in memory.
  if (rowCount > 1)
    core::WriteFileAtomicWith(*chosen, core::TableLinePieces(table));
  VolgaMeter1->SetFontColor(platform::kMeterNavy);
  VolgaMeter1->SetMeterText(" " + std::to_string(rowCount - 1) + resultText);
  VolgaMeter1->SetPosition(0);
}

void TFMain::SaveZUZODUV1Click() { SaveTable(StringGrid1, "ZUZODuv Saving...", " QSO saved. "); }

void TFMain::SaveFiltrClick() {
  SaveDialog1FileName = core::FilteredSaveName(StartDir, CurrentBand(), CurrentMode());
  SaveTable(StringGrid2, "Filtered QSOs Saving...", " filtered QSO saved. ");
}

void TFMain::Find1Click() {
  if (!FindDialog1) {
    FindDialog1 = new TFindDialog(this);
    FindDialog1->OnFind = [this] { FindDialog1Find(); };
  }
  FindDialog1->Execute();
}

void TFMain::FindDialog1Find() {
  if (!FindDialog1) return;
  const std::string text = FindDialog1->FindText();
  const std::vector<std::string> lines = core::SearchLog(StringGrid1->Store(), text);
  const std::string path = core::SearchResultPath(StartDir, text);
  core::WriteLines(path, lines);
  VolgaMeter1->SetMeterText(std::to_string(lines.size()) + " Records find.");
  if (!platform::services().OpenTextFile(path)) throw core::ENoEditorError(path);
}

void TFMain::Edit1Change() {
  const bool valid = core::IsSixCharLocator(platform::ToBytes(Edit1->text()));
  QRBBtn->setEnabled(valid);
  ODXBtn->setEnabled(valid);
}

void TFMain::Edit1KeyDown(int key) {
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && QRBBtn->isEnabled()) QRBBtn->click();
}
