/*
 * Tests the country file code: filling a six-column cell table from cty.dat lines, splitting lines
 * into items and joining items as comma text, writing the two item files, and the DXCC list
 * helpers. Table tests start from a store with one fixed header row, and file tests use a
 * temporary directory. One test runs on an installed country file and is skipped when that file is
 * absent.
 */
#include "core/CountryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/Errors.h"
#include "core/LineFile.h"
#include "support/TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// The sample country file of two records in four lines, and the items it makes.
const Lines& FourLines() {
  static const Lines lines = core::SplitLines(testing_support::TestData("cty-sample.dat"));
  return lines;
}
const Lines& FourLinesItems() {
  static const Lines items = core::SplitLines(testing_support::TestData("cty-sample.wkd"));
  return items;
}

core::CellStore NewCountryTable() {
  // 20 rows is only a starting size: FillCountryTable sets the count, which is 4 for the sample.
  core::CellStore t(6, 20, 1);
  for (int c = 0; c < 6; ++c) t.SetCell(c, 0, core::kCountryHeaders[c]);
  return t;
}

Lines Row(const core::CellStore& t, int row) {
  Lines cells;
  for (int c = 0; c < 6; ++c) cells.emplace_back(t.Cell(c, row));
  return cells;
}

TEST(CountryTable, FourLineExample) {
  core::CellStore t = NewCountryTable();
  core::FillCountryTable(t, FourLines());
  // The header and the four lines take rows 0 to 4, yet RowCount is 4, so the last line's row lies
  // outside the count.
  EXPECT_EQ(t.RowCount(), 4);
  EXPECT_EQ(t.FixedRows(), 1);
  EXPECT_EQ(Row(t, 0), (Lines{"      COUNTRY", " CONT", "M_WPX", "W_WPX", "CQ Zone", "ITU Zone"}));
  // Continuation lines write no cells, so rows 2 and 4 stay as the new store left them.
  EXPECT_EQ(Row(t, 1), (Lines{"Sov Mil Order of Malta:   ", "EU", "1A", "", "", ""}));
  EXPECT_EQ(Row(t, 2), (Lines(6, "")));
  EXPECT_EQ(Row(t, 3), (Lines{"Spratly Islands:          ", "AS", "1S", "", "", ""}));
  EXPECT_EQ(Row(t, 4), (Lines(6, "")));
}

TEST(CountryTable, RowCountKeepsHiddenRowsAndLosesTheHeaderForGood) {
  core::CellStore t = NewCountryTable();
  core::FillCountryTable(t, FourLines());
  // A shorter file of continuation lines: row 3 falls outside but keeps its cells.
  core::FillCountryTable(t, {"    a", "    b"});
  EXPECT_EQ(t.RowCount(), 2);
  // Row 1 keeps its record from the first fill, because continuation lines write nothing.
  EXPECT_EQ(t.Cell(0, 1), "Sov Mil Order of Malta:   ");
  core::FillCountryTable(t, Lines(5, "    x"));
  EXPECT_EQ(t.Cell(1, 3), "AS");  // back in view with its old text

  core::FillCountryTable(t, {});  // an empty file: one row, the header turns ordinary
  EXPECT_EQ(t.RowCount(), 1);
  EXPECT_EQ(t.FixedRows(), 0);
  core::FillCountryTable(t, FourLines());
  EXPECT_EQ(t.RowCount(), 4);
  // Once the header row is ordinary it stays so: a later fill keeps FixedRows at 0, and row 0
  // keeps its header text as data.
  EXPECT_EQ(t.FixedRows(), 0);
  EXPECT_EQ(t.Cell(0, 0), "      COUNTRY");

  core::CellStore single = NewCountryTable();
  core::FillCountryTable(single, {""});  // a single empty line is a record line, row 1
  // Like the empty file, one line leaves RowCount 1 and no fixed row, while the line's fields
  // still go to row 1.
  EXPECT_EQ(single.RowCount(), 1);
  EXPECT_EQ(single.FixedRows(), 0);
  EXPECT_EQ(Row(single, 1), Lines(6, ""));
}

