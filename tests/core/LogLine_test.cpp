#include "core/LogLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/LineFile.h"
#include "core/LogWorkspace.h"
#include "support/TestFiles.h"

namespace {

using Cells = std::vector<std::string>;

Cells ReadRow(const std::string& line) {
  core::CellStore t(12, 2, 1);
  core::SetRowFromLogLine(t, 1, line);
  Cells cells;
  for (int c = 0; c < 12; ++c) cells.emplace_back(t.Cell(c, 1));
  return cells;
}

Cells Padded(Cells c) {
  c.resize(12);
  return c;
}

TEST(LogLine, ReadingRules) {
  const struct {
    std::string line;
    Cells cells;
  } cases[] = {
      {"2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441",
       {"2009-Mar-11", "13:45", "OH1XYZ", "KP20le", "144", "FSK441"}},
      {"a,,b", {"a", " ", "b"}},                     // an empty field is one blank
      {"a, b ,c", {"a", "b", "c"}},                  // blanks around commas make no fields
      {"a b\tc", {"a", "b", "c"}},                   // blanks and tabs separate like commas
      {"a,", {"a", " "}},                            // a final comma adds an empty field
      {"a,  ", {"a"}},                               // ...but not when blanks follow it
      {"\"x y\",z", {"x y", "z"}},                   // quotes keep blanks
      {"\"x\"\"y\"", {"x\"y"}},                      // doubled quotes
      {"\"ab\"cd", {"ab", "cd"}},                    // text after a closing quote is a field
      {"\"abc", {"ab"}},                             // unclosed: last character dropped
      {"\"a", {" "}},                                // lone quote and one character: empty
      {"", {}},
      {"   ", {}},
      {"  \x01lead", {"lead"}},
      {"\xC3\xA9t\xE9,x", {"\xC3\xA9t\xE9", "x"}},   // high bytes are ordinary characters
      {std::string("ab\0,cd", 6), {"ab"}},           // NUL ends the text
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {"1,2,3,4,5,6,7,8,9,10,11,two words", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "two"}},
      {"1,2,3,4,5,6,7,8,9,10,11,\"two words\"",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "two words"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadRow(c.line), Padded(c.cells)) << c.line;
}

TEST(LogLine, WritingRules) {
  const struct {
    Cells cells;
    std::string line;
  } cases[] = {
      {{"a", " ", "b"}, "a,\" \",b,,,,,,,,,"},
      {{}, ",,,,,,,,,,,"},
      {{"x\"y\""}, "\"x\"\"y\"\"\",,,,,,,,,,,"},
      {{"a,b", "t\tx", "two words"}, "\"a,b\",\"t\tx\",\"two words\",,,,,,,,,"},
      {{" ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "},
       "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \""},
  };
  for (const auto& c : cases) {
    core::CellStore t(12, 2, 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i) t.SetCell(static_cast<int>(i), 1, c.cells[i]);
    t.SetCell(12, 1, "beyond");  // columns past the twelfth are never part of a line
    EXPECT_EQ(core::RowAsLogLine(t, 1), c.line);
  }
}

TEST(LogLine, RoundTripKeepsCellsButEmptyBecomesBlank) {
  const Cells row = {"2009-Mar-11", "13:45", "x\"y", "a b", "", "c,d", "\xB7", "", "", "", "", "n"};
  core::CellStore t(12, 3, 1);
  for (int c = 0; c < 12; ++c) t.SetCell(c, 1, row[c]);
  core::SetRowFromLogLine(t, 2, core::RowAsLogLine(t, 1));
  for (int c = 0; c < 12; ++c) EXPECT_EQ(t.Cell(c, 2), row[c].empty() ? " " : row[c]) << c;
}

TEST(CellStore, StorageRules) {
  core::CellStore t(12, 10, 1);
  EXPECT_EQ(t.Cell(3, 7), "");
  t.SetCell(20, 50, "far");  // beyond the columns and the rows
  EXPECT_EQ(t.Cell(20, 50), "far");
  t.SetCell(0, 8, "eight");
  t.SetRowCount(3);
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.Cell(0, 8), "eight");  // hidden rows keep their texts
  t.SetRowCount(10);
  EXPECT_EQ(t.Cell(0, 8), "eight");
  t.EmptyRow(50);  // emptying works beyond the row count
  EXPECT_EQ(t.Cell(20, 50), "");
  EXPECT_EQ(t.FixedRows(), 1);
  for (int n : {0, 1, -5}) {
    core::CellStore u(12, 6, 1);
    u.SetRowCount(n);
    EXPECT_EQ(u.RowCount(), 1);
    EXPECT_EQ(u.FixedRows(), 0);
    u.SetRowCount(6);
    EXPECT_EQ(u.FixedRows(), 0) << "the header row stays lost";
  }
}

