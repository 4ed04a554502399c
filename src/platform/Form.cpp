/*
 * Makes a top-level window that neither quits the program nor deletes itself when closed, and
 * routes Qt's show, hide and close events to overridable handlers, each run under Guard. On close,
 * FormClose picks a CloseAction, and Free additionally emits freed. It also builds the menu-bar
 * layout and animates opening and closing through the services' zoom, between the window's centre
 * point and its outer bounds.
 */
#include "platform/Form.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/Guard.h"
#include "platform/Services.h"
#include "platform/Text.h"

namespace platform {

Form::Form(Qt::WindowFlags flags) : QWidget(nullptr, flags) {
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void Form::Show() {
  // show() runs only when the window is hidden, while raise and activate run every time, so an
  // already visible window comes to the front.
  if (!isVisible()) show();
  raise();
  activateWindow();
}

void Form::Hide() { hide(); }

void Form::Close() { close(); }

std::string Form::Caption() const { return ToBytes(windowTitle()); }
void Form::SetCaption(const std::string& caption) { setWindowTitle(FromBytes(caption)); }

void Form::PlaceOuter(int left, int top) { move(left, top); }

void Form::SetClientSize(int width, int height, bool fixed) {
  if (fixed)
    setFixedSize(width, height);
  else
    resize(width, height);
}

QWidget* Form::MakeClientUnderMenu(QMenuBar* menu, int width, int height) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu);
  auto* client = new QWidget(this);
  client->setFixedSize(width, height);
  layout->addWidget(client);
  // SetFixedSize gives the window exactly the size that the menu and client need and keeps it
  // there.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->activate();  // the real size now, for an opening zoom before the first show
  return client;
}

QRect Form::OuterBounds() const {
  // pos() is the outer corner also while a position given before the first show waits for the
  // frame (frameGeometry() then puts the frame outside that corner).
  return QRect(pos(), frameGeometry().size());
}

void Form::ZoomOpen() const {
  const QRect b = OuterBounds();
  // For example, bounds at 100,50 of size 200×100 give the centre 200,100, and the zoom grows from
  // a zero-size rectangle there to the full bounds.
  const QPoint c(b.left() + b.width() / 2, b.top() + b.height() / 2);
  services().Zoom(QRect(c, QSize(0, 0)), b);
}

void Form::ZoomClose() const {
  const QRect b = OuterBounds();
  const QPoint c(b.left() + b.width() / 2, b.top() + b.height() / 2);
  services().Zoom(b, QRect(c, QSize(0, 0)));
}

void Form::closeEvent(QCloseEvent* event) {
  // Hide is the default, so a FormClose that leaves action alone hides the window. If FormClose
  // throws, Guard shows the error and whatever action it had set still applies.
  CloseAction action = CloseAction::Hide;
  Guard([&] { FormClose(action); });
  switch (action) {
    case CloseAction::None:
      event->ignore();
      break;
    case CloseAction::Hide:
      event->accept();
      break;
    case CloseAction::Free:
      event->accept();
      emit freed();
      break;
  }
}

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show and hide events come from the window system, such as minimising and
  // restoring, so the handlers run only for changes the program makes.
  if (!event->spontaneous()) Guard([this] { FormShow(); });
}

void Form::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) Guard([this] { FormHide(); });
}

}  // namespace platform
