/*
 * Keeps a position in Min..Max and shows it as a whole percent together with a text. Recompute
 * caches both and repaints at once only when either changes, counting each such repaint, while the
 * colour setters only queue an update. paintEvent draws from the cache alone.
 */
#include "platform/VolgaMeter.h"

#include <QPainter>

#include "platform/Bevel.h"
#include <cmath>

#include "platform/Text.h"

namespace platform {

TVolgaMeter::TVolgaMeter(QWidget* parent) : QWidget(parent) {
  fontColor_ = palette().windowText().color();
}

std::string TVolgaMeter::ComposeText(const std::string& meterText, int percent) {
  const std::string pct = std::to_string(percent) + "%";
  if (meterText.empty()) return pct;
  std::string shown = meterText;
  const std::size_t at = shown.find('%');
  // Only the first '%' is replaced: 'Row % done' at 42 shows 'Row 42% done'.
  if (at != std::string::npos) shown.replace(at, 1, pct);
  return shown;
}

void TVolgaMeter::SetPosition(int v) {
  if (v < min_ || v > max_) return;
  position_ = v;
  Recompute();
}

void TVolgaMeter::SetMeterText(const std::string& text) {
  meterText_ = text;
  Recompute();
}

void TVolgaMeter::SetFillColor(const QColor& c) {
  if (c == fillColor_) return;
  fillColor_ = c;
  update();
}

void TVolgaMeter::SetFontColor(const QColor& c) {
  if (c == fontColor_) return;
  fontColor_ = c;
  update();
}

void TVolgaMeter::Recompute() {
  // Rounded down in long long, so a wide range cannot overflow: min 0, max 200 and position 51
  // give 25, and an empty range shows 0.
  const int percent =
      max_ > min_ ? static_cast<int>(static_cast<long long>(position_ - min_) * 100 / (max_ - min_)) : 0;
  std::string shown = ComposeText(meterText_, percent);
  if (percent == shownPercent_ && shown == shownText_) return;
  shownPercent_ = percent;
  shownText_ = std::move(shown);
  ++immediateRepaints_;
  repaint();
}

void TVolgaMeter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  DrawLoweredBevel(p, r, palette());
  const QRect inner = r.adjusted(1, 1, -1, -1);
  p.fillRect(inner, palette().button());
  // The bar rounds to the nearest pixel: 50% of 101 pixels is 51.
  const int barWidth = static_cast<int>(std::lround(inner.width() * shownPercent_ / 100.0));
  if (barWidth > 0) p.fillRect(QRect(inner.left(), inner.top(), barWidth, inner.height()), fillColor_);
  if (!shownText_.empty()) {
    p.setClipRect(inner);
    p.setPen(fontColor_);
    p.setFont(font());
    p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, FromBytes(shownText_));
  }
}

}  // namespace platform
