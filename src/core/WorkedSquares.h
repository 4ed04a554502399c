#pragma once
// Lists of worked squares (".qth"): the distinct first four characters of the WWLOC cells of a
// table's data rows, in byte order, one per CR LF line.
#include <string>
#include <vector>

#include "core/CellStore.h"

namespace core {

// The distinct values of data rows 1..R-1 in ascending byte order, and the square count k (the
// distinct values other than the empty text, all lengths counted). Every data row counts, however
// many there are: the list grows with the table. A table of fewer than 2048 data rows also
// yields the empty text, so its list begins with an empty line; from 2048 rows on the empty
// text is listed only when a row's cell is empty. k never counts it.
struct SquareList {
  std::vector<std::string> values;
  int count = 0;
};
SquareList CollectWorkedSquares(const CellStore& table);

// Writes the list to path (four-character rule: keep only values of exactly four characters)
// and returns k. EFCreateError when the file cannot be created.
int WriteWorkedSquareList(const CellStore& table, const std::string& path, bool fourCharRule);

}  // namespace core