TEST(CellStore, SetCellFromItsOwnText) {
  core::CellStore t(3, 2, 0);
  t.SetCell(0, 0, "abcdef");
  t.SetCell(2, 0, t.Cell(0, 0).substr(2));
  EXPECT_EQ(t.Cell(2, 0), "cdef");
  EXPECT_EQ(t.Cell(0, 0), "abcdef");
}

}  // namespace

namespace {
TEST(CellStore, CopyIntoANewRowFromAShortRow) {
  core::CellStore t(3, 2, 0);
  t.SetCell(0, 1, "ab");  // a short row, kept inside its string object
  t.SetCell(0, 5000, t.Cell(0, 1));
  t.SetCell(1, 1, t.Cell(0, 1));
  EXPECT_EQ(t.Cell(0, 5000), "ab");
  EXPECT_EQ(t.Cell(1, 1), "ab");
}
}  // namespace

namespace {

// Rows 1..rows of a table as a saved log has them: each row's line and CR LF.
std::string RowLines(const core::CellStore& t, int rows) {
  std::string lines;
  for (int r = 1; r <= rows; ++r) lines += core::RowAsLogLine(t, r) + "\r\n";
  return lines;
}

// The bytes write(path) leaves in a new file.
template <class Write>
std::string WrittenBytes(const Write& write) {
  testing_support::TempDir tmp;
  const std::string path = tmp.Path("saved.log");
  write(path);
  return testing_support::ReadBytes(path);
}

// Rows filled from a text read exactly as rows filled line by line, whatever the line holds.
TEST(CellStore, RowsFromATextReadAsTheirLines) {
  static const char kText[] =
      "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441\r\n"
      "a,,b\r\n\r\n"
      "   \n"
      "a, b ,c\r"
      "a b\tc\n\r"
      "a,\r\n"
      "a,  \r\n"
      ",\r\n"
      ",,,,,,,,,,,,,,\r\n"
      "1,2,3,4,5,6,7,8,9,10,11,two words\r\n"
      "1,2,3,4,5,6,7,8,9,10,11,12\r\n"
      "1,2,3,4,5,6,7,8,9,10,11,12,13\r\n"
      "a,b,\r\n"
      ",a\r\n"
      "\"x y\",z\r\n"
      "\"x\"\"y\",1,2,3,4,5,6,7,8,9,10,11,12\r\n"
      "ab\"cd,e\r\n"
      "\"abc\r\n"
      "\xC3\xA9t\xE9,\x01x\x7F\r\n"
      "last,line,no,end\0hidden,after,nul\r\n";
  const std::string text(kText, sizeof kText - 1);
  std::vector<std::string_view> lines = core::SplitLineViews(text);
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](std::string_view l) { return l.empty(); }),
              lines.end());
  core::CellStore expected(14, 2, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) core::SetRowFromLogLine(expected, static_cast<int>(i) + 1, lines[i]);

  core::CellStore t(14, 2, 1);
  std::vector<std::pair<int, int>> steps;
  const int filled = t.FillRowsFromLines(core::FileText::Copy(text), 1, [&](int r, int n) { steps.emplace_back(r, n); });
  ASSERT_EQ(filled, static_cast<int>(lines.size()));
  ASSERT_EQ(steps.size(), lines.size());
  EXPECT_EQ(steps.back(), std::make_pair(filled, filled));
  for (int r = 1; r <= filled + 1; ++r) {
    EXPECT_EQ(t.StoredCells(r), expected.StoredCells(r)) << r;
    std::string_view cells[14];
    t.RowCells(r, cells, 14);
    for (int c = 0; c < 14; ++c) {
      EXPECT_EQ(t.Cell(c, r), expected.Cell(c, r)) << c << "," << r;
      EXPECT_EQ(cells[c], expected.Cell(c, r)) << c << "," << r;
    }
    EXPECT_EQ(core::RowAsLogLine(t, r), core::RowAsLogLine(expected, r)) << r;
  }
  // Saved, every row is the line RowAsLogLine gives, also where the file line is copied.
  const std::string saved = WrittenBytes([&](const std::string& path) {
    core::WriteFileWith(path, [&](core::FileSink& out) {
      for (int r = 1; r <= filled; ++r) core::AppendRowLine(out, t, r);
    });
  });
  EXPECT_EQ(saved, RowLines(expected, filled));
}

