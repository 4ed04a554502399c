/*
 * Builds the main window and ties its controls to handlers. Fixed tables give the geometry of the
 * grids, status panels and buttons. The band and mode buttons match the rows of core::kBandTable
 * and core::kModeTable by index; those tables give their captions, and each click handler passes
 * its row to filters::BandClick or filters::ModeClick. The constructor builds the menus before the
 * layout, because the client area sits under the menu bar. FormCreate then fills the grid headers,
 * sets the band to 144 and moves VolgaMeter1 into the status bar's first panel.
 */
#include "app/USorv.h"

#include <QKeyEvent>

#include "app/Windows.h"
#include "core/BandTable.h"
#include "core/ModeTable.h"
#include "distance/Distance.h"
#include "filters/Filters.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"

// The global through which the rest of the program reaches the main window. It is null until the
// window is created elsewhere.
TFMain* FMain = nullptr;

// Row 0 captions of both log grids, one per log field. The leading spaces are part of the caption
// text.
const std::array<const char*, 12> kLogHeaders = {
    "      DATE", " TIME", "        CALL", "WWLOC", " BAND", " MODE",
    "RPRT_S",     "RPRT_R", "  QRB",       "QSL_S", "QSL_R", "              NOTES"};

namespace {

// Column widths in pixels. Each grid's 12 columns add up to 753, inside the 786-pixel grid width
// set in BuildLayout.
constexpr std::array<int, 12> kGrid1Widths = {79, 41, 95, 50, 44, 46, 50, 49, 45, 43, 44, 167};
constexpr std::array<int, 12> kGrid2Widths = {79, 41, 94, 50, 44, 46, 50, 49, 47, 44, 44, 165};
// Widths of the 7 status bar panels. Panel 0 holds the progress meter and panel 1 the text that
// ImportedText reads.
constexpr std::array<int, 7> kPanelWidths = {338, 106, 106, 112, 112, 38, 50};

// The left edges of the band buttons, in the order of the band table, which gives their captions.
constexpr std::array<int, core::kBandTable.size()> kBandButtonLefts = {7, 65, 130, 195, 260, 322, 383, 444, 505};

// The mode buttons in the order of the mode table, which gives their captions.
struct ModeButtonRow {
  int left, top;
  // Pointer to the TFMain member that receives the new button, so one loop can fill all eight
  // button fields.
  platform::SpeedButton* TFMain::*button;
  void (TFMain::*handler)();
};
// One row per row of core::kModeTable, in the same order. A list longer than the table does not
// compile.
const std::array<ModeButtonRow, core::kModeTable.size()> kModeButtons = {{
    {7, 18, &TFMain::FSKBtn, &TFMain::FSKBtnClick},
    {7, 53, &TFMain::JT6Btn, &TFMain::JT6BtnClick},
    {7, 88, &TFMain::JT65Btn, &TFMain::JT65BtnClick},
    {8, 123, &TFMain::CWBtn, &TFMain::CWBtnClick},
    {7, 158, &TFMain::JT2Btn, &TFMain::JT2BtnClick},
    {7, 193, &TFMain::JT4Btn, &TFMain::JT4BtnClick},
    {7, 228, &TFMain::WSPRBtn, &TFMain::WSPRBtnClick},
    {7, 263, &TFMain::JT64Btn, &TFMain::JT64BtnClick},
}};

// RadioButtons[i] gets entry i, and RadioButtonNClick passes row N-1 of the band table.
const std::array<void (TFMain::*)(), 9> kBandHandlers = {
    &TFMain::RadioButton1Click, &TFMain::RadioButton2Click, &TFMain::RadioButton3Click,
    &TFMain::RadioButton4Click, &TFMain::RadioButton5Click, &TFMain::RadioButton6Click,
    &TFMain::RadioButton7Click, &TFMain::RadioButton8Click, &TFMain::RadioButton9Click};

platform::StringGrid* MakeLogGrid(QWidget* parent, const std::array<int, 12>& widths) {
  // 12 columns, one per log field.
  auto* g = new platform::StringGrid(12, 6, 1, parent);
  QPalette pal = g->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::Text, QColor(0, 0, 128));
  g->setPalette(pal);
  g->setFont(platform::Verdana(11));
  g->SetDefaultRowHeight(18);
  for (int c = 0; c < 12; ++c) g->SetColWidth(c, widths[c]);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Only a vertical scroll bar can appear. The fixed column widths fill the grid's width without
  // one.
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return g;
}

}  // namespace

