#pragma once
// Text files as lists of lines: the one reader and writer of every file the program touches.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Splits text at CR LF, lone CR and lone LF. LF CR is two line ends (an empty line between).
// A final line end adds no empty line. A NUL byte ends the text. No byte-order mark handling.
std::vector<std::string> SplitLines(std::string_view bytes);
// The same lines as views into bytes.
std::vector<std::string_view> SplitLineViews(std::string_view bytes);

// Calls f(start, stop) for each line of [p, end) by the rules above, empty lines included; the
// caller cuts the text at its NUL. The next CR and LF are each found with memchr and looked for
// again only once passed, so a long text is walked at memchr speed.
template <class F>
void ForEachLine(const char* p, const char* end, F&& f) {
  auto next = [end](const char* from, char c) {
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
  };
  const char* cr = next(p, '\r');
  const char* lf = next(p, '\n');
  while (p < end) {
    if (cr < p) cr = next(p, '\r');
    if (lf < p) lf = next(p, '\n');
    const char* stop = cr < lf ? cr : lf;
    f(p, stop);
    p = stop;
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;  // CR LF is one line end; LF CR falls out as two
  }
}

// Reads the whole file; EFOpenError("Cannot open file <path>") when it cannot be read.
std::string ReadFileBytes(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

struct ReadProbe;

// A file's bytes in memory of their own, always followed by a NUL byte; moved, never copied.
// Large texts sit in huge pages: a log of many megabytes is read without a page fault per 4 KiB.
class FileText {
 public:
  FileText() = default;
  static FileText Copy(std::string_view bytes);
  FileText(FileText&& other) noexcept { Take(other); }
  FileText& operator=(FileText&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  ~FileText() { Free(); }

  const char* data() const { return data_ ? data_ : ""; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return std::string_view(data(), size_); }

 private:
  friend FileText ReadFileText(const std::string& path, ReadProbe* probe);
  // Room for size bytes and the NUL after them; what is held stays. Returns the bytes moved.
  std::size_t Reserve(std::size_t size);
  // The same, with room to spare in proportion to what is held, for a text still growing.
  std::size_t Grow(std::size_t size);
  void Take(FileText& other) {
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  void Free();

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // the bytes held, the NUL counted
};

// What a read of a file cost beyond the read itself, and a hook that lets a test make the file
// grow while it is read.
struct ReadProbe {
  // Called before each read after the file's size at opening is read.
  std::function<void()> beforeMore;
  // Bytes copied within memory: a growing file's text moved to larger room.
  std::size_t bytesMoved = 0;
};

// ReadFileBytes into a FileText: one read of the file's size, and a file that grew meanwhile is
// read to its new end, its room growing geometrically. Only a regular file is read: a pipe
// fails at once.
FileText ReadFileText(const std::string& path, ReadProbe* probe = nullptr);

// Every line followed by CR LF; an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines);

class BackgroundSync;
class PieceOrder;

// Where a writer puts its text: bytes are gathered into chunks of about 1 MiB and written out,
// so a large file is written from views without ever being whole in memory.
// Append throws EWriteError when the file cannot take the bytes.
class FileSink {
 public:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;

  explicit FileSink(int fd) : fd_(fd), buf_(new char[kChunk]) {}
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void Append(std::string_view bytes) {
    if (bytes.empty()) return;  // an empty view may hold no address at all, which memcpy must not get
    if (bytes.size() <= kChunk - used_) {
      std::memcpy(buf_.get() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
    } else {
      AppendLarge(bytes);
    }
  }
  void Append(char c) {
    if (used_ == kChunk) Flush();
    buf_[used_++] = c;
  }
  // The line followed by CR LF.
  void AppendLine(std::string_view line) {
    Append(line);
    Append(std::string_view("\r\n", 2));
  }
  // Room for n bytes (at most kChunk) after what is gathered, to write into in place; Commit
  // then adds the bytes written there.
  char* Room(std::size_t n) {
    if (kChunk - used_ < n) Flush();
    return buf_.get() + used_;
  }
  void Commit(std::size_t n) { used_ += n; }
  // Writes out what is gathered.
  void Flush();

 private:
  friend class FileWriter;

  void AppendLarge(std::string_view bytes);
  void Write(std::string_view bytes);
  // Writes out the piece being made and tells the pieces after it where they start.
  void EndPiece();

  int fd_;
  // Set while a text is only measured: its bytes are counted here, never written.
  std::uint64_t* counted_ = nullptr;
  // What the file has room for; a text longer than measured fails before its first byte
  // beyond it.
  std::uint64_t room_ = UINT64_MAX;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
  // Set for a file that is synced once complete: told of every byte written.
  BackgroundSync* sync_ = nullptr;
  // Set while the sink makes one piece of a text made on several threads: its bytes go to the
  // piece's place in the file, known once every piece before it has its length.
  PieceOrder* order_ = nullptr;
  std::size_t piece_ = 0;
  bool placed_ = false;
  std::uint64_t at_ = 0;  // where the next byte of the piece goes, once placed
};

using FileProducer = std::function<void(FileSink&)>;

// A text in count pieces that can be made apart: make(i, sink) appends piece i. The pieces of a
// large file are made on several threads at once, each into a sink of its own, and land in the
// file in order; make must only read what the calls share.
struct FilePieces {
  std::size_t count = 0;
  std::function<void(std::size_t piece, FileSink& sink)> make;
};

// Creates the file anew and lets produce append its text; EFCreateError("Cannot create file
// <path>") when the file cannot be created, EWriteError when its text cannot be written.
// Nothing waits: a pipe, socket or folder in its place cannot be created; a character device
// (/dev/null, /dev/full) is written as it is.
void WriteFileWith(const std::string& path, const FileProducer& produce);
void WriteLines(const std::string& path, const std::vector<std::string>& lines);
void WriteFileBytes(const std::string& path, std::string_view bytes);

// For files the user chose: the text is written apart from the target and put in its place
// only once complete, so a failed save never leaves a half-written file, and a killed one no
// temporary file. Same errors as WriteFileWith. The replaced file's owner and mode stay where
// we may set them; a link is written through, also to a file not there yet; a read-only file
// cannot be created. In a folder we may not write in, a writable file is overwritten in place,
// and only once it is sure to take the whole new text: a save longer than the file size limit
// or than the disk's free room (a fresh copy of every block, which copy-on-write needs), or
// whose growth cannot be reserved, fails with the file as it was. The text is on the disk
// (synced) before it takes the target's place, and so is the folder after. An exception thrown
// by produce, or by the making of a piece, leaves the target as it was and is passed on (in
// place, only before the first byte is written: the text is made twice there, once to be
// measured).
void WriteFileAtomicWith(const std::string& path, const FileProducer& produce);
void WriteFileAtomicWith(const std::string& path, const FilePieces& pieces);
void WriteFileBytesAtomic(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ, whose default action
// ends the process; caught by a handler that does nothing, the write fails (EFBIG) and the
// writers above report it, while programs we start begin with the default again. The program
// calls this first thing.
void TakeSizeLimitAsWriteError();

}  // namespace core
