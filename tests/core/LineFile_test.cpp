#include "core/LineFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/Errors.h"
#include "support/TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, LineEndRules) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\r\r\n", {"a", ""}},
      {std::string("ab\0cd\r\nef", 9), {"ab"}},  // NUL ends the text
      {"\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},       // no BOM handling
  };
  for (const auto& c : cases) EXPECT_EQ(core::SplitLines(c.bytes), c.lines) << c.bytes;
}

class LineFileTest : public ::testing::Test {
 protected:
  std::string Slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing_support::TempDir tmp;
  const std::filesystem::path dir = tmp.Path();
};

TEST_F(LineFileTest, WriteEndsEveryLineWithCrLf) {
  const std::string p = (dir / "a.txt").string();
  core::WriteLines(p, {"x", "", "y"});
  EXPECT_EQ(Slurp(p), "x\r\n\r\ny\r\n");
  core::WriteLines(p, {});
  EXPECT_EQ(Slurp(p), "");
  EXPECT_EQ(core::ReadLines((dir / "a.txt").string()), Lines{});
}

TEST_F(LineFileTest, ErrorsCarryTheFullPath) {
  const std::string missing = (dir / "nope" / "f.txt").string();
  try {
    core::ReadLines(missing);
    FAIL();
  } catch (const core::EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
  }
  try {
    core::WriteLines(missing, {"a"});
    FAIL();
  } catch (const core::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + missing);
  }
  EXPECT_THROW(core::ReadLines(dir.string()), core::EFOpenError);  // a folder is no file
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(core::ReadLines(fifo), core::EFOpenError);  // and a pipe neither: no hang
}

TEST_F(LineFileTest, AtomicWriteReplacesWholeOrNothing) {
  const std::string p = (dir / "log.txt").string();
  core::WriteFileBytes(p, "old");
  core::WriteFileBytesAtomic(p, "new\r\n");
  EXPECT_EQ(Slurp(p), "new\r\n");
  EXPECT_THROW(core::WriteFileBytesAtomic((dir / "no" / "x").string(), "a"), core::EFCreateError);
  EXPECT_THROW(core::WriteFileBytesAtomic(dir.string(), "a"), core::EFCreateError);
  // A read-only file is refused, not replaced by the rename.
  const std::string ro = (dir / "ro.log").string();
  core::WriteFileBytes(ro, "keep");
  ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
  EXPECT_THROW(core::WriteFileBytesAtomic(ro, "lost"), core::EFCreateError);
  EXPECT_EQ(Slurp(ro), "keep");
  std::filesystem::remove(ro);
  // Through a link the named file gets the text and the link stays a link.
  std::filesystem::create_symlink(p, dir / "link.txt");
  core::WriteFileBytesAtomic((dir / "link.txt").string(), "via link");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(Slurp(p), "via link");
  std::filesystem::remove(dir / "link.txt");
  // Nothing left beside the target.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(LineFileTest, ChunkedWritesKeepEveryByteInOrder) {
  // Pieces that end just before, on and after a chunk's edge, and views longer than a chunk.
  const std::size_t k = core::FileSink::kChunk;
  const std::vector<std::vector<std::size_t>> cases = {
      {}, {1}, {k - 1, 1, 1}, {k}, {k, k}, {3, 2 * k + 5, 7}, {k + 1}, {k - 2, 5, 3 * k}};
  for (const auto& sizes : cases) {
    std::string want;
    char next = 'a';
    for (std::size_t n : sizes) {
      want.append(n, next);
      next = next == 'z' ? 'a' : static_cast<char>(next + 1);
    }
    const std::string p = (dir / "chunks.bin").string();
    core::WriteFileWith(p, [&](core::FileSink& sink) {
      std::size_t at = 0;
      for (std::size_t n : sizes) {
        if (n == 1) {
          sink.Append(want[at]);
        } else {
          sink.Append(std::string_view(want).substr(at, n));
        }
        at += n;
      }
    });
    EXPECT_TRUE(Slurp(p) == want) << "case of " << sizes.size() << " pieces";
    core::WriteFileAtomicWith(p, [&](core::FileSink& sink) { sink.Append(want); sink.AppendLine("x"); });
    EXPECT_TRUE(Slurp(p) == want + "x\r\n");
  }
}