TFMain::TFMain()
    : platform::Form(platform::kFixedSingleBorder) {
  setObjectName(QStringLiteral("FMain"));
  // Qt quits the application when the last window with this attribute closes.
  setAttribute(Qt::WA_QuitOnClose, true);
  SetCaption(" Sorvik");
  setFont(platform::Verdana(11));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  // Menus come first, because BuildLayout places the client area under MainMenu1.
  BuildMenus();
  BuildLayout();
  PlaceOuter(255, 50);
  // Registers this form as the main window. The destructor undoes it.
  platform::SetMainWindow(this);
}

TFMain::~TFMain() {
  // Cleared only while this form is still registered, so a main window registered later is not
  // undone.
  if (platform::mainWindow() == this) platform::SetMainWindow(nullptr);
}

void TFMain::BuildMenus() {
  MainMenu1 = new QMenuBar(this);
  File1 = MainMenu1->addMenu(QStringLiteral("File"));
  ImportZUZODUV1 = File1->addAction(QStringLiteral("Import WSJT.LOG"));
  Find1 = File1->addAction(QStringLiteral("Find in Log"));
  SaveZUZODUV1 = File1->addAction(QStringLiteral("Save Log as..."));
  SaveFiltr = File1->addAction(QStringLiteral("Save Filtered as..."));
  N2 = File1->addSeparator();
  Exit1 = File1->addAction(QStringLiteral("Exit"));
  Window1 = MainMenu1->addMenu(QStringLiteral("Window"));
  Map1 = Window1->addAction(QStringLiteral("Maps"));
  MStat = Window1->addAction(QStringLiteral("Statistics"));
  MStat->setVisible(false);  // the item exists, but the user never sees it
  Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
  Usage1 = Help1->addAction(QStringLiteral("Usage"));
  N3 = Help1->addSeparator();
  About1 = Help1->addAction(QStringLiteral("About"));

  const std::array<std::pair<QAction*, void (TFMain::*)()>, 9> bindings = {{
      {ImportZUZODUV1, &TFMain::ImportZUZODUV1Click},
      {Find1, &TFMain::Find1Click},
      {SaveZUZODUV1, &TFMain::SaveZUZODUV1Click},
      {SaveFiltr, &TFMain::SaveFiltrClick},
      {Exit1, &TFMain::Exit1Click},
      {Map1, &TFMain::Map1Click},
      {MStat, &TFMain::MStatClick},
      {Usage1, &TFMain::Usage1Click},
      {About1, &TFMain::About1Click},
  }};
  // Each handler pointer is copied into its lambda, because the structured binding refers into
  // bindings, a local array that is gone once BuildMenus returns.
  for (const auto& [action, handler] : bindings)
    connect(action, &QAction::triggered, this, [this, h = handler] { platform::Guard([&] { (this->*h)(); }); });
}

