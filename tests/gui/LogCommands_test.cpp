// The log workspace commands through the real main window: import, saves, search, own locator.
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include "app/FindDialog.h"
#include "app/USorv.h"
#include "support/Fixture.h"

namespace {

using testing_support::GuiTest;

// Every helper queues the dialog answer before triggering the command, because the command asks
// for its file name while it runs. A std::nullopt answer acts as Cancel.
class LogCommandsTest : public GuiTest {
 protected:
  // Runs the menu command as the user would, through the error box guard.
  void Import(const std::string& rel) {
    svc.openAnswers.push_back(Path(rel));
    FMain->ImportZUZODUV1->trigger();
  }
  void SaveLog(const std::string& rel) {
    svc.saveAnswers.push_back(Path(rel));
    FMain->SaveZUZODUV1->trigger();
  }
  // Panel(i) reads status-bar panel i. Cell takes the column first and then the row; row 0 is the
  // header row.
  std::string Panel(int i) const { return FMain->StatusBar1->PanelText(i); }
  std::string Cell(int c, int r) const { return FMain->StringGrid1->Cell(c, r); }
  platform::TVolgaMeter* Meter() const { return FMain->VolgaMeter1; }
  // Find follows the user's order: open the dialog, type the text, then press Find Next.
  void Find(const std::string& text) {
    FMain->Find1Click();
    FMain->FindDialog1->SetFindText(text);
    FMain->FindDialog1->FindNext->click();
  }
};

TEST_F(LogCommandsTest, ImportFillsTheTableAndWritesTheSquareList) {
  StartProgram();
  // The blank CRLF lines between records are skipped, so three records give RowCount 4, the header
  // included.
  WriteFile("WSJT.LOG",
            "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441\r\n\r\n\r\n"
            "2009-Mar-12,10:00,DL1ABC,,144,JT65\r\n"
            "2009-Mar-13,11:00,SM5ABC,jo89aa,432,CW\r\n\r\n");
  Import("WSJT.LOG");
  ASSERT_TRUE(svc.errors.empty()) << svc.errors[0];
  ASSERT_EQ(svc.openRequests.size(), 1u);
  EXPECT_EQ(svc.openRequests[0].first,
            "ZUZODuv files (*.log)|*.LOG|CSV files (*.csv, *.txt)|*.csv; *.txt|All files (*.*)|*.*");
  EXPECT_EQ(FMain->StringGrid1->RowCount(), 4);
  EXPECT_EQ(Cell(2, 1), "OH1XYZ");
  // The empty locator field of DL1ABC is stored as a single blank.
  EXPECT_EQ(Cell(3, 2), " ");
  EXPECT_EQ(Cell(5, 3), "CW");
  EXPECT_EQ(Cell(0, 0), "      DATE");
  EXPECT_EQ(Panel(1), " 3 QSO in log.");
  EXPECT_EQ(Panel(2), " 3 WWL worked.");
  // The square list starts with an empty line. It holds the blank cell as " " and each locator cut
  // to four characters, in its own case ("jo89" stays lower case). The blank counts among the 3
  // WWL worked.
  EXPECT_EQ(ReadFile("Map/wwl.qth"), "\r\n \r\nKP20\r\njo89\r\n");
  EXPECT_TRUE(Meter()->isVisibleTo(FMain));
  EXPECT_EQ(Meter()->ShownText(), " Present WSJT.LOG loaded. ");
  EXPECT_EQ(Meter()->Position(), 0);
  // The finished meter sits at position 0 and shows its text in navy, (0, 0, 128).
  EXPECT_EQ(Meter()->FontColor(), QColor(0, 0, 128));
  // Nothing else moves; the dialog offers the last chosen name next time.
  EXPECT_EQ(Panel(5), "144");
  EXPECT_EQ(Panel(3), "");
  // A cancelled second import still asks, and it offers the path chosen last time as the preset
  // name.
  svc.openAnswers.push_back(std::nullopt);
  FMain->ImportZUZODUV1->trigger();
  EXPECT_EQ(svc.openRequests[1].second, Path("WSJT.LOG"));
}

TEST_F(LogCommandsTest, ImportOfEmptyFileLeavesOnlyRowZero) {
  StartProgram();
  // Both an empty file and one holding only line breaks leave a single row. That row is no longer
  // fixed, and the square list is one empty line.
  for (const char* bytes : {"", "\r\n\r\n\n"}) {
    WriteFile("empty.log", bytes);
    Import("empty.log");
    EXPECT_EQ(FMain->StringGrid1->RowCount(), 1);
    EXPECT_EQ(FMain->StringGrid1->Store().FixedRows(), 0);
    EXPECT_EQ(Panel(1), " 0 QSO in log.");
    EXPECT_EQ(Panel(2), " 0 WWL worked.");
    EXPECT_EQ(ReadFile("Map/wwl.qth"), "\r\n");
  }
}

TEST_F(LogCommandsTest, CancelAndUnreadableFileChangeNothing) {
  StartProgram();
  svc.openAnswers.push_back(std::nullopt);
  FMain->ImportZUZODUV1->trigger();
  Import("missing.log");
  ASSERT_EQ(svc.errors.size(), 1u);
  EXPECT_EQ(svc.errors[0], "Cannot open file " + Path("missing.log") + ".");
  // The grid keeps its start-up six rows (header plus five). No count is shown, the meter stays
  // hidden, and no square list is written.
  EXPECT_EQ(FMain->StringGrid1->RowCount(), 6);
  EXPECT_EQ(Panel(1), "");
  EXPECT_FALSE(Meter()->isVisibleTo(FMain));
  EXPECT_FALSE(Exists("Map/wwl.qth"));
}

TEST_F(LogCommandsTest, MissingMapFolderStopsAfterPanelOne) {
  // Without the Map folder the square list cannot be created. Panel 2 keeps its preset text, which
  // shows that the import stopped after the table, panel 1 and the meter.
  withMap = false;
  StartProgram();
  WriteFile("WSJT.LOG", "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441\r\n");
  FMain->StatusBar1->SetPanelText(2, " 7 WWL worked.");
  Import("WSJT.LOG");
  ASSERT_EQ(svc.errors.size(), 1u);
  EXPECT_EQ(svc.errors[0], "Cannot create file " + dir + "/Map/wwl.qth.");
  EXPECT_EQ(Cell(2, 1), "OH1XYZ");
  EXPECT_EQ(Panel(1), " 1 QSO in log.");
  EXPECT_EQ(Panel(2), " 7 WWL worked.");
  EXPECT_EQ(Meter()->ShownText(), " Present WSJT.LOG loaded. ");
}

TEST_F(LogCommandsTest, LargerLogAfterAndBeforeASmallerOne) {
  StartProgram();
  std::string big;
  // Locators cycle over 18 x 18 letter pairs with the digit i / 324, so each i gets its own
  // square. For example, i = 0 gives AA00aa, i = 19 gives BB00aa and i = 324 gives AA10aa. For i <
  // 3000 the digit stays a single digit 0 to 9.
  for (int i = 0; i < 3000; ++i) {
    big += "2009-Mar-11,13:45,C" + std::to_string(i) + ",";
    big += static_cast<char>('A' + i % 18);
    big += static_cast<char>('A' + i / 18 % 18);
    big += std::to_string(i / 324) + "0aa,144,CW\r\n";
  }
  WriteFile("big.log", big);
  const int repaintsBefore = Meter()->ImmediateRepaints();
  Import("big.log");
  // The meter repaints once per percent step, not once per row.
  EXPECT_LE(Meter()->ImmediateRepaints() - repaintsBefore, 105);
  EXPECT_EQ(Panel(1), " 3000 QSO in log.");
  EXPECT_EQ(Panel(2), " 3000 WWL worked.");
  // No record lacks a locator, so the list starts straight with AA00 and has no empty line.
  EXPECT_EQ(ReadFile("Map/wwl.qth").substr(0, 6), "AA00\r\n");  // no empty line
  WriteFile("small.log", "2009-Mar-11,13:45,SMALL\r\n");
  Import("small.log");
  EXPECT_EQ(FMain->StringGrid1->RowCount(), 2);
  // Grid row 2 held C1 from the big log; shrinking to two rows hides it without clearing it.
  EXPECT_EQ(Cell(2, 2), "C1");  // hidden rows keep the old log
  // "2009-Mar-11,13:45,SMALL" has only three fields, so the locator cell stays empty rather than
  // blank.
  EXPECT_EQ(Panel(2), " 0 WWL worked.");  // no WWLOC field: an empty cell, not counted
  EXPECT_EQ(ReadFile("Map/wwl.qth"), "\r\n");
}

TEST_F(LogCommandsTest, SaveRoundTripIsStable) {
  StartProgram();
  const std::string log =
      "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441\r\n"
      "2009-Mar-12,10:00,DL1ABC,,144,JT65,26,27,,Y,N,\"two words, \"\"quoted\"\"\"\r\n"
      "2009-Mar-13,11:00,SM5\xC3\x85\r\n";
  WriteFile("WSJT.LOG", log);
  Import("WSJT.LOG");
  SaveLog("out.log");
  ASSERT_TRUE(svc.errors.empty());
  // Each row is written with twelve fields, padded with empty ones. A blank cell is written quoted
  // as " ". The field holding a comma and doubled quotes is quoted again, and the UTF-8 bytes of
  // the third row pass through unchanged.
  EXPECT_EQ(ReadFile("out.log"),
            "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441,,,,,,\r\n"
            "2009-Mar-12,10:00,DL1ABC,\" \",144,JT65,26,27,\" \",Y,N,\"two words, \"\"quoted\"\"\"\r\n"
            "2009-Mar-13,11:00,SM5\xC3\x85,,,,,,,,,\r\n");
  EXPECT_EQ(Meter()->ShownText(), " 3 QSO saved. ");
  EXPECT_EQ(Meter()->FontColor(), QColor(0, 0, 128));
  // Imported again, the cells come back, an empty one as a single blank.
  std::vector<std::string> before;
  // before holds rows 1 to 3, 12 cells each, at index (r - 1) * 12 + c.
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < 12; ++c) before.push_back(Cell(c, r));
  Import("out.log");
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < 12; ++c) {
      const std::string& was = before[(r - 1) * 12 + c];
      // Padded empty fields come back from the saved file as single blanks. That is why the output
      // is stable only from the second save on.
      EXPECT_EQ(Cell(c, r), was.empty() ? " " : was) << c << "," << r;
    }
  // Saved once more, nothing changes.
  SaveLog("out2.log");
  // This answer is for the save at the next trigger; the Import call in between takes only an open
  // answer.
  svc.saveAnswers.push_back(Path("out3.log"));
  Import("out2.log");
  FMain->SaveZUZODUV1->trigger();
  EXPECT_EQ(ReadFile("out2.log"), ReadFile("out3.log"));
}

