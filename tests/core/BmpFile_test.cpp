#include "core/BmpFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/Errors.h"
#include "support/TestFiles.h"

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

// A picture of w x h pixels with an info header of infoSize bytes: 12 (the old core header, 16-bit
// sizes), or 40 with the given compression (3: bit fields, whose three masks follow the header).
// A negative h is a top-down picture.
std::string Bmp(std::uint32_t infoSize, int w, int h, int bits, std::uint32_t compression = 0) {
  const std::size_t masks = compression == 3 ? 12 : 0;
  const std::size_t offBits = 14 + infoSize + masks;
  const std::size_t rowBytes = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
  std::string b(offBits + rowBytes * static_cast<std::size_t>(h < 0 ? -h : h), '\x40');
  std::fill(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(offBits), '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, static_cast<std::uint32_t>(offBits));
  Put32(b, 14, infoSize);
  if (infoSize == 12) {
    Put16(b, 18, static_cast<std::uint32_t>(w));
    Put16(b, 20, static_cast<std::uint32_t>(h));
    Put16(b, 22, 1);
    Put16(b, 24, static_cast<std::uint32_t>(bits));
  } else {
    Put32(b, 18, static_cast<std::uint32_t>(w));
    Put32(b, 22, static_cast<std::uint32_t>(h));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bits));
    Put32(b, 30, compression);
    if (masks) {
      Put32(b, 54, 0x00ff0000);
      Put32(b, 58, 0x0000ff00);
      Put32(b, 62, 0x000000ff);
    }
  }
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

// Each header form has its own place for the sizes; a picture whose rows the file cannot hold
// is a read error in every form.
TEST(BmpFile, EveryHeaderFormNeedsItsRowsInTheFile) {
  const struct {
    const char* what;
    std::string whole;
  } forms[] = {
      {"12-byte header", Bmp(12, 5, 3, 24)},
      {"12-byte header, 8 bits", Bmp(12, 7, 2, 8)},
      {"bit fields, 32 bits", Bmp(40, 5, 3, 32, 3)},
      {"bit fields, 16 bits", Bmp(40, 3, 2, 16, 3)},
      {"top-down", Bmp(40, 5, -3, 24)},
      {"top-down bit fields", Bmp(40, 5, -3, 32, 3)},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.what);
    EXPECT_TRUE(core::CheckBmpBytes(f.whole));
    ExpectThrows<core::EReadError>(f.whole.substr(0, f.whole.size() - 1), "Stream read error", "last byte missing");
  }

  // Sizes far beyond what the file holds.
  std::string core12 = Bmp(12, 5, 3, 24);
  Put16(core12, 18, 0xffff);
  ExpectThrows<core::EReadError>(core12, "Stream read error", "12-byte header, wide");
  core12 = Bmp(12, 5, 3, 24);
  Put16(core12, 20, 0xffff);
  ExpectThrows<core::EReadError>(core12, "Stream read error", "12-byte header, tall");
  std::string fields = Bmp(40, 5, 3, 32, 3);
  Put32(fields, 22, 100000);
  ExpectThrows<core::EReadError>(fields, "Stream read error", "bit fields, tall");
  std::string topDown = Bmp(40, 5, -3, 24);
  Put32(topDown, 22, static_cast<std::uint32_t>(-100000));
  ExpectThrows<core::EReadError>(topDown, "Stream read error", "top-down, tall");
  Put32(topDown, 22, 0x80000000u);
  ExpectThrows<core::EReadError>(topDown, "Stream read error", "top-down, lowest height");

  // A 12-byte header cut short, and header sizes between the two forms.
  ExpectThrows<core::EReadError>(Bmp(12, 5, 3, 24).substr(0, 14 + 11), "Stream read error", "cut in the 12-byte header");
  std::string between = Bmp(40, 5, 3, 24);
  Put32(between, 14, 24);
  ExpectThrows<core::EInvalidGraphic>(between, "Bitmap image is not valid", "24-byte header");
}

TEST(BmpFile, ReadingTheFile) {
  const testing_support::TempDir tmp;
  const std::string& dir = tmp.Path();
  const std::string pic = dir + "/JN.map";
  testing_support::WriteBytes(pic, Bmp24(2, 2));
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
}

}  // namespace
