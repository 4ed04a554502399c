/*
 * Builds the map chooser dialog FStat. Three radio buttons pick Europe, the single-field FGrid, or
 * a field's dedicated grid, and the field box holds the typed field in upper case. View, or Return
 * in the box, remarks the chosen grid from the checked band's list file, shows the grid and closes
 * the dialog. FormCreate must run after construction to select Europe and lock the box.
 */
#include "maps/UStat.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QValidator>

#include "core/BandTable.h"
#include "core/LineFile.h"
#include "core/StartDir.h"
#include "maps/UFieldPairs.h"
#include "maps/UMap.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/MainWindow.h"
#include "platform/Services.h"
#include "platform/Text.h"

TFStat* FStat = nullptr;

namespace {

constexpr const char* kEuropeText = "IM-P, JM-P, KM-P, LM-P";

// Whatever is typed becomes upper case.
class UpperCase : public QValidator {
 public:
  using QValidator::QValidator;
  // Upper-cases the text in place and accepts anything, so the box never refuses a key; the length
  // is checked only when View is pressed.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

std::string MissingFieldMessage(const std::string& text) { return " Can't find  " + text + "  Loc Map."; }

std::string MapPath(const std::string& name) { return StartDir + "/Map/" + name; }

}  // namespace

TFStat::TFStat()
    : platform::Form(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                     Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FStat"));
  SetCaption(" Band - Grid");
  setFont(platform::MsSansSerif(11));  // 8 point
  QPixmap icon(16, 16);
  icon.fill(QColor(0, 128, 0));
  setWindowIcon(QIcon(icon));

  Label1 = new QLabel(QStringLiteral("QTH - locator :"), this);
  Label1->setGeometry(8, 55, 82, 17);
  Label2 = new QLabel(QStringLiteral(" - two first letters"), this);
  Label2->setGeometry(124, 55, 93, 16);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(93, 52, 125, 21);
  Edit1->setValidator(new UpperCase(Edit1));
  Edit1->raise();  // over Label2 while 125 wide
  Edit1->installEventFilter(this);
  Button1 = new QPushButton(QStringLiteral("View"), this);
  Button1->setGeometry(77, 84, 75, 25);
  GroupBox1 = new QGroupBox(QStringLiteral(" Map "), this);
  GroupBox1->setGeometry(5, 4, 215, 42);
  GroupBox1->setFont(platform::Verdana(11));  // 8 point
  BtnEu = new QRadioButton(QStringLiteral("Europe"), GroupBox1);
  BtnEu->setGeometry(13, 14, 64, 23);
  BtnSingle = new QRadioButton(QStringLiteral("Single"), GroupBox1);
  BtnSingle->setGeometry(81, 16, 64, 19);
  BtnNext = new QRadioButton(QStringLiteral("Next"), GroupBox1);
  BtnNext->setGeometry(147, 16, 64, 17);
  setTabOrder(Edit1, Button1);

  // The handler runs only for the button turning on; the button turning off in the same exclusive
  // group is ignored.
  const auto on = [this](QRadioButton* b, void (TFStat::*h)()) {
    connect(b, &QRadioButton::toggled, this, [this, h](bool checked) {
      if (checked) platform::Guard([&] { (this->*h)(); });
    });
  };
  on(BtnEu, &TFStat::BtnEuClick);
  on(BtnSingle, &TFStat::BtnSingleClick);
  on(BtnNext, &TFStat::BtnNextClick);
  connect(Edit1, &QLineEdit::textChanged, this, [this] { platform::Guard([this] { Edit1Change(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { platform::Guard([this] { Button1Click(); }); });

  SetClientSize(223, 117, true);
  PlaceOuter(485, 217);
}

TFStat::~TFStat() {
  if (FStat == this) FStat = nullptr;
}

void TFStat::FormCreate() {
  BtnEu->setChecked(true);
  Edit1->setText(QString::fromLatin1(kEuropeText));
  Edit1->setCursorPosition(0);  // show the text from its start
  Edit1->resize(125, Edit1->height());
  Edit1->setEnabled(false);
}

void TFStat::BtnEuClick() {
  if (!BtnEu->isChecked()) return;
  Edit1->setText(QString::fromLatin1(kEuropeText));
  Edit1->setCursorPosition(0);
  Edit1->resize(125, Edit1->height());
  Edit1->setEnabled(false);
}

// The box shrinks from 125 px to 25 px, so it ends at 93 + 25 = 118, before Label2 at 124, which
// shows again.
void TFStat::OpenFieldBox() {
  Edit1->setEnabled(true);
  Edit1->clear();
  Edit1->resize(25, Edit1->height());
}

void TFStat::BtnSingleClick() {
  if (BtnSingle->isChecked()) OpenFieldBox();
  // Switching to Single closes every visible dedicated grid window.
  for (const maps::FieldPairRow& r : maps::DedicatedPairs())
    if (*r.grid && (*r.grid)->isVisible()) (*r.grid)->Close();
  Edit1->setFocus();
}

void TFStat::BtnNextClick() {
  if (BtnNext->isChecked()) OpenFieldBox();
  if (FGrid && FGrid->isVisible()) FGrid->Close();
  Edit1->setFocus();
}

void TFStat::Edit1Change() {
  // Typing while Single shows its pair hides both windows, so the map of the old field does not
  // stay over the grid.
  if (BtnSingle->isChecked() && FMap && FGrid && FMap->isVisible() && FGrid->isVisible()) {
    FMap->Hide();
    FGrid->Hide();
  }
}

void TFStat::Edit1KeyDown(int key) {
  // Only Return or Enter act, and focus moves to View first, as a click on it would.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  Button1->setFocus();
  Button1Click();
}

bool TFStat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    platform::Guard([this, key] { Edit1KeyDown(key); });
  }
  return platform::Form::eventFilter(watched, event);
}

std::string TFStat::CheckedBandStem() {
  const platform::MainWindow* main = platform::mainWindow();
  const int band = main ? main->CheckedBand() : -1;
  // With no main window or a CheckedBand() of -1, the code falls back to row 1, which at() would
  // otherwise reject for -1.
  return core::kBandTable.at(band >= 0 ? band : 1).stem;  // "144MHz" is checked from start-up
}

void TFStat::Button1Click() {
  // This flag is set when the Single branch has already reported the missing picture, so the
  // closing check does not show it twice.
  bool fieldMessageShown = false;
  const auto showIfHidden = [](platform::Form* w) {
    if (!w->isVisible()) w->Show();
  };

  if (BtnEu->isChecked()) {
    const std::string stem = CheckedBandStem();
    // FEur must already exist. Europe ignores the field box and marks all sixteen fields from the
    // checked band's .qth list.
    maps::RemarkGridWindow(*FEur, MapPath(stem + ".qth"), maps::FieldSelector::Europe());
    showIfHidden(FEur);
    Close();
  } else if (BtnSingle->isChecked()) {
    const std::string stem = CheckedBandStem();
    const std::string text = platform::ToBytes(Edit1->text());
    // Two characters, not two bytes: a letter outside ASCII takes more than one byte.
    if (Edit1->text().toUcs4().size() == 2) {
      // With other than exactly two characters, nothing happens here and the dialog stays open;
      // for example, "JN1" goes straight to the closing check.
      maps::RemarkGridWindow(*FGrid, MapPath(stem + ".qth"), maps::FieldSelector::One(text), [&] {
        // The caption is set only when the field's picture exists. Otherwise the message is shown,
        // and FGrid is still marked and shown with its earlier caption.
        if (!core::FileExists(MapPath(text + ".map"))) {
          platform::services().MessageBox(MissingFieldMessage(text));
          fieldMessageShown = true;
        } else {
          FGrid->SetCaption("QSO Loc " + text + " " + stem + "MHz");
        }
      });
      showIfHidden(FGrid);
      Close();
    }
  } else if (BtnNext->isChecked()) {
    const std::string stem = CheckedBandStem();
    const std::string text = platform::ToBytes(Edit1->text());
    // Only the eleven table fields have a grid window; any other text, or a pair whose grid has
    // not been created yet, leaves the dialog open.
    if (maps::FieldGridWindow* w = maps::DedicatedGrid(text)) {
      maps::RemarkGridWindow(*w, MapPath(stem + ".qth"), maps::FieldSelector::One(text));
      showIfHidden(w);
      Close();
    }
  }

  // The closing check: the typed field's picture.
  const std::string text = platform::ToBytes(Edit1->text());
  // This check runs after every branch. With the box enabled (Single or Next) and no picture for
  // the typed text, the message appears even after the dialog has closed. Europe disables the box,
  // so it is never checked.
  if (Edit1->isEnabled() && !core::FileExists(MapPath(text + ".map")) && !fieldMessageShown)
    platform::services().MessageBox(MissingFieldMessage(text));
}
