#include "maps/UEuGrid.h"

#include <QPainter>
#include <QPixmap>

#include "core/BandTable.h"
#include "maps/UEumap.h"
#include "platform/MainWindow.h"

namespace {

QIcon EuropeIcon() {
  QPixmap pm(32, 16);
  pm.fill(QColor(0, 0, 128));
  QPainter p(&pm);
  p.setPen(QColor(255, 255, 255));
  for (int x = 0; x < 32; x += 8) p.drawLine(x, 0, x, 15);
  for (int y = 0; y < 16; y += 4) p.drawLine(0, y, 31, y);
  return QIcon(pm);
}

}  // namespace

TFEur::TFEur()
    // A place of its own: a window manager places a new window only after it is mapped, too
    // late for the overlay, which is placed when the grid window shows.
    : maps::GridWindow({40, 801, 405, 0, 801, 405, maps::GridFrame::Single, false, 60, 120}, &FEumap) {
  setObjectName(QStringLiteral("FEur"));
  setWindowIcon(EuropeIcon());
}

TFEur::~TFEur() {
  if (FEur == this) FEur = nullptr;
}

void TFEur::FormPaint() {
  const platform::MainWindow* main = platform::mainWindow();
  const int band = main ? main->CheckedBand() : -1;
  if (band >= 0) SetCaption(std::string(" IM-P, JM-P, KM-P, LM-P Grids worked on ") + core::kBandTable.at(band).caption);
}

void TFEur::FormClose(platform::CloseAction& action) {
  maps::GridWindow::FormClose(action);
  ZoomClose();
}
