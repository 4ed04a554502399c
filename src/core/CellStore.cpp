#include "core/CellStore.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/LogColumns.h"
#include "core/LogLine.h"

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

// Reading a line kept as a place in a text: the line rules without quotes, which such lines
// never hold. The byte after a text's end is always a NUL, so the scan needs no bounds.
enum : unsigned char { kFieldChar, kBlankChar, kComma, kLineEnd };

constexpr std::size_t kLongLine = 4096;

struct CharClasses {
  std::array<unsigned char, 256> of{};
  constexpr CharClasses() {
    for (int c = 1; c <= 32; ++c) of[c] = kBlankChar;
    of[0] = of['\r'] = of['\n'] = kLineEnd;
    of[','] = kComma;
  }
};
constexpr CharClasses kClasses;

inline unsigned char ClassOf(const char* p) { return kClasses.of[static_cast<unsigned char>(*p)]; }

// Lines are scanned several bytes at a time where they all lie in one page: a byte of a page can
// be read when the page's first byte can, also past the end of the text.
inline bool FitsInPage(const char* p, std::uintptr_t n) { return (reinterpret_cast<std::uintptr_t>(p) & 4095) <= 4096 - n; }

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kTops = 0x8080808080808080ULL;

inline std::uint64_t Word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The top bit of each byte of w below n (n at most 128); the lowest one is exact, those above it
// may not be.
inline std::uint64_t Below(std::uint64_t w, unsigned n) { return (w - kOnes * n) & ~w & kTops; }

// The first byte from p below n.
inline const char* FirstBelow(const char* p, unsigned n) {
  for (;; ++p) {
    while (FitsInPage(p, 8)) {
      const std::uint64_t m = Below(Word(p), n);
      if (m != 0) return p + (__builtin_ctzll(m) >> 3);
      p += 8;
    }
    if (static_cast<unsigned char>(*p) < n) return p;
  }
}

// The end of the line from p: its first CR, LF or NUL.
const char* LineEnd(const char* p) {
  for (p = FirstBelow(p, '\r' + 1); ClassOf(p) != kLineEnd; p = FirstBelow(p + 1, '\r' + 1)) {
  }
  return p;
}

// The bits set in x, without a call to a library routine where the processor has no count.
inline int BitCount(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * kOnes) >> 56);
}

// The lines of [p, end) that are not empty: the runs of bytes other than CR and LF.
int CountLines(const char* p, const char* end) {
  std::size_t count = 0;
  bool afterEnd = true;  // a line may begin at p
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  auto ends16 = [&](const char* q) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    return static_cast<std::uint64_t>(static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
  };
  for (; end - p >= 64; p += 64) {
    const std::uint64_t e = ends16(p) | ends16(p + 16) << 16 | ends16(p + 32) << 32 | ends16(p + 48) << 48;
    count += static_cast<std::size_t>(BitCount(~e & ((e << 1) | (afterEnd ? 1 : 0))));
    afterEnd = (e >> 63) != 0;
  }
#endif
  for (; p < end; ++p) {
    const bool isEnd = *p == '\r' || *p == '\n';
    count += !isEnd && afterEnd;
    afterEnd = isEnd;
  }
  return static_cast<int>(count);
}

const char* SkipLineEnds(const char* p, const char* end) {
  while (p < end && (*p == '\r' || *p == '\n')) ++p;
  return p;
}

// The first CR or LF of [p, end), or with quote the first quote too; end when there is none.
const char* LineStop(const char* p, const char* end, bool quote = true) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  const __m128i q = _mm_set1_epi8(quote ? '"' : '\r');
  while (p < end) {
    if (!FitsInPage(p, 16)) {
      if (*p == '\r' || *p == '\n' || (quote && *p == '"')) return p;
      ++p;
      continue;
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, q))));
    if (m != 0) return std::min(p + __builtin_ctz(m), end);
    p += 16;
  }
  return end;
#else
  while (p < end && *p != '\r' && *p != '\n' && !(quote && *p == '"')) ++p;
  return p;
#endif
}

