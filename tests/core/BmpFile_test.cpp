#include "core/BmpFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/Errors.h"

namespace {

void Put16(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<char>(v & 0xff);
  b[at + 1] = static_cast<char>(v >> 8 & 0xff);
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xffff);
  Put16(b, at + 2, v >> 16);
}

// A 24-bit picture of w x h pixels, all of one colour.
std::string Bmp24(int w, int h, int bits = 24) {
  const int rowBytes = (w * bits + 31) / 32 * 4;
  std::string b(54 + rowBytes * h, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(w));
  Put32(b, 22, static_cast<std::uint32_t>(h));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<std::uint32_t>(bits));
  for (std::size_t i = 54; i < b.size(); ++i) b[i] = '\x40';
  return b;
}

template <class E>
void ExpectThrows(const std::string& bytes, const char* message, const char* what) {
  try {
    core::CheckBmpBytes(bytes);
    ADD_FAILURE() << what << ": no error";
  } catch (const E& e) {
    EXPECT_STREQ(e.what(), message) << what;
  }
}

TEST(BmpFile, HeaderChecks) {
  EXPECT_FALSE(core::CheckBmpBytes(""));  // an empty file draws nothing
  EXPECT_TRUE(core::CheckBmpBytes(Bmp24(3, 2)));
  EXPECT_TRUE(core::CheckBmpBytes(Bmp24(3, 2) + "trailing"));

  ExpectThrows<core::EReadError>("BM", "Stream read error", "2 bytes");
  ExpectThrows<core::EReadError>(Bmp24(3, 2).substr(0, 13), "Stream read error", "13 bytes");
  ExpectThrows<core::EInvalidGraphic>("GIF89a-not-a-bitmap", "Bitmap image is not valid", "not BM");
  ExpectThrows<core::EInvalidGraphic>("bm" + Bmp24(3, 2).substr(2), "Bitmap image is not valid", "lower-case bm");
  ExpectThrows<core::EReadError>(Bmp24(3, 2).substr(0, 30), "Stream read error", "cut in the info header");
  const std::string full = Bmp24(200, 100);
  ExpectThrows<core::EReadError>(full.substr(0, full.size() - 1), "Stream read error", "last pixel missing");
  ExpectThrows<core::EInvalidGraphic>(Bmp24(3, 2, 7), "Bitmap image is not valid", "7 bits per pixel");
  std::string wide = Bmp24(3, 2);
  Put32(wide, 18, 0x7fffffff);  // a huge picture the file cannot hold
  ExpectThrows<core::EReadError>(wide, "Stream read error", "huge width");
  std::string zero = Bmp24(3, 2);
  Put32(zero, 18, 0);
  ExpectThrows<core::EInvalidGraphic>(zero, "Bitmap image is not valid", "zero width");
}

TEST(BmpFile, ReadingTheFile) {
  char tmpl[] = "/tmp/sorvik-bmp-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string pic = dir + "/JN.map";
  std::ofstream(pic, std::ios::binary) << Bmp24(2, 2);
  EXPECT_EQ(core::ReadPictureBytes(pic), Bmp24(2, 2));
  EXPECT_THROW(core::ReadPictureBytes(dir + "/none.map"), core::EFOpenError);
  // A named pipe is no picture; reading it must not wait for a writer.
  const std::string fifo = dir + "/KN.map";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  try {
    core::ReadPictureBytes(fifo);
    ADD_FAILURE() << "fifo read";
  } catch (const core::EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + fifo);
  }
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