// A text in pieces made on several threads lands in piece order: empty pieces, pieces that end
// on a chunk's edge and pieces longer than a chunk, which go out before their own end.
TEST_F(LineFileTest, PiecesLandInOrder) {
  const std::size_t k = core::FileSink::kChunk;
  const std::vector<std::size_t> sizes = {0, 1, 7, k - 1, k, 0, k + 1, 3 * k + 5, 2, 0, 40000, k - 3, 11};
  std::vector<std::string> texts;
  std::string want;
  for (std::size_t i = 0; i < 3 * sizes.size(); ++i) {
    std::string t(sizes[i % sizes.size()], static_cast<char>('a' + i % 26));
    for (std::size_t j = 0; j < t.size(); j += 997) t[j] = static_cast<char>('A' + (i + j) % 26);
    want += t;
    texts.push_back(std::move(t));
  }
  const std::string p = (dir / "pieces.bin").string();
  core::WriteFileBytes(p, "old");
  core::WriteFileAtomicWith(p, core::FilePieces{texts.size(), [&](std::size_t i, core::FileSink& sink) {
                                                  const std::string_view t = texts[i];
                                                  if (!t.empty()) sink.Append(t[0]);  // one byte, then a view
                                                  if (t.size() > 1) sink.Append(t.substr(1));
                                                }});
  const std::string saved = Slurp(p);
  ASSERT_EQ(saved.size(), want.size());
  EXPECT_TRUE(saved == want);
  core::WriteFileAtomicWith(p, core::FilePieces{0, nullptr});
  EXPECT_EQ(Slurp(p), "");
}

