#pragma once
// The checks a map picture passes before it is decoded: the file header and enough bytes for
// the picture the header describes.
#include <string>
#include <string_view>

namespace core {

// The whole file, opened without blocking (a named pipe fails instead of hanging) and only
// when it is a regular file; EFOpenError("Cannot open file <path>") otherwise.
std::string ReadPictureBytes(const std::string& path);

// False for an empty file (nothing to draw). Throws EReadError "Stream read error" when the
// file ends inside a header or inside the pixel rows, EInvalidGraphic "Bitmap image is not
// valid" when it is not a BMP picture or describes an impossible one.
bool CheckBmpBytes(std::string_view bytes);

}  // namespace core
