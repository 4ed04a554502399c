#include "core/DesktopApps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace core {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Only absolute entries count; relative ones are ignored as the base-directory rules say.
std::vector<std::string> PathList(const std::string& value, const std::string& fallback) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(value.empty() ? fallback : value);
  while (std::getline(in, item, ':')) {
    while (item.size() > 1 && item.back() == '/') item.pop_back();
    if (!item.empty() && item[0] == '/') out.push_back(item);
  }
  return out;
}

std::string OneDir(const std::string& value, const std::string& fallback) {
  return !value.empty() && value[0] == '/' ? value : fallback;
}

std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

using Group = std::map<std::string, std::string>;

// One group of a key file ("[name]" then "key=value" lines); empty when the file or the group
// is missing. The first occurrence of a key counts.
Group ReadGroup(const std::string& path, const std::string& wanted) {
  Group keys;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    if (t[0] == '[') {
      inside = t == "[" + wanted + "]";
      continue;
    }
    const std::size_t eq = t.find('=');
    if (!inside || eq == std::string::npos) continue;
    keys.emplace(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
  }
  return keys;
}

std::string Get(const Group& g, const std::string& key) {
  const auto it = g.find(key);
  return it == g.end() ? std::string() : it->second;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsExecutable(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsRegularFile(program) && ::access(program.c_str(), X_OK) == 0;
  for (const std::string& dir : PathList(Env("PATH"), "/usr/local/bin:/usr/bin:/bin")) {
    const std::string p = dir + "/" + program;
    if (IsRegularFile(p) && ::access(p.c_str(), X_OK) == 0) return true;
  }
  return false;
}

// The general escapes of a string value; others are left for the Exec quoting rules.
std::string UnescapeValue(const std::string& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    switch (const char c = v[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: out += '\\'; out += c;
    }
  }
  return out;
}

// The .desktop file of an id, searched in the data folders in order of precedence; an id
// "a-b.desktop" may also live as "a/b.desktop".
std::string FindDesktopFile(const XdgDirs& dirs, const std::string& id) {
  std::vector<std::string> roots{dirs.dataHome};
  roots.insert(roots.end(), dirs.dataDirs.begin(), dirs.dataDirs.end());
  for (const std::string& root : roots) {
    if (root.empty()) continue;
    const std::string base = root + "/applications/";
    if (IsRegularFile(base + id)) return base + id;
    std::string rel = id;
    for (std::size_t dash = rel.find('-'); dash != std::string::npos; dash = rel.find('-', dash + 1)) {
      rel[dash] = '/';
      if (IsRegularFile(base + rel)) return base + rel;
    }
  }
  return {};
}

// The entry of an installed application, or an empty exec when it is not one.
DesktopEntry LoadEntry(const XdgDirs& dirs, const std::string& id) {
  DesktopEntry e;
  if (id.empty() || id.find('/') != std::string::npos) return e;
  e.path = FindDesktopFile(dirs, id);
  if (e.path.empty()) return e;
  const Group g = ReadGroup(e.path, "Desktop Entry");
  const std::string type = Get(g, "Type");
  const std::string tryExec = UnescapeValue(Get(g, "TryExec"));
  if ((!type.empty() && type != "Application") || Get(g, "Hidden") == "true" ||
      (!tryExec.empty() && !IsExecutable(tryExec)))
    return e;
  e.exec = UnescapeValue(Get(g, "Exec"));
  e.name = UnescapeValue(Get(g, "Name"));
  e.icon = UnescapeValue(Get(g, "Icon"));
  e.terminal = Get(g, "Terminal") == "true";
  return e;
}

struct Word {
  std::string text;
  bool quoted = false;
};

// Splits at blanks; a double-quoted part keeps its blanks and has \" \` \$ \\ undone.
std::vector<Word> SplitExec(const std::string& exec) {
  std::vector<Word> words;
  Word cur;
  bool inWord = false;
  bool inQuotes = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (inQuotes) {
      if (c == '"') {
        inQuotes = false;
      } else if (c == '\\' && i + 1 < exec.size() && std::string("\"`$\\").find(exec[i + 1]) != std::string::npos) {
        cur.text += exec[++i];
      } else {
        cur.text += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(cur);
      cur = Word();
      inWord = false;
    } else if (c == '"') {
      inQuotes = inWord = cur.quoted = true;
    } else {
      cur.text += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(cur);
  return words;
}

}  // namespace

XdgDirs XdgDirsFromEnvironment() {
  const std::string home = Env("HOME");
  XdgDirs d;
  d.configHome = OneDir(Env("XDG_CONFIG_HOME"), home.empty() ? "" : home + "/.config");
  d.configDirs = PathList(Env("XDG_CONFIG_DIRS"), "/etc/xdg");
  d.dataHome = OneDir(Env("XDG_DATA_HOME"), home.empty() ? "" : home + "/.local/share");
  d.dataDirs = PathList(Env("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
  std::istringstream in(Env("XDG_CURRENT_DESKTOP"));
  std::string name;
  while (std::getline(in, name, ':')) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty()) d.desktops.push_back(name);
  }
  return d;
}

std::vector<std::string> ExecArguments(const DesktopEntry& entry, const std::string& file) {
  const std::vector<Word> words = SplitExec(entry.exec);
  // The program itself is named plainly.
  if (words.empty() || words[0].text.empty() || words[0].text.find('%') != std::string::npos) return {};
  std::vector<std::string> args;
  bool fileGiven = false;
  for (const Word& w : words) {
    const std::string& t = w.text;
    if (t == "%i") {
      if (!entry.icon.empty()) {
        args.push_back("--icon");
        args.push_back(entry.icon);
      }
      continue;
    }
    std::string out;
    bool onlyCodes = !t.empty();
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] != '%' || i + 1 == t.size()) {
        out += t[i];
        onlyCodes = false;
        continue;
      }
      switch (t[++i]) {
        case 'f': case 'F': case 'u': case 'U': out += file; fileGiven = true; break;
        case 'c': out += entry.name; break;
        case 'k': out += entry.path; break;
        case '%': out += '%'; onlyCodes = false; break;
        default: break;  // %i inside a word, the deprecated and unknown codes: nothing
      }
    }
    // A word of codes that gave nothing is dropped; a written "" stays an empty argument.
    if (!out.empty() || (w.quoted && !onlyCodes)) args.push_back(out);
  }
  // Without a file code the program would start without our file.
  if (!fileGiven) args.push_back(file);
  return args;
}