// A piece that fails stops the others, wherever they are, and leaves the target as it was.
TEST_F(LineFileTest, FailedPieceLeavesTheChosenFileAsItWas) {
  const std::string p = (dir / "keep.log").string();
  core::WriteFileBytes(p, "old");
  for (const std::size_t failing : {std::size_t{0}, std::size_t{5}, std::size_t{19}}) {
    EXPECT_THROW(core::WriteFileAtomicWith(p, core::FilePieces{20,
                                                               [&](std::size_t i, core::FileSink& sink) {
                                                                 sink.Append(std::string(core::FileSink::kChunk + i, 'n'));
                                                                 if (i == failing) throw std::runtime_error("stop");
                                                                 sink.Append("tail");
                                                               }}),
                 std::runtime_error)
        << failing;
    EXPECT_EQ(Slurp(p), "old");
  }
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(LineFileTest, FailedProducerLeavesTheChosenFileAsItWas) {
  const std::string p = (dir / "keep.log").string();
  core::WriteFileBytes(p, "old");
  EXPECT_THROW(core::WriteFileAtomicWith(p,
                                         [](core::FileSink& sink) {
                                           sink.Append(std::string(3 * core::FileSink::kChunk, 'n'));
                                           throw std::runtime_error("stop");
                                         }),
               std::runtime_error);
  EXPECT_EQ(Slurp(p), "old");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

// The message of what f throws; empty when it throws nothing.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// Runs body in a child process, which may limit file sizes or give up root without touching
// the test; body returns what went wrong, or nothing. The child's exit code is returned.
int InChild(const std::function<std::string()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(20);
    const std::string err = ErrorOf([&] {
      const std::string what = body();
      if (!what.empty()) throw std::runtime_error(what);
    });
    if (!err.empty()) std::fprintf(stderr, "child: %s\n", err.c_str());
    std::fflush(nullptr);
    ::_exit(err.empty() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr uid_t kNobody = 65534;
constexpr int kCannot = 77;  // a child's exit code: what the case needs cannot be had here

// Root ignores permissions: permission cases run as an ordinary user in a child, in a
// folder that user owns.
bool GiveToOrdinaryUser(const std::string& path) {
  return ::geteuid() != 0 || ::chown(path.c_str(), kNobody, kNobody) == 0;
}

std::string DropRoot() {
  if (::geteuid() != 0) return {};
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return "cannot give up root";
  return {};
}

using Writer = void (*)(const std::string&, std::string_view);
const std::pair<const char*, Writer> kWriters[] = {{"plain", core::WriteFileBytes},
                                                   {"atomic", core::WriteFileBytesAtomic}};

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LineFileTest, WhatIsNoRegularFileFailsAtOnce) {
  ::alarm(20);  // a write that waits kills the test instead of hanging it
  const std::string fifo = (dir / "pipe").string();
  const std::string readFifo = (dir / "read-pipe").string();
  const std::string sock = (dir / "sock").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo(readFifo.c_str(), 0666), 0);
  const int reader = ::open(readFifo.c_str(), O_RDONLY | O_NONBLOCK);  // this one opens: still refused
  ASSERT_GE(reader, 0);
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::filesystem::create_symlink(fifo, dir / "to-pipe");
  for (const auto& [name, write] : kWriters) {
    for (const std::string& target : {fifo, readFifo, sock, (dir / "to-pipe").string(), dir.string()}) {
      EXPECT_EQ(ErrorOf([&, write = write] { write(target, "x"); }), "Cannot create file " + target)
          << name << " " << target;
    }
  }
  struct stat st {};
  EXPECT_TRUE(::lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_TRUE(::lstat(sock.c_str(), &st) == 0 && S_ISSOCK(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "to-pipe"));
  ::close(reader);
  ::close(s);
  ::alarm(0);
}

TEST_F(LineFileTest, FailedWriteGivesTheWriteErrorAndKeepsTheChosenFile) {
  struct stat st {};
  if (::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode)) {
    std::filesystem::create_symlink("/dev/full", dir / "full");
    ASSERT_TRUE(GiveToOrdinaryUser(dir));
    // Not as root: a save that replaced the device instead of writing it must not succeed.
    EXPECT_EQ(InChild([&]() -> std::string {
                if (std::string e = DropRoot(); !e.empty()) return e;
                for (const auto& [name, write] : kWriters) {
                  for (const std::string& target : {std::string("/dev/full"), (dir / "full").string()}) {
                    const std::string e = ErrorOf([&, write = write] { write(target, "x"); });
                    if (e != "Stream write error") return std::string(name) + " " + target + ": " + e;
                  }
                }
                return {};
              }),
              0);
    EXPECT_TRUE(::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "full"));
    std::filesystem::remove(dir / "full");
  }
  // A full disk: the file size limit makes the writes fail beyond 64 KiB.
  const std::string keep = (dir / "keep.log").string();
  const std::string fresh = (dir / "fresh.txt").string();
  core::WriteFileBytes(keep, "old");
  EXPECT_EQ(InChild([&]() -> std::string {
              core::TakeSizeLimitAsWriteError();  // as the program does at start
              const rlimit lim{65536, 65536};
              if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return "setrlimit";
              const std::string big(3 * core::FileSink::kChunk, 'b');
              std::string e = ErrorOf([&] { core::WriteFileBytesAtomic(keep, big); });
              if (e != "Stream write error") return "atomic: " + e;
              e = ErrorOf([&] {
                core::WriteFileAtomicWith(keep, core::FilePieces{16, [&](std::size_t, core::FileSink& sink) {
                                                                  sink.Append(std::string_view(big).substr(0, 100000));
                                                                }});
              });
              if (e != "Stream write error") return "pieces: " + e;
              e = ErrorOf([&] { core::WriteFileBytes(fresh, big); });
              if (e != "Stream write error") return "plain: " + e;
              return {};
            }),
            0);
  EXPECT_EQ(Slurp(keep), "old");
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"fresh.txt", "keep.log"}));  // no temporary file
}

TEST_F(LineFileTest, SaveKeepsModeAndOwner) {
  const std::string p = (dir / "log.txt").string();
  for (const mode_t mode : {0600, 0640, 0664, 0606}) {
    core::WriteFileBytes(p, "old");
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    core::WriteFileBytesAtomic(p, "new");
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  // Only root may give a file to another owner; as an ordinary user this part has nothing to check.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(p.c_str(), kNobody, kNobody), 0);
    core::WriteFileBytesAtomic(p, "newer");
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
  }
  EXPECT_EQ(Slurp(p), ::geteuid() == 0 ? "newer" : "new");
}

