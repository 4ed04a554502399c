#pragma once
// The one place that turns an exception leaving a handler into the error box.
#include <functional>
#include <string>

namespace platform {

// The title every box carries: the program file's name without folder, cut before its first
// full stop, every character after the first in lower case.
std::string AppTitleFromPath(const std::string& programPath);
const std::string& AppTitle();
void SetAppTitle(const std::string& title);

// The message with a full stop added when it is not empty and its last character sorts
// after ".".
std::string ErrorBoxText(const std::string& message);

// Runs f; an exception leaving it is shown in the error box and the program goes on.
void Guard(const std::function<void()>& f);

}  // namespace platform
