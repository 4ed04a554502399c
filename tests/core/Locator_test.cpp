/*
 * Checks core::IsSixCharLocator against a table of texts and their expected verdicts. Mixed case
 * and trailing extra characters pass. Out-of-range letters, digits where letters belong, blanks,
 * non-ASCII bytes and embedded NULs fail.
 */
#include "core/Locator.h"

#include <gtest/gtest.h>

#include <string>

TEST(IsSixCharLocator, TableOfTexts) {
  const struct {
    // Held as std::string so the length-given cases keep their embedded NUL.
    std::string text;
    bool valid;
  } cases[] = {
      {"KN18AA", true},   {"kn18aa", true},     {"Kn18aA", true},    {"jO65Ab", true},
      {"KN18AA22", true}, {"KN18AAxyz", true},  {"SX99XX", true},    {"AA00AA", true},
      {"KN18A", false},   {"", false},          {"KZ18AA", false},   {"YN18AA", false},
      {"KN1BAA", false},  {"K018AA", false},    {" KN18AA", false},  {"KN 18AA", false},
      {"OWNQRA", false},  {"KN18AY", false},    {"KN18az", false},   {"KN18\xC3\x84" "A", false},
      {std::string("KN18A\0", 6), false},       {std::string("KN\0" "18AA", 7), false},
  };
  // Quotes around the text make leading blanks and empty input visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(core::IsSixCharLocator(c.text), c.valid) << '"' << c.text << '"';
}