void TFMain::BuildLayout() {
  // An 861 × 319 client area below the menu bar. Every later widget is placed in its coordinates.
  Client = MakeClientUnderMenu(MainMenu1, 861, 319);

  Panel1 = new QFrame(Client);
  Panel1->setGeometry(4, 0, 854, 3);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);

  GroupBox1 = new QGroupBox(QStringLiteral(" Band "), Client);
  GroupBox1->setGeometry(4, 4, 672, 42);
  GroupBox2 = new QGroupBox(QStringLiteral(" Mode "), Client);
  GroupBox2->setGeometry(792, 4, 65, 293);

  for (std::size_t i = 0; i < core::kBandTable.size(); ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(core::kBandTable[i].caption), GroupBox1);
    // Object names RadioButton1 .. RadioButton9 follow i + 1, matching the handler names.
    b->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
    b->setGeometry(kBandButtonLefts[i], 16, 62, 17);
    platform::UseClassicRadioIndicator(b, this);
    RadioButtons[i] = b;
  }
  RadioButtons[1]->setChecked(true);  // "144MHz", selected by the layout: runs no handler
  // BandGroup runs handler i whenever button i is chosen. Because handlers are attached only after
  // the check above, the initial selection triggers none.
  for (std::size_t i = 0; i < RadioButtons.size(); ++i)
    BandGroup.Add(RadioButtons[i], [this, h = kBandHandlers[i]] { (this->*h)(); });

  SpFlt = new platform::SpeedButton(QStringLiteral("Filter OFF"), GroupBox1);
  SpFlt->setObjectName(QStringLiteral("SpFlt"));
  SpFlt->setGeometry(565, 13, 102, 22);
  // The switch goes through SpFltClick to filters::FilterSwitchClick.
  SpFlt->OnClick = [this] { SpFltClick(); };

  for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
    const ModeButtonRow& row = kModeButtons[i];
    auto* b = new platform::SpeedButton(QString::fromLatin1(core::kModeTable[i].caption), GroupBox2);
    b->setGeometry(row.left, row.top, 52, 20);
    b->OnClick = [this, h = row.handler] { (this->*h)(); };
    // Stores the button in the member named by the row, so row 0 goes into FSKBtn.
    this->*row.button = b;
    // ModeGroup collects the eight buttons. Their click handlers come from OnClick, set just
    // above.
    ModeGroup.Add(b);
  }

  StringGrid1 = MakeLogGrid(Client, kGrid1Widths);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(3, 48, 786, 116);
  // This meter, between the two grids, is VolgaMeter1 only until FormCreate points VolgaMeter1 at
  // a new meter in the status bar. DesignedMeter keeps this one.
  DesignedMeter = new platform::TVolgaMeter(Client);
  DesignedMeter->setGeometry(3, 167, 786, 11);
  VolgaMeter1 = DesignedMeter;
  StringGrid2 = MakeLogGrid(Client, kGrid2Widths);
  StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
  StringGrid2->setGeometry(3, 181, 786, 116);

  StatusBar1 = new platform::StatusBar(std::vector<int>(kPanelWidths.begin(), kPanelWidths.end()), Client);
  StatusBar1->setGeometry(3, 297, 854, 21);

  Edit1 = new QLineEdit(QStringLiteral("OWNQRA"), Client);
  Edit1->setGeometry(680, 4, 62, 21);
  QRBBtn = new QPushButton(QStringLiteral("QRB"), Client);
  QRBBtn->setGeometry(748, 5, 40, 19);
  // QRB and ODX start disabled, beside the own-locator box and its initial text.
  QRBBtn->setEnabled(false);
  ODXBtn = new QPushButton(QStringLiteral("ODX"), Client);
  ODXBtn->setGeometry(748, 27, 40, 19);
  ODXBtn->setEnabled(false);
  CheckBox1 = new QCheckBox(QStringLiteral("Filtered"), Client);
  CheckBox1->setGeometry(680, 30, 64, 14);

  // Every edit calls Edit1Change, and every key press also reaches Edit1KeyDown through
  // eventFilter.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { platform::Guard([this] { Edit1Change(); }); });
  Edit1->installEventFilter(this);
  connect(QRBBtn, &QPushButton::clicked, this, [this] { platform::Guard([this] { QRBBtnClick(); }); });
  connect(ODXBtn, &QPushButton::clicked, this, [this] { platform::Guard([this] { ODXBtnClick(); }); });

  setTabOrder(RadioButtons[1], StringGrid1);
  setTabOrder(StringGrid1, StringGrid2);
  setTabOrder(StringGrid2, QRBBtn);
  setTabOrder(QRBBtn, Edit1);
  setTabOrder(Edit1, ODXBtn);
  setTabOrder(ODXBtn, CheckBox1);
  CheckBox1->setFocusPolicy(Qt::StrongFocus);
  // The first focus: the selected band button, not the first one.
  RadioButtons[BandGroup.SelectedIndex()]->setFocus();
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The filter runs before the edit box handles the key, so Edit1KeyDown sees the text as it was
    // before this key.
    platform::Guard([this, key] { Edit1KeyDown(key); });
  }
  return platform::Form::eventFilter(watched, event);  // the edit box still gets the key
}

