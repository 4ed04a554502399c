#pragma once
// The desktop's text editor, as GIO (and so the desktop's own file manager) finds and starts it.
#include <string>

namespace platform {

// Opens path (the file system's bytes) in the default application for text/plain or, when
// that one cannot be started, in the next recommended one. False when none could be started.
bool OpenInTextEditor(const std::string& path);

}  // namespace platform
