// The band buttons, the filter switch and the mode buttons on the real main window.
#include <QAbstractItemModelTester>
#include <filesystem>
#include <string>
#include <vector>

#include "app/USorv.h"
#include "core/BandTable.h"
#include "core/LogLine.h"
#include "core/ModeTable.h"
#include "maps/MapsApi.h"
#include "platform/Text.h"
#include "support/Fixture.h"

namespace {

class FiltersTest : public testing_support::GuiTest {
 protected:
  void LoadLog(const std::vector<std::string>& lines) {
    core::CellStore& s = FMain->StringGrid1->Store();
    s.SetRowCount(static_cast<int>(lines.size()) + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) core::SetRowFromLogLine(s, static_cast<int>(i) + 1, lines[i]);
  }
  static std::string Panel(int i) { return FMain->StatusBar1->PanelText(i); }
  static std::string SwitchCaption() { return platform::ToBytes(FMain->SpFlt->text()); }
  static void ClickBand(int i) { FMain->RadioButtons[i]->click(); }
  static void ClickSwitch() { FMain->SpFlt->click(); }
  static void ClickMode(int i) { FMain->ModeGroup.Buttons()[i]->click(); }
  static platform::SpeedButton* Mode(int i) { return FMain->ModeGroup.Buttons()[i]; }
  static std::string Filtered(int col, int row) { return FMain->StringGrid2->Cell(col, row); }
  static std::vector<std::string> FilteredRows() {
    std::vector<std::string> out;
    for (int r = 1; r < FMain->StringGrid2->RowCount(); ++r) out.push_back(core::RowAsLogLine(FMain->StringGrid2->Store(), r));
    return out;
  }
  static std::string Qso(const std::string& call, const std::string& loc, const std::string& band,
                         const std::string& mode) {
    return "2009-Mar-11,13:45," + call + "," + loc + "," + band + "," + mode;
  }
};

constexpr int k144 = 1;
constexpr int kFSK = 0, kJT65 = 2, kCW = 3, kJT2 = 4, kJT64 = 7;

TEST_F(FiltersTest, EveryBandClickAndTheSwitchFilterTheirOwnBand) {
  StartProgram();
  std::vector<std::string> log;
  for (const core::BandRow& r : core::kBandTable) log.push_back(Qso(std::string("C") + r.stem, "JO20", r.value, "CW"));
  log.push_back(Qso("WRONG", "KO11", "220", "CW"));  // 220 MHz takes only "222"
  log.push_back(Qso("WRONG2", "KO12", "430", "CW"));
  LoadLog(log);
  QAbstractItemModelTester tester(FMain->StringGrid2->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_FALSE(Exists("Map/144.qso"));  // the start-up selection ran nothing

  // Right after start the switch filters 144 MHz, whose button starts selected.
  ClickSwitch();
  EXPECT_EQ(SwitchCaption(), "Filter 144MHz ON");
  EXPECT_EQ(Filtered(2, 1), "C144");

  const std::vector<int> order = {0, 2, 3, 4, 5, 6, 7, 8, 1};
  for (int i : order) {
    const core::BandRow& r = core::kBandTable[i];
    SCOPED_TRACE(r.caption);
    Mode(kCW)->click();  // a mode down before the band click
    ClickBand(i);
    const std::string b = r.bandText;
    EXPECT_EQ(Panel(5), r.value);
    EXPECT_EQ(Panel(6), "");
    for (auto* m : FMain->ModeGroup.Buttons()) EXPECT_FALSE(m->Down());
    EXPECT_EQ(SwitchCaption(), r.clickSwitchCaption);
    EXPECT_EQ(Panel(3), " 1 QSO on " + b);
    EXPECT_EQ(Panel(4), " 1 LOCs on " + b);
    EXPECT_EQ(FMain->VolgaMeter1->MeterText(), " " + b + " QSOs filtered. ");
    EXPECT_EQ(FMain->VolgaMeter1->Position(), 0);
    EXPECT_EQ(FMain->VolgaMeter1->FontColor(), QColor(0, 0, 128));
    EXPECT_FALSE(FMain->VolgaMeter1->isHidden());
    EXPECT_EQ(FMain->StringGrid2->RowCount(), 2);
    EXPECT_EQ(Filtered(2, 1), std::string("C") + r.stem);
    EXPECT_EQ(Filtered(0, 1), "11.03.09");
    EXPECT_EQ(ReadFile(std::string("Map/") + r.stem + ".qth"), "JO20\r\n");
    EXPECT_EQ(ReadFile(std::string("Map/") + r.stem + ".qso"), core::RowAsLogLine(FMain->StringGrid1->Store(), i + 1) + "\r\n");

    // The switch's own texts for the selected band.
    ClickSwitch();
    EXPECT_EQ(SwitchCaption(), "Filter OFF");
    ClickSwitch();
    const core::BandPass sw = core::SwitchPass(r);
    EXPECT_EQ(SwitchCaption(), r.switchCaption);
    EXPECT_EQ(Panel(3), " 1" + sw.qsoText);
    EXPECT_EQ(Panel(4), " 1" + sw.squareText);
    EXPECT_EQ(FMain->VolgaMeter1->MeterText(), sw.meterText);
  }
  EXPECT_EQ(Panel(4), " 1 LOCs on 144MHz");
  EXPECT_FALSE(Exists("Map/222.qth"));
  EXPECT_TRUE(svc.errors.empty());
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("Map")));
}

