/*
 * Builds the fixed-size DX statistics window inside a client area under a menu with an exit item.
 * The window holds count labels, band and mode lists, a Get Stats button, a six-column grid and a
 * status bar, all placed by absolute geometry. FormCreate writes the grid's header row, and
 * FormShow fills the table from the country file in the Map folder. The button writes the item
 * lists into that folder.
 */
#include "dx/UDXSt.h"

#include <QAbstractItemView>
#include <array>

#include "core/CountryFile.h"
#include "core/LineFile.h"
#include "core/StartDir.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"

TFDXSt* FDXSt = nullptr;

namespace {

// Widths of the grid's six columns, matching kCountryHeaders index for index: a wide first column,
// then five columns of 60 pixels each.
constexpr std::array<int, 6> kColWidths = {302, 60, 60, 60, 60, 60};

const QColor kNavy(0, 0, 128);

// Places one count label: a pointer to the TFDXSt member that receives it, its caption, and its
// left edge and width. The constructor loop creates each label and stores it through that pointer.
struct CountLabel {
  QLabel* TFDXSt::*label;
  const char* caption;
  int left, width;
};
const std::array<CountLabel, 5> kCountLabels = {{
    {&TFDXSt::DXLabel, "DXCC: 350", 5, 68},
    {&TFDXSt::CNTLabel, "Cont: 6", 80, 48},
    {&TFDXSt::WPXLabel, "WPX: 10000", 132, 79},
    {&TFDXSt::CQLabel, "CQ: 40", 216, 44},
    {&TFDXSt::ITULabel, "ITU: 75", 265, 50},
}};

// A drop-down list whose entries are navy Verdana on the info-tip background.
QComboBox* MakeList(QWidget* parent, int left, const QStringList& entries, int chosen) {
  auto* c = new QComboBox(parent);
  c->setEditable(false);
  c->addItems(entries);
  c->setCurrentIndex(chosen);
  c->setGeometry(left, 7, 70, 20);
  // All entries show at once, so the drop-down needs no scroll bar.
  c->setMaxVisibleItems(entries.size());
  c->setFont(platform::Verdana(11));
  QPalette pal = c->view()->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::Text, kNavy);
  c->view()->setPalette(pal);
  c->view()->setFont(platform::Verdana(11));
  return c;
}

}  // namespace

TFDXSt::TFDXSt()
    : platform::Form(platform::kFixedSingleBorder) {
  setObjectName(QStringLiteral("FDXSt"));
  SetCaption(" DX Statistics");
  setFont(platform::MsSansSerif(11));  // 8 point

  MainMenu1 = new QMenuBar(this);
  File1 = MainMenu1->addMenu(QStringLiteral("File"));
  SaveStatisticstofile1 = File1->addAction(QStringLiteral("Save Statistics to file..."));
  Close1 = File1->addAction(QStringLiteral("Exit"));
  connect(Close1, &QAction::triggered, this, [this] { platform::Guard([this] { Close1Click(); }); });

  Client = MakeClientUnderMenu(MainMenu1, 634, 400);

  Panel1 = new QFrame(Client);
  // Starts 61 pixels left of the client, so its left end is clipped and only a 3-pixel raised line
  // shows under the menu.
  Panel1->setGeometry(-61, 0, 691, 3);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);

  for (const auto& row : kCountLabels) {
    auto* l = new QLabel(QString::fromLatin1(row.caption), Client);
    l->setGeometry(row.left, 10, row.width, 14);
    l->setFont(platform::Verdana(11, true));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kNavy);
    l->setPalette(pal);
    this->*row.label = l;
  }
  Label1 = new QLabel(QStringLiteral("BAND"), Client);
  Label1->move(327, 10);
  Label1->adjustSize();
  Label2 = new QLabel(QStringLiteral("MODE"), Client);
  Label2->move(442, 10);
  Label2->adjustSize();

  ComboBox1 = MakeList(Client, 364,
                       {"ALL", "50", "144", "432", "220", "1300", "2300", "3400", "5600", "10000"}, 0);
  ComboBox2 = MakeList(Client, 481, {"FSK441", "JT6", "JT65", "CW", "JT2", "JT4", "WSPR", "JT64"}, 0);

  StatBtn = new QPushButton(QStringLiteral("Get Stats"), Client);
  StatBtn->setGeometry(559, 7, 70, 20);
  StatBtn->setFont(platform::Verdana(11));
  QPalette btnPal = StatBtn->palette();
  btnPal.setColor(QPalette::ButtonText, QColor(0, 0, 0));
  StatBtn->setPalette(btnPal);
  connect(StatBtn, &QPushButton::clicked, this, [this] { platform::Guard([this] { StatBtnClick(); }); });

  StringGrid1 = new platform::StringGrid(6, 20, 1, Client);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(2, 31, 629, 345);
  for (int c = 0; c < 6; ++c) StringGrid1->SetColWidth(c, kColWidths[c]);
  StringGrid1->SetDefaultRowHeight(18);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setTabKeyNavigation(false);  // Tab leaves the table for the next control
  StringGrid1->setFont(platform::Verdana(11));
  QPalette gridPal = StringGrid1->palette();
  gridPal.setColor(QPalette::Base, gridPal.color(QPalette::ToolTipBase));
  gridPal.setColor(QPalette::Text, kNavy);
  StringGrid1->setPalette(gridPal);

  StatusBar1 = new platform::StatusBar({50, 50}, Client);
  StatusBar1->setGeometry(2, 377, 630, 23);

  // Tab runs from the band list to the grid, then to the mode list, then to the button.
  setTabOrder(ComboBox1, StringGrid1);
  setTabOrder(StringGrid1, ComboBox2);
  setTabOrder(ComboBox2, StatBtn);

  PlaceOuter(366, 275);
}

TFDXSt::~TFDXSt() {
  if (FDXSt == this) FDXSt = nullptr;
}

void TFDXSt::FormCreate() {
  // Writes the six header texts into row 0, one per column.
  for (int c = 0; c < 6; ++c) StringGrid1->SetCell(c, 0, core::kCountryHeaders[c]);
}

void TFDXSt::FormShow() {
  ZoomOpen();
  // Reads the country file from the Map folder on each show and hands its lines to
  // FillCountryTable, which writes them into the grid's store.
  core::FillCountryTable(StringGrid1->Store(), core::ReadLines(core::MapDir() + "/" + core::kCountryFileName));
}

// Writes the item lists into the Map folder.
void TFDXSt::StatBtnClick() { core::WriteCountryItems(core::MapDir()); }

void TFDXSt::Close1Click() {
  // ZoomClose runs before Close and pairs with the ZoomOpen in FormShow.
  ZoomClose();
  Close();
}
