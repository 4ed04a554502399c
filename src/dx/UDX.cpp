/*
 * Builds the DXCC worked-list window: a raised panel holding three drop-down lists sits above a
 * grid and a one-panel status bar, stacked in a vertical layout in which only the grid stretches.
 * On resize or activation the grid gets as many default-width columns as fit its width, and a
 * single row. Showing the window reads the DXCC domain list from the Map folder without displaying
 * it.
 */
#include "dx/UDX.h"

#include <QEvent>
#include <QVBoxLayout>

#include "core/StartDir.h"
#include "core/CountryFile.h"
#include "core/LineFile.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"

TFDX* FDX = nullptr;

namespace {

QComboBox* MakeList(QWidget* parent, int left, const QStringList& entries, int chosen) {
  auto* c = new QComboBox(parent);
  c->setEditable(false);
  c->addItems(entries);
  c->setCurrentIndex(chosen);
  // Each list is 80 pixels wide at a fixed top of 3 inside the 27-pixel panel; the callers place
  // them 87 pixels apart.
  c->setGeometry(left, 3, 80, 22);
  c->setFocusPolicy(Qt::StrongFocus);
  return c;
}

}  // namespace

TFDX::TFDX()
    : platform::Form(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FDX"));
  SetCaption(" DXCC Worked List");
  setFont(platform::MsSansSerif(11));  // 8 point

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Panel1->setFixedHeight(27);
  layout->addWidget(Panel1);

  DrawGrid1 = new dx::DrawGrid(this);
  DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
  DrawGrid1->setFont(platform::Verdana(11));
  QPalette pal = DrawGrid1->palette();
  pal.setColor(QPalette::Text, QColor(0, 0, 128));
  DrawGrid1->setPalette(pal);
  DrawGrid1->setMinimumSize(0, 0);
  layout->addWidget(DrawGrid1, 1);

  StatusBar1 = new platform::StatusBar({200}, this);
  StatusBar1->setFixedHeight(21);
  layout->addWidget(StatusBar1);

  ComboBox1 = MakeList(Panel1, 2, {"DXCC", "WAE", "WAZ"}, 0);
  ComboBox2 = MakeList(Panel1, 89, {"50", "144", "432", "220", "1300", "2300", "3400", "5600", "10000"}, 1);
  ComboBox3 = MakeList(Panel1, 176, {"FSK441", "JT6", "JT65", "CW", "JT2", "JT4", "WSPR", "JT64"}, 0);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));

  setTabOrder(ComboBox1, ComboBox2);
  setTabOrder(ComboBox2, ComboBox3);
  setTabOrder(ComboBox3, DrawGrid1);
  // Focus starts on the award list; FormShow later moves it to the grid.
  ComboBox1->setFocus();  // first in the tab order

  setMinimumSize(1, 1);
  resize(259, 147);  // the grid gets 259 x 99
  PlaceOuter(874, 457);
}

TFDX::~TFDX() {
  // Clears the global pointer only when it refers to this window.
  if (FDX == this) FDX = nullptr;
}

void TFDX::FormShow() {
  // The list is read and checked like the other files of "Map", but nothing shows it yet.
  [[maybe_unused]] const std::vector<std::string> domains =
      core::SortedUniqueNoCase(core::ReadLines(StartDir + "/Map/" + core::kDxccDomainFileName));
  DrawGrid1->setFocus();
  DrawGrid1->repaint();
}

void TFDX::FormResize() {
  DrawGrid1->SetColCount(core::FittingColumnCount(DrawGrid1->width(), DrawGrid1->DefaultColWidth()));
  // The row count goes back to one each time; the model never holds fewer.
  DrawGrid1->SetRowCount(1);
}

void TFDX::FormActivate() { FormResize(); }

void TFDX::resizeEvent(QResizeEvent* event) {
  platform::Form::resizeEvent(event);
  platform::Guard([this] { FormResize(); });
}

bool TFDX::event(QEvent* event) {
  const bool done = platform::Form::event(event);
  // The base handler runs first and its result is returned unchanged; activation only refits the
  // grid.
  if (event->type() == QEvent::WindowActivate) platform::Guard([this] { FormActivate(); });
  return done;
}
