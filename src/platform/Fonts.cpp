#include "platform/Fonts.h"

#include <QStringList>

namespace platform {

namespace {
QFont Font(const QStringList& families, int pixels, bool bold) {
  QFont f;
  f.setFamilies(families);
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}
}  // namespace

// Veranda (fonts-arkpandora) has Verdana's advance widths; DejaVu Sans nearly so.
QFont Verdana(int pixels, bool bold) {
  return Font({QStringLiteral("Verdana"), QStringLiteral("Veranda"), QStringLiteral("DejaVu Sans")}, pixels, bold);
}

// Aerial (fonts-arkpandora) and Liberation Sans have Arial's widths.
QFont MsSansSerif(int pixels) {
  return Font({QStringLiteral("MS Sans Serif"), QStringLiteral("Aerial"), QStringLiteral("Liberation Sans"),
               QStringLiteral("Arial")},
              pixels, false);
}

QFont StatusFont() {
  return Font({QStringLiteral("Tahoma"), QStringLiteral("Aerial"), QStringLiteral("Liberation Sans"),
               QStringLiteral("Arial")},
              11, false);
}

}  // namespace platform
