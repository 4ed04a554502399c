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

namespace {
// A face, or one of Arial's widths: Aerial (fonts-arkpandora), Liberation Sans, Arial itself.
QFont FaceOrArialWidths(const QString& face, int pixels) {
  return Font({face, QStringLiteral("Aerial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, pixels,
              false);
}
}  // namespace

QFont MsSansSerif(int pixels) { return FaceOrArialWidths(QStringLiteral("MS Sans Serif"), pixels); }

QFont StatusFont() { return FaceOrArialWidths(QStringLiteral("Tahoma"), 11); }

}  // namespace platform
