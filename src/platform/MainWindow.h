#pragma once
// What the map, filter and distance code use of the main window. The main window implements
// it; the rest reaches the main window only through here, so it builds and runs without it.
#include <string>

namespace platform {

class SpeedButton;
class SpeedButtonGroup;
class StatusBar;
class StringGrid;
class TVolgaMeter;

class MainWindow {
 public:
  virtual ~MainWindow() = default;

  virtual StringGrid& LogTable() const = 0;       // the log
  virtual StringGrid& FilteredTable() const = 0;  // the filtered QSOs
  virtual TVolgaMeter& Meter() const = 0;         // the working meter
  virtual StatusBar& Panels() const = 0;
  // The row of the band table whose band button is checked; -1 when none is.
  virtual int CheckedBand() const = 0;
  // The filter switch and the mode buttons (in the order of the mode table).
  virtual SpeedButton& FilterSwitch() const = 0;
  virtual const SpeedButtonGroup& ModeButtons() const = 0;
  // The own locator as typed, and whether the farthest QSO is searched in the filtered table.
  virtual std::string OwnLocator() const = 0;
  virtual bool FilteredChosen() const = 0;

  // Status panels 5 and 6: the current band value and mode.
  std::string CurrentBand() const;
  void SetCurrentBand(const std::string& v);
  std::string CurrentMode() const;
  void SetCurrentMode(const std::string& v);
};

// The main window while it exists, else nullptr.
MainWindow* mainWindow();
void SetMainWindow(MainWindow* w);

}  // namespace platform