TEST_F(LogCommandsTest, EditedCellsAreSavedWithTheirNewBytesAndNeighboursKeepTheirs) {
  StartProgram();
  WriteFile("WSJT.LOG",
            "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441\r\n"
            "2009-Mar-12,10:00,DL1ABC,JO62qm,144,JT65,26,27\r\n"
            "2009-Mar-13,11:00,SM5ABC,jo89aa,432,CW\r\n");
  Import("WSJT.LOG");
  platform::CellModel* model = FMain->StringGrid1->Model();
  // As the editor commits: model rows count from the first data row.
  ASSERT_TRUE(model->setData(model->index(1, 3), QString("JO62QM"), Qt::EditRole));
  ASSERT_TRUE(model->setData(model->index(1, 11), QString("two words"), Qt::EditRole));
  ASSERT_TRUE(model->setData(model->index(2, 0), QString("2009-Mar-14"), Qt::EditRole));
  EXPECT_EQ(Cell(3, 2), "JO62QM");
  EXPECT_EQ(Cell(2, 2), "DL1ABC");
  SaveLog("out.log");
  ASSERT_TRUE(svc.errors.empty());
  // The edited notes cell is written quoted even without a comma. Cells that were never edited
  // keep their bytes, including the trailing empty fields that were absent from the file.
  EXPECT_EQ(ReadFile("out.log"),
            "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441,,,,,,\r\n"
            "2009-Mar-12,10:00,DL1ABC,JO62QM,144,JT65,26,27,,,,\"two words\"\r\n"
            "2009-Mar-14,11:00,SM5ABC,jo89aa,432,CW,,,,,,\r\n");
}

