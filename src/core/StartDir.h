#pragma once
// The start directory: the working directory when the program started. Every path the program
// builds begins here; the map pictures and square lists lie in its "Map" folder.
#include <string>

extern std::string StartDir;

namespace core {

// StartDir + "/Map".
std::string MapDir();
// Makes the "Map" folder the current directory, so later file dialogs open there. A missing
// folder is no error: no path of ours depends on the current directory.
void EnterMapDir();

}  // namespace core
