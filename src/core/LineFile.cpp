#include "core/LineFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "core/Errors.h"
#include "core/HugePages.h"
#include "core/Parallel.h"

namespace core {

std::vector<std::string_view> SplitLineViews(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  std::vector<std::string_view> lines;
  lines.reserve(bytes.size() / 48 + 1);
  ForEachLine(bytes.data(), bytes.data() + bytes.size(), [&lines](const char* start, const char* stop) {
    lines.emplace_back(start, static_cast<std::size_t>(stop - start));
  });
  return lines;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  const auto views = SplitLineViews(bytes);
  return std::vector<std::string>(views.begin(), views.end());
}

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::size_t FileText::Reserve(std::size_t size) {
  const std::size_t need = size + 1;
  if (data_ && need <= capacity_) return 0;
  // Anonymous memory, read into: never a map of the file, which another program may shorten.
  char* const data = static_cast<char*>(AllocateHugePages(need));
  const std::size_t held = size_;
  if (held > 0) std::memcpy(data, data_, held);  // only when a file grew while it was read
  Free();
  data_ = data;
  size_ = held;
  capacity_ = need;
  return held;
}

std::size_t FileText::Grow(std::size_t size) {
  if (data_ && size + 1 <= capacity_) return 0;
  // Twice the room each time: a file that keeps growing is moved a few times in all, not once
  // for every read. Memory never touched costs nothing.
  return Reserve(std::max(size, 2 * size_));
}

void FileText::Free() {
  FreeHugePages(data_, capacity_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

FileText FileText::Copy(std::string_view bytes) {
  FileText t;
  t.Reserve(bytes.size());
  if (!bytes.empty()) std::memcpy(t.data_, bytes.data(), bytes.size());
  t.size_ = bytes.size();
  return t;
}

namespace {

// Reads [from, to) of the file into text + from; returns where the bytes read end.
std::size_t ReadPiece(int fd, char* text, std::size_t from, std::size_t to) {
  while (from < to) {
    const ssize_t n = ::pread(fd, text + from, to - from, static_cast<off_t>(from));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EReadError();
    }
    from += static_cast<std::size_t>(n);
  }
  return from;
}

// Reads the first size bytes of the file into text, which is zero beyond what is read; returns
// the length read, shorter when the file was shortened meanwhile. A large text is read in pieces
// on several threads: the time goes into the fresh memory the bytes land in, which the kernel
// clears page by page first, and that the threads share out.
std::size_t ReadAt(int fd, char* text, std::size_t size) {
  constexpr std::size_t kPiece = std::size_t{16} << 20;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t pieces = std::min({(size + kPiece - 1) / kPiece, cores, std::size_t{kMostParts}});
  if (pieces <= 1) return ReadPiece(fd, text, 0, size);
  // Pieces start on huge-page bounds, so no two threads fill the same page.
  const std::size_t step = (size / pieces + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  auto startOf = [&](std::size_t i) { return i == pieces ? size : std::min(size, i * step); };
  std::vector<std::size_t> ends(pieces);
  ForEachPart(0, static_cast<int>(pieces), 1, [&](int, int first, int last) {
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(last); ++i)
      ends[i] = ReadPiece(fd, text, startOf(i), startOf(i + 1));
  });
  // The text ends where a piece came up short; what later pieces read is not part of it.
  std::size_t length = size;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (ends[i] < startOf(i + 1)) {
      length = ends[i];
      break;
    }
  }
  if (length < size) std::memset(text + length, 0, size - length);
  return length;
}

}  // namespace

FileText ReadFileText(const std::string& path, ReadProbe* probe) {
  Fd f;
  // Non-blocking, so a named pipe in place of a file fails the regular-file test at once.
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) throw EFOpenError(path);
  auto readSome = [&f, probe](char* to, std::size_t size) {
    if (probe && probe->beforeMore) probe->beforeMore();
    for (;;) {
      const ssize_t n = ::read(f.fd, to, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw EReadError();
    }
  };
  FileText t;
  const std::size_t expected = static_cast<std::size_t>(st.st_size);
  t.Reserve(expected);
  t.size_ = ReadAt(f.fd, t.data_, expected);
  if (t.size_ < expected) return t;  // shortened meanwhile
  if (::lseek(f.fd, static_cast<off_t>(expected), SEEK_SET) < 0) throw EReadError();
  // Mostly the file ends here, which a small read tells without moving the text.
  char first[65536];
  std::size_t n = readSome(first, sizeof first);
  if (n == 0) return t;
  std::size_t moved = t.Grow(t.size_ + n);
  std::memcpy(t.data_ + t.size_, first, n);
  moved += n;
  t.size_ += n;
  // It grew: read on straight into the room after the text.
  constexpr std::size_t kLeast = sizeof first;
  for (;;) {
    moved += t.Grow(t.size_ + kLeast);
    if ((n = readSome(t.data_ + t.size_, t.capacity_ - 1 - t.size_)) == 0) break;
    t.size_ += n;
  }
  if (probe) probe->bytesMoved += moved;
  return t;
}

std::string ReadFileBytes(const std::string& path) { return std::string(ReadFileText(path).view()); }

std::vector<std::string> ReadLines(const std::string& path) { return SplitLines(ReadFileText(path).view()); }

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

namespace {

bool PWriteAll(int fd, std::string_view bytes, std::uint64_t at) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, p, left, static_cast<off_t>(at));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    at += static_cast<std::uint64_t>(n);
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Thrown into the makers of pieces when another piece failed: they stop without a word.
struct Stopped {};

}  // namespace

