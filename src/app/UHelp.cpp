/*
 * Builds the usage window: a fixed-border form with an editable plain text box filled from
 * kUsageLines, plus a Close button. An event filter on the text box swallows Return and Enter, so
 * the notes can be edited but never gain a line.
 */
#include "app/UHelp.h"

#include <QKeyEvent>

#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/LineGrid.h"
#include "platform/Text.h"

// Null until the window is created elsewhere. This file only defines it.
TFHelp* FHelp = nullptr;

const char* const TFHelp::kUsageLines[11] = {
    "",
    "Sorvik is able to:",
    "\xC2\xB7\tMark at the map QTH-Locator grids You worked using WSJT. ",
    "\xC2\xB7\tCalculate QRB and ODX. ",
    "\xC2\xB7\tSort recorded in WSJT.LOG QSOs by bands and modes. ",
    "\xC2\xB7\tSearch specific records in WSJT.LOG. ",
    "\xC2\xB7\tSave filtered records to separate files. ",
    "\xC2\xB7\tWrite additional info to WSJT.LOG. ",
    "",
    "Usage is very simple - open WSJT.LOG using menu File",
    "and push the knobes.",
};

TFHelp::TFHelp()
    : platform::Form(platform::kFixedSingleBorder) {
  setObjectName(QStringLiteral("FHelp"));
  SetCaption(" Help");
  SetClientSize(408, 198, true);
  PlaceOuter(419, 146);
  const QFont font = platform::Verdana(11);  // 8 point
  setFont(font);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
  setPalette(pal);

  Button1 = new QPushButton(QStringLiteral("Close"), this);
  Button1->setGeometry(181, 168, 52, 25);
  RichEdit1 = new QPlainTextEdit(this);
  RichEdit1->setGeometry(2, 3, 403, 159);
  platform::SetLineGrid(RichEdit1, platform::kVerdana11Grid);  // eleven lines in 159 px
  QPalette editPal = RichEdit1->palette();
  // The text box takes the tooltip background with navy text, as the log grids of the main window
  // do.
  editPal.setColor(QPalette::Base, editPal.color(QPalette::ToolTipBase));
  editPal.setColor(QPalette::Text, QColor(0, 0, 128));
  RichEdit1->setPalette(editPal);
  RichEdit1->setFont(font);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RichEdit1->setTabChangesFocus(false);
  RichEdit1->setTabStopDistance(20);  // a bullet's width, not the default 80 pixels
  QString text;
  // Lines are joined with one newline between them and none after the last, so the 11 entries give
  // exactly 11 lines, the first one empty.
  for (int i = 0; i < 11; ++i) {
    if (i) text += QLatin1Char('\n');
    text += platform::FromBytes(kUsageLines[i]);
  }
  RichEdit1->setPlainText(text);
  RichEdit1->installEventFilter(this);
  // Close comes before the text box in the tab order.
  setTabOrder(Button1, RichEdit1);

  connect(Button1, &QPushButton::clicked, this, [this] { platform::Guard([this] { Button1Click(); }); });
}

void TFHelp::Button1Click() { Close(); }

bool TFHelp::eventFilter(QObject* watched, QEvent* event) {
  // Enter adds no line break to the notes.
  if (watched == RichEdit1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true consumes the key before the text box sees it. Every other key and event goes
    // on to the base class.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return platform::Form::eventFilter(watched, event);
}
