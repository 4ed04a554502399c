/*
 * Builds the borderless about window from fixed-position labels, a picture and a link. Clicks are
 * routed two ways. A left release on Label1 is caught by this window's event filter and opens
 * DocumentationUrl through the platform services. A left release on the bare surface reaches
 * mouseReleaseEvent and closes the window. Closing hides the window rather than freeing it, so it
 * can be shown again.
 */
#include "app/UInfo.h"

#include <QMouseEvent>
#include <QPixmap>

#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/LineGrid.h"
#include "platform/Services.h"

#ifndef SORVIK_DOC_URL
// Without a definition from the build, DocumentationUrl returns an empty string.
#define SORVIK_DOC_URL ""
#endif

TFInfo* FInfo = nullptr;

namespace {

// The labels and the picture keep their clicks: only the window's bare surface closes it.
template <class Label>
Label* PlaceLabel(Label* l, int x, int y, int w, int h, const QFont& font, const QColor& color) {
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  // Without this attribute, a click on a label would pass up to the window and reach
  // mouseReleaseEvent.
  l->setAttribute(Qt::WA_NoMousePropagation);
  return l;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h,
                  const QFont& font, const QColor& color) {
  return PlaceLabel(new QLabel(text, parent), x, y, w, h, font, color);
}

}  // namespace

std::string TFInfo::DocumentationUrl() { return SORVIK_DOC_URL; }

TFInfo::TFInfo() : platform::Form(Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FInfo"));
  SetCaption(" About");
  SetClientSize(390, 231, true);
  PlaceOuter(450, 234);

  const QColor darkBlue(0, 0, 139);
  const QColor navy(0, 0, 128);
  ULLabel1 = MakeLabel(this, QStringLiteral("Sorvik"), 121, 7, 160, 22, platform::Verdana(17, true), darkBlue);
  ULLabel1->setAlignment(Qt::AlignCenter);
  ULLabel2 = MakeLabel(this, QStringLiteral("Log and locator map utility for weak signal modes enthusiasts"),
                       18, 40, 357, 18, platform::Verdana(11), darkBlue);
  ULLabel2->setAlignment(Qt::AlignCenter);
  ULLabel3 = MakeLabel(this, QStringLiteral("Made by the Sorvik developers"), 7, 205, 244, 18,
                       platform::Verdana(11), darkBlue);
  // A label with empty text that holds the picture from the Qt resources.
  ULImage1 = MakeLabel(this, QString(), 7, 85, 164, 112, platform::Verdana(11), darkBlue);
  ULImage1->setPixmap(QPixmap(QStringLiteral(":/about.png")));
  ULImage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ULLabel6 = MakeLabel(this, QStringLiteral("Works with the logs of WSJT"), 102, 62, 196, 18,
                       platform::Verdana(11), darkBlue);
  ULLabel6->setAlignment(Qt::AlignCenter);

  QFont link = platform::Verdana(11, true);
  link.setItalic(true);
  link.setUnderline(true);
  Label1 = MakeLabel(this, QStringLiteral("Sorvik documentation"), 178, 158, 184, 13, link, navy);
  Label1->setCursor(Qt::PointingHandCursor);
  // The tooltip shows the address a click will open.
  Label1->setToolTip(QString::fromStdString(DocumentationUrl()));
  // QLabel has no clicked signal, so clicks on the link are caught in eventFilter below.
  Label1->installEventFilter(this);
  QFont note = platform::Verdana(11);
  note.setItalic(true);
  // Three lines in 39 px.
  Label2 = PlaceLabel(
      new platform::GridLabel(
          QStringLiteral("This is draft version.\nProgram is still under development. \nCheck updates."),
          platform::kVerdana11Grid, this),
      177, 115, 208, 39, note, navy);
}

void TFInfo::FormCreate() { ZoomOpen(); }

void TFInfo::FormClick() { Close(); }

void TFInfo::FormClose(platform::CloseAction& action) {
  // Hide keeps the object alive for the next ShowWindow, whereas the main window uses Free.
  ZoomClose();
  action = platform::CloseAction::Hide;
}

void TFInfo::Label1Click() { platform::services().OpenUrl(DocumentationUrl()); }

void TFInfo::mouseReleaseEvent(QMouseEvent* event) {
  // The release must still be inside the window, so pressing and dragging off the window does not
  // close it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    platform::Guard([this] { FormClick(); });
}

bool TFInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    platform::Guard([this] { Label1Click(); });
    // Consumed, so the label handles the event no further.
    return true;
  }
  return platform::Form::eventFilter(watched, event);
}
