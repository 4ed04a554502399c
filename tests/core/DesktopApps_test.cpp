/*
 * Checks how a desktop entry's Exec line becomes an argument list for one file, and how the
 * default text editor is found from mimeapps.list files and .desktop entries. The fixture builds
 * config and data folders under a temporary root and points an XdgDirs at them. TextEditorCommand
 * therefore reads only files the test wrote. Finding the folders from HOME and the XDG variables
 * is checked on its own.
 */
#include "core/DesktopApps.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TestFiles.h"

namespace {

using Args = std::vector<std::string>;

// The file path f holds a space and still stays one argument. Every file code (%f, %F, %u, %U)
// becomes f, including inside "--open=%f". %i gives "--icon" and the icon, %c gives the Name, and
// %k gives the entry's path. %d, %D, %n, %N, %v and %m vanish, and %% gives a single %. Quoted
// words drop their quotes and backslash escapes. An empty Exec, or one holding only a field code,
// gives no arguments.
TEST(ExecArguments, QuotingEscapesAndFieldCodes) {
  const core::DesktopEntry entry{"/apps/ed.desktop", "", "Ed", "ed-icon"};
  const std::string f = "/w/Temp/a b.res";
  const struct {
    std::string exec;
    Args args;
  } cases[] = {
      {"gedit %U", {"gedit", f}},
      {"kate -b %u", {"kate", "-b", f}},
      {"mousepad %F", {"mousepad", f}},
      {"ed --open=%f", {"ed", "--open=" + f}},
      {"ed", {"ed", f}},  // no file code: the file goes last
      {"ed %i %c %k %f", {"ed", "--icon", "ed-icon", "Ed", "/apps/ed.desktop", f}},
      {"ed %d %D %n %N %v %m %f", {"ed", f}},
      {"ed 100%% %f", {"ed", "100%", f}},
      {"\"/opt/my ed/bin\" \"a\\\"b\" \"\" %f", {"/opt/my ed/bin", "a\"b", "", f}},
      {"ed \"\\$HOME\" \"\\\\x\" \"\\`\" %f", {"ed", "$HOME", "\\x", "`", f}},
      {"  ed\t%f  ", {"ed", f}},
      {"", {}},
      {"%f", {}},  // no program
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so only exec differs from entry.
    core::DesktopEntry e = entry;
    e.exec = c.exec;
    EXPECT_EQ(core::ExecArguments(e, f), c.args) << c.exec;
  }
  // With no icon, %i adds nothing at all, not even the "--icon" flag.
  core::DesktopEntry noIcon = entry;
  noIcon.icon.clear();
  noIcon.exec = "ed %i %f";
  EXPECT_EQ(core::ExecArguments(noIcon, f), (Args{"ed", f}));
}

// A desktop made of files: config and data folders with mimeapps.list and .desktop files.
class DefaultAppTest : public ::testing::Test {
 protected:
  // share1 is listed before share2, and that order is the precedence the lookup tests check.
  void SetUp() override {
    dirs.configHome = root + "/config";
    dirs.configDirs = {root + "/etc"};
    dirs.dataHome = root + "/data";
    dirs.dataDirs = {root + "/share1", root + "/share2"};
  }
  // Writing the same rel again replaces the file; binary mode keeps the given line ends, such as
  // CRLF, byte for byte.
  void Put(const std::string& rel, const std::string& text) {
    const std::filesystem::path p = root + "/" + rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // more adds extra keys after Exec, such as Hidden or TryExec.
  void App(const std::string& rel, const std::string& exec, const std::string& more = "") {
    Put(rel, "[Desktop Entry]\nType=Application\nName=X\nExec=" + exec + "\n" + more);
  }
  Args Command() { return core::TextEditorCommand(dirs, "/w/r.res"); }

  // tmp is declared before root, so it exists when root is initialised from it.
  testing_support::TempDir tmp;
  const std::string root = tmp.Path();
  core::XdgDirs dirs;
};

TEST_F(DefaultAppTest, NothingConfiguredGivesNothing) {
  EXPECT_EQ(Command(), Args{});
  App("share1/applications/ed.desktop", "ed %f");
  Put("config/mimeapps.list", "[Added Associations]\ntext/plain=ed.desktop\n");
  EXPECT_EQ(Command(), Args{});  // only a default counts
  Put("config/mimeapps.list", "[Default Applications]\ntext/plain=missing.desktop;\n");
  EXPECT_EQ(Command(), Args{});  // named but not installed
}

// Lists in the config folders outrank those in the data folders. The first entry that is
// installed, not Hidden, and whose TryExec exists wins. The id kde4-okular.desktop finds
// kde4/okular.desktop. Spaces around '=' and CRLF line ends are accepted. With desktops set to
// xfce, xfce-mimeapps.list outranks the plain list in the same folder.
TEST_F(DefaultAppTest, FirstInstalledDefaultOfTheFirstListWins) {
  App("share1/applications/ed.desktop", "ed %f");
  App("share2/applications/ed.desktop", "shadowed %f");
  App("data/applications/kate.desktop", "kate %U");
  App("share2/applications/gone.desktop", "gone %f", "Hidden=true\n");
  App("share2/applications/notthere.desktop", "x %f", "TryExec=/nonexistent/x\n");
  App("share2/applications/kde4/okular.desktop", "okular %u");
  Put("share2/applications/mimeapps.list", "[Default Applications]\ntext/plain=ed.desktop\n");
  EXPECT_EQ(Command(), (Args{"ed", "/w/r.res"}));  // the first folder holding the id wins
  Put("etc/mimeapps.list",
      "# comment\n[Default Applications]\ntext/html=kate.desktop\n"
      "text/plain = gone.desktop;notthere.desktop;kde4-okular.desktop;ed.desktop\n");
  EXPECT_EQ(Command(), (Args{"okular", "/w/r.res"}));
  Put("config/mimeapps.list", "[Default Applications]\r\ntext/plain=kate.desktop\r\n");
  EXPECT_EQ(Command(), (Args{"kate", "/w/r.res"}));
  dirs.desktops = {"xfce"};
  Put("config/xfce-mimeapps.list", "[Default Applications]\ntext/plain=ed.desktop\n");
  EXPECT_EQ(Command(), (Args{"ed", "/w/r.res"}));
}

// A Terminal=true entry is used only when x-terminal-emulator is found on PATH. It is then run
// through that program with -e. PATH is pointed at root/bin so the test controls which programs
// exist.
TEST_F(DefaultAppTest, ConsoleEditorRunsInTheTerminal) {
  App("share1/applications/vim.desktop", "vim %F", "Terminal=true\n");
  App("share1/applications/ed.desktop", "ed %f");
  Put("config/mimeapps.list", "[Default Applications]\ntext/plain=vim.desktop;ed.desktop\n");
  const std::string path = ::getenv("PATH") ? ::getenv("PATH") : "";
  ::setenv("PATH", (root + "/bin").c_str(), 1);
  EXPECT_EQ(Command(), (Args{"ed", "/w/r.res"}));  // no terminal: the next one
  Put("bin/x-terminal-emulator", "#!/bin/sh\n");
  ASSERT_EQ(::chmod((root + "/bin/x-terminal-emulator").c_str(), 0755), 0);
  EXPECT_EQ(Command(), (Args{"x-terminal-emulator", "-e", "vim", "/w/r.res"}));
  ::setenv("PATH", path.c_str(), 1);
}

// An empty XDG_CONFIG_HOME counts as unset. Relative entries in XDG_DATA_DIRS are dropped and
// trailing slashes are cut. XDG_CURRENT_DESKTOP is split on ':' and lower-cased. These variables
// stay changed for the rest of the process.
TEST_F(DefaultAppTest, EnvironmentNamesTheFolders) {
  ::setenv("HOME", "/home/op", 1);
  ::setenv("XDG_CONFIG_HOME", "", 1);
  ::setenv("XDG_DATA_DIRS", "relative:/a/:/b", 1);
  ::unsetenv("XDG_CONFIG_DIRS");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
  const core::XdgDirs d = core::XdgDirsFromEnvironment();
  EXPECT_EQ(d.configHome, "/home/op/.config");
  EXPECT_EQ(d.configDirs, Args{"/etc/xdg"});
  EXPECT_EQ(d.dataHome, "/home/op/.local/share");
  EXPECT_EQ(d.dataDirs, (Args{"/a", "/b"}));
  EXPECT_EQ(d.desktops, (Args{"ubuntu", "gnome"}));
}

}  // namespace
