#include "core/WorkedSquares.h"

#include <algorithm>
#include <string_view>
#include <cstdint>

#include "core/LineFile.h"
#include "core/LogColumns.h"
#include "core/Parallel.h"

namespace core {

namespace {
// Below this many data rows the empty text is one of the values.
constexpr int kRowsWithoutEmptyValue = 2048;

// The distinct texts of at most four bytes, each kept as one number (its length and its bytes)
// in an open-addressing table: a million rows cost a million probes, no node per value.
class ShortTextSet {
 public:
  void Insert(std::string_view v) {
    std::uint64_t key = static_cast<std::uint64_t>(v.size() + 1) << 32;
    for (std::size_t i = 0; i < v.size(); ++i) key |= static_cast<std::uint64_t>(static_cast<unsigned char>(v[i])) << (8 * i);
    InsertKey(key);
  }
  void InsertKey(std::uint64_t key) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    std::size_t at = Slot(key);
    while (slots_[at] != 0 && slots_[at] != key) at = (at + 1) & (slots_.size() - 1);
    if (slots_[at] == 0) {
      slots_[at] = key;
      ++used_;
    }
  }
  void Merge(const ShortTextSet& other) {
    for (const std::uint64_t key : other.slots_)
      if (key != 0) InsertKey(key);
  }
  std::vector<std::string> Values() const {
    std::vector<std::string> values;
    values.reserve(used_);
    for (const std::uint64_t key : slots_) {
      if (key == 0) continue;
      std::string v(static_cast<std::size_t>(key >> 32) - 1, '\0');
      for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<char>(key >> (8 * i));
      values.push_back(std::move(v));
    }
    return values;
  }

 private:
  std::size_t Slot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 4096 : old.size() * 2, 0);
    used_ = 0;
    for (const std::uint64_t key : old) {
      if (key == 0) continue;
      std::size_t at = Slot(key);
      while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = key;
      ++used_;
    }
  }

  std::vector<std::uint64_t> slots_;
  std::size_t used_ = 0;
};

}  // namespace

SquareList CollectWorkedSquares(const CellStore& table) {
  const int dataRows = std::max(0, table.RowCount() - 1);
  // A long table is read in parts at once, each into a set of its own.
  std::vector<ShortTextSet> parts(kMostParts);
  const int n = ForEachPart(1, dataRows + 1, 1 << 16, [&](int part, int first, int last) {
    ShortTextSet& set = parts[static_cast<std::size_t>(part)];
    for (int r = first; r < last; ++r) set.Insert(table.Cell(kWwlocColumn, r).substr(0, 4));
  });
  ShortTextSet& distinct = parts[0];
  for (int part = 1; part < n; ++part) distinct.Merge(parts[static_cast<std::size_t>(part)]);
  if (dataRows < kRowsWithoutEmptyValue) distinct.Insert(std::string_view());
  SquareList list;
  list.values = distinct.Values();
  std::sort(list.values.begin(), list.values.end());
  list.count = list.values.empty() ? 0 : static_cast<int>(list.values.size()) - (list.values.front().empty() ? 1 : 0);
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