// Syncs a file while it is being written, on a thread of its own, after every kEvery bytes. A
// sync is what makes the disk (and a write cache in front of it) take the text; started while
// the rest is still being made, it leaves the sync after the last byte little to wait for. That
// last sync stays: it alone says that the whole text is on the disk.
class BackgroundSync {
 public:
  static constexpr std::size_t kEvery = std::size_t{32} << 20;

  explicit BackgroundSync(int fd) : fd_(fd) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      // No thread to spare: the last sync does it all.
    }
  }
  ~BackgroundSync() { Stop(); }

  // n more bytes are written; from any thread.
  void Written(std::size_t n) {
    std::lock_guard<std::mutex> lock(m_);
    written_ += n;
    if (written_ - synced_ >= kEvery) wake_.notify_one();
  }
  // Waits for a sync under way; false when a sync failed: the failure is reported once, so the
  // last sync might no longer report it.
  bool Stop() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return !failed_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || written_ - synced_ >= kEvery; });
      if (stop_) return;
      const std::size_t upTo = written_;
      lock.unlock();
      const bool ok = ::fdatasync(fd_) == 0;
      lock.lock();
      failed_ = failed_ || !ok;
      synced_ = upTo;
    }
  }

  const int fd_;
  std::mutex m_;
  std::condition_variable wake_;
  std::size_t written_ = 0;
  std::size_t synced_ = 0;
  bool stop_ = false;
  bool failed_ = false;
  std::thread thread_;
};

// The pieces of a text made on several threads: handed out in order, and each placed in the
// file right after the one before it, which is known once that one has its length. The lowest
// piece not yet ended always knows its place, so the makers never wait on each other in a ring.
class PieceOrder {
 public:
  explicit PieceOrder(std::size_t count) : count_(count) {}

  // The next piece to make; count when none is left or one failed.
  std::size_t Take() {
    const std::size_t i = next_.fetch_add(1);
    return failed_.load() ? count_ : std::min(i, count_);
  }
  // Where piece i starts, once every piece before it has ended.
  std::uint64_t StartOf(std::size_t i) {
    std::unique_lock<std::mutex> lock(m_);
    WaitForTurn(lock, i);
    return end_;
  }
  // Piece i, whose start was taken, ends at end.
  void Ended(std::size_t i, std::uint64_t end) {
    {
      std::lock_guard<std::mutex> lock(m_);
      end_ = end;
      ended_ = i + 1;
    }
    turn_.notify_all();
  }
  // Piece i, of the given length, is placed and ended at once; its start.
  std::uint64_t Place(std::size_t i, std::size_t length) {
    std::uint64_t start;
    {
      std::unique_lock<std::mutex> lock(m_);
      WaitForTurn(lock, i);
      start = end_;
      end_ += length;
      ended_ = i + 1;
    }
    turn_.notify_all();
    return start;
  }
  // A piece failed: the others stop, and the first failure is passed on.
  void Fail(std::exception_ptr e) {
    {
      std::lock_guard<std::mutex> lock(m_);
      if (!error_) error_ = e;
      failed_ = true;
    }
    turn_.notify_all();
  }
  void Rethrow() {
    if (error_) std::rethrow_exception(error_);
  }
  // Writes bytes of a piece at their place. The file system lets one write into a file at a
  // time; waiting here, a thread sleeps instead of spinning in the kernel for its turn.
  bool Write(int fd, std::string_view bytes, std::uint64_t at) {
    std::lock_guard<std::mutex> lock(writing_);
    return PWriteAll(fd, bytes, at);
  }

