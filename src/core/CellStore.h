#pragma once
// The cells of a string grid. Cells are kept per row where written; rows beyond the row count
// keep their texts, a row count below 1 is taken as 1, and a fixed header row that the row
// count swallows is gone for good.
//
// A row read from a log file is kept as the place of its line in the file's text, which the store
// holds once; its cells are found by reading the line when asked. A row that is written (an edit,
// a pass, a line that needs unquoting) is packed into a small store of its own. A text is freed
// as soon as no row reads from it any more, so no row can outlive the bytes it points into.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/HugePages.h"
#include "core/LineFile.h"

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

  // A view that stays valid until the store is next written.
  std::string_view Cell(int col, int row) const;
  // The line a row is still read from, as its file has it; empty for a row that was written.
  std::string_view FileLine(int row) const;
  // Where that line starts in its text (which a NUL ends); null for a row that was written.
  const char* FileLineStart(int row) const;
  // Asks the processor to fetch the row's line, which is read soon: rows read out of order
  // otherwise each wait for their line from memory.
  void Prefetch(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    const Ref r = rows_[row];
    if (r != 0 && !IsPacked(r)) __builtin_prefetch(LineStart(r));
  }
  // The first n cells of the row (n at most 12 is the fast case), read in one go.
  void RowCells(int row, std::string_view* cells, int n) const;
  void SetCell(int col, int row, std::string_view text);
  // Replaces every stored cell of the row with cells[0..n-1].
  void SetRowCells(int row, const std::string_view* cells, int n);
  // When row fromRow of from still reads its file line and first is a text without blanks,
  // commas, quotes or line ends: the row gets the first kLogColumns cells of that line, each empty
  // or missing one as a blank " ", with first as its first cell, and true. Otherwise nothing
  // changes and false.
  bool SetRowFromFileRow(int row, const CellStore& from, int fromRow, std::string_view first);
  void EmptyRow(int row);
  // Room for rows up to count (the header row counted), so that filling them never moves the
  // row list; no row changes.
  void ReserveRows(int count) {
    if (count > 0) rows_.reserve(static_cast<std::size_t>(count));
  }
  // Number of cells stored for the row (the highest written column plus one).
  int StoredCells(int row) const;

  // Fills rows firstRow, firstRow + 1 ... from the non-empty lines of text (the line rules of
  // LineFile.h), each row read from its line as a log line is (LogLine.h), and returns the number
  // of rows filled. The store keeps the text itself. step(row, lines) runs before each row is
  // filled, lines being the number of rows that will be filled.
  int FillRowsFromLines(FileText&& text, int firstRow, const std::function<void(int row, int lines)>& step);

  void SetObserver(CellStoreObserver* observer) { observer_ = observer; }
  // Writes between Begin and End are reported once, as one range.
  void BeginUpdate() { ++updateDepth_; }
  void EndUpdate();

  // Texts held for rows that read from them (for tests: a text no row reads is freed).
  int HeldTexts() const;

 private:
  // A row: 0 when nothing is stored; kPacked | index into packed_; or a text's slot (bits 56..62)
  // and the offset of the row's line in it (bits 0..54), with kCopied for a line the store
  // wrote into a block of its own, whose empty and missing cells read as blanks.
  using Ref = std::uint64_t;
  static constexpr Ref kPacked = Ref(1) << 63;
  static constexpr int kSlotShift = 56;
  static constexpr Ref kCopied = Ref(1) << 55;
  static constexpr Ref kOffsetMask = kCopied - 1;
  static constexpr int kSlots = 127;  // slot 0 is never used, so no line ref is 0

  struct Text {
    FileText bytes;                 // a file's text
    ByteBlock block;                // or a block of copied lines
    const char* base = nullptr;
    std::size_t end = 0;  // a NUL ends the text
    std::size_t capacity = 0;  // of a block
    std::size_t rows = 0;
  };

  static bool IsPacked(Ref r) { return (r & kPacked) != 0; }
  static bool IsCopied(Ref r) { return (r & (kPacked | kCopied)) == kCopied; }
  static int SlotOf(Ref r) { return static_cast<int>(r >> kSlotShift); }
  const char* LineStart(Ref r) const;
  void Release(Ref r);
  void Store(int row, std::string&& packed);
  int AdoptText(FileText&& text);
  int FreeSlot();
  void FreeText(Text& t);
  // The copied-lines block with room for n more bytes, begun anew when the current one is full.
  int BlockWithRoom(std::size_t n);
  void PackRowsOf(int slot);
  void Touched(int row);

  int colCount_;
  int rowCount_;
  int fixedRows_;
  std::vector<Ref, HugePageAllocator<Ref>> rows_;
  // Packed rows: uint32 count, count uint32 end offsets, then the cell bytes.
  std::vector<std::string> packed_;
  std::vector<std::uint32_t> freePacked_;
  std::vector<Text> texts_;  // index = slot
  int block_ = 0;             // the slot of the block being filled, 0 for none
  std::size_t blockBytes_ = 0;  // the blocks alive, for the size of the next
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
