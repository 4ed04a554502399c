// Opening a search result in the desktop's text editor, through the real GIO. Each case runs
// in a child process of its own (GIO reads the XDG folders once per process) over a desktop
// made of files in a fresh folder; the "editor" is a script that records its arguments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/LineFile.h"
#include "platform/Services.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// What the child reports as its exit status.
enum ChildResult { kNotOpened = 10, kOpened = 11, kLeftAChild = 12, kEditorNeverRan = 13 };

// Polls for up to 10 s; the editor starts asynchronously.
template <class Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// A desktop made of files below one folder, and a recording editor in its bin/.
class Desktop {
 public:
  Desktop() {
    for (const char* d : {"home/data/applications", "home/config", "share/applications", "etc", "bin"})
      fs::create_directories(tmp.Path(d));
    // The shell and a command a file name might smuggle in; no terminal emulator.
    fs::create_symlink("/bin/sh", tmp.Path("bin/sh"));
    fs::create_symlink(fs::exists("/usr/bin/touch") ? "/usr/bin/touch" : "/bin/touch", tmp.Path("bin/touch"));
    // Builtins only: the child's PATH holds nothing but bin/.
    // It records its arguments and the signals it started with ignored.
    Put("bin/recorder", "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + Record() + "'\n" +
                            "while read -r k v; do [ \"$k\" = SigIgn: ] && printf %s \"$v\" > '" + Ignored() +
                            "'; done < /proc/$$/status\n: > '" + Done() + "'\n");
    ::chmod(tmp.Path("bin/recorder").c_str(), 0755);
  }

  std::string Root() const { return tmp.Path(); }
  std::string Record() const { return tmp.Path("record"); }
  std::string Done() const { return tmp.Path("record-done"); }
  std::string Ignored() const { return tmp.Path("record-ignored"); }
  std::string Recorder() const { return tmp.Path("bin/recorder"); }

  // rel below the root; "$REC" in text stands for the recorder, "$ROOT" for the root.
  void Put(const std::string& rel, std::string text) const {
    const std::pair<std::string, std::string> names[] = {{"$REC", Recorder()}, {"$ROOT", Root()}};
    for (const auto& [key, value] : names)
      for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    fs::create_directories(fs::path(tmp.Path(rel)).parent_path());
    WriteBytes(tmp.Path(rel), text);
  }

