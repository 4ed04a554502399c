#pragma once
// Text lines set at the designed face's line pitch. A face that stands in for the designed one
// brings its own line spacing (Veranda at 11 px: 15 px a line), which pushes the last lines of
// a box sized for the designed face out of it.
#include <QLabel>

class QPlainTextEdit;

namespace platform {

// The distance from one line's top to the next one's, and the baseline's depth below a line's top.
struct LineGrid {
  int pitch;
  int baseline;
};

// 11 px Verdana: ascent 11, descent 2.
inline constexpr LineGrid kVerdana11Grid{13, 11};

// Gives the edit a document whose lines stand on the grid. Its text, font and text options stay.
void SetLineGrid(QPlainTextEdit* edit, LineGrid grid);

// A plain-text label whose "\n" lines stand on the grid, the block of lines and each line placed
// by the label's alignment.
class GridLabel : public QLabel {
  Q_OBJECT
 public:
  GridLabel(const QString& text, LineGrid grid, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LineGrid grid_;
};

}  // namespace platform
