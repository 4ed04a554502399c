#pragma once
// What a widget's own painting draws as text, and where: each run of text the painter hands to
// its engine, with the box its glyphs cover. Read from the paint calls, not from pixels, so a
// line that the widget's clip would cut still shows where it was meant to stand.
#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

namespace testing_support {

struct DrawnText {
  QString text;
  QRectF ink;  // the glyphs' tight box, in the widget's coordinates
};

// Paints the widget alone (not its children) and returns its text runs in painting order.
std::vector<DrawnText> TextDrawnBy(QWidget* widget);

}  // namespace testing_support
