/*
 * Connects the main window's band buttons, filter switch and mode buttons to the filter passes. A
 * click sets the current band or mode and, when needed, runs a pass from the log table into the
 * filtered table. A sink turns the pass's progress and counts into the meter and the status
 * panels. The open field grid windows are then re-marked from the square list that the pass names.
 */
#include "filters/Filters.h"

#include "core/FilterPass.h"
#include "core/ModeTable.h"
#include "core/StartDir.h"
#include "maps/MapsApi.h"
#include "platform/Buttons.h"
#include "platform/MainWindow.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"
#include "platform/VolgaMeter.h"
#include "platform/Text.h"

namespace filters {

namespace {

// The pass's progress and result go to the main window's meter and panels 3 and 4.
class MainWindowSink : public core::FilterSink {
 public:
  explicit MainWindowSink(platform::MainWindow& f) : f_(f) {}
  void Working(int percent) override {
    f_.Meter().ShowWorking(percent, core::kWorkingText);
  }
  void Counts(const std::string& panel4, const std::string& panel3) override {
    f_.Panels().SetPanelText(4, panel4);
    f_.Panels().SetPanelText(3, panel3);
  }
  void Finished(const std::string& meterText) override {
    platform::TVolgaMeter& m = f_.Meter();
    m.SetFontColor(platform::kMeterNavy);
    m.SetMeterText(meterText);
    m.SetPosition(0);
  }

 private:
  platform::MainWindow& f_;
};

// Raises every mode button except keep; when keep is null, all of them go up.
void RaiseModeButtons(platform::MainWindow& f, const platform::SpeedButton* keep) {
  for (platform::SpeedButton* b : f.ModeButtons().Buttons())
    if (b != keep && b->Down()) {
      b->SetDown(false);
      b->repaint();  // drawn up now, not after the pass that follows
    }
}

void Remark(maps::FieldGridWindow& w, const std::string& caption, const std::string& file,
            const maps::FieldSelector& sel) {
  w.SetCaption(caption);
  maps::RemarkGridWindow(w, file, sel);
}

}  // namespace

void BandFilter(platform::MainWindow& f, const core::BandPass& pass) {
  MainWindowSink sink(f);
  core::BandFilter(f.LogTable().Store(), f.FilteredTable().Store(), pass, core::MapDir(), sink);
}

void RefreshFieldWindows(const core::FieldRefresh& refresh) {
  core::EnterMapDir();
  const std::string fieldText = maps::ChooserFieldText();
  // The chooser grid uses the field typed in the chooser. The dedicated grids below are re-marked
  // only while visible, in the order the refresh lists them.
  if (FGrid)
    Remark(*FGrid, refresh.SingleFieldCaption(fieldText), refresh.listFile, maps::FieldSelector::One(fieldText));
  for (const char* field : refresh.order) {
    maps::FieldGridWindow* w = maps::DedicatedGrid(field);
    if (w && w->isVisible())
      Remark(*w, refresh.FieldCaption(field), refresh.listFile, maps::FieldSelector::One(field));
  }
  // The Europe picture test and its message belong to RemarkGridWindow.
  if (FEur && FEur->isVisible())
    Remark(*FEur, refresh.EuropeCaption(), refresh.listFile, maps::FieldSelector::Europe());
}

void BandClick(platform::MainWindow& f, int bandIndex) {
  const core::BandRow& row = core::kBandTable.at(bandIndex);
  f.SetCurrentBand(row.value);
  // A band click clears the mode and raises all mode buttons, so no mode stays chosen across
  // bands.
  f.SetCurrentMode("");
  RaiseModeButtons(f, nullptr);
  // With the switch down, the filter runs at once with the click pass. With it up, only the
  // caption changes, but the field windows are still refreshed.
  if (f.FilterSwitch().Down()) {
    f.FilterSwitch().setText(QString::fromLatin1(row.clickSwitchCaption));
    BandFilter(f, core::BandClickPass(row));
  } else {
    f.FilterSwitch().setText(QStringLiteral("Filter OFF"));
  }
  RefreshFieldWindows(core::BandRefresh(row, core::MapDir()));
}

void FilterSwitchClick(platform::MainWindow& f) {
  if (!f.FilterSwitch().Down()) {
    f.FilterSwitch().setText(QStringLiteral("Filter OFF"));
    return;
  }
  const int checked = f.CheckedBand();
  // When no band is checked, the switch stays down with its caption unchanged and no pass runs.
  if (checked < 0) return;
  const core::BandRow& row = core::kBandTable.at(checked);
  f.FilterSwitch().setText(QString::fromLatin1(row.switchCaption));
  BandFilter(f, core::SwitchPass(row));
}

void ModeClick(platform::MainWindow& f, int modeIndex) {
  const core::ModeRow& row = core::kModeTable.at(modeIndex);
  platform::SpeedButton* button = f.ModeButtons().Buttons().at(modeIndex);
  // A click that leaves its button up does nothing; the pass runs only for a button that is
  // pressed down.
  if (!button->Down()) return;
  RaiseModeButtons(f, button);
  f.SetCurrentMode(platform::ToBytes(button->text()));
  const std::string band = f.CurrentBand();
  // The square list file is chosen from the mode row and the current band, and the same file feeds
  // both the pass and the field windows.
  const std::string file = core::ModeSquareFile(row, core::MapDir(), band);
  MainWindowSink sink(f);
  core::ModeFilter(f.LogTable().Store(), f.FilteredTable().Store(), band, row, file, sink);
  RefreshFieldWindows(core::ModeRefresh(row, file));
}

}  // namespace filters
