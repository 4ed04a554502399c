#include "core/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Errors.h"

namespace core {

std::vector<std::string_view> SplitLineViews(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  std::vector<std::string_view> lines;
  lines.reserve(bytes.size() / 48 + 1);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  // The next CR and LF, each found with memchr and looked for again only once passed.
  auto next = [end](const char* from, char c) {
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
  };
  const char* cr = next(p, '\r');
  const char* lf = next(p, '\n');
  while (p < end) {
    if (cr < p) cr = next(p, '\r');
    if (lf < p) lf = next(p, '\n');
    const char* stop = std::min(cr, lf);
    lines.emplace_back(p, static_cast<std::size_t>(stop - p));
    p = stop;
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;  // CR LF is one line end; LF CR falls out as two
  }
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

std::string ReadFileBytes(const std::string& path) {
  Fd f;
  // Non-blocking, so a named pipe in place of a file fails the regular-file test at once.
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) throw EFOpenError(path);
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() + 65536);  // file grew meanwhile
    const ssize_t n = ::read(f.fd, &bytes[got], bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EReadError();
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

std::vector<std::string> ReadLines(const std::string& path) { return SplitLines(ReadFileBytes(path)); }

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

void FileSink::Flush() {
  const std::size_t n = used_;
  used_ = 0;
  if (!WriteAll(fd_, std::string_view(buf_.get(), n))) throw EWriteError();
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
    if (!WriteAll(fd_, bytes.substr(0, whole))) throw EWriteError();
    bytes.remove_prefix(whole);
  }
  std::memcpy(buf_.get(), bytes.data(), bytes.size());
  used_ = bytes.size();
}

void WriteFileWith(const std::string& path, const FileProducer& produce) {
  Fd f;
  f.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (f.fd < 0) throw EFCreateError(path);
  {
    FileSink sink(f.fd);
    produce(sink);
    sink.Flush();
  }
  const int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) throw EWriteError();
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
  // A link is followed: the file it names is replaced and the link stays.
  std::string target = path;
  struct stat lst {};
  if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  // Renaming over a file ignores its permissions: a read-only file must stay as it is.
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && (S_ISDIR(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    throw EFCreateError(path);
  std::string tmpl = target + ".XXXXXX";
  Fd f;
  f.fd = ::mkstemp(tmpl.data());
  if (f.fd < 0) throw EFCreateError(path);
  struct Unlink {
    const std::string* name;
    ~Unlink() {
      if (name) ::unlink(name->c_str());
    }
  } cleanup{&tmpl};
  // Keep the mode of the file being replaced; a new file gets the usual 0666 less umask.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(f.fd, mode);
  {
    FileSink sink(f.fd);
    produce(sink);
    sink.Flush();
  }
  const bool ok = ::fsync(f.fd) == 0;
  const int fd = f.fd;
  f.fd = -1;
  if (!ok || ::close(fd) != 0) throw EWriteError();
  if (::rename(tmpl.c_str(), target.c_str()) != 0) throw EFCreateError(path);
  cleanup.name = nullptr;
}

void WriteFileBytesAtomic(const std::string& path, std::string_view bytes) {
  WriteFileAtomicWith(path, [bytes](FileSink& sink) { sink.Append(bytes); });
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace core
