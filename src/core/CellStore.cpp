#include "core/CellStore.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

std::uint32_t Load32(const std::string& packed, std::size_t index) {
  std::uint32_t v;
  std::memcpy(&v, packed.data() + index * 4, 4);
  return v;
}

void Store32(std::string& packed, std::size_t index, std::uint32_t v) {
  std::memcpy(&packed[index * 4], &v, 4);
}

std::uint32_t CountOf(const std::string& packed) { return packed.empty() ? 0 : Load32(packed, 0); }

std::string_view CellOf(const std::string& packed, int col) {
  const std::uint32_t n = CountOf(packed);
  if (col < 0 || static_cast<std::uint32_t>(col) >= n) return {};
  const std::size_t base = 4 * (1 + static_cast<std::size_t>(n));
  const std::uint32_t begin = col == 0 ? 0 : Load32(packed, col);
  const std::uint32_t end = Load32(packed, col + 1);
  return std::string_view(packed.data() + base + begin, end - begin);
}

std::string Pack(const std::string_view* cells, int n) {
  // Trailing empty cells need no storage.
  while (n > 0 && cells[n - 1].empty()) --n;
  if (n == 0) return {};
  std::size_t bytes = 0;
  for (int i = 0; i < n; ++i) bytes += cells[i].size();
  std::string packed(4 * (1 + static_cast<std::size_t>(n)) + bytes, '\0');
  Store32(packed, 0, static_cast<std::uint32_t>(n));
  std::size_t pos = 0;
  char* data = &packed[4 * (1 + static_cast<std::size_t>(n))];
  for (int i = 0; i < n; ++i) {
    if (!cells[i].empty()) std::memcpy(data + pos, cells[i].data(), cells[i].size());
    pos += cells[i].size();
    Store32(packed, i + 1, static_cast<std::uint32_t>(pos));
  }
  return packed;
}

}  // namespace

CellStore::CellStore(int colCount, int rowCount, int fixedRows)
    : colCount_(colCount), rowCount_(std::max(1, rowCount)), fixedRows_(fixedRows) {
  if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
}

void CellStore::SetRowCount(int n) {
  n = std::max(1, n);
  const int fixed = fixedRows_ >= n ? n - 1 : fixedRows_;
  if (n == rowCount_ && fixed == fixedRows_) return;
  if (observer_) observer_->RowCountAboutToChange(rowCount_, n, fixedRows_, fixed);
  rowCount_ = n;
  fixedRows_ = fixed;
  if (observer_) observer_->RowCountChanged();
}

std::string_view CellStore::Cell(int col, int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
  return CellOf(rows_[row], col);
}

int CellStore::StoredCells(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0;
  return static_cast<int>(CountOf(rows_[row]));
}

void CellStore::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || row < 0) return;
  const int stored = StoredCells(row);
  const int n = std::max(stored, col + 1);
  // Views into the old row stay valid: the new row is packed before it replaces the old one.
  std::string_view small[16];
  std::vector<std::string_view> large;
  std::string_view* views = small;
  if (n > 16) {
    large.resize(n);
    views = large.data();
  }
  for (int i = 0; i < n; ++i) views[i] = i < stored ? Cell(i, row) : std::string_view();
  views[col] = text;
  SetRowCells(row, views, n);
}

void CellStore::SetRowCells(int row, const std::string_view* cells, int n) {
  if (row < 0) return;
  std::string packed = Pack(cells, n);
  if (static_cast<std::size_t>(row) >= rows_.size()) {
    if (packed.empty()) return;  // nothing stored there, nothing to empty
    // Pack before growing: the cells may view into rows that growing moves.
    rows_.resize(static_cast<std::size_t>(row) + 1);
  }
  rows_[row] = std::move(packed);
  Touched(row);
}

void CellStore::EmptyRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  rows_[row].clear();
  rows_[row].shrink_to_fit();
  Touched(row);
}

void CellStore::Touched(int row) {
  if (updateDepth_ > 0) {
    dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
    dirtyLast_ = std::max(dirtyLast_, row);
    return;
  }
  if (observer_) observer_->CellsChanged(row, row);
}

void CellStore::EndUpdate() {
  if (updateDepth_ > 0 && --updateDepth_ == 0 && dirtyFirst_ >= 0) {
    const int first = dirtyFirst_, last = dirtyLast_;
    dirtyFirst_ = dirtyLast_ = -1;
    if (observer_) observer_->CellsChanged(first, last);
  }
}

}  // namespace core
