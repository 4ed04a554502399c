#include "maps/MapWindows.h"

#include <QEvent>
#include <QWindow>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <cstdlib>
#include <exception>

#include "platform/Bitmap.h"
#include "platform/Guard.h"

namespace maps {

namespace {

Qt::WindowFlags FrameFlags(GridFrame frame) {
  switch (frame) {
    case GridFrame::Tool:
      return Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case GridFrame::Single:
      return platform::kFixedSingleBorder;
    case GridFrame::Sizeable:
      return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
             Qt::WindowCloseButtonHint;
  }
  return Qt::Window;
}

// The frame's left and top thickness: from the outer corner to the client area.
QPoint FrameOffset(const QWidget* w) { return w->geometry().topLeft() - w->frameGeometry().topLeft(); }

QFont MarkFont() {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(8);
  return f;
}

}  // namespace

QPoint ClassicClientOrigin(GridFrame frame) { return frame == GridFrame::Tool ? QPoint(4, 20) : QPoint(4, 23); }

GridWindow::GridWindow(const GridLayout& layout, MapOverlayWindow* const* overlay)
    : FieldGridWindow(FrameFlags(layout.frame)), overlay_(overlay), frame_(layout.frame) {
  StringGrid1 = new platform::StringGrid(layout.cells, layout.cells, 0, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  // 19 x 9 cells at a pitch of 20 x 10, no lines between them, no scroll bars.
  StringGrid1->setShowGrid(false);
  StringGrid1->SetDefaultRowHeight(10);
  StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(20);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setFont(MarkFont());
  QPalette pal = StringGrid1->palette();
  pal.setColor(QPalette::Text, QColor(0, 0, 128));
  StringGrid1->setPalette(pal);
  // Europe: a range may be selected, nothing typed; a field grid: one cell, typed into.
  if (layout.editable)
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  else
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid keeps its size whatever the window does (a sizeable window shows background).
  StringGrid1->setGeometry(layout.gridLeft, 0, layout.gridWidth, layout.gridHeight);
  StringGrid1->viewport()->installEventFilter(this);
  SetClientSize(layout.clientWidth, layout.clientHeight, layout.frame != GridFrame::Sizeable);
  if (layout.left != INT_MIN) {
    PlaceOuter(layout.left, layout.top);
    hasPlace_ = true;
    place_ = QPoint(layout.left, layout.top);
  }
}

bool GridWindow::AtItsPlace() const { return hasPlace_ && frameGeometry().topLeft() == place_; }

void GridWindow::FormShow() {
  if (MapOverlayWindow* o = Overlay()) o->ShowOverlay();
}

void GridWindow::FormClose(platform::CloseAction& action) {
  if (MapOverlayWindow* o = Overlay()) o->Hide();
  Hide();
  action = platform::CloseAction::Hide;
}

void GridWindow::StringGrid1MouseDown() {
  if (MapOverlayWindow* o = Overlay()) o->ShowOverlay();
}

bool GridWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1->viewport()) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      platform::Guard([this] { StringGrid1MouseDown(); });
    else if (event->type() == QEvent::Paint)
      PaintCaption();  // the grid covers the client area
  } else if (watched == windowHandle() && event->type() == QEvent::Expose) {
    // Qt may answer an expose from its backing store without a paint event: name the window now.
    captionDue_ = true;
    PaintCaption();
    // A window manager's frame is known by the time the window is first exposed.
    if (MapOverlayWindow* o = Overlay()) o->FollowFrame();
  }
  return FieldGridWindow::eventFilter(watched, event);  // the grid still gets the event
}

void GridWindow::paintEvent(QPaintEvent* event) {
  FieldGridWindow::paintEvent(event);
  PaintCaption();
}

void GridWindow::PaintCaption() {
  if (!captionDue_) return;
  captionDue_ = false;
  platform::Guard([this] { FormPaint(); });
}

void GridWindow::showEvent(QShowEvent* event) {
  if (QWindow* w = windowHandle(); w && !watchingWindow_) {
    w->installEventFilter(this);
    watchingWindow_ = true;
  }
  captionDue_ = true;
  FieldGridWindow::showEvent(event);
}

void GridWindow::resizeEvent(QResizeEvent* event) {
  FieldGridWindow::resizeEvent(event);
  captionDue_ = true;
  if (isVisible()) PaintCaption();
}

void GridWindow::moveEvent(QMoveEvent* event) {
  FieldGridWindow::moveEvent(event);
  if (MapOverlayWindow* o = Overlay()) o->FollowFrame();
}

MapOverlayWindow::MapOverlayWindow(const OverlayLayout& layout, FieldGridWindow* const* grid)
    : platform::Form(Qt::Tool | Qt::FramelessWindowHint |
                     (layout.staysOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      layout_(layout),
      grid_(grid) {
  setWindowOpacity(96 / 255.0);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));  // button face
  setPalette(pal);
  SetClientSize(layout.clientWidth, layout.clientHeight, true);
}

