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
  int down, right;        // offset from the grid window's outer top-left corner
  bool staysOnTop;
};

// A grid window and what it does by itself: shows its overlay when shown and on every press
// in the grid, hides it when closed, names itself when painted.
class GridWindow : public FieldGridWindow {
  Q_OBJECT
 public:
  // overlay: the overlay's window variable, read when needed (the partner may be created later).
  GridWindow(const GridLayout& layout, MapOverlayWindow* const* overlay);

  MapOverlayWindow* Overlay() const { return *overlay_; }

  // Handlers.
  void FormShow() override;
  void FormClose(platform::CloseAction& action) override;
  void StringGrid1MouseDown();
  // Sets the caption the window gives itself; nothing by default.
  virtual void FormPaint() {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  MapOverlayWindow* const* overlay_;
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

 private:
  void CancelMove();

  OverlayLayout layout_;
  FieldGridWindow* const* grid_;
  bool armed_ = false;   // Ctrl + left is down
  bool moving_ = false;  // the threshold was passed
  QPoint pressGlobal_;
  QPoint grabOffset_;    // pointer minus the overlay's top-left corner at the press
  std::unique_ptr<QRubberBand> outline_;
  bool errorPending_ = false;
};

}  // namespace maps