TEST_F(LogCommandsTest, VeryLongCellIsShownCutButEditedAndSavedWhole) {
  StartProgram();
  // The cell is one million ASCII bytes followed by a two-byte UTF-8 character.
  const std::string longCell = std::string(1000000, 'x') + "\xC3\xA9";  // one UTF-8 character at its end
  WriteFile("WSJT.LOG", "2009-Mar-11,13:45,OH1XYZ\r\n" + longCell + ",144\r\n");
  Import("WSJT.LOG");
  platform::CellModel* model = FMain->StringGrid1->Model();
  // Model row 1, column 0 is the first field of the second log line, the long cell.
  const QString shown = model->data(model->index(1, 0), Qt::DisplayRole).toString();
  // The display text is cut to between 101 and 400 characters and is always a prefix of the cell.
  // The edit text is the whole cell.
  EXPECT_GT(shown.size(), 100);
  EXPECT_LE(shown.size(), 400);
  EXPECT_TRUE(QString::fromStdString(longCell).startsWith(shown));
  EXPECT_EQ(model->data(model->index(1, 0), Qt::EditRole).toString(), QString::fromStdString(longCell));
  EXPECT_EQ(model->data(model->index(0, 2), Qt::DisplayRole).toString(), "OH1XYZ");  // short cells whole
  // Painting the cut cell must not shorten the stored bytes, which the save below checks.
  FMain->StringGrid1->grab();  // paints the long cell
  SaveLog("out.log");
  EXPECT_EQ(ReadFile("out.log"), "2009-Mar-11,13:45,OH1XYZ,,,,,,,,,\r\n" + longCell + ",144,,,,,,,,,,\r\n");
}

