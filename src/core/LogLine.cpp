#include "core/LogLine.h"

#include <cstdint>
#include <cstring>

#include "core/LineFile.h"

namespace core {

namespace {

inline bool IsBlankish(unsigned char c) { return c >= 1 && c <= 32; }

bool NeedsQuotes(std::string_view cell) {
  for (unsigned char c : cell)
    if (c <= 32 || c == '"' || c == ',') return true;
  return false;
}

}  // namespace

void AppendCommaField(std::string& out, std::string_view field) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

void AppendLogLine(std::string& out, const std::string_view* cells) {
  for (int c = 0; c < kLogColumns; ++c) {
    if (c > 0) out += ',';
    AppendCommaField(out, cells[c]);
  }
}

namespace {

// A line without blanks, control characters or quotes splits at its commas alone, and each
// field is written back as it stands, an empty one as a quoted blank. line points at the line in
// its text, which a NUL ends. The line is written straight into the sink's buffer in one pass;
// false, with nothing written, for any other line.
enum : unsigned char { kPlainChar, kPlainComma, kPlainEnd, kNotPlain };

struct PlainClasses {
  unsigned char of[256]{};
  constexpr PlainClasses() {
    for (int c = 0; c <= 32; ++c) of[c] = kNotPlain;
    of['"'] = kNotPlain;
    of[','] = kPlainComma;
    of[0] = of['\r'] = of['\n'] = kPlainEnd;
  }
};
constexpr PlainClasses kPlain;

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kTops = 0x8080808080808080ULL;

// The top bit of the bytes of w that are below 33 or a quote; the lowest mark is exact, those
// above it may not be.
inline std::uint64_t Stops(std::uint64_t w) {
  auto zeros = [](std::uint64_t v) { return (v - kOnes) & ~v & kTops; };
  return ((w - kOnes * 33) & ~w & kTops) | zeros(w ^ (kOnes * '"'));
}

// The top bit of every byte of w that is a comma, exactly.
inline std::uint64_t Commas(std::uint64_t w) {
  const std::uint64_t v = w ^ (kOnes * ',');
  return ~((((v & ~kTops) + ~kTops) | v)) & kTops;
}

bool AppendPlainLine(FileSink& sink, const char* line) {
  constexpr std::size_t kMaxLine = 4096;
  auto classOf = [](const char* p) { return kPlain.of[static_cast<unsigned char>(*p)]; };
  if (classOf(line) == kPlainEnd) return false;
  // 8 bytes of slack: the line is copied 8 bytes at a time.
  char* const out = sink.Room(kMaxLine + 4 * kLogColumns + 2 + 8);
  char* o = out;
  const char* p = line;
  const char* const limit = line + kMaxLine;
  int commas = 0;
  bool empty = true;  // the field being read has no character yet
  for (;;) {
    // Eight bytes at a time go as they are, up to the first that needs a look of its own: a
    // blank, quote or line end, the comma after an empty field, or (near the twelfth) any comma.
    // A text lies in whole pages of its own: 8 bytes that stay in the page of the first are
    // always there to read, also past the text's end.
    if (p + 8 <= limit && (reinterpret_cast<std::uintptr_t>(p) & 4095) <= 4096 - 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      const std::uint64_t c = Commas(w);
      const int n = static_cast<int>(((c >> 7) * kOnes) >> 56);  // the commas, counted
      const std::uint64_t look =
          Stops(w) | (c & ((c << 8) | (empty ? 0x80 : 0))) | (commas + n >= kLogColumns ? c : 0);
      std::memcpy(o, &w, 8);
      if (look == 0) {
        p += 8;
        o += 8;
        commas += n;
        empty = (c >> 63) != 0;
        continue;
      }
      const int k = __builtin_ctzll(look) >> 3;  // the bytes before it
      if (k > 0) {
        const std::uint64_t before = c & ((std::uint64_t{1} << (8 * k)) - 1);
        p += k;
        o += k;
        commas += static_cast<int>(((before >> 7) * kOnes) >> 56);
        empty = ((c >> (8 * k - 1)) & 1) != 0;
      }
    }
    const unsigned char kind = classOf(p);
    if (kind == kPlainChar) {
      if (p >= limit) return false;
      *o++ = *p++;
      empty = false;
      continue;
    }
    if (kind == kNotPlain) return false;
    if (empty) {
      *o++ = '"';
      *o++ = ' ';
      *o++ = '"';
    }
    if (kind == kPlainEnd) break;
    if (commas + 1 == kLogColumns) break;  // the fields after the twelfth are dropped
    *o++ = ',';
    ++commas;
    empty = true;
    ++p;
  }
  for (int fields = commas + 1; fields < kLogColumns; ++fields) *o++ = ',';
  *o++ = '\r';
  *o++ = '\n';
  sink.Commit(static_cast<std::size_t>(o - out));
  return true;
}

void AppendQuotedTo(FileSink& sink, std::string_view field) {
  sink.Append('"');
  for (std::size_t q; (q = field.find('"')) != std::string_view::npos; field.remove_prefix(q + 1)) {
    sink.Append(field.substr(0, q + 1));
    sink.Append('"');
  }
  sink.Append(field);
  sink.Append('"');
}

}  // namespace

void AppendRowLine(FileSink& sink, const CellStore& table, int row) {
  const char* const line = table.FileLineStart(row);
  if (line && AppendPlainLine(sink, line)) return;
  std::string_view cells[kLogColumns];
  table.RowCells(row, cells, kLogColumns);
  for (int c = 0; c < kLogColumns; ++c) {
    if (c > 0) sink.Append(',');
    if (NeedsQuotes(cells[c])) AppendQuotedTo(sink, cells[c]);
    else sink.Append(cells[c]);
  }
  sink.Append(std::string_view("\r\n", 2));
}

void RowLineCells::Read(const CellStore& table, int row, std::string_view* cells) {
  table.RowCells(row, cells, kLogColumns);
  if (!table.FileLine(row).empty()) {
    // Read from a file line: no cell holds a NUL or a quote, so writing and reading it again
    // only turns the empty cells into blanks.
    for (int c = 0; c < kLogColumns; ++c)
      if (cells[c].empty()) cells[c] = kBlankField;
    return;
  }
  line_.clear();
  AppendLogLine(line_, cells);
  std::array<std::string_view, kLogColumns> fields;
  const int n = ParseLogLineViews(line_, fields, scratch_);
  for (int c = 0; c < kLogColumns; ++c) cells[c] = c < n ? fields[c] : std::string_view();
}

std::string RowAsLogLine(const CellStore& table, int row) {
  std::string_view cells[kLogColumns];
  table.RowCells(row, cells, kLogColumns);
  std::size_t size = kLogColumns;
  for (int c = 0; c < kLogColumns; ++c) size += cells[c].size() + 2;
  std::string out;
  out.reserve(size);
  AppendLogLine(out, cells);
  return out;
}

int ParseLogLineViews(std::string_view line, std::array<std::string_view, kLogColumns>& fields,
                      std::string& scratch) {
  // A NUL ends the text, as it ends a file.
  const std::size_t nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);
  const std::size_t n = line.size();
  // Unquoted text never grows, so views into scratch stay valid while it fills.
  scratch.clear();
  scratch.reserve(n);
  std::size_t p = 0;
  int count = 0;
  auto add = [&](std::string_view field) {
    if (count < kLogColumns) fields[count++] = field.empty() ? kBlankField : field;
  };
  while (p < n && IsBlankish(static_cast<unsigned char>(line[p]))) ++p;
  while (p < n) {
    if (line[p] == '"') {
      ++p;
      const std::size_t start = scratch.size();
      bool closed = false;
      while (p < n) {
        const std::size_t q = line.find('"', p);
        const std::size_t stop = q == std::string_view::npos ? n : q;
        scratch.append(line.data() + p, stop - p);
        p = stop;
        if (p == n) break;
        if (p + 1 < n && line[p + 1] == '"') {
          scratch += '"';
          p += 2;
          continue;
        }
        ++p;
        closed = true;
        break;
      }
      // An unclosed quote runs to the end of the line and loses its last character.
      if (!closed && scratch.size() > start) scratch.pop_back();
      add(std::string_view(scratch.data() + start, scratch.size() - start));
    } else {
      const std::size_t start = p;
      while (p < n && static_cast<unsigned char>(line[p]) > 32 && line[p] != ',') ++p;
      add(line.substr(start, p - start));
    }
    while (p < n && IsBlankish(static_cast<unsigned char>(line[p]))) ++p;
    if (p < n && line[p] == ',') {
      if (p + 1 == n) add(std::string_view());
      ++p;
      while (p < n && IsBlankish(static_cast<unsigned char>(line[p]))) ++p;
    }
  }
  return count;
}

int ParseLogLine(std::string_view line, std::array<std::string, kLogColumns>& fields) {
  std::array<std::string_view, kLogColumns> views;
  std::string scratch;
  const int n = ParseLogLineViews(line, views, scratch);
  for (int i = 0; i < n; ++i) fields[i].assign(views[i]);
  return n;
}

void SetRowFromLogLine(CellStore& table, int row, std::string_view line) {
  thread_local std::string scratch;
  std::array<std::string_view, kLogColumns> fields;
  const int n = ParseLogLineViews(line, fields, scratch);
  table.SetRowCells(row, fields.data(), n);
}

}  // namespace core