void TFMain::FormCreate() {
  ZoomOpen();
  // From here on, VolgaMeter1 is a hidden meter parented to the status bar, starting at position
  // 0.
  VolgaMeter1 = new platform::TVolgaMeter(StatusBar1);
  VolgaMeter1->setObjectName(QStringLiteral("VolgaMeter1"));
  VolgaMeter1->SetPosition(0);
  VolgaMeter1->hide();
  VolgaMeter1->SetFillColor(platform::kMeterNavy);
  // Uses the same pixel size as the status bar font.
  VolgaMeter1->setFont(platform::Verdana(StatusBar1->font().pixelSize()));
  VolgaMeter1->SetFontColor(platform::kMeterYellow);
  for (int c = 0; c < 12; ++c) StringGrid1->SetCell(c, 0, kLogHeaders[c]);
  for (int c = 0; c < 12; ++c) StringGrid2->SetCell(c, 0, kLogHeaders[c]);
  // Matches the 144MHz button checked in BuildLayout.
  SetCurrentBand("144");
  StatusBar1->OnResize = [this] { StatusBar1Resize(); };
  // Called once now, so the meter fits panel 0 before any resize happens.
  StatusBar1Resize();
}

void TFMain::StatusBar1Resize() {
  const int w = StatusBar1->PanelWidth(0);
  const QRect r = StatusBar1->PanelRect(0);
  // QRect's bottom is inclusive, so the height is bottom + 1 - top: a panel from y 2 to y 20 gives
  // 19 pixels. The width comes from PanelWidth(0), not from the rect.
  VolgaMeter1->setGeometry(r.left(), r.top(), w, r.bottom() + 1 - r.top());
}

void TFMain::FormClose(platform::CloseAction& action) {
  ZoomClose();
  // Free, where the about window uses Hide.
  action = platform::CloseAction::Free;
}

void TFMain::Exit1Click() {
  ZoomClose();
  Close();
}

// Each menu item opens its window by object name through app::ShowWindow.
void TFMain::Map1Click() { app::ShowWindow("FStat"); }
void TFMain::MStatClick() { app::ShowWindow("FDXSt"); }
void TFMain::Usage1Click() { app::ShowWindow("FHelp"); }
void TFMain::About1Click() { app::ShowWindow("FInfo"); }

// The band and mode buttons: one procedure each, with the button's row of its table.
void TFMain::RadioButton1Click() { filters::BandClick(*this, 0); }
void TFMain::RadioButton2Click() { filters::BandClick(*this, 1); }
void TFMain::RadioButton3Click() { filters::BandClick(*this, 2); }
void TFMain::RadioButton4Click() { filters::BandClick(*this, 3); }
void TFMain::RadioButton5Click() { filters::BandClick(*this, 4); }
void TFMain::RadioButton6Click() { filters::BandClick(*this, 5); }
void TFMain::RadioButton7Click() { filters::BandClick(*this, 6); }
void TFMain::RadioButton8Click() { filters::BandClick(*this, 7); }
void TFMain::RadioButton9Click() { filters::BandClick(*this, 8); }
void TFMain::SpFltClick() { filters::FilterSwitchClick(*this); }
// The index is the button's row in kModeButtons and core::kModeTable; JT65Btn, for example, is row
// 2.
void TFMain::FSKBtnClick() { filters::ModeClick(*this, 0); }
void TFMain::JT6BtnClick() { filters::ModeClick(*this, 1); }
void TFMain::JT65BtnClick() { filters::ModeClick(*this, 2); }
void TFMain::CWBtnClick() { filters::ModeClick(*this, 3); }
void TFMain::JT2BtnClick() { filters::ModeClick(*this, 4); }
void TFMain::JT4BtnClick() { filters::ModeClick(*this, 5); }
void TFMain::WSPRBtnClick() { filters::ModeClick(*this, 6); }
void TFMain::JT64BtnClick() { filters::ModeClick(*this, 7); }
// QRB and ODX hand the whole window to the distance module.
void TFMain::QRBBtnClick() { distance::QrbClick(*this); }
void TFMain::ODXBtnClick() { distance::OdxClick(*this); }
