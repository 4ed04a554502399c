#include "core/LineFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "core/Errors.h"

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
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("sorvik-lf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir;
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

}  // namespace