// A saved log is, byte for byte, what its rows give line by line, whichever way each row is
// written: plain lines copied through, and rows that are edited, quoted or otherwise need their
// cells, over several of the writer's chunks.
TEST(CellStore, SavedLogIsItsRowsLineByLine) {
  const std::string plain4096 = std::string(4089, 'p') + ",a,b,c";  // 4096 bytes
  std::string block =
      "2009-Mar-11,13:45,OH1XYZ,KP20le,144,FSK441,-5,-3,,,,Es\r\n"
      "1,2,3,4,5,6,7,8,9,10,11,12\r\n"
      "1,2,3,4,5,6,7,8,9,10,11,12\n"
      "a,,b\r\n\r\n"
      "\r\n"
      "c,d\r"
      "e,f\n\r"
      ",lead\r\n"
      "trail,\r\n"
      ",\r\n"
      "1,2,3,4,5,6,7,8,9,10,11,12,13 \"x y\"\r\n"
      "1,2,3,4,5,6,7,8,9,10,11,,13\r\n"
      "1,2,3,4,5,6,7,8,9,10,,\r\n"
      "\"q u\",\"a\"\"b\",c\r\n"
      "a b,c\r\n"
      "x\tz,\x01,\x7F\xC3\xA9\r\n"
      "   \r\n" +
      plain4096 + "\r\n" + plain4096 + "p\r\n";
  std::string text;
  while (text.size() < 3 * core::FileSink::kChunk) text += block;
  text += "last,line";

  core::CellStore t(12, 2, 1);
  const int filled = t.FillRowsFromLines(core::FileText::Copy(text), 1, nullptr);
  t.SetRowCount(filled + 1);
  std::vector<std::string_view> lines = core::SplitLineViews(text);
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](std::string_view l) { return l.empty(); }),
              lines.end());
  ASSERT_EQ(filled, static_cast<int>(lines.size()));
  core::CellStore expected(12, filled + 1, 1);
  for (int r = 1; r <= filled; ++r) core::SetRowFromLogLine(expected, r, lines[r - 1]);
  for (int r = 3; r <= filled; r += 7) {  // edits between rows that still read the text
    const std::string edited = r % 2 ? "ed" + std::to_string(r) : "";
    t.SetCell(r % 12, r, edited);
    expected.SetCell(r % 12, r, edited);
  }

  const std::string saved = WrittenBytes([&](const std::string& path) {
    core::WriteFileWith(path, [&](core::FileSink& out) { core::AppendTableLines(out, t); });
  });
  const std::string want = RowLines(expected, filled);
  ASSERT_EQ(saved.size(), want.size());
  EXPECT_TRUE(saved == want);
}

// Saved in pieces of rows on several threads, a log is the same bytes: rows copied from the
// file and rows built from cells meet at the pieces' edges, and a row longer than the writer's
// chunk sits inside a piece.
TEST(CellStore, LogSavedInPiecesIsItsRowsLineByLine) {
  const int k = core::kRowsPerSavePiece;
  const int rows = 3 * k + 100;
  std::string text;
  for (int r = 1; r <= rows; ++r) {
    text += "2024-Jan-01,10:" + std::to_string(r % 60) + ",CALL" + std::to_string(r) + ",KO85,144,FSK441";
    text += r % 5 == 0 ? ",,,,,,x\r\n" : "\r\n";
  }
  core::CellStore t(12, 2, 1);
  ASSERT_EQ(t.FillRowsFromLines(core::FileText::Copy(text), 1, nullptr), rows);
  t.SetRowCount(rows + 1);
  const std::string huge(core::FileSink::kChunk + 77, 'h');
  for (const int r : {1, k - 1, k, k + 1, k + 2, 2 * k, 2 * k + 1, 3 * k, rows}) t.SetCell(r % 12, r, "ed it");
  t.SetCell(3, k + 10, huge);
  t.SetCell(0, 2 * k - 1, "");

  const std::string saved =
      WrittenBytes([&](const std::string& path) { core::WriteFileAtomicWith(path, core::TableLinePieces(t)); });
  const std::string want = RowLines(t, rows);
  ASSERT_EQ(saved.size(), want.size());
  EXPECT_TRUE(saved == want);
}