TEST_F(LogCommandsTest, SaveWithoutDataRowsWritesNoFile) {
  StartProgram();
  // Before any import: five empty rows.
  SaveLog("fresh.log");
  // Before any import, the grid's five empty data rows are written as five rows of twelve empty
  // fields.
  EXPECT_EQ(ReadFile("fresh.log"), ",,,,,,,,,,,\r\n,,,,,,,,,,,\r\n,,,,,,,,,,,\r\n,,,,,,,,,,,\r\n,,,,,,,,,,,\r\n");
  WriteFile("empty.log", "");
  Import("empty.log");
  WriteFile("keep.log", "old");
  // With no data rows after the empty import, the file is not touched, yet the meter still reports
  // 0 saved.
  SaveLog("keep.log");
  EXPECT_EQ(ReadFile("keep.log"), "old");
  EXPECT_EQ(Meter()->ShownText(), " 0 QSO saved. ");
  // Cancel writes nothing and leaves the meter.
  FMain->SaveZUZODUV1->trigger();
  EXPECT_EQ(Meter()->ShownText(), " 0 QSO saved. ");
}

TEST_F(LogCommandsTest, FailedSaveLeavesTheOldFileAndTheWorkingMeter) {
  StartProgram();
  WriteFile("WSJT.LOG", "2009-Mar-11,13:45,OH1XYZ\r\n");
  Import("WSJT.LOG");
  SaveLog("nofolder/out.log");
  ASSERT_EQ(svc.errors.size(), 1u);
  EXPECT_EQ(svc.errors[0], "Cannot create file " + Path("nofolder/out.log") + ".");
  // A failed create leaves the meter at its working text in yellow, (255, 255, 0); the finishing
  // text is never set.
  EXPECT_EQ(Meter()->ShownText(), "ZUZODuv Saving...");
  EXPECT_EQ(Meter()->FontColor(), QColor(255, 255, 0));
}

