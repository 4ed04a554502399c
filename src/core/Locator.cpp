/*
 * Tells whether a text's first six characters each lie in their position's set: letters, letters,
 * digits, digits, letters, letters.
 */
#include "core/Locator.h"

namespace core {

namespace {
bool In(const char* set, char c) {
  for (const char* p = set; *p; ++p)
    if (*p == c) return true;
  return false;
}
}  // namespace

bool IsSixCharLocator(std::string_view text) {
  static const char* const kSets[6] = {kLocatorLetters, kLocatorLetters, kLocatorDigits,
                                       kLocatorDigits,  kLocatorLetters, kLocatorLetters};
  for (int i = 0; i < 6; ++i)
    if (static_cast<std::size_t>(i) >= text.size() || !In(kSets[i], text[i])) return false;
  return true;
}

}  // namespace core