 private:
  void WaitForTurn(std::unique_lock<std::mutex>& lock, std::size_t i) {
    turn_.wait(lock, [&] { return failed_.load() || ended_ == i; });
    if (failed_.load()) throw Stopped();
  }

  const std::size_t count_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex m_;
  std::condition_variable turn_;
  std::size_t ended_ = 0;  // pieces 0 .. ended_ - 1 have ended
  std::uint64_t end_ = 0;
  std::exception_ptr error_;
  std::mutex writing_;
};

void FileSink::Flush() {
  const std::size_t n = used_;
  used_ = 0;
  Write(std::string_view(buf_.get(), n));
}

void FileSink::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (counted_) {
    *counted_ += bytes.size();
    return;
  }
  if (bytes.size() > room_) throw EWriteError();
  room_ -= bytes.size();
  if (order_) {
    if (!placed_) {
      at_ = order_->StartOf(piece_);
      placed_ = true;
    }
    if (!order_->Write(fd_, bytes, at_)) throw EWriteError();
    at_ += bytes.size();
  } else if (!WriteAll(fd_, bytes)) {
    throw EWriteError();
  }
  if (sync_) sync_->Written(bytes.size());
}

void FileSink::EndPiece() {
  if (placed_) {
    Flush();
    order_->Ended(piece_, at_);
    return;
  }
  // The whole piece is at hand: the pieces after it learn where they start before it is written.
  at_ = order_->Place(piece_, used_);
  placed_ = true;
  Flush();
}

void FileSink::AppendLarge(std::string_view bytes) {
  // Fill the chunk, write it, and write whole chunks of a long view straight from the view.
  const std::size_t room = kChunk - used_;
  std::memcpy(buf_.get() + used_, bytes.data(), room);
  used_ = kChunk;
  bytes.remove_prefix(room);
  Flush();
  if (bytes.size() >= kChunk) {
    const std::size_t whole = bytes.size() - bytes.size() % kChunk;
    Write(bytes.substr(0, whole));
    bytes.remove_prefix(whole);
  }
  std::memcpy(buf_.get(), bytes.data(), bytes.size());
  used_ = bytes.size();
}

// Runs the making of a text into an open file.
class FileWriter {
 public:
  // synced: the file is synced once complete, and meanwhile as it grows. placed: the file is a
  // regular file, which pieces can be written into at their places, in any order; otherwise
  // the text is written from start to end, and at most room bytes of it; then the length
  // written is returned.
  static std::uint64_t Produce(int fd, const FilePieces& pieces, bool synced, bool placed,
                               std::uint64_t room = UINT64_MAX) {
    std::uint64_t written = 0;
    std::optional<BackgroundSync> sync;
    if (synced) sync.emplace(fd);
    BackgroundSync* const syncing = sync ? &*sync : nullptr;
    const std::size_t threads = placed ? Threads(pieces.count) : 1;
    if (threads <= 1) {
      FileSink sink(fd);
      sink.sync_ = syncing;
      sink.room_ = room;
      for (std::size_t i = 0; i < pieces.count; ++i) pieces.make(i, sink);
      sink.Flush();
      written = room - sink.room_;
    } else {
      PieceOrder order(pieces.count);
      std::vector<std::thread> helpers;
      helpers.reserve(threads - 1);
      for (std::size_t t = 1; t < threads; ++t) {
        try {
          helpers.emplace_back([&] { MakePieces(fd, pieces, order, syncing); });
        } catch (const std::system_error&) {
          break;  // fewer threads do it
        }
      }
      MakePieces(fd, pieces, order, syncing);
      for (std::thread& h : helpers) h.join();
      order.Rethrow();
    }
    if (sync && !sync->Stop()) throw EWriteError();
    return written;
  }