TEST_F(LogCommandsTest, PipesInPlaceOfFilesFailAtOnce) {
  StartProgram();
  ::alarm(30);  // a write that waits on a pipe kills the test instead of hanging it
  // FIFOs sit where the square list, the search result and the saved log would be written. Each
  // command must report a create error rather than wait for a reader.
  for (const char* rel : {"Map/wwl.qth", "Temp/x.res", "out.log"}) ASSERT_EQ(::mkfifo(Path(rel).c_str(), 0666), 0);
  WriteFile("WSJT.LOG", "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441\r\n");
  Import("WSJT.LOG");  // the square list
  Find("x");           // the search result
  SaveLog("out.log");  // the save
  ::alarm(0);
  // The errors come in the order of the three commands.
  EXPECT_EQ(svc.errors, (std::vector<std::string>{"Cannot create file " + Path("Map/wwl.qth") + ".",
                                                  "Cannot create file " + Path("Temp/x.res") + ".",
                                                  "Cannot create file " + Path("out.log") + "."}));
  // The search result that failed to be created is never handed on to be opened.
  EXPECT_TRUE(svc.openedFiles.empty());
}

TEST_F(LogCommandsTest, FilteredSaveOffersBandAndModeNameInTemp) {
  StartProgram();
  // The offered name is the band, an underscore, then the current mode, which is empty here:
  // 144_.qso in Temp.
  FMain->SaveFiltr->trigger();  // cancelled: the preset stays
  EXPECT_EQ(svc.saveRequests.back(), dir + "/Temp/144_.qso");
  FMain->SaveZUZODUV1->trigger();
  // The plain save then offers the same preset.
  EXPECT_EQ(svc.saveRequests.back(), dir + "/Temp/144_.qso");
  FMain->SetCurrentMode("FSK441");
  FMain->StringGrid2->SetRowCount(2);
  FMain->StringGrid2->SetCell(0, 1, "11.03.09");
  svc.saveAnswers.push_back(dir + "/Temp/144_FSK441.qso");
  FMain->SaveFiltr->trigger();
  EXPECT_EQ(svc.saveRequests.back(), dir + "/Temp/144_FSK441.qso");
  // With mode FSK441 and one filtered row, the name becomes 144_FSK441.qso. The row is written
  // padded to twelve fields.
  EXPECT_EQ(ReadFile("Temp/144_FSK441.qso"), "11.03.09,,,,,,,,,,,\r\n");
  EXPECT_EQ(Meter()->ShownText(), " 1 filtered QSO saved. ");
}

TEST_F(LogCommandsTest, SearchListsMatchingRowsIntoTemp) {
  StartProgram();
  WriteFile("WSJT.LOG",
            "2009-Mar-11,13:45,DL1ABC,JO62qm,144,FSK441,,,,,,dl1abc\r\n"
            "2009-Mar-12,10:00,OH1XYZ,KP20le,144,JT65,,,,,,\"met Dl1Abc\"\r\n"
            "2009-Mar-13,11:00,R/P,JO62,432,CW\r\n");
  Import("WSJT.LOG");
  // Row 4 lies beyond RowCount 4 (header plus three), so the search does not reach it.
  FMain->StringGrid1->SetCell(2, 4, "DL1ABC");  // beyond the table: never listed
  Find("dl1abc");
  // Matching ignores case and also finds the text inside a longer cell. The first two rows' empty
  // middle fields were imported as blanks and are written quoted.
  EXPECT_EQ(ReadFile("Temp/dl1abc.res"),
            "2009-Mar-11,13:45,DL1ABC,JO62qm,144,FSK441,\" \",\" \",\" \",\" \",\" \",dl1abc\r\n"
            "2009-Mar-12,10:00,OH1XYZ,KP20le,144,JT65,\" \",\" \",\" \",\" \",\" \",\"met Dl1Abc\"\r\n");
  EXPECT_EQ(Meter()->ShownText(), "2 Records find.");
  EXPECT_EQ(Meter()->FontColor(), QColor(0, 0, 128));  // only the text changes
  ASSERT_EQ(svc.openedFiles.size(), 1u);
  EXPECT_EQ(svc.openedFiles[0], dir + "/Temp/dl1abc.res");

  Find("R/P");
  // A '/' in the search text becomes '_' in the file name, so "../nothing" stays inside Temp as
  // .._nothing.res.
  EXPECT_EQ(ReadFile("Temp/R_P.res"), "2009-Mar-13,11:00,R/P,JO62,432,CW,,,,,,\r\n");
  Find("../nothing");
  EXPECT_TRUE(Exists("Temp/.._nothing.res"));
  EXPECT_EQ(ReadFile("Temp/.._nothing.res"), "");
  EXPECT_EQ(Meter()->ShownText(), "0 Records find.");
  // The result file is opened after each search, even one with no matches: three opens so far.
  EXPECT_EQ(svc.openedFiles.size(), 3u);
  // The dialog keeps its text; Find Next again rewrites the file and opens it again.
  FMain->Find1Click();
  EXPECT_EQ(FMain->FindDialog1->FindText(), "../nothing");
  EXPECT_TRUE(FMain->FindDialog1->isVisible());
  FMain->FindDialog1->FindNext->click();
  EXPECT_EQ(svc.openedFiles.size(), 4u);
}

