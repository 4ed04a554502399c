#pragma once
// The QRB and ODX commands of the main window.
namespace platform {
class MainWindow;
}

namespace distance {

void QrbClick(platform::MainWindow& f);
void OdxClick(platform::MainWindow& f);

}  // namespace distance
