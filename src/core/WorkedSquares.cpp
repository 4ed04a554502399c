#include "core/WorkedSquares.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/LineFile.h"
#include "core/LogColumns.h"

namespace core {

namespace {
// Below this many data rows the empty text is one of the values.
constexpr int kRowsWithoutEmptyValue = 2048;
}

SquareList CollectWorkedSquares(const CellStore& table) {
  const int dataRows = std::max(0, table.RowCount() - 1);
  std::unordered_set<std::string_view> distinct;
  for (int r = 1; r <= dataRows; ++r) distinct.insert(table.Cell(kWwlocColumn, r).substr(0, 4));
  if (dataRows < kRowsWithoutEmptyValue) distinct.insert(std::string_view());
  SquareList list;
  list.values.assign(distinct.begin(), distinct.end());
  std::sort(list.values.begin(), list.values.end());
  list.count = static_cast<int>(list.values.size()) - (list.values.front().empty() ? 1 : 0);
  return list;
}

int WriteWorkedSquareList(const CellStore& table, const std::string& path, bool fourCharRule) {
  SquareList list = CollectWorkedSquares(table);
  if (fourCharRule)
    list.values.erase(std::remove_if(list.values.begin(), list.values.end(),
                                     [](const std::string& v) { return v.size() != 4; }),
                      list.values.end());
  WriteLines(path, list.values);
  return list.count;
}

}  // namespace core
