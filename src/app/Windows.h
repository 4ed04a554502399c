#pragma once
// All windows of the program: created once, hidden, in a fixed order; only shown and hidden.
#include <string>
#include <vector>

#include "platform/Form.h"

namespace app {

struct WindowEntry {
  std::string name;  // the window variable's name, FMain ... FInfo
  platform::Form* form;
};

// Creates every window in the start-up order; each creation handler runs as it is created.
void CreateWindows();
void DestroyWindows();
const std::vector<WindowEntry>& Windows();
platform::Form* FindWindow(const std::string& name);
// Shows the window (visible, modeless, in front) if it exists.
void ShowWindow(const std::string& name);

// The whole program: start directory, windows, event loop.
int RunProgram(int argc, char** argv);

}  // namespace app