// Up to n fields of the line from p into cells; returns how many were read (at most n).
int ReadFields(const char* p, std::string_view* cells, int n) {
  int count = 0;
  while (ClassOf(p) == kBlankChar) ++p;
  while (count < n && ClassOf(p) != kLineEnd) {
    const char* start = p;
    while (ClassOf(p) == kFieldChar) ++p;
    cells[count++] = p == start ? kBlankField : std::string_view(start, static_cast<std::size_t>(p - start));
    while (ClassOf(p) == kBlankChar) ++p;
    if (ClassOf(p) == kComma) {
      if (ClassOf(p + 1) == kLineEnd) {
        if (count < n) cells[count++] = kBlankField;
        break;
      }
      ++p;
      while (ClassOf(p) == kBlankChar) ++p;
    }
  }
  return count;
}

// Field col of the line from p as ReadFields gives it, without keeping the fields before it;
// empty when the line has no such field.
std::string_view ReadFieldByRules(const char* p, int col) {
  int count = 0;
  while (ClassOf(p) == kBlankChar) ++p;
  while (ClassOf(p) != kLineEnd) {
    const char* start = p;
    while (ClassOf(p) == kFieldChar) ++p;
    if (count == col) return p == start ? kBlankField : std::string_view(start, static_cast<std::size_t>(p - start));
    ++count;
    while (ClassOf(p) == kBlankChar) ++p;
    if (ClassOf(p) == kComma) {
      if (ClassOf(p + 1) == kLineEnd) return count == col ? kBlankField : std::string_view();
      ++p;
      while (ClassOf(p) == kBlankChar) ++p;
    }
  }
  return {};
}

// ReadFieldByRules, faster where no blank comes before the field's end: there the fields are
// what the commas split, an empty one read as a blank. Sixteen bytes are looked at a time.
std::string_view ReadField(const char* const line, int col) {
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(','), space = _mm_set1_epi8(' ');
  const char* start = line;  // where field number count begins
  int count = 0;
  for (const char* p = line;;) {
    unsigned commas, stops;
    int width = 16;
    if (FitsInPage(p, 16)) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)));
      // Bytes up to the space: blanks and line ends.
      stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, space), space)));
    } else {
      const unsigned char c = static_cast<unsigned char>(*p);
      commas = c == ',';
      stops = c <= ' ';
      width = 1;
    }
    if (stops != 0) commas &= (stops & (~stops + 1)) - 1;  // only the commas before the first stop
    for (; commas != 0; commas &= commas - 1) {
      const char* const e = p + __builtin_ctz(commas);
      if (count == col) return e == start ? kBlankField : std::string_view(start, static_cast<std::size_t>(e - start));
      ++count;
      start = e + 1;
    }
    if (stops != 0) {
      const char* const q = p + __builtin_ctz(stops);
      if (ClassOf(q) == kBlankChar) break;
      // The line's end: a trailing comma ends with an empty field, an empty line has none.
      if (count != col || (q == start && count == 0)) return {};
      return q == start ? kBlankField : std::string_view(start, static_cast<std::size_t>(q - start));
    }
    p += width;
  }
#endif
  return ReadFieldByRules(line, col);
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

const char* CellStore::LineStart(Ref r) const { return texts_[SlotOf(r)].base + (r & kOffsetMask); }

std::string_view CellStore::Cell(int col, int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
  const Ref r = rows_[row];
  if (r == 0) return {};
  if (IsPacked(r)) return CellOf(packed_[r & ~kPacked], col);
  if (col < 0 || col >= kLogColumns) return {};
  const std::string_view cell = ReadField(LineStart(r), col);
  return cell.empty() && IsCopied(r) ? kBlankField : cell;
}

std::string_view CellStore::FileLine(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
  const Ref r = rows_[row];
  if (r == 0 || IsPacked(r) || IsCopied(r)) return {};
  const char* const start = LineStart(r);
  return std::string_view(start, static_cast<std::size_t>(LineEnd(start) - start));
}

const char* CellStore::FileLineStart(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  const Ref r = rows_[row];
  if (r == 0 || IsPacked(r) || IsCopied(r)) return nullptr;
  return LineStart(r);
}

