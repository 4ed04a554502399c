#include "distance/Distance.h"

#include <QColor>
#include <string>

#include "core/CellStore.h"
#include "core/LineFile.h"
#include "core/Qrb.h"
#include "core/StartDir.h"
#include "platform/MainWindow.h"
#include "platform/StringGrid.h"
#include "platform/VolgaMeter.h"

namespace distance {

namespace {

const QColor& kYellow = platform::kMeterYellow;
const QColor& kNavy = platform::kMeterNavy;
const std::string kQrbWorking = " QRB calculating... ";
const std::string kQrbDone = " QSOs QRB calculated. ";
const std::string kOdxWorking = " Farthest QRB searching...";

bool Shows(const platform::TVolgaMeter& m, int position, const QColor& colour, const std::string& text) {
  return !m.isHidden() && m.Position() == position && m.FontColor() == colour && m.MeterText() == text;
}

}  // namespace

void QrbClick(platform::MainWindow& f) {
  const std::string own = f.OwnLocator();
  core::CellStore& log = f.LogTable().Store();
  platform::TVolgaMeter& m = f.Meter();
  const int n = log.RowCount();
  core::CellStoreUpdate batch(log);
  core::FillQrbColumn(log, own, [&](int r, bool computed) {
    if (computed) {
      const int p = platform::TVolgaMeter::Percent(r, n);
      // Each row ends on the navy result text; when the bar has not moved since the last row the
      // state after this row is already shown, and flashing the working text for a row would
      // cost two repaints per row on a large log.
      if (Shows(m, p, kNavy, kQrbDone)) return;
      m.ShowWorking(p, kQrbWorking);
    }
    if (m.FontColor() != kNavy || m.MeterText() != kQrbDone) {
      m.SetFontColor(kNavy);
      m.SetMeterText(kQrbDone);
    }
  });
  m.update();  // the colour alone may have changed
}

void OdxClick(platform::MainWindow& f) {
  const bool filtered = f.FilteredChosen();
  const core::CellStore& table = (filtered ? f.FilteredTable() : f.LogTable()).Store();
  const std::string path = StartDir + (filtered ? "/Temp/bmode.qrb" : "/Temp/all.qrb");
  platform::TVolgaMeter& m = f.Meter();
  const int n = table.RowCount();
  const core::FarthestQso odx = core::FindFarthestQso(table, [&](int r) {
    const int p = platform::TVolgaMeter::Percent(r, n);
    if (Shows(m, p, kYellow, kOdxWorking)) return;
    m.ShowWorking(p, kOdxWorking);
  });
  core::WriteLines(path, {std::to_string(odx.maxKm)});
  m.SetPosition(0);
  m.SetFontColor(kNavy);
  if (odx.row >= 0) m.SetMeterText(odx.text);
  m.update();
}

}  // namespace distance
