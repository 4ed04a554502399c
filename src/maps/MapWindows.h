#pragma once
// The two window kinds of every map view: a grid window holding the marks and a borderless,
// semi-transparent overlay laid over it showing the map picture.
#include <QPoint>
#include <QRect>
#include <climits>
#include <memory>
#include <string>

#include "maps/MapsApi.h"

class QRubberBand;

namespace maps {

class MapOverlayWindow;

enum class GridFrame {
  Tool,      // small caption bar with a close button only
  Single,    // normal caption bar, minimise and close, fixed size
  Sizeable,  // ordinary resizable window
};

struct GridLayout {
  int cells;              // the grid is cells x cells
  int clientWidth, clientHeight;
  int gridLeft;           // StringGrid1's place and size in the client area
  int gridWidth, gridHeight;
  GridFrame frame;
  bool editable;          // the user may type into the cells
  int left = INT_MIN, top = INT_MIN;  // fixed screen place; INT_MIN: the window system's choice
};

struct OverlayLayout {
  int clientWidth, clientHeight;
  // Offset from the grid window's outer top-left corner under the classic frame the pictures
  // were fitted to (see ClassicClientOrigin).
  int down, right;
  bool staysOnTop;
};

// Where a grid window's client area starts, from its outer corner, in the classic frame: a
// 4 px border under a 19 px caption bar, or a 16 px small caption bar for a tool window. The
// overlay offsets were sized for that frame, so that the picture lies over its cells.
QPoint ClassicClientOrigin(GridFrame frame);

// A grid window and what it does by itself: shows its overlay when shown and on every press
// in the grid, hides it when closed, names itself when painted.
class GridWindow : public FieldGridWindow {
  Q_OBJECT
 public:
  // overlay: the overlay's window variable, read when needed (the partner may be created later).
  GridWindow(const GridLayout& layout, MapOverlayWindow* const* overlay);

  MapOverlayWindow* Overlay() const { return *overlay_; }
  GridFrame Frame() const { return frame_; }
  // The window's frame stands at the screen place its layout gives it.
  bool AtItsPlace() const;

  // Handlers.
  void FormShow() override;
  void FormClose(platform::CloseAction& action) override;
  void StringGrid1MouseDown();
  // Sets the caption the window gives itself; nothing by default. Runs when the window
  // paints itself (shown, exposed, resized), not when new cell texts repaint its cells.
  virtual void FormPaint() {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintCaption();

  MapOverlayWindow* const* overlay_;
  GridFrame frame_;
  bool hasPlace_ = false;
  QPoint place_;
  bool watchingWindow_ = false;
  bool captionDue_ = false;  // shown: the next paint is the window's own
};

// The overlay: borderless, 96/255 opaque, draws its picture anew at every paint, moved by a
// Ctrl + left drag, hidden by any other press.
class MapOverlayWindow : public platform::Form {
  Q_OBJECT
 public:
  static constexpr int kDragThreshold = 5;

  MapOverlayWindow(const OverlayLayout& layout, FieldGridWindow* const* grid);
  ~MapOverlayWindow() override;

  FieldGridWindow* Grid() const { return *grid_; }
  const OverlayLayout& Layout() const { return layout_; }
  virtual std::string PicturePath() const = 0;

  // Visible if hidden (placed then), and in front.
  void ShowOverlay();
  // The place the overlay takes over its grid window: the offsets applied to the grid's real
  // client area as if its frame were the classic one.
  QPoint PlaceOverGrid() const;
  // The window manager has reported a frame late (the grid's or the overlay's own): an overlay
  // placed by its grid window and not moved since is placed again.
  void FollowFrame();

  // Handlers.
  void FormShow() override;
  void FormPaint(QPainter& painter);
  void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint globalPos);

  // The outline that follows the pointer while the overlay is being moved.
  bool Moving() const { return moving_; }
  QRect OutlineRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void CancelMove();
  void Place();

  OverlayLayout layout_;
  FieldGridWindow* const* grid_;
  bool armed_ = false;   // Ctrl + left is down
  bool moving_ = false;  // the threshold was passed
  QPoint pressGlobal_;
  QPoint grabOffset_;    // pointer minus the overlay's top-left corner at the press
  std::unique_ptr<QRubberBand> outline_;
  bool errorPending_ = false;
  // The frames as they were when the overlay was last placed by its grid window; unset once
  // the user has moved it.
  bool placedByGrid_ = false;
  QPoint gridFrameAtPlace_, ownFrameAtPlace_;
};

}  // namespace maps