TEST(CountryTable, RecordRowFields) {
  const std::string pad69(69, '.');
  // Fields sit at fixed bytes, each cut where the line ends: country at 1 to 26, continent at 37
  // and 38, prefix at 70 to 75. The prefix is trimmed of blanks and tabs and loses a colon, so 69
  // dots followed by ' 1A: ' give '1A'.
  const struct {
    std::string line;
    std::string country, continent, prefix;
  } cases[] = {
      {"", "", "", ""},
      {"Short:", "Short:", "", ""},
      {std::string(26, 'n'), std::string(26, 'n'), "", ""},
      {std::string(30, 'n'), std::string(26, 'n'), "", ""},           // ends before byte 37
      {std::string(36, 'n') + "E", std::string(26, 'n'), "E", ""},     // ends inside 37-38
      {std::string(36, 'n') + "EU" + std::string(20, ' '), std::string(26, 'n'), "EU", ""},
      {pad69 + "ABCDEF", pad69.substr(0, 26), "..", "ABCDEF"},         // no colon: unchanged
      {pad69 + "ABCDEFGH", pad69.substr(0, 26), "..", "ABCDEF"},       // cut at byte 75
      {pad69 + " 1A: ", pad69.substr(0, 26), "..", "1A"},              // trimmed, colon gone
      {pad69 + "\t1A:", pad69.substr(0, 26), "..", "1A"},
      {pad69 + "A:B:", pad69.substr(0, 26), "..", "AB:"},              // only the first colon
      {pad69 + "  :", pad69.substr(0, 26), "..", ""},
  };
  for (const auto& c : cases) {
    const core::CountryRow r = core::CountryRowOf(c.line);
    EXPECT_EQ(r.country, c.country) << c.line;
    EXPECT_EQ(r.continent, c.continent) << c.line;
    EXPECT_EQ(r.prefix, c.prefix) << c.line;
  }
}

TEST(CountryTable, ContinuationLines) {
  const struct {
    const char* line;
    bool continuation;
  } cases[] = {
      {"    1A;", true}, {"    ", true},   {"     x", true}, {"   x", false},
      {"   ", false},    {"\t1A;", false}, {"", false},     {"  \t x", false},
  };
  // Only four leading spaces make a continuation line; fewer spaces, a tab or an empty line do
  // not.
  for (const auto& c : cases) EXPECT_EQ(core::IsContinuationLine(c.line), c.continuation) << c.line;

  core::CellStore t = NewCountryTable();
  // Any line that is not a continuation line becomes a record, so rows 1 and 2 are filled, while '
  // four' leaves row 3 empty.
  core::FillCountryTable(t, {"   three blanks", "\ttab", "    four", "end"});
  EXPECT_EQ(t.Cell(0, 1), "   three blanks");
  EXPECT_EQ(t.Cell(0, 2), "\ttab");
  EXPECT_EQ(t.Cell(0, 3), "");
  EXPECT_EQ(t.Cell(0, 4), "end");  // stored, one row beyond the table
}

TEST(CountryItems, FourLineExampleGivesThirteenItems) {
  EXPECT_EQ(core::CountryItems(FourLines()), FourLinesItems());
}

TEST(CountryItems, JoinAndSplitRules) {
  EXPECT_EQ(core::JoinCommaText({}), "");
  // A lone empty item is written as a pair of quotes so that it survives, while an empty item
  // between others stays bare.
  EXPECT_EQ(core::JoinCommaText({""}), "\"\"");
  EXPECT_EQ(core::JoinCommaText({"a", "", "b"}), "a,,b");
  // A blank, quote, comma or control byte makes an item quoted, and its inner quotes are doubled.
  EXPECT_EQ(core::JoinCommaText({"a b", "x\"y", "c,d", "e\x01"}),
            "\"a b\",\"x\"\"y\",\"c,d\",\"e\x01\"");

  // Blanks and colons both end an item, with blanks around a colon counting as one break: 'a b,c'
  // gives a and b,c, and 'a::b' keeps an empty item. Text after a closing quote starts a new item.
  const struct {
    std::string text;
    Lines items;
  } cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"a:b", {"a", "b"}},
      {"a::b", {"a", "", "b"}},
      {"a:", {"a", ""}},
      {":", {"", ""}},
      {"a : b", {"a", "b"}},
      {"a b,c", {"a", "b,c"}},
      {"\"\"", {""}},
      {"\"x\"\"y:z\"", {"x\"y:z"}},
      {"\"open \"\"end", {"open \"end"}},  // no closing quote: the rest
      {"\"a\",b", {"a", ",b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(core::SplitColonItems(c.text), c.items) << c.text;

  EXPECT_EQ(core::CountryItems({}), Lines{});
  EXPECT_EQ(core::CountryItems({""}), Lines{""});
  EXPECT_EQ(core::CountryItems({"a:b"}), (Lines{"a", "b"}));
  // The first line, quotes and colon included, comes out as one item.
  EXPECT_EQ(core::CountryItems({"say \"hi\": x", "    y"}).front(), "say \"hi\": x");
}

class CountryFiles : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) { tmp.Write(name, bytes); }
  std::string Read(const std::string& name) { return tmp.Read(name); }
  bool Exists(const std::string& name) { return tmp.Exists(name); }
  testing_support::TempDir tmp;
  // dir must come after tmp: members are built in declaration order, so dir reads the path of a
  // TempDir that is already built.
  const std::string dir = tmp.Path();
};

