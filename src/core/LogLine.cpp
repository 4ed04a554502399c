#include "core/LogLine.h"

namespace core {

namespace {

inline bool IsBlankish(unsigned char c) { return c >= 1 && c <= 32; }

bool NeedsQuotes(std::string_view cell) {
  for (unsigned char c : cell)
    if (c <= 32 || c == '"' || c == ',') return true;
  return false;
}

}  // namespace

void AppendLogLine(std::string& out, const std::string_view* cells) {
  for (int c = 0; c < kLogColumns; ++c) {
    if (c > 0) out += ',';
    const std::string_view cell = cells[c];
    if (!NeedsQuotes(cell)) {
      out += cell;
      continue;
    }
    out += '"';
    for (char ch : cell) {
      if (ch == '"') out += '"';
      out += ch;
    }
    out += '"';
  }
}

std::string RowAsLogLine(const CellStore& table, int row) {
  std::string_view cells[kLogColumns];
  std::size_t size = kLogColumns;
  for (int c = 0; c < kLogColumns; ++c) {
    cells[c] = table.Cell(c, row);
    size += cells[c].size() + 2;
  }
  std::string out;
  out.reserve(size);
  AppendLogLine(out, cells);
  return out;
}

int ParseLogLine(std::string_view line, std::array<std::string, kLogColumns>& fields) {
  // A NUL ends the text, as it ends a file.
  const std::size_t nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);
  const std::size_t n = line.size();
  std::size_t p = 0;
  int count = 0;
  auto add = [&](std::string&& field) {
    if (count < kLogColumns) fields[count++] = field.empty() ? std::string(" ") : std::move(field);
  };
  while (p < n && IsBlankish(static_cast<unsigned char>(line[p]))) ++p;
  while (p < n) {
    std::string field;
    if (line[p] == '"') {
      ++p;
      bool closed = false;
      while (p < n) {
        if (line[p] == '"') {
          if (p + 1 < n && line[p + 1] == '"') {
            field += '"';
            p += 2;
            continue;
          }
          ++p;
          closed = true;
          break;
        }
        field += line[p++];
      }
      // An unclosed quote runs to the end of the line and loses its last character.
      if (!closed && !field.empty()) field.pop_back();
    } else {
      const std::size_t start = p;
      while (p < n && static_cast<unsigned char>(line[p]) > 32 && line[p] != ',') ++p;
      field.assign(line.substr(start, p - start));
    }
    add(std::move(field));
    while (p < n && IsBlankish(static_cast<unsigned char>(line[p]))) ++p;
    if (p < n && line[p] == ',') {
      if (p + 1 == n) add(std::string());
      ++p;
      while (p < n && IsBlankish(static_cast<unsigned char>(line[p]))) ++p;
    }
  }
  return count;
}

void SetRowFromLogLine(CellStore& table, int row, std::string_view line) {
  std::array<std::string, kLogColumns> fields;
  const int n = ParseLogLine(line, fields);
  std::string_view views[kLogColumns];
  for (int i = 0; i < n; ++i) views[i] = fields[i];
  table.SetRowCells(row, views, n);
}

}  // namespace core
