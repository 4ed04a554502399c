// The whole program's start, each in a child process: it makes its own application object, so
// this file's tests must never create the shared one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/USorv.h"
#include "app/Windows.h"
#include "support/Fixture.h"
#include "support/TestFiles.h"

namespace {

struct Outcome {
  int exitCode = -1;  // -1: killed
  std::string errors;  // the error box texts, one a line
};

// What a scripted run does once the program's event loop runs; the services it answers through.
testing_support::RecordingServices* g_svc = nullptr;
void (*g_script)() = nullptr;

// The whole program in a child process, as a user would run it: prepare sets up the child (its
// folder, limits, user), then the program starts and runs script, if any, from its event loop;
// script ends by closing the main window. What the error boxes said comes back.
Outcome RunScripted(const std::function<bool()>& prepare, void (*script)()) {
  int out[2];
  if (::pipe(out) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(60);  // a window that waits for input kills the child instead of hanging the test
    if (!prepare()) ::_exit(100);
    testing_support::RecordingServices svc;
    platform::SetServices(&svc);
    g_svc = &svc;
    g_script = script;
    // Runs inside the program's application object's constructor: the script waits for the
    // event loop.
    if (script) qAddPreRoutine([] { QTimer::singleShot(0, [] { g_script(); }); });
    static char name[] = "Sorvik";
    static char* argv[] = {name, nullptr};
    // As in main(): an exception that leaves the program ends it (not caught by the test).
    const int rc = [&]() noexcept { return app::RunProgram(1, argv); }();
    std::string text;
    for (const auto& e : svc.errors) text += e + "\n";
    (void)!::write(out[1], text.data(), text.size());
    ::_exit(rc);
  }
  ::close(out[1]);
  Outcome o;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) o.errors.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) o.errors += "killed by signal " + std::to_string(WTERMSIG(status)) + "\n";
  return o;
}

TEST(StartUp, InADeletedFolderShowsTheErrorBoxAndEndsWithAFailure) {
  const Outcome o = RunScripted(
      [] {
        char tmpl[] = "/tmp/sorvik-gone-XXXXXX";
        return ::mkdtemp(tmpl) && ::chdir(tmpl) == 0 && ::rmdir(tmpl) == 0;
      },
      nullptr);
  EXPECT_NE(o.exitCode, 0);
  EXPECT_NE(o.exitCode, -1) << "killed instead of ending";
  EXPECT_NE(o.exitCode, 100) << "could not prepare the deleted folder";
  EXPECT_EQ(o.errors, "The current folder has been deleted; start the program in an existing folder.\n");
}

std::string g_dir;  // the start folder of a scripted run

// A log of about 3 MB; saved, its text is larger still.
std::string BigLog() {
  std::string log;
  for (int i = 0; log.size() < (std::size_t{3} << 20); ++i)
    log += "2009-Mar-11,13:45,OH" + std::to_string(i) + "XYZ,KP20le,144,FSK441\r\n";
  return log;
}

// A save that the file size limit cuts short, in place (over a file in a folder that refuses new
// files) and the usual way (a new file), is a write error: the program goes on, the old file
// keeps every byte and no other file is left.
TEST(StartUp, SavePastTheFileSizeLimitIsAWriteErrorAndTheProgramGoesOn) {
  const testing_support::TempDir tmp;
  g_dir = tmp.Path();
  const std::string old(std::size_t{1} << 20, 'o');
  for (const char* folder : {"Map", "Temp", "ro"}) std::filesystem::create_directory(tmp.Path(folder));
  tmp.Write("WSJT.LOG", BigLog());
  tmp.Write("ro/old.log", old);
  // Root may write anywhere: the folder refuses new files only to an ordinary user.
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(g_dir))
      ASSERT_EQ(::chown(e.path().c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chown(g_dir.c_str(), ::geteuid() == 0 ? kNobody : ::geteuid(), static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod((g_dir + "/ro").c_str(), 0555), 0);

  const Outcome o = RunScripted(
      [] {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return false;
        const rlimit lim{std::size_t{2} << 20, std::size_t{2} << 20};
        return ::chdir(g_dir.c_str()) == 0 && ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
      },
      [] {
        g_svc->openAnswers.push_back(g_dir + "/WSJT.LOG");
        FMain->ImportZUZODUV1->trigger();
        for (const char* rel : {"/ro/old.log", "/fresh.log"}) {
          g_svc->saveAnswers.push_back(g_dir + rel);
          FMain->SaveZUZODUV1->trigger();
        }
        FMain->Close();
      });
  ::chmod((g_dir + "/ro").c_str(), 0755);
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.errors, "Stream write error.\nStream write error.\n");
  EXPECT_TRUE(tmp.Read("ro/old.log") == old);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(g_dir)) names.push_back(e.path().filename().string());
  for (const auto& e : std::filesystem::directory_iterator(g_dir + "/ro")) names.push_back("ro/" + e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Map", "Temp", "WSJT.LOG", "ro", "ro/old.log"}));
}

}  // namespace
