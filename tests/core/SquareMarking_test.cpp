/*
 * Checks core::MarkForLine, which turns a line of a square list into the column, row and text of a
 * mark in one field or in the Europe set, and core::EuropeFieldBases, which gives each Europe
 * field its column and row base. The case table drives one call per line. A line that is skipped
 * yields no value. A line of the right field whose third character is no digit throws
 * core::EConvertError. The last test walks all 676 two-letter fields.
 */
#include "core/SquareMarking.h"

#include <gtest/gtest.h>

#include "core/Errors.h"

namespace {

struct Case {
  const char* line;
  bool europe;
  const char* field;
  int col, row;        // -1: the line is skipped
  const char* text;
};

// Row used when the fourth character is missing or not a digit. In Europe it is taken as it is,
// without a field's row base, so "JN5" lands on row 3.
constexpr int kCurrentRow = 3;

// Worked examples, the skips and the current-row fall-back, one field "JN" or the Europe set.
const Case kCases[] = {
    {"JN58", false, "JN", 5, 1, "58"},
    {"JN09", false, "JN", 0, 0, "09"},
    {"JN90", false, "JN", 9, 9, "90"},
    {"JN58xy", false, "JN", 5, 1, "58"},  // characters after the fourth are not used
    {"JN5", false, "JN", 5, kCurrentRow, "5"},
    {"JN5X", false, "JN", 5, kCurrentRow, "5X"},
    {"JN5 ", false, "JN", 5, kCurrentRow, "5 "},
    {"IP09", true, "", 0, 0, "09"},
    {"JN58", true, "", 15, 21, "58"},
    {"LM90", true, "", 39, 39, "90"},
    {"LP00", true, "", 30, 9, "00"},
    {"KO99", true, "", 29, 10, "99"},
    {"JN5", true, "", 15, kCurrentRow, "5"},  // no row base for the current row
    // Skipped before anything is converted.
    {"JO55", false, "JN", -1, -1, ""},
    {"jn58", false, "JN", -1, -1, ""},
    {"Jn58", false, "JN", -1, -1, ""},
    {"", false, "JN", -1, -1, ""},
    {"J", false, "JN", -1, -1, ""},
    {"JNX8", false, "JO", -1, -1, ""},
    {"HN58", true, "", -1, -1, ""},
    {"JQ58", true, "", -1, -1, ""},
    {"jn58", true, "", -1, -1, ""},
    {"", true, "", -1, -1, ""},
    {"JN58", false, "IM-P, JM-P, KM-P, LM-P", -1, -1, ""},
    {"JN58", false, "", -1, -1, ""},
};

TEST(SquareMarking, MarksAndSkips) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line) + (c.europe ? " in Europe" : std::string(" in ") + c.field));
    // The column is the third digit plus the field's column base, and the row is nine minus the
    // fourth digit plus the row base: "JN58" in Europe gives 10 + 5 = 15 and 20 + (9 - 8) = 21.
    // The field is checked first, so "JNX8" is skipped against "JO" but throws against "JN".
    const auto m = core::MarkForLine(c.line, {c.europe, c.field}, kCurrentRow);
    if (c.col < 0) {
      EXPECT_FALSE(m.has_value());
      continue;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->col, c.col);
    EXPECT_EQ(m->row, c.row);
    EXPECT_EQ(m->text, c.text);
  }
}

TEST(SquareMarking, ThirdCharacterMustBeADigit) {
  const struct {
    const char* line;
    bool europe;
    const char* message;
  } cases[] = {
      {"JN", false, "'' is not a valid integer value"},
      {"JNX8", false, "'X' is not a valid integer value"},
      {"JN 8", false, "' ' is not a valid integer value"},
      {"JN-1", true, "'-' is not a valid integer value"},
      {"LP", true, "'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      // The field matches every line here, so each call reaches the digit check; "JN" and "LP"
      // have no third character and report an empty one.
      core::MarkForLine(c.line, {c.europe, "JN"}, 0);
      ADD_FAILURE() << c.line << " converted";
    } catch (const core::EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(SquareMarking, EuropeFieldsAreTheSixteenIMToLP) {
  int n = 0;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      int c = -1, r = -1;
      const char f[] = {a, b, 0};
      // Fields outside the set return false and are not counted; for "LM" the bases are (L - I) *
      // 10 = 30 and (P - M) * 10 = 30.
      if (!core::EuropeFieldBases(f, c, r)) continue;
      ++n;
      EXPECT_EQ(c, (a - 'I') * 10) << f;
      EXPECT_EQ(r, ('P' - b) * 10) << f;
    }
  EXPECT_EQ(n, 16);
}

}  // namespace