TEST_F(LineFileTest, SaveWritesThroughLinksAlsoToAFileNotThereYet) {
  const struct {
    const char* link;
    const char* to;  // what the link holds
    const char* named;
  } cases[] = {
      {"a.lnk", "a.log", "a.log"},      // relative, existing
      {"b.lnk", "b.log", "b.log"},      // relative, dangling
      {"c.lnk", "b2.lnk", "c.log"},     // a chain: c.lnk -> b2.lnk -> c.log (dangling)
      {"sub/d.lnk", "../d.log", "d.log"},
  };
  core::WriteFileBytes((dir / "a.log").string(), "old");
  std::filesystem::create_symlink("c.log", dir / "b2.lnk");
  std::filesystem::create_directory(dir / "sub");
  for (const auto& c : cases) {
    std::filesystem::create_symlink(c.to, dir / c.link);
    core::WriteFileBytesAtomic((dir / c.link).string(), c.named);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / c.link)) << c.link;
    EXPECT_EQ(Slurp((dir / c.named).string()), c.named) << c.link;
  }
  std::filesystem::create_symlink("loop", dir / "loop");
  const std::string loop = (dir / "loop").string();
  EXPECT_EQ(ErrorOf([&] { core::WriteFileBytesAtomic(loop, "x"); }), "Cannot create file " + loop);
}

TEST_F(LineFileTest, ReadOnlyFolderWritableFileIsWrittenInPlace) {
  const std::filesystem::path ro = dir / "ro";
  std::filesystem::create_directory(ro);
  const std::string log = (ro / "log.txt").string();
  const std::string locked = (ro / "locked.txt").string();
  const std::string fresh = (ro / "new.txt").string();
  core::WriteFileBytes(log, "old old old");
  core::WriteFileBytes(locked, "keep");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  for (const auto& p : {dir.string(), ro.string(), log, locked}) ASSERT_TRUE(GiveToOrdinaryUser(p));
  ASSERT_EQ(::chmod(ro.c_str(), 0555), 0);
  struct Writable {  // so that the folder can be removed however the test ends
    std::string p;
    ~Writable() { ::chmod(p.c_str(), 0755); }
  } writable{ro.string()};
  struct stat before {};
  ASSERT_EQ(::stat(log.c_str(), &before), 0);
  EXPECT_EQ(InChild([&]() -> std::string {
              if (std::string e = DropRoot(); !e.empty()) return e;
              std::string e = ErrorOf([&] { core::WriteFileBytesAtomic(log, "new"); });
              if (!e.empty()) return "writable file: " + e;
              e = ErrorOf([&] { core::WriteFileBytesAtomic(locked, "lost"); });
              if (e != "Cannot create file " + locked) return "read-only file: " + e;
              e = ErrorOf([&] { core::WriteFileBytesAtomic(fresh, "x"); });
              if (e != "Cannot create file " + fresh) return "new file: " + e;
              return {};
            }),
            0);
  struct stat after {};
  ASSERT_EQ(::stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Slurp(log), "new");
  EXPECT_EQ(Slurp(locked), "keep");
  EXPECT_EQ(Entries(ro), (std::vector<std::string>{"locked.txt", "log.txt"}));
}

// The folder of a saved file is synced after the rename; one that we may write in but not read
// cannot be opened for it, and the save still succeeds.
TEST_F(LineFileTest, SaveIntoAFolderWeMayNotReadSucceeds) {
  const std::filesystem::path box = dir / "box";
  std::filesystem::create_directory(box);
  const std::string log = (box / "log.txt").string();
  core::WriteFileBytes(log, "old");
  for (const auto& p : {dir.string(), box.string(), log}) ASSERT_TRUE(GiveToOrdinaryUser(p));
  ASSERT_EQ(::chmod(box.c_str(), 0300), 0);
  EXPECT_EQ(InChild([&]() -> std::string {
              if (std::string e = DropRoot(); !e.empty()) return e;
              for (const std::string name : {"log.txt", "new.txt"}) {
                const std::string e = ErrorOf([&] { core::WriteFileBytesAtomic((box / name).string(), "saved"); });
                if (!e.empty()) return name + ": " + e;
              }
              return {};
            }),
            0);
  ASSERT_EQ(::chmod(box.c_str(), 0755), 0);
  EXPECT_EQ(Slurp(log), "saved");
  EXPECT_EQ(Slurp((box / "new.txt").string()), "saved");
  EXPECT_EQ(Entries(box), (std::vector<std::string>{"log.txt", "new.txt"}));
}