TEST_F(LogCommandsTest, SearchWithoutTempFolderReportsAndOpensNothing) {
  withTemp = false;
  StartProgram();
  Find("x");
  ASSERT_EQ(svc.errors.size(), 1u);
  // Without Temp the result cannot be created: one error, nothing opened, and the meter text left
  // empty.
  EXPECT_EQ(svc.errors[0], "Cannot create file " + dir + "/Temp/x.res.");
  EXPECT_TRUE(svc.openedFiles.empty());
  EXPECT_EQ(Meter()->MeterText(), "");
}

TEST_F(LogCommandsTest, SearchWithoutTextEditorSaysSo) {
  StartProgram();
  svc.textEditorFound = false;
  Find("x");
  // The file is still written and handed on to be opened. The missing editor is then reported as
  // an error, and the count stays on the meter.
  EXPECT_EQ(svc.openedFiles, std::vector<std::string>{dir + "/Temp/x.res"});
  EXPECT_EQ(svc.errors, std::vector<std::string>{"No text editor found for " + dir + "/Temp/x.res."});
  EXPECT_TRUE(Exists("Temp/x.res"));
  EXPECT_EQ(Meter()->ShownText(), "0 Records find.");
}

TEST_F(LogCommandsTest, OwnLocatorGatesQrbAndOdx) {
  StartProgram();
  EXPECT_FALSE(FMain->QRBBtn->isEnabled());
  EXPECT_FALSE(FMain->ODXBtn->isEnabled());
  QSignalSpy qrb(FMain->QRBBtn, &QPushButton::clicked);
  FMain->Edit1->clear();
  // Five characters leave both buttons disabled, and Return then clicks nothing.
  QTest::keyClicks(FMain->Edit1, "KN18A");
  EXPECT_FALSE(FMain->QRBBtn->isEnabled());
  QTest::keyClick(FMain->Edit1, Qt::Key_Return);
  EXPECT_EQ(qrb.count(), 0);
  // The sixth character enables both buttons. After that, Return and Shift+Enter each click QRB
  // once.
  QTest::keyClick(FMain->Edit1, Qt::Key_A);
  EXPECT_TRUE(FMain->QRBBtn->isEnabled());
  EXPECT_TRUE(FMain->ODXBtn->isEnabled());
  QTest::keyClick(FMain->Edit1, Qt::Key_Return);
  EXPECT_EQ(qrb.count(), 1);
  QTest::keyClick(FMain->Edit1, Qt::Key_Enter, Qt::ShiftModifier);
  EXPECT_EQ(qrb.count(), 2);
  // Back to five characters disables both buttons again.
  QTest::keyClick(FMain->Edit1, Qt::Key_Backspace);
  EXPECT_FALSE(FMain->QRBBtn->isEnabled());
  EXPECT_FALSE(FMain->ODXBtn->isEnabled());
  // Lower case followed by extra text still enables ODX.
  FMain->Edit1->setText("kn18aa and more");
  EXPECT_TRUE(FMain->ODXBtn->isEnabled());
}

}  // namespace