  // The length of the text, made without writing it; large ones on a few threads.
  static std::uint64_t Measure(const FilePieces& pieces) {
    std::uint64_t parts[kMostParts] = {};
    auto measure = [&](int part, std::size_t first, std::size_t last) {
      FileSink sink(-1);
      sink.counted_ = &parts[part];
      for (std::size_t i = first; i < last; ++i) pieces.make(i, sink);
      sink.Flush();
    };
    if (pieces.count > static_cast<std::size_t>(INT_MAX)) {
      measure(0, 0, pieces.count);
    } else {
      ForEachPart(0, static_cast<int>(pieces.count), 4, [&](int part, int first, int last) {
        measure(part, static_cast<std::size_t>(first), static_cast<std::size_t>(last));
      });
    }
    std::uint64_t length = 0;
    for (const std::uint64_t n : parts) length += n;
    return length;
  }

 private:
  static std::size_t Threads(std::size_t pieces) {
    constexpr std::size_t kMost = 8;  // the writes meet in the file system anyway
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({cores, kMost, pieces});
  }

  // Makes pieces as PieceOrder hands them out until none is left; a failure stops the others.
  static void MakePieces(int fd, const FilePieces& pieces, PieceOrder& order, BackgroundSync* sync) noexcept {
    try {
      FileSink sink(fd);
      sink.sync_ = sync;
      sink.order_ = &order;
      for (std::size_t i; (i = order.Take()) < pieces.count;) {
        sink.piece_ = i;
        sink.placed_ = false;
        pieces.make(i, sink);
        sink.EndPiece();
      }
    } catch (const Stopped&) {
    } catch (...) {
      order.Fail(std::current_exception());
    }
  }
};

namespace {

// Opens a file to write without waiting: a named pipe would hold open() or write() forever.
// Only a regular file, or a character device such as /dev/null or /dev/full, is written;
// a pipe, socket, folder or block device fails as a file that cannot be created. Returns -1
// on failure.
int OpenToWrite(const std::string& path, int flags, struct stat& st, int access = O_WRONLY) {
  const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC | flags, 0666);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

FilePieces OnePiece(const FileProducer& produce) {
  return FilePieces{1, [&produce](std::size_t, FileSink& sink) { produce(sink); }};
}

void CloseWritten(Fd& f) {
  const int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) throw EWriteError();
}

// Whether the file may take a text of length bytes written over it: the process's file size
// limit allows it, and the file system has room for a fresh copy of every block, which an
// overwrite takes where blocks are copied on write or shared with another file. A file system
// that tells nothing of its size is taken at its word.
bool MayRewrite(int fd, std::uint64_t length) {
  if (length > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  if (limit.rlim_cur != RLIM_INFINITY && length > limit.rlim_cur) return false;
  struct statvfs disk {};
  if (::fstatvfs(fd, &disk) != 0) return false;
  const std::uint64_t block = disk.f_frsize ? disk.f_frsize : disk.f_bsize;
  if (disk.f_blocks == 0 || block == 0) return true;
  return length / block + (length % block != 0) <= disk.f_bavail;
}

bool WriteZeros(int fd, std::uint64_t from, std::uint64_t to) {
  static const char zeros[65536] = {};
  for (; from < to; from += sizeof zeros) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof zeros, to - from));
    if (!PWriteAll(fd, std::string_view(zeros, n), from)) return false;
  }
  return true;
}