void CellStore::RowCells(int row, std::string_view* cells, int n) const {
  for (int i = 0; i < n; ++i) cells[i] = {};
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || n <= 0) return;
  const Ref r = rows_[row];
  if (r == 0) return;
  if (IsPacked(r)) {
    const std::string& packed = packed_[r & ~kPacked];
    const int stored = std::min(n, static_cast<int>(CountOf(packed)));
    for (int i = 0; i < stored; ++i) cells[i] = CellOf(packed, i);
    return;
  }
  const int m = std::min(n, kLogColumns);
  ReadFields(LineStart(r), cells, m);
  if (IsCopied(r))
    for (int i = 0; i < m; ++i)
      if (cells[i].empty()) cells[i] = kBlankField;
}

int CellStore::StoredCells(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0;
  const Ref r = rows_[row];
  if (r == 0) return 0;
  if (IsPacked(r)) return static_cast<int>(CountOf(packed_[r & ~kPacked]));
  if (IsCopied(r)) return kLogColumns;
  std::string_view cells[kLogColumns];
  return ReadFields(LineStart(r), cells, kLogColumns);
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
  RowCells(row, views, n);
  views[col] = text;
  SetRowCells(row, views, n);
}

void CellStore::SetRowCells(int row, const std::string_view* cells, int n) {
  if (row < 0) return;
  std::string packed = Pack(cells, n);
  if (static_cast<std::size_t>(row) >= rows_.size() && packed.empty()) return;  // nothing to empty
  Store(row, std::move(packed));
  Touched(row);
}

bool CellStore::SetRowFromFileRow(int row, const CellStore& from, int fromRow, std::string_view first) {
  if (row < 0 || first.empty()) return false;
  for (const char& c : first)
    if (ClassOf(&c) != kFieldChar || c == '"') return false;
  const char* line = from.FileLineStart(fromRow);
  if (!line) return false;
  // The line after its first field: with first before it, it reads as the row's cells.
  while (ClassOf(line) == kBlankChar) ++line;
  while (ClassOf(line) == kFieldChar) ++line;
  std::string_view rest(line, static_cast<std::size_t>(LineEnd(line) - line));
  std::string own;
  if (&from == this) {
    // A new block may pack the rows of an old one, the line's among them.
    own.assign(first).append(rest);
    first = std::string_view(own).substr(0, first.size());
    rest = std::string_view(own).substr(first.size());
  }
  const std::size_t size = first.size() + rest.size();
  const int slot = BlockWithRoom(size + 1);
  Text& t = texts_[slot];
  char* const out = t.block.data() + t.end;
  std::memcpy(out, first.data(), first.size());
  if (!rest.empty()) std::memcpy(out + first.size(), rest.data(), rest.size());
  out[size] = '\0';
  const Ref ref = (static_cast<Ref>(slot) << kSlotShift) | kCopied | static_cast<Ref>(t.end);
  t.end += size + 1;
  ++t.rows;
  if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1, 0);
  const Ref old = rows_[row];
  rows_[row] = ref;
  Release(old);
  Touched(row);
  return true;
}

int CellStore::BlockWithRoom(std::size_t n) {
  if (block_ != 0 && texts_[block_].capacity - texts_[block_].end >= n) return block_;
  // A short pass fits the first block, on the heap. After it each new block is whole huge pages,
  // about as many as the blocks alive hold, so a long pass needs few blocks and leaves at most
  // one page part empty. The bytes after the last line are there to read sixteen at a time.
  constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
  constexpr std::size_t kSlack = 16;
  const int slot = FreeSlot();
  Text& t = texts_[slot];
  std::size_t bytes = kFirstBlock;
  if (blockBytes_ > 0)
    for (bytes = kHugePageBytes; bytes * 2 <= blockBytes_ + kSlack;) bytes *= 2;
  if (bytes < n + kSlack) bytes = (n + kSlack + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  const std::size_t size = bytes - kSlack;
  t.block = ByteBlock(bytes);
  t.base = t.block.data();
  t.end = 0;
  t.capacity = size;
  t.rows = 0;
  blockBytes_ += size;
  block_ = slot;
  return slot;
}

void CellStore::Store(int row, std::string&& packed) {
  // The cells were packed before anything is released: they may view into the row itself.
  if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1, 0);
  Ref& r = rows_[row];
  if (packed.empty()) {
    const Ref old = r;
    r = 0;
    Release(old);
    return;
  }
  if (IsPacked(r)) {
    packed_[r & ~kPacked] = std::move(packed);
    return;
  }
  Ref index;
  if (!freePacked_.empty()) {
    index = freePacked_.back();
    freePacked_.pop_back();
    packed_[index] = std::move(packed);
  } else {
    index = packed_.size();
    packed_.push_back(std::move(packed));
  }
  const Ref old = r;
  r = kPacked | index;
  Release(old);
}

