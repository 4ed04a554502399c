#include "core/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whether a cell is shown (and searched) as UTF-8 or as Latin-1 rests on this check: a cell
// that only looks like UTF-8 must fall back to Latin-1.
TEST(IsValidUtf8, ShortestFormsOfScalarValuesOnly) {
  const struct {
    std::string bytes;
    bool valid;
    const char* what;
  } cases[] = {
      {"", true, "empty"},
      {"OH1XYZ KP20le", true, "ASCII"},
      {std::string("a\0b", 3), true, "NUL is ASCII"},
      {"\xC2\x80", true, "U+0080, first of two bytes"},
      {"\xC3\xA4", true, "a umlaut"},
      {"\xDF\xBF", true, "U+07FF"},
      {"\xE0\xA0\x80", true, "U+0800, first of three bytes"},
      {"\xE2\x82\xAC", true, "euro sign"},
      {"\xED\x9F\xBF", true, "U+D7FF, just below the surrogates"},
      {"\xEE\x80\x80", true, "U+E000, just above them"},
      {"\xEF\xBF\xBF", true, "U+FFFF"},
      {"\xF0\x90\x80\x80", true, "U+10000, first of four bytes"},
      {"\xF4\x8F\xBF\xBF", true, "U+10FFFF, the last"},
      // Overlong forms: a value written with more bytes than it needs.
      {"\xC0\x80", false, "overlong NUL"},
      {"\xC1\xBF", false, "overlong U+007F"},
      {"\xE0\x80\xAF", false, "overlong '/' in three bytes"},
      {"\xE0\x9F\xBF", false, "overlong U+07FF"},
      {"\xF0\x80\x80\xAF", false, "overlong '/' in four bytes"},
      {"\xF0\x8F\xBF\xBF", false, "overlong U+FFFF"},
      // Surrogates, alone or as a pair, are no scalar values.
      {"\xED\xA0\x80", false, "U+D800"},
      {"\xED\xBF\xBF", false, "U+DFFF"},
      {"\xED\xA0\xBD\xED\xB3\xA1", false, "surrogate pair"},
      // Beyond U+10FFFF and bytes that never start a sequence.
      {"\xF4\x90\x80\x80", false, "U+110000"},
      {"\xF5\x80\x80\x80", false, "lead byte F5"},
      {"\xF8\x88\x80\x80\x80", false, "five bytes"},
      {"\xFF", false, "FF"},
      {"\x80", false, "lone continuation byte"},
      {"\xC3", false, "cut after the lead byte"},
      {"\xE2\x82", false, "cut inside"},
      {"\xC3\x41", false, "continuation missing"},
      {"M\xFCller", false, "Latin-1 u umlaut"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::IsValidUtf8(c.bytes), c.valid) << c.what;
}

}  // namespace
