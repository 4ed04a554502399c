#pragma once
// Cells and captions are byte strings; Qt shows them as UTF-8, or as Latin-1 when not valid UTF-8.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString FromBytes(std::string_view bytes);
std::string ToBytes(const QString& text);

}  // namespace platform