  // Runs OpenTextFile(path) in a child that sees only this desktop; its ChildResult.
  int OpenInChild(const std::string& path) const {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(Child(path));
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // Whether every process started in the root (the editor and whatever it ran) has ended:
  // only then has a smuggled command had its chance to leave a file.
  bool NothingRunsHere() const {
    const std::string root = fs::canonical(Root()).string();
    for (const auto& p : fs::directory_iterator("/proc")) {
      std::error_code ec;
      const std::string cwd = fs::read_symlink(p.path() / "cwd", ec).string();
      if (!ec && (cwd == root || cwd.rfind(root + "/", 0) == 0)) return false;
    }
    return true;
  }

 private:
  int Child(const std::string& path) const {
    ::setenv("XDG_DATA_HOME", tmp.Path("home/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", tmp.Path("home/config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", tmp.Path("share").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", tmp.Path("etc").c_str(), 1);
    ::unsetenv("XDG_CURRENT_DESKTOP");
    ::setenv("PATH", tmp.Path("bin").c_str(), 1);
    // No session bus: this machine's desktop, if any, stays out of it.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + tmp.Path("no-bus")).c_str(), 1);
    // A command that escaped into a shell would make its files here.
    if (::chdir(Root().c_str()) != 0) return -1;
    core::TakeSizeLimitAsWriteError();  // as the program does at start

    if (!platform::QtServices().OpenTextFile(path)) return kNotOpened;
    if (!WaitFor([&] { return fs::exists(Done()); })) return kEditorNeverRan;
    // Once the editor has ended nothing may be left to reap: no child, not even a zombie.
    pid_t reaped = 0;
    WaitFor([&] { return (reaped = ::waitpid(-1, nullptr, WNOHANG)) != 0; });
    return reaped == -1 && errno == ECHILD ? kOpened : kLeftAChild;
  }

  TempDir tmp;
};

std::string Entry(const std::string& extra) {
  return "[Desktop Entry]\nType=Application\nName=Editor\n" + extra + "\n";
}
const std::string kEditor = Entry("Exec=$REC %f");
const std::string kMimeCache = "[MIME Cache]\ntext/plain=ed.desktop;\n";
const std::string kDefault = "[Default Applications]\ntext/plain=ed.desktop\n";

struct EditorCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // the desktop's files
  std::string startDir = "Start";                           // below the root
  std::string fileName = "dl1abc.res";
  bool opened = true;
};

TEST(OpenTextFile, StartsTheTextPlainApplicationWithTheWholePath) {
  const EditorCase cases[] = {
      {"a default named only in the MIME cache",
       {{"share/applications/ed.desktop", kEditor}, {"share/applications/mimeinfo.cache", kMimeCache}}},
      {"an editor only under Added Associations",
       {{"home/data/applications/ed.desktop", kEditor},
        {"home/config/mimeapps.list", "[Added Associations]\ntext/plain=ed.desktop;\n"}}},
      {"a default whose .desktop file is gone, a working editor in the MIME cache",
       {{"home/config/mimeapps.list", "[Default Applications]\ntext/plain=gone.desktop\n"},
        {"share/applications/ed.desktop", kEditor}, {"share/applications/mimeinfo.cache", kMimeCache}}},
      {"a default whose program is gone, a working one next in the list",
       {{"home/config/mimeapps.list", "[Default Applications]\ntext/plain=gone.desktop;ed.desktop;\n"},
        {"home/data/applications/gone.desktop", Entry("Exec=$ROOT/bin/no-such-editor %f")},
        {"share/applications/ed.desktop", kEditor}}},
      {"a default that needs a terminal where there is none, a working editor added",
       {{"home/config/mimeapps.list",
         "[Default Applications]\ntext/plain=console.desktop\n[Added Associations]\ntext/plain=ed.desktop;\n"},
        {"home/data/applications/console.desktop", Entry("Terminal=true\nExec=$REC %f")},
        {"home/data/applications/ed.desktop", kEditor}}},
      {"a default from a subfolder of applications",
       {{"home/config/mimeapps.list", "[Default Applications]\ntext/plain=my-apps-ed.desktop\n"},
        {"share/applications/my-apps/ed.desktop", kEditor}}},
      {"a start folder whose name is not UTF-8",
       {{"share/applications/ed.desktop", kEditor}, {"etc/mimeapps.list", kDefault}},
       "St\xe9phane"},
      {"a shell in the Exec line, a file name with blanks and semicolons",
       {{"share/applications/ed.desktop", Entry("Exec=sh -c \"$REC %f\"")}, {"etc/mimeapps.list", kDefault}},
       "Start",
       "a b;touch X;x.res"},
      {"no application for text/plain", {{"share/applications/ed.desktop", kEditor}}, "Start", "x.res", false},
      {"only a default that cannot be started",
       {{"home/config/mimeapps.list", "[Default Applications]\ntext/plain=console.desktop\n"},
        {"home/data/applications/console.desktop", Entry("Terminal=true\nExec=$REC %f")}},
       "Start",
       "x.res",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop desktop;
    for (const auto& [rel, text] : c.files) desktop.Put(rel, text);
    const std::string path = desktop.Root() + "/" + c.startDir + "/Temp/" + c.fileName;
    desktop.Put(c.startDir + "/Temp/" + c.fileName, "DL1ABC\r\n");

    const int result = desktop.OpenInChild(path);
    EXPECT_TRUE(WaitFor([&] { return desktop.NothingRunsHere(); }));
    if (!c.opened) {
      EXPECT_EQ(result, kNotOpened);
      EXPECT_FALSE(fs::exists(desktop.Record()));
      continue;
    }
    EXPECT_EQ(result, kOpened);
    if (result != kOpened && result != kLeftAChild) continue;  // else the editor has run
    EXPECT_EQ(ReadBytes(desktop.Record()), path + '\0');  // the one argument, byte for byte
    for (const auto& f : fs::recursive_directory_iterator(desktop.Root()))
      EXPECT_NE(f.path().filename().string(), "X") << "ran: " << f.path().string();
  }
}

// The program takes a write past the file size limit as a write error, not as its end; what
// it starts must begin with the default, since an ignored signal would outlive exec.
TEST(OpenTextFile, TheEditorStartsWithTheSizeLimitSignalNotIgnored) {
  Desktop desktop;
  desktop.Put("share/applications/ed.desktop", kEditor);
  desktop.Put("etc/mimeapps.list", kDefault);
  const std::string path = desktop.Root() + "/Start/Temp/x.res";
  desktop.Put("Start/Temp/x.res", "DL1ABC\r\n");
  ASSERT_EQ(desktop.OpenInChild(path), kOpened);
  const std::string mask = ReadBytes(desktop.Ignored());
  ASSERT_EQ(mask.size(), 16u) << mask;
  EXPECT_EQ(std::stoull(mask, nullptr, 16) & (1ull << (SIGXFSZ - 1)), 0u) << mask;
}

}  // namespace
