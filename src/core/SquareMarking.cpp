/*
 * Turns one worked-square line into a grid mark. Its first two characters must name the selected
 * field, or in Europe mode one of the fields IJKL by PONM, which shift the mark by 10 squares. The
 * third character, a digit, is the column, and the fourth is the row counted from the top.
 */
#include "core/SquareMarking.h"

#include <algorithm>

#include "core/Errors.h"

namespace core {

namespace {

bool IsDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// Character n (from 1) of the line as a text of one character, empty beyond its end.
std::string_view Char(std::string_view line, std::size_t n) {
  return n <= line.size() ? line.substr(n - 1, 1) : std::string_view();
}

}  // namespace

bool EuropeFieldBases(std::string_view field, int& colBase, int& rowBase) {
  if (field.size() != 2) return false;
  static constexpr std::string_view kCols = "IJKL", kRows = "PONM";
  const auto c = kCols.find(field[0]);
  const auto r = kRows.find(field[1]);
  if (c == std::string_view::npos || r == std::string_view::npos) return false;
  colBase = static_cast<int>(c) * 10;
  rowBase = static_cast<int>(r) * 10;
  return true;
}

std::optional<SquareMark> MarkForLine(std::string_view line, const SquareSelection& sel, int currentRow) {
  const std::string_view field = line.substr(0, std::min<std::size_t>(line.size(), 2));
  int colBase = 0, rowBase = 0;
  if (sel.europe) {
    if (!EuropeFieldBases(field, colBase, rowBase)) return std::nullopt;
  } else if (field != sel.field) {
    return std::nullopt;
  }
  const std::string_view d1 = Char(line, 3), d2 = Char(line, 4);
  if (!IsDigit(d1)) throw EConvertError(std::string(d1));
  SquareMark m;
  m.col = (d1[0] - '0') + colBase;
  // For "JO12" in Europe mode: col is 1 + 10 = 11 and row is 10 + 9 - 2 = 17. A line with no
  // fourth digit keeps currentRow.
  m.row = IsDigit(d2) ? rowBase + 9 - (d2[0] - '0') : currentRow;
  m.text.reserve(2);
  m.text.append(d1).append(d2);
  return m;
}

}  // namespace core
