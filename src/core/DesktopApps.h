#pragma once
// The desktop's default application for a file type, found the way the desktop itself finds
// it: the mimeapps.list files of the XDG folders and the named .desktop file's Exec line.
// Opening a file by its guessed type fails for our ".res" search results, which the type
// database takes for something else; we ask for the text/plain application instead.
#include <string>
#include <vector>

namespace core {

struct XdgDirs {
  std::string configHome;               // XDG_CONFIG_HOME, else ~/.config
  std::vector<std::string> configDirs;  // XDG_CONFIG_DIRS, else /etc/xdg
  std::string dataHome;                 // XDG_DATA_HOME, else ~/.local/share
  std::vector<std::string> dataDirs;    // XDG_DATA_DIRS, else /usr/local/share:/usr/share
  std::vector<std::string> desktops;    // XDG_CURRENT_DESKTOP, lower case
};

XdgDirs XdgDirsFromEnvironment();

// What a .desktop file says about how to start its program.
struct DesktopEntry {
  std::string path;  // the .desktop file itself (for %k)
  std::string exec;
  std::string name;
  std::string icon;
  bool terminal = false;  // a console program, run in the desktop's terminal
};

// The Exec line as a program and its arguments for opening file: quoting and escapes undone,
// %f %F %u %U give the file, %i gives "--icon <Icon>" (nothing without an icon), %c the Name,
// %k the .desktop file, %% a percent sign; other codes give nothing. A line without a file
// code gets the file as its last argument. Empty when the line names no program.
std::vector<std::string> ExecArguments(const DesktopEntry& entry, const std::string& file);

// The program and arguments that open file with the default application for mimeType, from
// the [Default Applications] entries; empty when none is configured or installed. A console
// program runs in x-terminal-emulator, and counts as not installed without one.
std::vector<std::string> DefaultAppCommand(const XdgDirs& dirs, const std::string& mimeType,
                                           const std::string& file);

// The same for a plain text file.
inline std::vector<std::string> TextEditorCommand(const XdgDirs& dirs, const std::string& file) {
  return DefaultAppCommand(dirs, "text/plain", file);
}

}  // namespace core
