#pragma once
// The character sets of a Maidenhead locator.
namespace core {

inline constexpr char kLocatorLetters[] = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXx";
inline constexpr char kLocatorDigits[] = "0123456789";

}  // namespace core
