/*
 * Checks core::WriteWorkedSquareList, which writes each distinct WWLOC value of a table, cut to
 * four characters, as one CRLF line of a file and returns a count, and core::CollectWorkedSquares,
 * which returns those values. Without the four-character rule the file begins with an empty line
 * while the table has fewer than 2048 data rows; with the rule, values shorter than four
 * characters drop out. Case is kept and lines sort by unsigned bytes, so a byte above 0x7F sorts
 * after "zz00".
 */
#include "core/WorkedSquares.h"

#include <gtest/gtest.h>


#include "core/Errors.h"
#include "support/TestFiles.h"

namespace {

class WorkedSquaresTest : public ::testing::Test {
 protected:

  // A table whose data rows hold the given WWLOC cells.
  static core::CellStore Table(const std::vector<std::string>& locators) {
    // Data rows start at 1, so the table has one row more than there are locators; column 0 holds
    // a date and column 3 the WWLOC cell.
    core::CellStore t(12, static_cast<int>(locators.size()) + 1, 1);
    for (std::size_t i = 0; i < locators.size(); ++i) {
      t.SetCell(0, static_cast<int>(i) + 1, "2009-Mar-11");
      t.SetCell(3, static_cast<int>(i) + 1, locators[i]);
    }
    return t;
  }
  static std::string Read(const std::string& path) { return testing_support::ReadBytes(path); }

  // tmp is declared before dir, so the folder exists when dir is initialised from it.
  testing_support::TempDir tmp;
  const std::string dir = tmp.Path();
};

TEST_F(WorkedSquaresTest, ValuesCountAndFileForBothRules) {
  struct Case {
    const char* name;
    std::vector<std::string> locators;
    const char* whole;     // "wwl.qth", no four-character rule
    const char* filtered;  // with the rule
    int k;
  };
  // k is the same under both rules: a short value such as "JO6" or " " is counted even where the
  // rule leaves it out of the file, while an empty cell is not counted.
  const std::vector<Case> cases = {
      {"empty table", {}, "\r\n", "", 0},
      {"case kept, squares cut to four", {"JO62QM", "jo62qm", "JO62"}, "\r\nJO62\r\njo62\r\n", "JO62\r\njo62\r\n", 2},
      {"empty WWLOC field is one blank", {"KN18aa", " "}, "\r\n \r\nKN18\r\n", "KN18\r\n", 2},
      {"blank-only line gives an empty cell", {"", "KP20"}, "\r\nKP20\r\n", "KP20\r\n", 1},
      {"short value counted, dropped by the rule", {"JO6", "KO04ab"}, "\r\nJO6\r\nKO04\r\n", "KO04\r\n", 2},
      {"one line per square", {"KN05pr", "KN05aa", "KN05", "kn05"}, "\r\nKN05\r\nkn05\r\n", "KN05\r\nkn05\r\n", 2},
      {"unsigned byte order", {"\xC4\xB0X", "zz00", "10AA", "AA00"}, "\r\n10AA\r\nAA00\r\nzz00\r\n\xC4\xB0X\r\n",
       "10AA\r\nAA00\r\nzz00\r\n", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const core::CellStore t = Table(c.locators);
    EXPECT_EQ(core::WriteWorkedSquareList(t, dir + "/a.qth", false), c.k);
    EXPECT_EQ(Read(dir + "/a.qth"), c.whole);
    EXPECT_EQ(core::WriteWorkedSquareList(t, dir + "/b.qth", true), c.k);
    EXPECT_EQ(Read(dir + "/b.qth"), c.filtered);
  }
}

TEST_F(WorkedSquaresTest, ListGrowsWithTheTable) {
  // 2047 rows still leave the empty value; 2048 full rows do not; beyond that every distinct
  // square is listed once whatever the size, also from a table long enough to be read in parts
  // (each quarter of it holds squares of its own).
  for (int rows : {2047, 2048, 2049, 5000, 300000}) {
    SCOPED_TRACE(rows);
    std::vector<std::string> locs;
    for (int i = 0; i < rows; ++i) {
      // 5000 rows repeat 1000 of 4000 squares
      const int sq = rows < 100000 ? i % 4000 : static_cast<int>(4LL * i / rows) * 1000 + i % 1000;
      std::string s = "AA00";
      // The four characters encode sq as 400 * first letter + 20 * second letter + 10 * third
      // digit + fourth digit, so each sq below 4000 gives its own value: 1234 becomes "DB14".
      s[0] = static_cast<char>('A' + sq / 400);
      s[1] = static_cast<char>('A' + sq / 20 % 20);
      s[2] = static_cast<char>('0' + sq / 10 % 2);
      s[3] = static_cast<char>('0' + sq % 10);
      locs.push_back(s);
    }
    const int distinct = std::min(rows, 4000);
    const core::CellStore t = Table(locs);
    EXPECT_EQ(core::WriteWorkedSquareList(t, dir + "/w.qth", false), distinct);
    const std::string text = Read(dir + "/w.qth");
    const bool hasEmpty = text.rfind("\r\n", 0) == 0;
    EXPECT_EQ(hasEmpty, rows < 2048);
    // Each square line is four characters plus CRLF, six bytes; the leading empty line adds two.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(distinct) * 6 + (hasEmpty ? 2 : 0));
    const core::SquareList list = core::CollectWorkedSquares(t);
    EXPECT_TRUE(std::is_sorted(list.values.begin(), list.values.end()));
    EXPECT_TRUE(std::adjacent_find(list.values.begin(), list.values.end()) == list.values.end());
  }
}

// Nothing creates a Map folder inside the fresh temporary folder, so the file cannot be opened.
TEST_F(WorkedSquaresTest, FileThatCannotBeCreatedRaisesAfterNothingIsWritten) {
  const core::CellStore t = Table({"JO62"});
  const std::string path = dir + "/Map/wwl.qth";
  try {
    core::WriteWorkedSquareList(t, path, false);
    FAIL() << "no error";
  } catch (const core::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + path);
  }
}

}  // namespace
