/*
 * Reads a BMP file's bytes, checks them, decodes them with Qt and draws the image at the painter's
 * origin. Nothing is kept between calls.
 */
#include "platform/Bitmap.h"

#include <QImage>
#include <QPainter>
#include <limits>

#include "core/BmpFile.h"
#include "core/Errors.h"
#include "core/LineFile.h"

namespace platform {

void DrawBitmapFile(QPainter& painter, const std::string& path) {
  if (!core::FileExists(path)) return;
  const std::string bytes = core::ReadPictureBytes(path);
  if (!core::CheckBmpBytes(bytes)) return;
  // loadFromData takes an int length, so a file larger than int can hold is rejected before the
  // cast.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw core::EInvalidGraphic();
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"))
    throw core::EInvalidGraphic();
  painter.drawImage(0, 0, image);
}

}  // namespace platform
