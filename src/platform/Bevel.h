#pragma once
#include <QPainter>
#include <QPalette>

namespace platform {

// A lowered one-pixel frame: shadow on the top and left edges, highlight on the others.
inline void DrawLoweredBevel(QPainter& p, const QRect& r, const QPalette& pal) {
  p.setPen(pal.dark().color());
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(pal.light().color());
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace platform
