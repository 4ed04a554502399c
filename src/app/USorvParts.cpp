// The main window as the map, filter and distance code see it.
#include "app/USorv.h"
#include "platform/Text.h"

// Gives the map, filter and distance code what it reads of the main window: each accessor returns
// a control by reference or reads a control's state, so every control pointer must be set before
// any of these is called.
platform::StringGrid& TFMain::LogTable() const { return *StringGrid1; }
platform::StringGrid& TFMain::FilteredTable() const { return *StringGrid2; }
platform::TVolgaMeter& TFMain::Meter() const { return *VolgaMeter1; }
platform::StatusBar& TFMain::Panels() const { return *StatusBar1; }
int TFMain::CheckedBand() const { return BandGroup.SelectedIndex(); }
platform::SpeedButton& TFMain::FilterSwitch() const { return *SpFlt; }
const platform::SpeedButtonGroup& TFMain::ModeButtons() const { return ModeGroup; }
std::string TFMain::OwnLocator() const { return platform::ToBytes(Edit1->text()); }
bool TFMain::FilteredChosen() const { return CheckBox1->isChecked(); }