MapOverlayWindow::~MapOverlayWindow() = default;

void MapOverlayWindow::ShowOverlay() {
  if (!isVisible()) show();
  raise();
}

void MapOverlayWindow::FormShow() { Place(); }

QPoint MapOverlayWindow::PlaceOverGrid() const {
  const auto* g = qobject_cast<const GridWindow*>(Grid());
  if (!g) return pos();
  return g->geometry().topLeft() - ClassicClientOrigin(g->Frame()) + QPoint(layout_.right, layout_.down);
}

void MapOverlayWindow::Place() {
  const FieldGridWindow* g = Grid();
  if (!g) return;
  // The picture is our client area: a frame the window manager might give us lies outside it.
  const QPoint to = PlaceOverGrid() - FrameOffset(this);
  PlaceOuter(to.x(), to.y());
  placedByGrid_ = true;
  gridFrameAtPlace_ = FrameOffset(g);
  ownFrameAtPlace_ = FrameOffset(this);
}

void MapOverlayWindow::FollowFrame() {
  const auto* g = qobject_cast<const GridWindow*>(Grid());
  if (!g || !placedByGrid_ || !isVisible()) return;
  // The frame came late if the grid window has just reached its place, or its frame or ours
  // has changed; a grid window the user has moved elsewhere is not followed.
  const bool late = g->AtItsPlace() || FrameOffset(g) != gridFrameAtPlace_ || FrameOffset(this) != ownFrameAtPlace_;
  if (late && geometry().topLeft() != PlaceOverGrid()) Place();
}

void MapOverlayWindow::moveEvent(QMoveEvent* event) {
  platform::Form::moveEvent(event);
  FollowFrame();
}

void MapOverlayWindow::FormPaint(QPainter& painter) { platform::DrawBitmapFile(painter, PicturePath()); }

void MapOverlayWindow::paintEvent(QPaintEvent*) {
  std::exception_ptr failure;
  {
    QPainter painter(this);
    try {
      FormPaint(painter);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // The error box is modal: show it after this paint has ended, and one at a time, since the
  // box itself may make the overlay paint (and fail) again.
  if (failure && !errorPending_) {
    errorPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, failure] {
          platform::Guard([&] { std::rethrow_exception(failure); });
          errorPending_ = false;
        },
        Qt::QueuedConnection);
  }
}

void MapOverlayWindow::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint globalPos) {
  if (button == Qt::LeftButton && (keys & Qt::ControlModifier)) {
    armed_ = true;
    moving_ = false;
    pressGlobal_ = globalPos;
    grabOffset_ = globalPos - frameGeometry().topLeft();
    return;
  }
  CancelMove();
  Hide();
}

QRect MapOverlayWindow::OutlineRect() const {
  return outline_ && outline_->isVisible() ? outline_->geometry() : QRect();
}

void MapOverlayWindow::mousePressEvent(QMouseEvent* e) {
  const Qt::MouseButton b = e->button();
  const Qt::KeyboardModifiers k = e->modifiers();
  const QPoint g = e->globalPosition().toPoint();
  platform::Guard([&] { FormMouseDown(b, k, g); });
}

void MapOverlayWindow::mouseMoveEvent(QMouseEvent* e) {
  if (!armed_) return;
  if (!(e->buttons() & Qt::LeftButton)) {  // the button went up where we did not see it
    CancelMove();
    return;
  }
  const QPoint g = e->globalPosition().toPoint();
  const QPoint d = g - pressGlobal_;
  if (!moving_ && (std::abs(d.x()) >= kDragThreshold || std::abs(d.y()) >= kDragThreshold)) {
    moving_ = true;
    if (!outline_) outline_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
    grabKeyboard();  // for Escape
  }
  if (moving_) {
    outline_->setGeometry(QRect(g - grabOffset_, frameGeometry().size()));
    outline_->show();
  }
}

void MapOverlayWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !armed_) return;
  if (moving_) {
    const QPoint to = e->globalPosition().toPoint() - grabOffset_;
    CancelMove();
    PlaceOuter(to.x(), to.y());
    placedByGrid_ = false;
    raise();
  } else {
    CancelMove();
  }
}

void MapOverlayWindow::keyPressEvent(QKeyEvent* e) {
  if (armed_ && e->key() == Qt::Key_Escape) {
    CancelMove();
    return;
  }
  platform::Form::keyPressEvent(e);
}

bool MapOverlayWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
      CancelMove();  // the capture is gone
      break;
    default:
      break;
  }
  return platform::Form::event(e);
}

void MapOverlayWindow::CancelMove() {
  if (moving_) releaseKeyboard();
  armed_ = false;
  moving_ = false;
  if (outline_) outline_->hide();
}

}  // namespace maps
