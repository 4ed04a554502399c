/*
 * Holds the main window in a file-level pointer and stores band and mode as the texts of status
 * panels 5 and 6.
 */
#include "platform/MainWindow.h"

#include "platform/StatusBar.h"

namespace platform {

namespace {
MainWindow* g_main = nullptr;
}

// The panel text is the only store of the band value, so reading it returns whatever was last
// shown there.
std::string MainWindow::CurrentBand() const { return Panels().PanelText(5); }
void MainWindow::SetCurrentBand(const std::string& v) { Panels().SetPanelText(5, v); }
std::string MainWindow::CurrentMode() const { return Panels().PanelText(6); }
void MainWindow::SetCurrentMode(const std::string& v) { Panels().SetPanelText(6, v); }

MainWindow* mainWindow() { return g_main; }
void SetMainWindow(MainWindow* w) { g_main = w; }

}  // namespace platform
