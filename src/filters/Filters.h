#pragma once
// The band and mode clicks of the main window.
#include "core/BandTable.h"
#include "core/FieldRefresh.h"

namespace platform {
class MainWindow;
}

namespace filters {

// bandIndex: the row of the band table (0 = 50 MHz ... 8 = 10 GHz).
void BandClick(platform::MainWindow& f, int bandIndex);
void FilterSwitchClick(platform::MainWindow& f);
// modeIndex: the row of the mode table (0 = FSK441 ... 7 = JT64).
void ModeClick(platform::MainWindow& f, int modeIndex);

// The band filter pass over the main window's tables, panels and meter.
void BandFilter(platform::MainWindow& f, const core::BandPass& pass);
// Re-captions and re-marks FGrid, the visible field windows in the given order and a visible
// FEur from one list file; leaves the current directory at the "Map" folder.
void RefreshFieldWindows(const core::FieldRefresh& refresh);

}  // namespace filters
