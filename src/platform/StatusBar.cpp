/*
 * Draws a row of text panels, one per width given at construction. Each rectangle is worked out
 * from the widths and the bar's current size on every call, so nothing is stored per panel, and a
 * text change repaints only its own panel.
 */
#include "platform/StatusBar.h"

#include <QPainter>

#include "platform/Bevel.h"
#include "platform/Fonts.h"

#include "platform/Guard.h"
#include "platform/Text.h"

namespace platform {

StatusBar::StatusBar(std::vector<int> widths, QWidget* parent)
    : QWidget(parent), widths_(std::move(widths)), texts_(widths_.size()) {
  setFont(StatusFont());  // the desktop's status font, not the window's
}

void StatusBar::SetPanelText(int i, const std::string& text) {
  // An unchanged text skips the repaint, and at() throws std::out_of_range on a bad index.
  if (texts_.at(i) == text) return;
  texts_.at(i) = text;
  update(PanelRect(i));
}

QRect StatusBar::PanelRect(int i) const {
  int left = 0;
  // The left edge is the sum of the earlier widths: widths {50, 80, 100} put panel 2 at 130.
  for (int k = 0; k < i; ++k) left += widths_[k];
  const bool last = i == PanelCount() - 1;
  // The last panel stretches to the bar's right edge whatever its width, and max keeps a
  // too-narrow rectangle from turning inside out.
  const int right = last ? width() : std::min(left + widths_[i], width());
  // Panels sit two pixels below the bar's top edge, a pixel apart.
  return QRect(QPoint(left, 2), QPoint(std::max(left, right - 3), height() - 1));
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int i = 0; i < PanelCount(); ++i) {
    const QRect r = PanelRect(i);
    DrawLoweredBevel(p, r, palette());
    p.setPen(palette().windowText().color());
    p.drawText(r.adjusted(2, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               FromBytes(texts_[i]));
  }
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OnResize) Guard(OnResize);
}

}  // namespace platform