TEST_F(CountryFiles, GetStatsWritesTwoIdenticalFiles) {
  const std::string expected = testing_support::TestData("cty-sample.wkd");
  Write("cty.dat", testing_support::TestData("cty-sample.dat"));
  // The longer old content shows that pfx.wkd is replaced whole, not overwritten in place.
  Write("pfx.wkd", "old content that is longer than the new one");
  core::WriteCountryItems(dir);
  EXPECT_EQ(Read("dx.wkd"), expected);
  EXPECT_EQ(Read("pfx.wkd"), expected);

  const struct {
    std::string cty, wkd;
  } small[] = {{"", ""}, {"\r\n", "\r\n"}, {"a:b", "a\r\nb\r\n"}};
  for (const auto& c : small) {
    Write("cty.dat", c.cty);
    core::WriteCountryItems(dir);
    EXPECT_EQ(Read("dx.wkd"), c.wkd) << c.cty;
    EXPECT_EQ(Read("pfx.wkd"), c.wkd) << c.cty;
  }
}

TEST_F(CountryFiles, FailuresStopBeforeWriting) {
  try {
    core::WriteCountryItems(dir);
    FAIL() << "no error for a missing country file";
  } catch (const core::EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir + "/cty.dat");
  }
  EXPECT_FALSE(Exists("dx.wkd"));
  EXPECT_FALSE(Exists("pfx.wkd"));

  Write("cty.dat", "a:b");
  std::filesystem::create_directory(dir + "/dx.wkd");  // cannot be created as a file
  try {
    core::WriteCountryItems(dir);
    FAIL() << "no error for an uncreatable dx.wkd";
  } catch (const core::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + dir + "/dx.wkd");
  }
  EXPECT_FALSE(Exists("pfx.wkd"));
}

TEST(CountryTable, RealCountryFile) {
  const std::string path = "/usr/share/hamradio-files/cty.dat";
  if (!core::FileExists(path)) GTEST_SKIP() << path << " is not installed";
  const Lines lines = core::ReadLines(path);
  ASSERT_FALSE(lines.empty());
  ASSERT_TRUE(core::IsContinuationLine(lines.back())) << "every record would be shown";

  core::CellStore t = NewCountryTable();
  core::FillCountryTable(t, lines);
  // RowCount equals the line count while the lines fill rows 1 to n, so the last line's row lies
  // past the count; hence the assert that the last line is a continuation line.
  ASSERT_EQ(t.RowCount(), static_cast<int>(lines.size()));
  EXPECT_EQ(t.FixedRows(), 1);

  const std::set<std::string> continents = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
  int records = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i + 1);
    const std::string country(t.Cell(0, row)), continent(t.Cell(1, row)), prefix(t.Cell(2, row));
    if (core::IsContinuationLine(lines[i])) {
      EXPECT_EQ(Row(t, row), Lines(6, "")) << "line " << row;
      continue;
    }
    ++records;
    ASSERT_LT(row, t.RowCount()) << "record line " << row << " outside the table";
    EXPECT_EQ(country.size(), 26u) << "line " << row;
    // The country field matches the line up to its colon; with no colon, npos + 1 wraps to 0 and
    // nothing is compared.
    EXPECT_EQ(lines[i].compare(0, country.find(':') + 1, country, 0, country.find(':') + 1), 0)
        << "line " << row;
    EXPECT_TRUE(continents.count(continent)) << "line " << row << ": '" << continent << "'";
    EXPECT_FALSE(prefix.empty()) << "line " << row;
    EXPECT_EQ(prefix.find_first_of(": \t"), std::string::npos) << "line " << row;
    EXPECT_NE(lines[i].find(prefix + ":"), std::string::npos) << "line " << row;
  }
  EXPECT_GT(records, 300);
}

TEST(DxccList, SortedCaseInsensitiveWithoutDuplicates) {
  EXPECT_EQ(core::SortedUniqueNoCase({}), Lines{});
  // Case is ignored and the first spelling met wins: 'A' over 'a' and 'Ab' over 'aB'. The empty
  // string sorts first.
  EXPECT_EQ(core::SortedUniqueNoCase({"b", "A", "a", "B", "", "c", "Ab", "aB"}),
            (Lines{"", "A", "Ab", "b", "c"}));
}

TEST(DxccList, ColumnCountRule) {
  const struct {
    int width, columns;
  } cases[] = {{259, 4}, {66, 1}, {116, 2}, {115, 1}, {65, 1}, {16, 1},
               {15, 1},  {0, 1},  {-200, 1}, {309, 5}, {316, 6}};
  // The results fit (width - 16) / 50 with at least one column: 116 gives 2, 115 gives 1, 316
  // gives 6, and zero or negative widths give 1.
  for (const auto& c : cases) EXPECT_EQ(core::FittingColumnCount(c.width, 50), c.columns) << c.width;
}

}  // namespace