// A text that is made in pieces, and its bytes, distinct from line to line.
std::string Patterned(std::size_t size, char salt) {
  std::string bytes(size, '.');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + static_cast<std::size_t>(salt)) % 26);
  for (std::size_t i = 80; i < size; i += 81) bytes[i] = '\n';
  return bytes;
}

// Mounts a small file system of its own at dir, seen only by this process: a tmpfs, or an image
// of the given type made beside dir and mounted through a loop device. False where the process
// may not.
bool MountSmallDisk(const std::filesystem::path& dir, const std::string& type, const char* size) {
  if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return false;
  if (type == "tmpfs") return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
  const std::string image = dir.string() + ".img";
  const std::string make = type == "btrfs" ? "mkfs.btrfs -q -f" : "mkfs." + type + " -q -F";
  const std::string command = "PATH=/usr/sbin:/sbin:$PATH; truncate -s " + std::string(size) + " '" + image +
                              "' && " + make + " '" + image + "' >/dev/null 2>&1 && mount -o loop '" + image +
                              "' '" + dir.string() + "' 2>/dev/null";
  std::fflush(nullptr);
  return std::system(command.c_str()) == 0;
}

// The bytes of the disk holding path that we may still take.
std::uint64_t FreeBytes(const std::filesystem::path& path) {
  ::sync();  // a copy-on-write file system counts what it freed once committed
  struct statvfs v {};
  return ::statvfs(path.c_str(), &v) == 0 ? std::uint64_t{v.f_bavail} * v.f_frsize : 0;
}

// Fills the disk that holds filler until about left bytes are free; false when it cannot.
bool FillDiskUntil(const std::filesystem::path& filler, std::uint64_t left) {
  for (int round = 0; round < 10; ++round) {
    const std::uint64_t free = FreeBytes(filler.parent_path());
    if (free <= left + (64 << 10)) return free + (256 << 10) >= left;
    std::ofstream(filler, std::ios::binary | std::ios::app) << std::string(free - left, 'f');
  }
  return false;
}

