#pragma once
// A BMP picture file drawn at its own size, read and decoded anew for every drawing.
#include <string>

class QPainter;

namespace platform {

// Draws the picture with its top-left corner at the painter's origin. No such file: nothing
// drawn. An empty file: nothing drawn. Otherwise the file and header errors of
// core::CheckBmpBytes, and "Bitmap image is not valid" when the decoder rejects it.
void DrawBitmapFile(QPainter& painter, const std::string& path);

}  // namespace platform