void CellStore::Release(Ref r) {
  if (r == 0) return;
  if (IsPacked(r)) {
    const Ref index = r & ~kPacked;
    std::string().swap(packed_[index]);
    freePacked_.push_back(static_cast<std::uint32_t>(index));
    return;
  }
  Text& t = texts_[SlotOf(r)];
  if (--t.rows == 0) FreeText(t);
}

void CellStore::FreeText(Text& t) {
  if (t.block) {
    blockBytes_ -= t.capacity;
    if (&t == &texts_[block_]) block_ = 0;
  }
  t.bytes = FileText();
  t.block = ByteBlock();
  t.base = nullptr;
  t.end = t.capacity = 0;
}

void CellStore::EmptyRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  const Ref old = rows_[row];
  rows_[row] = 0;
  Release(old);
  Touched(row);
}

int CellStore::FreeSlot() {
  if (texts_.empty()) texts_.resize(kSlots + 1);
  for (int s = 1; s <= kSlots; ++s)
    if (texts_[s].rows == 0 && s != block_) return s;
  // Every slot holds rows of an earlier text: the one read by the fewest rows gives them up.
  int slot = 1;
  for (int s = 2; s <= kSlots; ++s)
    if (texts_[s].rows < texts_[slot].rows) slot = s;
  PackRowsOf(slot);
  return slot;
}

int CellStore::AdoptText(FileText&& text) {
  const int slot = FreeSlot();
  Text& t = texts_[slot];
  FreeText(t);
  t.bytes = std::move(text);
  t.base = t.bytes.data();
  const void* nul = std::memchr(t.bytes.data(), '\0', t.bytes.size());
  t.end = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - t.bytes.data()) : t.bytes.size();
  t.rows = 0;
  return slot;
}

void CellStore::PackRowsOf(int slot) {
  std::string_view cells[kLogColumns];
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const Ref r = rows_[row];
    if (r == 0 || IsPacked(r) || SlotOf(r) != slot) continue;
    RowCells(static_cast<int>(row), cells, kLogColumns);
    Store(static_cast<int>(row), Pack(cells, kLogColumns));
  }
}

int CellStore::FillRowsFromLines(FileText&& text, int firstRow,
                                 const std::function<void(int row, int lines)>& step) {
  if (firstRow < 0) return 0;
  const int slot = AdoptText(std::move(text));
  Text& t = texts_[slot];
  const char* const base = t.base;
  const char* const end = base + t.end;
  // The lines by the rules of ForEachLine; an empty one is no row.
  const int lines = CountLines(base, end);
  if (rows_.size() < static_cast<std::size_t>(firstRow) + lines)
    rows_.resize(static_cast<std::size_t>(firstRow) + lines, 0);
  int row = firstRow;
  std::string scratch;
  std::array<std::string_view, kLogColumns> fields;
  for (const char* start = SkipLineEnds(base, end); start < end; start = SkipLineEnds(start, end)) {
    const char* stop = LineStop(start, end);
    const bool quoted = stop < end && *stop == '"';
    if (quoted) stop = LineStop(stop + 1, end, false);
    if (step) step(row, lines);
    const std::size_t size = static_cast<std::size_t>(stop - start);
    if (size > kLongLine || quoted) {
      // Quoted fields are unquoted once, into a packed row; a long line is packed too, so that
      // reading one cell never walks megabytes of the cells before it.
      const int n = ParseLogLineViews(std::string_view(start, size), fields, scratch);
      Store(row, Pack(fields.data(), n));
    } else {
      const Ref old = rows_[row];
      rows_[row] = (static_cast<Ref>(slot) << kSlotShift) | static_cast<Ref>(start - base);
      ++t.rows;
      Release(old);
    }
    Touched(row);
    ++row;
    start = stop;
  }
  if (t.rows == 0) FreeText(t);
  return lines;
}

int CellStore::HeldTexts() const {
  int n = 0;
  for (const Text& t : texts_) n += t.rows > 0 ? 1 : 0;
  return n;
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