// Saved in place over a file whose folder refuses new files, a text that cannot be written
// whole leaves the file byte for byte as it was: a disk too full for a fresh copy of the text
// (a copy-on-write file system takes new blocks to overwrite old ones), and a file size limit
// below the new length, also when the old text is longer still. The same save goes through
// once it can.
TEST_F(LineFileTest, InPlaceSaveThatCannotBeWrittenWholeLeavesTheFileAsItWas) {
  const struct {
    const char* what;
    std::string disk;           // empty: the test's own folder; else a small disk of this type
    std::uint64_t free = 0;     // on a disk of its own, the room left once the old text is in
    rlim_t limit = 0;           // a file size limit, 0 for none
    std::size_t oldSize, newSize;
  } cases[] = {
      {"a full tmpfs", "tmpfs", std::uint64_t{1536} << 10, 0, 1 << 20, 3 << 20},
      {"a size limit above the old length", "", 0, 2 << 20, 1 << 20, 3 << 20},
      {"a size limit below the old length", "", 0, 1 << 20, 2400000, 1250000},
      {"a nearly full btrfs", "btrfs", std::uint64_t{788} << 10, 0, 2400000, 1250000},
  };
  std::vector<std::string> notTried;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string oldText = Patterned(c.oldSize, 'o');
    const std::string newText = Patterned(c.newSize, 'n');
    const core::FilePieces pieces{48, [&](std::size_t i, core::FileSink& sink) {
                                    const std::size_t step = (newText.size() + 47) / 48;
                                    sink.Append(std::string_view(newText).substr(std::min(i * step, newText.size()), step));
                                  }};
    const std::filesystem::path disk = dir / (c.disk.empty() ? "plain" : c.disk);
    std::filesystem::create_directory(disk);
    const int rc = InChild([&]() -> std::string {
      if (!c.disk.empty() && !MountSmallDisk(disk, c.disk, c.disk == "tmpfs" ? "8m" : "128m")) ::_exit(kCannot);
      const std::filesystem::path ro = disk / "ro";
      std::filesystem::create_directory(ro);
      const std::string log = (ro / "log.txt").string();
      const std::filesystem::path filler = disk / "taken";
      core::WriteFileBytes(log, oldText);
      if (!c.disk.empty() && !FillDiskUntil(filler, c.free)) return "cannot fill the disk";
      for (const auto& p : {dir.string(), disk.string(), ro.string(), log})
        if (!GiveToOrdinaryUser(p)) return "chown";
      ::chmod(ro.c_str(), 0555);
      if (std::string e = DropRoot(); !e.empty()) return e;
      if (c.limit) {
        core::TakeSizeLimitAsWriteError();  // as the program does at start
        const rlimit lim{c.limit, c.limit};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return "setrlimit";
      }
      for (int round = 0; round < 2; ++round) {
        const std::string e = ErrorOf([&] {
          if (round == 0) core::WriteFileAtomicWith(log, pieces);
          else core::WriteFileBytesAtomic(log, newText);
        });
        if (e != "Stream write error") return "save: " + e;
        if (Slurp(log) != oldText) return "the old text changed";
        if (Entries(ro) != std::vector<std::string>{"log.txt"}) return "a file was left beside it";
      }
      // With room the same save goes through; under the limit a text of exactly its length.
      const std::string fits = c.limit ? Patterned(c.limit, 'f') : newText;
      if (!c.disk.empty()) {
        std::filesystem::remove(filler);
        ::sync();  // a copy-on-write file system has the room back once committed
      }
      if (const std::string e = ErrorOf([&] { core::WriteFileBytesAtomic(log, fits); }); !e.empty())
        return "fitting save: " + e;
      return Slurp(log) == fits ? std::string() : "the fitting text is wrong";
    });
    ::chmod((disk / "ro").c_str(), 0755);
    if (rc == kCannot) {
      std::printf("no %s may be mounted here: %s is not tried\n", c.disk.c_str(), c.what);
      notTried.push_back(c.what);
      continue;
    }
    EXPECT_EQ(rc, 0);
  }
  if (!notTried.empty()) GTEST_SKIP() << notTried.size() << " of the cases could not be tried here";
}

// A file we may write but not read, in a folder that refuses new files, on a file system with
// no way of its own to reserve room (ext2): saved in place, longer and then shorter.
TEST_F(LineFileTest, WriteOnlyFileWithoutReservationIsSavedInPlace) {
  const std::filesystem::path disk = dir / "ext2";
  std::filesystem::create_directory(disk);
  const int rc = InChild([&]() -> std::string {
    if (!MountSmallDisk(disk, "ext2", "16m")) ::_exit(kCannot);
    const std::filesystem::path ro = disk / "ro";
    std::filesystem::create_directory(ro);
    const std::string log = (ro / "log.txt").string();
    core::WriteFileBytes(log, Patterned(1 << 20, 'o'));
    for (const auto& p : {dir.string(), disk.string(), ro.string(), log})
      if (!GiveToOrdinaryUser(p)) return "chown";
    ::chmod(log.c_str(), 0200);
    ::chmod(ro.c_str(), 0555);
    for (const std::size_t size : {(std::size_t{3} << 20) + 5, std::size_t{100000}}) {
      const std::string text = Patterned(size, static_cast<char>('a' + size % 7));
      const int saved = InChild([&]() -> std::string {
        if (std::string e = DropRoot(); !e.empty()) return e;
        return ErrorOf([&] { core::WriteFileBytesAtomic(log, text); });
      });
      if (saved != 0) return "save of " + std::to_string(size) + " bytes failed";
      if (Slurp(log) != text) return "the saved text is wrong";  // read back as root
    }
    return Entries(ro) == std::vector<std::string>{"log.txt"} ? std::string() : "a file was left beside it";
  });
  if (rc == kCannot) GTEST_SKIP() << "no ext2 image may be mounted here";
  EXPECT_EQ(rc, 0);
}

