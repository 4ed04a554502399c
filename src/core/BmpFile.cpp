/*
 * Reads a map picture's whole file and checks its BMP headers before decoding. ReadPictureBytes
 * gets the bytes; CheckBmpBytes then verifies the signature, the info header size, the dimensions
 * and the bit depth, and that the pixel data the header describes fits in those bytes. When a
 * check fails it throws the matching error.
 */
#include "core/BmpFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "core/Errors.h"

namespace core {

namespace {

// Little-endian reads, the byte order of BMP fields; the caller must have checked that the bytes
// read lie inside b.
std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// The size of the BMP file header; the info header starts at this offset.
constexpr std::size_t kFileHeader = 14;

}  // namespace

std::string ReadPictureBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw EFOpenError(path);
  // Closes the descriptor on every exit, each throw below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // fstat on the opened descriptor, so the size and the regular-file test describe the very file
  // that is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw EFOpenError(path);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReadError();
    // A file that shrank after fstat gives a short read; the string is then cut to the bytes
    // actually read.
    if (n == 0) break;  // shrank meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool CheckBmpBytes(std::string_view b) {
  if (b.empty()) return false;
  if (b.size() < kFileHeader) throw EReadError();
  if (b[0] != 'B' || b[1] != 'M') throw EInvalidGraphic();
  if (b.size() < kFileHeader + 4) throw EReadError();
  const std::uint32_t infoSize = U32(b, kFileHeader);
  // 12 is the old core header with 16-bit fields; every later header is at least 40 bytes.
  if (infoSize != 12 && infoSize < 40) throw EInvalidGraphic();
  // b.size() is at least 18 here, so the subtraction cannot wrap; the whole info header must be
  // present before its fields are read.
  if (b.size() - kFileHeader < infoSize) throw EReadError();

  std::int64_t width, height;
  std::uint32_t bits, compression = 0;
  if (infoSize == 12) {
    width = U16(b, 18);
    height = U16(b, 20);
    bits = U16(b, 24);
  } else {
    // In the 40-byte and later headers width and height are signed; a negative height is accepted,
    // a zero one is not.
    width = static_cast<std::int32_t>(U32(b, 18));
    height = static_cast<std::int32_t>(U32(b, 22));
    bits = U16(b, 28);
    compression = U32(b, 30);
  }
  if (width <= 0 || height == 0) throw EInvalidGraphic();
  switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: throw EInvalidGraphic();
  }
  // The offset where pixel data starts; it may not fall inside the headers.
  const std::uint64_t offBits = U32(b, 10);
  if (offBits < kFileHeader + infoSize) throw EInvalidGraphic();
  // Uncompressed rows (plain or with bit masks) must all be in the file.
  if (compression == 0 || compression == 3) {
    // Rows are padded to whole 4-byte words: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32
    // bytes per row.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t need = offBits + rowBytes * static_cast<std::uint64_t>(std::llabs(height));
    if (need > b.size()) throw EReadError();
  } else if (offBits > b.size()) {
    throw EReadError();
  }
  return true;
}

}  // namespace core
