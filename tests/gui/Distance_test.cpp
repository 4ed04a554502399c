/*
 * Drives the QRB and ODX buttons of the real main window through a GuiTest fixture. A QRB click
 * reads the own locator from Edit1 and writes a distance into column 8 of each StringGrid1 row
 * whose locator it accepts, moving VolgaMeter1 as it goes. An ODX click takes the largest column-8
 * number of StringGrid1, or of StringGrid2 with CheckBox1 set. It writes that number to
 * Temp/all.qrb or Temp/bmode.qrb and names the matching row in the meter text. Errors reach
 * svc.errors with a closing period; the meter stays yellow when a run stops and is navy when it
 * ends.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstdio>
#include <string>
#include <vector>

#include "app/USorv.h"
#include "support/Fixture.h"

namespace {

// Meter font colour left by a run that stopped on an error.
const QColor kYellow(255, 255, 0);
// Meter font colour after a run that finished, with or without a match.
const QColor kNavy(0, 0, 128);

class DistanceTest : public testing_support::GuiTest {
 protected:
  // Rows 1.. of a table from {CALL, WWLOC, QRB}; BAND 144 and MODE FSK441 throughout.
  static void Fill(platform::StringGrid* g, const std::vector<std::vector<std::string>>& rows) {
    // Row 0 is the header, so data rows are 1 to rows.size().
    g->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      g->SetCell(2, i + 1, rows[i][0]);
      g->SetCell(3, i + 1, rows[i][1]);
      g->SetCell(4, i + 1, "144");
      g->SetCell(5, i + 1, "FSK441");
      g->SetCell(8, i + 1, rows[i][2]);
    }
  }
  static std::vector<std::string> Qrbs(platform::StringGrid* g) {
    std::vector<std::string> v;
    for (int r = 1; r < g->RowCount(); ++r) v.push_back(g->Cell(8, r));
    return v;
  }
  void ClickQrb(const char* own) {
    FMain->Edit1->setText(QString::fromLatin1(own));
    // The button is enabled first, because click() on a disabled Qt button does nothing.
    FMain->QRBBtn->setEnabled(true);
    FMain->QRBBtn->click();
  }
  void ClickOdx(bool filtered) {
    FMain->CheckBox1->setChecked(filtered);
    FMain->ODXBtn->setEnabled(true);
    FMain->ODXBtn->click();
  }
  platform::TVolgaMeter& Meter() { return *FMain->VolgaMeter1; }
};

TEST_F(DistanceTest, QrbFillsOnlyLocatorRowsAndLeavesTheLastPosition) {
  StartProgram();
  // Only six-character locators written flush get a distance, in either case: "KO85" and " KO85TT"
  // keep their old cells, "ko85tt" gets 5.
  Fill(FMain->StringGrid1, {{"A", "KN18AA", "old"},
                            {"B", "KO85", "old"},
                            {"C", "", "77"},
                            {"D", " KO85TT", "old"},
                            {"E", "ko85tt", ""},
                            {"F", "KO85", "9"}});
  Fill(FMain->StringGrid2, {{"A", "KN18AA", "f"}});
  QSignalSpy changed(FMain->StringGrid1->model(), &QAbstractItemModel::dataChanged);
  // Characters after the sixth of the own locator are not used.
  ClickQrb("KO85TSxx");
  EXPECT_TRUE(svc.errors.empty());
  EXPECT_EQ(Qrbs(FMain->StringGrid1), (std::vector<std::string>{"1369", "old", "77", "old", "5", "9"}));
  EXPECT_EQ(FMain->StringGrid2->Cell(8, 1), "f");
  EXPECT_FALSE(Meter().isHidden());
  // The bar stands at the last written row times 100 over RowCount: 5 * 100 / 7 = 71.
  EXPECT_EQ(Meter().Position(), 5 * 100 / 7);  // row 5 was the last with a locator
  EXPECT_EQ(Meter().MeterText(), " QSOs QRB calculated. ");
  EXPECT_EQ(Meter().FontColor(), kNavy);
  // The view hears of the new cells once, for the rows written.
  ASSERT_EQ(changed.count(), 1);
  // Model rows leave out the header row, so model rows 0 to 4 are grid rows 1 to 5, the first and
  // the last written.
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 4);
}

TEST_F(DistanceTest, QrbRepaintsTheMeterOnlyWhenTheBarMoves) {
  StartProgram();
  std::vector<std::vector<std::string>> rows(2000, {"A", "KO85TT", ""});
  Fill(FMain->StringGrid1, rows);
  const int before = Meter().ImmediateRepaints();
  ClickQrb("KO85TS");
  EXPECT_EQ(FMain->StringGrid1->Cell(8, 2000), "5");
  // The working text still shows each time the bar moves (about a hundred times), never per row.
  EXPECT_GE(Meter().ImmediateRepaints() - before, 100);
  EXPECT_LE(Meter().ImmediateRepaints() - before, 3 * 101);
}

TEST_F(DistanceTest, QrbStopsAtAFieldLetterWithoutValueKeepingRowsBefore) {
  StartProgram();
  Fill(FMain->StringGrid1, {{"A", "KO85TT", "old"}, {"B", "KO85", "old"}, {"C", "KT85TT", "old"}, {"D", "KO85TT", "old"}});
  ClickQrb("KO85TS");
  // The third row's locator stops the run there: row 1 keeps its new 5, row 4 is never reached,
  // and the bar stands at 1 * 100 / 5 = 20, yet text and colour are those of a finished run.
  EXPECT_EQ(svc.errors, std::vector<std::string>{"'T' is not a valid integer value."});
  EXPECT_EQ(Qrbs(FMain->StringGrid1), (std::vector<std::string>{"5", "old", "old", "old"}));
  EXPECT_EQ(Meter().Position(), 1 * 100 / 5);
  EXPECT_EQ(Meter().MeterText(), " QSOs QRB calculated. ");
  EXPECT_EQ(Meter().FontColor(), kNavy);
}

TEST_F(DistanceTest, QrbWithOwnFieldSWritesNothing) {
  StartProgram();
  Fill(FMain->StringGrid1, {{"A", "KO85", "old"}, {"B", "KO85TT", "old"}});
  ClickQrb("sa00aa");
  // The own locator fails before any row is written.
  EXPECT_EQ(svc.errors, std::vector<std::string>{"'s' is not a valid integer value."});
  EXPECT_EQ(Qrbs(FMain->StringGrid1), (std::vector<std::string>{"old", "old"}));
  EXPECT_TRUE(Meter().isHidden());  // only the row without locator touched it: text, no show
  EXPECT_EQ(Meter().MeterText(), " QSOs QRB calculated. ");
}

TEST_F(DistanceTest, OdxSearchesTheWholeOrTheFilteredTable) {
  StartProgram();
  Fill(FMain->StringGrid1, {{"OH1XYZ", "KP20le", "1369"}, {"DL1ABC", "JO62", "1958"}, {"X", "", "5"}, {"Y", "", ""}});
  Fill(FMain->StringGrid2, {{"SM5Q", "JO89", "700"}, {"OK1Z", "JN79", "700"}, {"Z", "", "0123"}});
  ClickOdx(false);
  EXPECT_TRUE(svc.errors.empty());
  // Of 1369, 1958, 5 and an empty cell, 1958 is largest; the unfiltered run does not write
  // bmode.qrb.
  EXPECT_EQ(ReadFile("Temp/all.qrb"), "1958\r\n");
  EXPECT_FALSE(Exists("Temp/bmode.qrb"));
  EXPECT_EQ(Meter().MeterText(), "ODX: DL1ABC JO62 144MHz FSK441 1958km.");
  EXPECT_EQ(Meter().FontColor(), kNavy);
  EXPECT_EQ(Meter().Position(), 0);
  EXPECT_FALSE(Meter().isHidden());

  // Removing the first file lets the filtered run show that it writes only bmode.qrb.
  std::remove(Path("Temp/all.qrb").c_str());
  ClickOdx(true);  // 0123 counts as 123 but is not the text of the maximum; the later 700 shows
  EXPECT_EQ(ReadFile("Temp/bmode.qrb"), "700\r\n");
  EXPECT_FALSE(Exists("Temp/all.qrb"));
  EXPECT_EQ(Meter().MeterText(), "ODX: OK1Z JN79 144MHz FSK441 700km.");
}

TEST_F(DistanceTest, OdxWithoutAMatchingCellEndsNavyOnTheWorkingText) {
  StartProgram();
  Fill(FMain->StringGrid1, {{"A", "", "0123"}, {"B", "", "-5"}, {"C", "", " 99"}});
  ClickOdx(false);
  // 0123 counts as 123, yet no cell's text is "123", so no row is named and the meter keeps its
  // working text, in navy.
  EXPECT_EQ(ReadFile("Temp/all.qrb"), "123\r\n");
  EXPECT_EQ(Meter().MeterText(), " Farthest QRB searching...");
  EXPECT_EQ(Meter().FontColor(), kNavy);
  EXPECT_EQ(Meter().Position(), 0);

  Fill(FMain->StringGrid1, {});  // no data rows: the file holds 0, the text stays
  ClickOdx(false);
  // Without data rows the largest value stays 0.
  EXPECT_EQ(ReadFile("Temp/all.qrb"), "0\r\n");
  EXPECT_EQ(Meter().MeterText(), " Farthest QRB searching...");
}

TEST_F(DistanceTest, OdxOnAnUntouchedMeterWithoutRowsLeavesItHidden) {
  StartProgram();
  Fill(FMain->StringGrid1, {});
  ClickOdx(false);
  EXPECT_EQ(ReadFile("Temp/all.qrb"), "0\r\n");
  // The meter had never been shown, and a run over no rows does not show it.
  EXPECT_TRUE(Meter().isHidden());
  EXPECT_EQ(Meter().FontColor(), kNavy);
}

TEST_F(DistanceTest, OdxBadCellStopsBeforeTheFile) {
  StartProgram();
  Fill(FMain->StringGrid1, {{"A", "", "100"}, {"B", "", "1369 "}, {"C", "", "5"}});
  ClickOdx(false);
  EXPECT_EQ(svc.errors, std::vector<std::string>{"'1369 ' is not a valid integer value."});
  // A trailing blank makes the cell no integer; the run stops before the file is created, leaving
  // yellow and the bar at 1 * 100 / 4 = 25 for the last row read.
  EXPECT_FALSE(Exists("Temp/all.qrb"));
  EXPECT_EQ(Meter().MeterText(), " Farthest QRB searching...");
  EXPECT_EQ(Meter().FontColor(), kYellow);
  EXPECT_EQ(Meter().Position(), 1 * 100 / 4);
}

TEST_F(DistanceTest, OdxWithoutTempFolder) {
  withTemp = false;
  StartProgram();
  Fill(FMain->StringGrid1, {{"A", "", "100"}, {"B", "", "200"}, {"C", "", "300"}});
  ClickOdx(false);
  // Without the Temp folder all three rows are still read, giving 3 * 100 / 4 = 75, before the
  // file cannot be created.
  EXPECT_EQ(svc.errors, std::vector<std::string>{"Cannot create file " + dir + "/Temp/all.qrb."});
  EXPECT_EQ(Meter().MeterText(), " Farthest QRB searching...");
  EXPECT_EQ(Meter().FontColor(), kYellow);
  EXPECT_EQ(Meter().Position(), 3 * 100 / 4);
}

}  // namespace
