/*
 * Keeps the application title in a function-local static and turns exceptions leaving handlers
 * into error boxes.
 */
#include "platform/Guard.h"

#include <cctype>
#include <exception>

#include "platform/Services.h"

namespace platform {

namespace {
std::string& Title() {
  static std::string title;
  return title;
}
}  // namespace

std::string AppTitleFromPath(const std::string& programPath) {
  // For example, "/usr/bin/MyProg.bin" becomes "MyProg.bin", then "MyProg", then "Myprog". With no
  // '/', npos + 1 is 0 and the whole path is kept.
  std::string name = programPath.substr(programPath.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

const std::string& AppTitle() { return Title(); }
void SetAppTitle(const std::string& title) { Title() = title; }

std::string ErrorBoxText(const std::string& message) {
  // A message ending in a letter or digit gets a full stop, while one ending in '!' or ')' sorts
  // below '.' and is left as it is.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void Guard(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    services().ErrorBox(ErrorBoxText(e.what()));
  } catch (...) {
    // An exception that is not a std::exception carries no text, so the box shows an empty
    // message.
    services().ErrorBox(std::string());
  }
}

}  // namespace platform