TEST_F(FiltersTest, SwitchUpKeepsTheLastResultAndReselectingRunsNothing) {
  StartProgram();
  LoadLog({Qso("A", "JO20", "144", "FSK441"), Qso("B", "JN58", "50", "CW"), Qso("C", "KO11", "144", "JT65B")});
  ClickSwitch();  // 144 MHz filtered
  const std::vector<std::string> result = FilteredRows();
  ASSERT_EQ(result.size(), 2u);

  // Selecting the selected band: nothing, even after the log was edited.
  FMain->StringGrid1->SetCell(4, 2, "144");
  Mode(kFSK)->click();
  ClickBand(k144);
  EXPECT_EQ(Panel(6), "FSK441");
  EXPECT_TRUE(Mode(kFSK)->Down());

  // Switch up: a band click names the new band, releases the mode, and filters nothing.
  ClickSwitch();
  EXPECT_EQ(SwitchCaption(), "Filter OFF");
  EXPECT_EQ(FilteredRows().size(), 1u);  // the FSK441 result stays
  const std::vector<std::string> fsk = FilteredRows();
  ClickBand(0);
  EXPECT_EQ(Panel(5), "50");
  EXPECT_EQ(Panel(6), "");
  EXPECT_FALSE(Mode(kFSK)->Down());
  EXPECT_EQ(SwitchCaption(), "Filter OFF");
  EXPECT_EQ(FilteredRows(), fsk);
  EXPECT_EQ(Panel(3), " 1 QSO on FSK");
  EXPECT_FALSE(Exists("Map/50.qso"));
  EXPECT_FALSE(Exists("Map/50.qth"));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("Map")));
}

TEST_F(FiltersTest, BandWithoutMatchKeepsCountsAndEmptiesTheLogsRows) {
  StartProgram();
  // Nothing matched and nothing had shown the meter: it takes the result but stays hidden.
  LoadLog({Qso("A", "JO20", "50", "CW")});
  ClickSwitch();
  EXPECT_TRUE(FMain->VolgaMeter1->isHidden());
  EXPECT_EQ(FMain->VolgaMeter1->MeterText(), " 144MHz QSOs filtered. ");
  EXPECT_FALSE(Exists("Map/144.qth"));
  EXPECT_EQ(ReadFile("Map/144.qso"), "");

  std::vector<std::string> log;
  for (int i = 0; i < 40; ++i) log.push_back(Qso("OLD" + std::to_string(i), "JO20", "144", "CW"));
  LoadLog(log);
  ClickSwitch();
  ClickSwitch();
  ASSERT_EQ(FMain->StringGrid2->RowCount(), 41);
  LoadLog(std::vector<std::string>(10, Qso("NEW", "KO11", "50", "CW")));  // a shorter log
  ClickBand(8);
  EXPECT_EQ(SwitchCaption(), "Filter 10GHz ON");
  EXPECT_EQ(FMain->StringGrid2->RowCount(), 41);
  EXPECT_EQ(Filtered(2, 10), "");
  EXPECT_EQ(Filtered(2, 11), "OLD10");  // beyond the log's rows: still in view
  EXPECT_EQ(Panel(3), " 40 QSO on 144MHz");
  EXPECT_EQ(FMain->VolgaMeter1->MeterText(), " 10GHz QSOs filtered. ");
  EXPECT_FALSE(Exists("Map/10g.qth"));
  EXPECT_TRUE(Exists("Map/10g.qso"));
  EXPECT_EQ(ReadFile("Map/10g.qso"), "");
}