// A cell read alone is the cell its whole row gives, wherever the line lies in the pages of its
// text and whatever blanks, commas and line ends it holds.
TEST(CellStore, ACellReadAloneIsTheCellOfItsRow) {
  const std::vector<std::string> pieces = {"ab", "", " ", "\t", ",", ",,", "x y", "\x01", "2009-Mar-11",
                                           "144", " ,", ", ", "\xC3\xA9", "\x7F", "long-field-text"};
  std::string text;
  unsigned seed = 7;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  while (text.size() < 4 * 4096) {
    const unsigned n = next(14);
    for (unsigned i = 0; i < n; ++i) text += pieces[next(static_cast<unsigned>(pieces.size()))];
    text += next(3) == 0 ? "\n" : "\r\n";
  }
  text += "last,line,,";
  core::CellStore t(12, 2, 1);
  const int filled = t.FillRowsFromLines(core::FileText::Copy(text), 1, nullptr);
  ASSERT_GT(filled, 300);
  for (int r = 1; r <= filled; ++r) {
    std::string_view cells[12];
    t.RowCells(r, cells, 12);
    for (int c = 0; c < 14; ++c) ASSERT_EQ(t.Cell(c, r), c < 12 ? cells[c] : std::string_view()) << c << "," << r;
  }
}

// A row keeps the text it reads from alive, and only as long as it reads from it.
TEST(CellStore, ATextLivesAsLongAsARowReadsIt) {
  core::CellStore t(12, 2, 1);
  t.FillRowsFromLines(core::FileText::Copy("a1,x\r\na2\r\na3,KP20le,1"), 1, nullptr);
  t.SetCell(0, 1, "edited");  // the edited row is packed, its neighbours still read the text
  EXPECT_EQ(core::RowAsLogLine(t, 1), "edited,x,,,,,,,,,,");
  t.FillRowsFromLines(core::FileText::Copy("b1\r\nb2"), 1, nullptr);  // a smaller log: row 3 still reads the first text
  EXPECT_EQ(t.HeldTexts(), 2);
  EXPECT_EQ(t.Cell(1, 3), "KP20le");
  t.SetCell(11, 3, "note");  // the last row of the first text is packed: the text goes
  EXPECT_EQ(t.HeldTexts(), 1);
  EXPECT_EQ(core::RowAsLogLine(t, 3), "a3,KP20le,1,,,,,,,,,note");
  t.FillRowsFromLines(core::FileText::Copy("\"quoted only\""), 1, nullptr);  // packed at once: nothing to hold
  t.FillRowsFromLines(core::FileText::Copy("c1\r\nc2\r\nc3"), 1, nullptr);
  EXPECT_EQ(t.HeldTexts(), 1);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.Cell(0, r), "c" + std::to_string(r));
  t.EmptyRow(1);
  t.EmptyRow(2);
  t.SetRowCells(3, nullptr, 0);
  EXPECT_EQ(t.HeldTexts(), 0);

  // More texts alive than the store has places for: the oldest rows are packed, none is lost.
  constexpr int kTexts = 140;
  for (int i = 0; i < kTexts; ++i) {
    std::string text;
    for (int r = 1; r <= kTexts - i; ++r) text += "t" + std::to_string(i) + ",r" + std::to_string(r) + "\n";
    t.FillRowsFromLines(core::FileText::Copy(text), 1, nullptr);
  }
  for (int r = 1; r <= kTexts; ++r) {
    EXPECT_EQ(t.Cell(0, r), "t" + std::to_string(kTexts - r)) << r;
    EXPECT_EQ(t.Cell(1, r), "r" + std::to_string(r)) << r;
  }
}

}  // namespace
