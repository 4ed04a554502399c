/*
 * Decodes bytes as UTF-8 when they are valid UTF-8 and as Latin-1 otherwise; encoding back always
 * gives UTF-8.
 */
#include "platform/Text.h"

#include "core/TextCase.h"

namespace platform {

QString FromBytes(std::string_view bytes) {
  const auto size = static_cast<qsizetype>(bytes.size());
  if (core::IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), size);
  return QString::fromLatin1(bytes.data(), size);
}

std::string ToBytes(const QString& text) { return text.toStdString(); }

}  // namespace platform
