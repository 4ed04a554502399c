#pragma once
// Maidenhead locators: the character sets and the one test of a six-character locator.
#include <string_view>

namespace core {

inline constexpr char kLocatorLetters[] = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXx";
inline constexpr char kLocatorDigits[] = "0123456789";

// Letter, letter, digit, digit, letter, letter (A to X in either case); characters after the
// sixth are not looked at; nothing is trimmed or converted.
bool IsSixCharLocator(std::string_view text);

}  // namespace core