TEST_F(FiltersTest, MissingMapFolder) {
  withMap = false;
  StartProgram();
  const std::string cwd = std::filesystem::current_path();
  LoadLog({Qso("A", "JO20", "144", "CW")});
  // Switch down with a match: the ".qth" fails first, the counts stay.
  ClickSwitch();
  ASSERT_EQ(svc.errors.size(), 1u);
  EXPECT_EQ(svc.errors[0], "Cannot create file " + Path("Map/144.qth") + ".");
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(SwitchCaption(), "Filter 144MHz ON");
  // Without a match the ".qso" fails, and the click ends before the refresh.
  ClickBand(0);
  ASSERT_EQ(svc.errors.size(), 2u);
  EXPECT_EQ(svc.errors[1], "Cannot create file " + Path("Map/50.qso") + ".");
  EXPECT_EQ(Panel(5), "50");
  // Switch up: nothing is written and no error; the directory stays where it was.
  ClickSwitch();
  ClickBand(k144);
  EXPECT_EQ(svc.errors.size(), 2u);
  EXPECT_EQ(std::filesystem::current_path().string(), cwd);
  // A mode click fails on its list; counts, meter result and directory unchanged.
  ClickMode(kCW);
  ASSERT_EQ(svc.errors.size(), 3u);
  EXPECT_EQ(svc.errors[2], "Cannot create file " + Path("Map/144_CW.qth") + ".");
  EXPECT_EQ(Panel(6), "CW");
  EXPECT_EQ(Filtered(2, 1), "A");
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(FMain->VolgaMeter1->MeterText(), "ZUZODuv reindexing...");
}

TEST_F(FiltersTest, ModeClicksFilterTheCurrentBandByMode) {
  StartProgram();
  LoadLog({Qso("A", "JO62", "144", "FSK441"), Qso("B", "JO73", "144", "JT65B"), Qso("C", "KO02", "432", "FSK441"),
           Qso("D", "JN59", "\"144 \"", "FSK441"), Qso("E", "JO62", "144", "FSK"), Qso("F", "KO11", "1296", "FSK441")});
  ClickMode(kFSK);
  EXPECT_EQ(Panel(6), "FSK441");
  EXPECT_EQ(SwitchCaption(), "Filter OFF");  // the switch is neither read nor changed
  EXPECT_EQ(FilteredRows().size(), 2u);
  EXPECT_EQ(Filtered(2, 2), "E");
  EXPECT_EQ(Panel(3), " 2 QSO on FSK");
  EXPECT_EQ(Panel(4), " 1 LOCs on FSK");
  EXPECT_EQ(FMain->VolgaMeter1->MeterText(), " FSK QSOs filtered. ");
  EXPECT_EQ(ReadFile("Map/144_FSK.qth"), "JO62\r\n");
  EXPECT_FALSE(Exists("Map/144.qso"));

  // Another mode: the first button goes up without running, its file stays.
  ClickMode(kJT65);
  EXPECT_FALSE(Mode(kFSK)->Down());
  EXPECT_TRUE(Mode(kJT65)->Down());
  EXPECT_EQ(Panel(6), "JT65");
  EXPECT_EQ(FilteredRows().size(), 1u);
  EXPECT_EQ(ReadFile("Map/144_JT65.qth"), "JO73\r\n");
  EXPECT_EQ(ReadFile("Map/144_FSK.qth"), "JO62\r\n");

  // A click on the down button raises it and changes nothing else.
  std::filesystem::remove(Path("Map/144_JT65.qth"));
  const std::vector<std::string> rows = FilteredRows();
  ClickMode(kJT65);
  for (auto* m : FMain->ModeGroup.Buttons()) EXPECT_FALSE(m->Down());
  EXPECT_EQ(Panel(6), "JT65");
  EXPECT_EQ(FilteredRows(), rows);
  EXPECT_FALSE(Exists("Map/144_JT65.qth"));

  // The file is named by the band value in panel 5, not the band's stem.
  ClickBand(4);
  ClickMode(kFSK);
  EXPECT_EQ(ReadFile("Map/1296_FSK.qth"), "KO11\r\n");
  EXPECT_FALSE(Exists("Map/1g3.qth"));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("Map")));
}

