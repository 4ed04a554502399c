#pragma once
// The band and mode clicks of the main window.
class TFMain;

namespace filters {

// bandIndex: the row of the band table (0 = 50 MHz ... 8 = 10 GHz).
void BandClick(TFMain& f, int bandIndex);
void FilterSwitchClick(TFMain& f);
// modeIndex: the row of the mode table (0 = FSK441 ... 7 = JT64).
void ModeClick(TFMain& f, int modeIndex);

}  // namespace filters