// Takes the room for a file's growth from its old length to length before any old byte
// changes: reserved by the file system where it can, otherwise written as zeros after the old
// end and synced, which needs no read access. On failure the file goes back to its old length.
void ReserveGrowth(int fd, std::uint64_t old, std::uint64_t length) {
  int rc;
  while ((rc = ::fallocate(fd, 0, static_cast<off_t>(old), static_cast<off_t>(length - old))) != 0 && errno == EINTR) {
  }
  bool reserved = rc == 0;
  if (!reserved && (errno == EOPNOTSUPP || errno == ENOSYS))
    reserved = WriteZeros(fd, old, length) && ::fdatasync(fd) == 0;
  if (!reserved) {
    (void)::ftruncate(fd, static_cast<off_t>(old));
    throw EWriteError();
  }
}

// Writes an existing file where it is. Its old text has no copy anywhere else, so the save is
// refused before a byte changes when the text cannot be written whole: a size limit below its
// length, a disk without room for a fresh copy of it, or growth that cannot be reserved.
void WriteInPlace(const std::string& target, const std::string& path, const FilePieces& pieces) {
  struct stat st {};
  Fd f;
  f.fd = OpenToWrite(target, 0, st);
  if (f.fd < 0) throw EFCreateError(path);
  if (!S_ISREG(st.st_mode)) {  // a device takes the text as it comes
    FileWriter::Produce(f.fd, pieces, false, false);
    CloseWritten(f);
    return;
  }
  const std::uint64_t length = FileWriter::Measure(pieces);
  const auto old = static_cast<std::uint64_t>(st.st_size);
  if (!MayRewrite(f.fd, length)) throw EWriteError();
  if (length > old) ReserveGrowth(f.fd, old, length);
  // Made a second time, the text must come out as measured: longer fails before a byte beyond
  // the room, shorter after.
  if (FileWriter::Produce(f.fd, pieces, true, false, length) != length) throw EWriteError();
  if (::ftruncate(f.fd, static_cast<off_t>(length)) != 0 || ::fsync(f.fd) != 0) throw EWriteError();
  CloseWritten(f);
}

// The file a chain of symbolic links ends at, whether or not that file exists; empty for a
// loop.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0 || static_cast<std::size_t>(n) >= to.size()) return {};
    to.resize(static_cast<std::size_t>(n));
    if (to.empty()) return {};
    if (to[0] == '/') {
      path = to;
    } else {
      const std::size_t slash = path.rfind('/');
      path = slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
  }
  return {};
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside target that nothing has yet.
std::string FreeNameBeside(const std::string& target, unsigned attempt) {
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned long long v = (static_cast<unsigned long long>(::getpid()) << 20) ^
                         static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&target)) ^
                         (static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ull);
  std::string name = target + ".";
  for (int i = 0; i < 6; ++i, v /= 36) name += digits[v % 36];
  return name;
}

// Gives the unnamed file fd the name target, or a fresh name beside it (returned) when
// target exists. Empty when it cannot be linked.
std::string LinkIn(int fd, const std::string& target, bool targetExists) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  auto link = [&](const std::string& name) {
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    // Without /proc, only a privileged process may link an unnamed file.
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
  };
  if (!targetExists) {
    const int rc = link(target);
    if (rc == 0) return target;
    if (rc != EEXIST) return {};
  }
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name = FreeNameBeside(target, attempt);
    const int rc = link(name);
    if (rc == 0) return name;
    if (rc != EEXIST) return {};
  }
  return {};
}

// The file's new name is an entry of its folder, which is synced too: until then a power cut
// could bring back the old file, or leave none. A folder we may not read (write and search
// rights only) cannot be opened, so the file system the file is on is synced instead.
void SyncFolder(const std::string& folder, int file) {
  Fd d;
  d.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int rc = d.fd >= 0 ? ::fsync(d.fd) : ::syncfs(file);
  // EINVAL: a file system that has nothing to sync for a folder.
  if (rc != 0 && errno != EINVAL) throw EWriteError();
}

// In a sticky folder such as /tmp only the file's or the folder's owner may rename over a
// file, while anyone allowed to may overwrite it.
bool MayReplace(const std::string& folder, const struct stat& file) {
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0 || (dir.st_mode & S_ISVTX) == 0) return true;
  const uid_t me = ::geteuid();
  return me == 0 || file.st_uid == me || dir.st_uid == me;
}

}  // namespace