TEST_F(LineFileTest, AnotherUsersWritableFileInAStickyFolderIsWrittenInPlace) {
  // Needs a file of another user: only root can make one.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_TRUE(GiveToOrdinaryUser(dir));
  const std::string log = (shared / "log.txt").string();
  core::WriteFileBytes(log, "old");
  ASSERT_EQ(::chmod(log.c_str(), 0666), 0);
  EXPECT_EQ(InChild([&]() -> std::string {
              if (std::string e = DropRoot(); !e.empty()) return e;
              return ErrorOf([&] { core::WriteFileBytesAtomic(log, "new"); });
            }),
            0);
  EXPECT_EQ(Slurp(log), "new");
  struct stat st {};
  ASSERT_EQ(::stat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(Entries(shared), std::vector<std::string>{"log.txt"});
}

TEST_F(LineFileTest, KilledSaveLeavesNothingBehind) {
  const std::string p = (dir / "keep.log").string();
  core::WriteFileBytes(p, "old");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(20);
    core::WriteFileAtomicWith(p, [&](core::FileSink& sink) {
      sink.Append(std::string(3 * core::FileSink::kChunk, 'n'));
      (void)!::write(ready[1], "!", 1);
      ::pause();  // killed here, halfway through the save
    });
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(Slurp(p), "old");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"keep.log"});
}

}  // namespace

namespace {

// The import's reader gives the bytes ReadFileBytes gives, followed by a NUL, and refuses what
// ReadFileBytes refuses. A large file is read in pieces, each at its place.
TEST_F(LineFileTest, FileTextHoldsTheFileAndANulAfterIt) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{3} << 20, (std::size_t{37} << 20) + 123}) {
    std::string bytes(size, 'x');
    for (std::size_t i = 0; i < size; i += 4093) bytes[i] = static_cast<char>('a' + i % 26);
    const std::string p = (dir / "t.log").string();
    core::WriteFileBytes(p, bytes);
    const core::FileText t = core::ReadFileText(p);
    ASSERT_EQ(t.size(), size);
    EXPECT_TRUE(t.view() == bytes);
    EXPECT_EQ(t.data()[size], '\0');
    core::FileText moved = core::FileText::Copy(t.view());
    moved = core::FileText::Copy("other");
    EXPECT_EQ(moved.view(), "other");
  }
  EXPECT_THROW(core::ReadFileText((dir / "missing").string()), core::EFOpenError);
  EXPECT_THROW(core::ReadFileText(dir.string()), core::EFOpenError);
  const std::string fifo = (dir / "pipe2").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(core::ReadFileText(fifo), core::EFOpenError);
}

// A log still being copied grows while it is read: the text is the file as it was when the read
// ended, and the bytes moved in memory stay a small multiple of it, however often it grew.
TEST_F(LineFileTest, FileThatGrowsWhileReadIsReadWholeInLinearCost) {
  const std::string p = (dir / "growing.log").string();
  const std::string whole = Patterned((std::size_t{4} << 20) + 17, 'g');
  for (const std::size_t step : {std::size_t{3001}, std::size_t{200000}}) {
    SCOPED_TRACE(step);
    std::size_t written = 100000;
    core::WriteFileBytes(p, whole.substr(0, written));
    std::ofstream out(p, std::ios::binary | std::ios::app);
    core::ReadProbe probe;
    probe.beforeMore = [&] {
      // A byte at a time at first, then in steps: the reader sees every size of growth.
      const std::size_t n = std::min(whole.size() - written, written < 110000 ? 1 : step);
      out.write(whole.data() + written, static_cast<std::streamsize>(n));
      out.flush();
      written += n;
    };
    const core::FileText t = core::ReadFileText(p, &probe);
    ASSERT_EQ(written, whole.size());
    ASSERT_EQ(t.size(), whole.size());
    EXPECT_TRUE(t.view() == whole);
    EXPECT_EQ(t.data()[t.size()], '\0');
    EXPECT_LE(probe.bytesMoved, 2 * whole.size());
  }
}

}  // namespace