std::vector<std::string> DefaultAppCommand(const XdgDirs& dirs, const std::string& mimeType,
                                           const std::string& file) {
  // The mimeapps.list files in order of precedence: per folder, the desktop's own first.
  std::vector<std::string> lists;
  const auto addFolder = [&](const std::string& folder) {
    if (folder.empty()) return;
    for (const std::string& desktop : dirs.desktops) lists.push_back(folder + "/" + desktop + "-mimeapps.list");
    lists.push_back(folder + "/mimeapps.list");
  };
  addFolder(dirs.configHome);
  for (const std::string& d : dirs.configDirs) addFolder(d);
  addFolder(dirs.dataHome.empty() ? "" : dirs.dataHome + "/applications");
  for (const std::string& d : dirs.dataDirs) addFolder(d + "/applications");

  for (const std::string& list : lists) {
    std::istringstream ids(Get(ReadGroup(list, "Default Applications"), mimeType));
    std::string id;
    while (std::getline(ids, id, ';')) {
      const DesktopEntry entry = LoadEntry(dirs, Trim(id));
      std::vector<std::string> command = ExecArguments(entry, file);
      if (command.empty()) continue;
      if (!entry.terminal) return command;
      // Started without a terminal, a console editor would end at once, unseen.
      if (!IsExecutable("x-terminal-emulator")) continue;
      command.insert(command.begin(), {"x-terminal-emulator", "-e"});
      return command;
    }
  }
  return {};
}

}  // namespace core
