// The whole program's start, each in a child process: it makes its own application object, so
// this file's tests must never create the shared one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/Windows.h"
#include "support/Fixture.h"

namespace {

struct Outcome {
  int exitCode = -1;  // -1: killed
  std::string errors;  // the error box texts, one a line
};

// Runs the program in a folder that is deleted before it starts.
Outcome StartInDeletedFolder() {
  int out[2];
  if (::pipe(out) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(30);  // a window that waits for input kills the child instead of hanging the test
    char tmpl[] = "/tmp/sorvik-gone-XXXXXX";
    if (!::mkdtemp(tmpl) || ::chdir(tmpl) != 0 || ::rmdir(tmpl) != 0) ::_exit(100);
    testing_support::RecordingServices svc;
    platform::SetServices(&svc);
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
  return o;
}

TEST(StartUp, InADeletedFolderShowsTheErrorBoxAndEndsWithAFailure) {
  const Outcome o = StartInDeletedFolder();
  EXPECT_NE(o.exitCode, 0);
  EXPECT_NE(o.exitCode, -1) << "killed instead of ending";
  EXPECT_NE(o.exitCode, 100) << "could not prepare the deleted folder";
  EXPECT_EQ(o.errors, "The current folder has been deleted; start the program in an existing folder.\n");
}

}  // namespace
