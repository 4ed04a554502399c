#pragma once
// The cells of a string grid. Cells are kept per row where written; rows beyond the row count
// keep their texts, a row count below 1 is taken as 1, and a fixed header row that the row
// count swallows is gone for good.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class CellStoreObserver {
 public:
  virtual ~CellStoreObserver() = default;
  // Called around a change of the row count or of the number of fixed rows.
  virtual void RowCountAboutToChange(int oldCount, int newCount, int oldFixed, int newFixed) = 0;
  virtual void RowCountChanged() = 0;
  // Cells of rows firstRow..lastRow (inclusive) were written.
  virtual void CellsChanged(int firstRow, int lastRow) = 0;
};

class CellStore {
 public:
  CellStore(int colCount, int rowCount, int fixedRows);

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  int FixedRows() const { return fixedRows_; }
  void SetRowCount(int n);

  std::string_view Cell(int col, int row) const;
  void SetCell(int col, int row, std::string_view text);
  // Replaces every stored cell of the row with cells[0..n-1].
  void SetRowCells(int row, const std::string_view* cells, int n);
  void EmptyRow(int row);
  // Number of cells stored for the row (the highest written column plus one).
  int StoredCells(int row) const;

  void SetObserver(CellStoreObserver* observer) { observer_ = observer; }
  // Writes between Begin and End are reported once, as one range.
  void BeginUpdate() { ++updateDepth_; }
  void EndUpdate();

 private:
  void Touched(int row);

  int colCount_;
  int rowCount_;
  int fixedRows_;
  // One packed text per row: uint32 count, count uint32 end offsets, then the cell bytes.
  std::vector<std::string> rows_;
  CellStoreObserver* observer_ = nullptr;
  int updateDepth_ = 0;
  int dirtyFirst_ = -1;
  int dirtyLast_ = -1;
};

// Groups the writes of one command into one change report.
class CellStoreUpdate {
 public:
  explicit CellStoreUpdate(CellStore& s) : s_(s) { s_.BeginUpdate(); }
  ~CellStoreUpdate() { s_.EndUpdate(); }
  CellStoreUpdate(const CellStoreUpdate&) = delete;
  CellStoreUpdate& operator=(const CellStoreUpdate&) = delete;

 private:
  CellStore& s_;
};

}  // namespace core
