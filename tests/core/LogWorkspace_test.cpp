/*
 * Tests the log workspace helpers on CellStore tables built from comma-separated log lines. They
 * cover result and save file names kept inside the Temp folder, case folding across scripts and
 * encodings, case-blind search cell by cell, and data rows turned back into lines. Row 0 is the
 * header row, so the data rows start at 1.
 */
#include "core/LogWorkspace.h"

#include <gtest/gtest.h>

#include "core/LogLine.h"
#include "core/TextCase.h"

namespace {

core::CellStore Log(const std::vector<std::string>& lines) {
  // Twelve columns and one row more than there are lines, so line i lands in row i+1 and row 0
  // stays as the header.
  core::CellStore t(12, static_cast<int>(lines.size()) + 1, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) core::SetRowFromLogLine(t, static_cast<int>(i) + 1, lines[i]);
  return t;
}

// Separators, drive colons, wildcard and redirection characters, quotes and control bytes each
// become '_'; letters, digits, spaces and UTF-8 bytes pass through unchanged.
TEST(SafeResultName, ReplacesEverythingThatLeavesTheFolder) {
  const struct {
    std::string text, name;
  } cases[] = {
      {"DL1ABC", "DL1ABC"},
      {"dl1abc", "dl1abc"},
      {"R/P", "R_P"},
      {"..\\..\\x", ".._.._x"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"C:a*b?c<d>e|f\"g", "C_a_b_c_d_e_f_g"},
      {"a\tb\x1f" "c", "a_b_c"},
      {"KN18 \xC3\xA4", "KN18 \xC3\xA4"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::SafeResultName(c.text), c.name);
  EXPECT_EQ(core::SearchResultPath("/s", "R/P"), "/s/Temp/R_P.res");
  // Dots are not replaced: ".." plus ".res" gives "...res", and no separator is left to climb out
  // of Temp.
  EXPECT_EQ(core::SearchResultPath("/s", ".."), "/s/Temp/...res");
}

TEST(FilteredSaveName, BandUnderscoreMode) {
  // An empty mode still leaves the underscore after the band.
  EXPECT_EQ(core::FilteredSaveName("/s", "144", ""), "/s/Temp/144_.qso");
  EXPECT_EQ(core::FilteredSaveName("/s", "144", "FSK441"), "/s/Temp/144_FSK441.qso");
}

TEST(FoldCase, LatinGreekCyrillicAndLatin1Cells) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"DL1ABC", "dl1abc"},
      {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
      {"\xC5\x81\xC3\x93\xC5\xB9", "\xC5\x82\xC3\xB3\xC5\xBA"},  // ŁÓŹ
      {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80"},  // МИР
      {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                  // ΣΑ
      {"\xC4" "B", "\xC3\xA4" "b"},  // not UTF-8: read as Latin-1
      {"\xC3\x97", "\xC3\x97"},      // × has no case
  };
  // A byte run that is not valid UTF-8 is read as Latin-1 and comes out as lowercase UTF-8, so
  // both encodings fold to the same text.
  for (const auto& c : cases) EXPECT_EQ(core::FoldCase(c.in), c.out);
}

TEST(SearchLog, MatchesAnyCellOnceIgnoringCase) {
  core::CellStore t = Log({
      "2009-Mar-11,13:45,DL1ABC,JO62qm,144,FSK441",
      "2009-Mar-12,10:00,OH1XYZ,KP20le,144,JT65,,,,,,\"met dl1abc again\"",
      "2009-Mar-13,11:00,DL1ABC,JO62qm,432,CW,,,,,,dl1abc",
      "2009-Mar-14,12:00,SM5\xC3\x84\xC3\x85,JO89,50,CW",
      "2009-Mar-15,12:00,\"SM5\xC4\xC5\",JO89,50,CW",
      "2009-Mar-16,12:00,G4,ABC,144,CW",
  });
  // Row 1 matches in its call cell and row 2 inside a quoted remark; row 3 matches in two cells
  // but is returned once.
  const auto hits = core::SearchLog(t, "dl1abc");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], core::RowAsLogLine(t, 1));
  EXPECT_EQ(hits[1], core::RowAsLogLine(t, 2));
  EXPECT_EQ(hits[2], core::RowAsLogLine(t, 3));
  // Letters beyond ASCII, in a UTF-8 cell and in a Latin-1 cell alike.
  EXPECT_EQ(core::SearchLog(t, "sm5\xC3\xA4\xC3\xA5").size(), 2u);
  // Each cell by itself: "G4,ABC" spans two cells.
  EXPECT_TRUE(core::SearchLog(t, "G4,ABC").empty());
  // An empty query matches nothing rather than every row.
  EXPECT_TRUE(core::SearchLog(t, "").empty());
  EXPECT_TRUE(core::SearchLog(t, "nothing").empty());
}

TEST(SearchLog, RowsBeyondTheTableAreNotRead) {
  core::CellStore t = Log({"a,DL1ABC", "b,DL1ABC", "c,XX"});
  // With a row count of 2, only row 1 is data behind the header row.
  t.SetRowCount(2);  // rows 2 and 3 keep their texts, hidden
  EXPECT_EQ(core::SearchLog(t, "dl1abc").size(), 1u);
  // TableLines honours the row count the same way the search does.
  EXPECT_EQ(core::TableLines(t).size(), 1u);
}

TEST(TableLines, DataRowsAsCommaLines) {
  core::CellStore fresh(12, 6, 1);
  fresh.SetCell(0, 0, "      DATE");
  // The header row is skipped: six rows give five lines, each made of twelve empty cells joined by
  // eleven commas.
  const auto lines = core::TableLines(fresh);
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& l : lines) EXPECT_EQ(l, ",,,,,,,,,,,");
  // A table holding only the header row yields no lines.
  EXPECT_TRUE(core::TableLines(core::CellStore(12, 1, 1)).empty());
}

TEST(RemoveEmptyLines, KeepsBlankLines) {
  std::vector<std::string_view> lines = {"a", "", "", " ", "b", ""};
  core::RemoveEmptyLines(lines);
  // Only strings of length zero are dropped; a single space counts as content.
  EXPECT_EQ(lines, (std::vector<std::string_view>{"a", " ", "b"}));
}

}  // namespace
