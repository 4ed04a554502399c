// The map windows linked without the main window: a stand-in answers for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/StartDir.h"
#include "maps/UEuGrid.h"
#include "maps/UEumap.h"
#include "maps/UFieldPairs.h"
#include "maps/UGrid.h"
#include "maps/UMap.h"
#include "maps/UStat.h"
#include "platform/MainWindow.h"
#include "platform/StatusBar.h"
#include "support/Fixture.h"

namespace {

// The map windows ask the main window for its checked band and its band panel, nothing else.
class StandInMain : public platform::MainWindow {
 public:
  // This is the band index the map windows read. It starts at 1, and one test sets -1 for "no band
  // checked".
  int checked = 1;
  // The bar has seven panels of width 40. Panel 5 carries the band text that the dedicated grid's
  // caption uses.
  platform::StatusBar panels{std::vector<int>(7, 40)};

  platform::StatusBar& Panels() const override { return const_cast<platform::StatusBar&>(panels); }
  int CheckedBand() const override { return checked; }
  // Every member the maps do not use throws logic_error, so a window that reached for one would
  // fail the test instead of getting a value.
  platform::StringGrid& LogTable() const override { throw Unused(); }
  platform::StringGrid& FilteredTable() const override { throw Unused(); }
  platform::TVolgaMeter& Meter() const override { throw Unused(); }
  platform::SpeedButton& FilterSwitch() const override { throw Unused(); }
  const platform::SpeedButtonGroup& ModeButtons() const override { throw Unused(); }
  std::string OwnLocator() const override { throw Unused(); }
  bool FilteredChosen() const override { throw Unused(); }

 private:
  static std::logic_error Unused() { return std::logic_error("the map windows do not use this"); }
};

class MapsLibrary : public ::testing::Test {
 protected:
  // One QApplication serves the whole suite; it is created on first use and kept, with static
  // arguments that outlive it.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "Sorvik";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
  }

  void SetUp() override {
    char tmpl[] = "/tmp/sorvik-maps-XXXXXX";
    // StartDir is a fresh folder with Map below it, where WriteList puts the lists the windows
    // read.
    StartDir = mkdtemp(tmpl);
    std::filesystem::create_directory(StartDir + "/Map");
    platform::SetServices(&svc);
    platform::SetMainWindow(&main);
    FStat = platform::CreateForm<TFStat>();
    FEumap = platform::CreateForm<TFEumap>();
    FGrid = platform::CreateForm<TFGrid>();
    maps::CreateFieldGrid("JN");
    maps::CreateFieldMap("JN");
    FMap = platform::CreateForm<TFMap>();
    FEur = platform::CreateForm<TFEur>();
  }

  void TearDown() override {
    // The forms are deleted in the reverse of their creation order.
    for (QWidget* w : std::initializer_list<QWidget*>{FEur, FMap, FJNMap, FJNGrid, FGrid, FEumap, FStat}) delete w;
    platform::SetMainWindow(nullptr);
    platform::SetServices(nullptr);
    // The process leaves the start folder before it is removed.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(StartDir);
  }

  void WriteList(const std::string& name, const std::string& bytes) {
    std::ofstream(StartDir + "/Map/" + name, std::ios::binary) << bytes;
  }

  static std::vector<std::string> Marks(const maps::FieldGridWindow* w) { return testing_support::GridMarks(w); }

  StandInMain main;
  testing_support::RecordingServices svc;
};

// "View" marks Europe from the checked band's list, named by the band's stem.
TEST_F(MapsLibrary, ViewReadsTheCheckedBandsList) {
  const struct {
    int checked;
    const char* list;
    const char* caption;  // the Europe window's caption tail when it paints
  } rows[] = {
      {0, "50.qth", "50MHz"},   {1, "144.qth", "144MHz"}, {2, "220.qth", "220MHz"},
      {3, "432.qth", "430MHz"}, {4, "1g3.qth", "1.3GHz"}, {5, "2g3.qth", "2.3GHz"},
      {6, "3g4.qth", "3.4GHz"}, {7, "5g6.qth", "5.6GHz"}, {8, "10g.qth", "10GHz"},
  };
  WriteList("WWLEU.map", "");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.list);
    // Only the checked band's list holds JN58 and every other list holds KO85, so the mark
    // "15,21=58" proves the checked band's list was read.
    for (const auto& other : rows) WriteList(other.list, other.list == row.list ? "JN58\r\n" : "KO85\r\n");
    main.checked = row.checked;
    FStat->Show();
    // Clicking Button1 on the statistics window is the "View" that fills the Europe grid.
    FStat->Button1->click();
    EXPECT_EQ(Marks(FEur), std::vector<std::string>{"15,21=58"});
    // grab paints the window offscreen, which is when the caption is set. The window is closed
    // afterwards so the next row starts fresh.
    FEur->grab();  // a window names itself when it comes up
    EXPECT_EQ(FEur->Caption(), std::string(" IM-P, JM-P, KM-P, LM-P Grids worked on ") + row.caption);
    FEur->Close();
  }
  EXPECT_TRUE(svc.messages.empty());
  EXPECT_TRUE(svc.errors.empty());
}

// No band checked, or no main window at all: the 144 MHz list, the band checked at start-up.
TEST_F(MapsLibrary, WithoutACheckedBandTheListIs144) {
  WriteList("WWLEU.map", "");
  WriteList("144.qth", "JN58\r\n");
  // -1 means no band is checked. In both runs a stray "x" goes into the grid first, and only
  // "15,21=58" remains, so the grid is cleared before marking.
  main.checked = -1;
  for (bool withMain : {true, false}) {
    SCOPED_TRACE(withMain);
    platform::SetMainWindow(withMain ? &main : nullptr);
    FEur->StringGrid1->SetCell(0, 0, "x");
    FStat->Show();
    FStat->Button1->click();
    EXPECT_EQ(Marks(FEur), std::vector<std::string>{"15,21=58"});
  }
}

TEST_F(MapsLibrary, DedicatedGridNamesTheBandPanel) {
  // The caption takes panel 5's text and adds "MHz" after it.
  main.panels.SetPanelText(5, "1296");
  FJNGrid->Show();
  FJNGrid->grab();
  EXPECT_EQ(FJNGrid->Caption(), "JN worked locs 1296MHz");
}

}  // namespace