void WriteFileWith(const std::string& path, const FileProducer& produce) {
  struct stat st {};
  Fd f;
  // Truncated only once known to be a regular file.
  f.fd = OpenToWrite(path, O_CREAT, st);
  if (f.fd < 0 || (S_ISREG(st.st_mode) && ::ftruncate(f.fd, 0) != 0)) throw EFCreateError(path);
  FileWriter::Produce(f.fd, OnePiece(produce), false, false);
  CloseWritten(f);
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  WriteFileWith(path, [bytes](FileSink& sink) { sink.Append(bytes); });
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  WriteFileWith(path, [&lines](FileSink& sink) {
    for (const auto& l : lines) sink.AppendLine(l);
  });
}

void WriteFileAtomicWith(const std::string& path, const FileProducer& produce) {
  WriteFileAtomicWith(path, OnePiece(produce));
}

void WriteFileAtomicWith(const std::string& path, const FilePieces& pieces) {
  // A link is followed, also to a file that does not exist yet: the file it names is
  // written and the link stays.
  const std::string target = FollowLinks(path);
  if (target.empty()) throw EFCreateError(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) throw EFCreateError(path);
  if (exists) {
    // A device is written as it is; there is nothing to replace.
    if (S_ISCHR(st.st_mode)) return WriteInPlace(target, path, pieces);
    // Renaming over a file ignores its permissions: a read-only file must stay as it is.
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
      throw EFCreateError(path);
  }
  // The new text goes into an unnamed file in the target's folder, which vanishes by itself
  // when the program is killed; it gets its name only once complete.
  const std::string folder = FolderOf(target);
  if (exists && !MayReplace(folder, st)) return WriteInPlace(target, path, pieces);
  Fd f;
  std::string tmpName;  // set while a named file exists beside the target
  f.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (f.fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a named one, removed again on failure.
    for (unsigned attempt = 0; attempt < 100 && f.fd < 0; ++attempt) {
      tmpName = FreeNameBeside(target, attempt);
      f.fd = ::open(tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (f.fd < 0 && errno != EEXIST) break;
    }
    if (f.fd < 0) tmpName.clear();
  }
  if (f.fd < 0) {
    const int err = errno;
    // A folder we may not write in: a writable file is written where it is, as a plain
    // overwrite would. Not on a full disk, where that would cost the old text.
    if (exists && (err == EACCES || err == EPERM)) return WriteInPlace(target, path, pieces);
    if (err == ENOSPC || err == EDQUOT) throw EWriteError();
    throw EFCreateError(path);
  }
  struct Unlink {
    std::string* name;
    ~Unlink() {
      if (!name->empty()) ::unlink(name->c_str());
    }
  } cleanup{&tmpName};
  if (exists) {
    // Keep owner and mode where we may: a group we belong to, the bits we can set.
    if (::fchown(f.fd, st.st_uid, st.st_gid) != 0) (void)::fchown(f.fd, static_cast<uid_t>(-1), st.st_gid);
    (void)::fchmod(f.fd, st.st_mode & 07777);
  }
  FileWriter::Produce(f.fd, pieces, true, true);
  if (::fsync(f.fd) != 0) throw EWriteError();
  if (tmpName.empty()) {
    const std::string name = LinkIn(f.fd, target, exists);
    if (name.empty()) throw EFCreateError(path);
    if (name != target) tmpName = name;
  }
  if (!tmpName.empty()) {
    if (::rename(tmpName.c_str(), target.c_str()) != 0) throw EFCreateError(path);
    tmpName.clear();
  }
  SyncFolder(folder, f.fd);
  CloseWritten(f);
}

void WriteFileBytesAtomic(const std::string& path, std::string_view bytes) {
  WriteFileAtomicWith(path, [bytes](FileSink& sink) { sink.Append(bytes); });
}

namespace {
void SizeLimitReached(int) {}
}  // namespace

void TakeSizeLimitAsWriteError() {
  // Caught rather than ignored: an ignored signal stays ignored in every program we start.
  struct sigaction caught {};
  caught.sa_handler = SizeLimitReached;
  caught.sa_flags = SA_RESTART;
  sigemptyset(&caught.sa_mask);
  ::sigaction(SIGXFSZ, &caught, nullptr);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace core
