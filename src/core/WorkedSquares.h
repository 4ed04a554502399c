#pragma once
// Lists of worked squares (".qth"): the distinct first four characters of the WWLOC cells of a
// table's data rows, in byte order, one per CR LF line.
#include <string>
#include <vector>

#include "core/CellStore.h"

namespace core {

constexpr int kWwlocColumn = 3;

// The distinct values of data rows 1..R-1 in ascending byte order, and the square count k (the
// distinct values other than the empty text, all lengths counted). A table of fewer than 2048
// data rows also yields the empty text, as the classic fixed working list of 2048 entries did.
struct SquareList {
  std::vector<std::string> values;
  int count = 0;
};
SquareList CollectWorkedSquares(const CellStore& table);

// Writes the list to path (four-character rule: keep only values of exactly four characters)
// and returns k. EFCreateError when the file cannot be created.
int WriteWorkedSquareList(const CellStore& table, const std::string& path, bool fourCharRule);

}  // namespace core