// An earlier, longer result must not leak into the list of a click that matches nothing.
TEST_F(FiltersTest, ModeWithoutMatchAfterAShorterImportCountsNothingOld) {
  StartProgram();
  std::vector<std::string> log;
  for (int i = 0; i < 40; ++i) log.push_back(Qso("OLD", "KO" + std::to_string(10 + i), "144", "CW"));
  LoadLog(log);
  ClickSwitch();
  ASSERT_EQ(FMain->StringGrid2->RowCount(), 41);
  LoadLog(std::vector<std::string>(10, Qso("NEW", "JO20", "144", "JT65B")));
  QAbstractItemModelTester tester(FMain->StringGrid2->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ClickMode(kCW);
  EXPECT_EQ(FMain->StringGrid2->RowCount(), 41);
  for (const std::string& row : FilteredRows()) EXPECT_EQ(row, ",,,,,,,,,,,");
  EXPECT_EQ(Panel(3), " 0 QSO on CW");
  EXPECT_EQ(Panel(4), " 0 LOCs on CW");
  EXPECT_EQ(ReadFile("Map/144_CW.qth"), "");
}

// The refresh needs the real map windows.
class RefreshTest : public FiltersTest {
 protected:
  void SetUp() override {
    FiltersTest::SetUp();
    StartProgram();
    // A start-up that leaves a map window out is a failure, not a reason to skip.
    for (const char* field : {"JN", "JO", "JP", "KN", "KM"}) ASSERT_NE(maps::DedicatedGrid(field), nullptr) << field;
    ASSERT_NE(FGrid, nullptr);
    ASSERT_NE(FEur, nullptr);
  }
  static maps::FieldGridWindow& Grid(const char* field) { return *maps::DedicatedGrid(field); }
};

TEST_F(RefreshTest, CaptionsAndWhichWindowsAreTouched) {
  WriteFile("Map/1g3.qth", "JN58\r\nJO20\r\nKM11\r\n");
  Grid("JO").Show();
  Grid("KM").Show();
  Grid("KM").SetCaption("km before");
  Grid("JN").SetCaption("jn before");  // hidden: not touched
  ClickBand(4);                        // switch up: marks from the existing list
  EXPECT_EQ(Grid("JO").Caption(), "QSO Loc JO 1.3GMHz");
  EXPECT_NE(Grid("JO").StringGrid1->Cell(2, 9), "");  // JO20 marked although the caption is odd
  EXPECT_EQ(Grid("JN").Caption(), "jn before");
  EXPECT_EQ(Grid("KM").Caption(), "km before");
  EXPECT_EQ(FGrid->Caption(), "QSO Loc " + maps::ChooserFieldText() + " 1.3GHz");
  EXPECT_TRUE(svc.messages.empty());  // FEur hidden: no picture test

  FEur->Show();
  ClickBand(5);
  EXPECT_EQ(FEur->Caption(), " IM-P, JM-P, KM-P, LM-P Grids worked on 2.3GHz");
  EXPECT_EQ(svc.messages, std::vector<std::string>{" Can't find Europe Map."});
  ClickMode(kJT2);
  EXPECT_EQ(FEur->Caption(), " IM-P, JM-P, KM-P, LM-P Grids worked on JT2");
  EXPECT_EQ(Grid("JO").Caption(), "QSO Loc JO on JT2");
  EXPECT_EQ(svc.messages.size(), 2u);
}

TEST_F(RefreshTest, BadKnLineStopsTheFiveGigClickBeforeJpButTheTenGigClickAfter) {
  WriteFile("Map/5g6.qth", "JP10\r\nKNA1\r\n");
  WriteFile("Map/10g.qth", "JP10\r\nKNA1\r\n");
  Grid("KN").Show();
  Grid("JP").Show();
  Grid("JP").SetCaption("jp before");
  ClickBand(7);
  ASSERT_EQ(svc.errors.size(), 1u);
  EXPECT_EQ(svc.errors[0], "'A' is not a valid integer value.");
  EXPECT_EQ(Grid("KN").Caption(), "QSO Loc KN 5.6GHz");
  EXPECT_EQ(Grid("JP").Caption(), "jp before");
  ClickBand(8);
  ASSERT_EQ(svc.errors.size(), 2u);
  EXPECT_EQ(Grid("JP").Caption(), "QSO Loc JP 10GHz");
}

TEST_F(RefreshTest, BadJoLineStopsJt2AfterJpAndJt64BeforeIt) {
  LoadLog({Qso("A", "JOx1", "144", "JT2"), Qso("B", "JOx1", "144", "JT64")});
  Grid("JO").Show();
  Grid("JP").Show();
  Grid("JP").SetCaption("jp before");
  ClickMode(kJT64);
  ASSERT_EQ(svc.errors.size(), 1u);
  EXPECT_EQ(svc.errors[0], "'x' is not a valid integer value.");
  EXPECT_EQ(Grid("JO").Caption(), "QSO Loc JO on JT64");
  EXPECT_EQ(Grid("JP").Caption(), "jp before");
  ClickMode(kJT2);
  ASSERT_EQ(svc.errors.size(), 2u);
  EXPECT_EQ(Grid("JP").Caption(), "QSO Loc JP on JT2");
}

}  // namespace
