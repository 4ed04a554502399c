/*
 * Turns the data rows of a CellStore into comma lines, from row 1 on, so row 0 is never written.
 * The lines go out as strings, straight into a FileSink, or as FilePieces for a threaded save. The
 * file also searches the rows with letter case folded and builds the Temp paths of the search
 * result and the filtered save.
 */
#include "core/LogWorkspace.h"

#include <algorithm>

#include "core/LineFile.h"
#include "core/LogLine.h"
#include "core/TextCase.h"

namespace core {

std::vector<std::string> TableLines(const CellStore& table) {
  std::vector<std::string> lines;
  const int rows = table.RowCount();
  if (rows > 1) lines.reserve(static_cast<std::size_t>(rows - 1));
  for (int r = 1; r < rows; ++r) lines.push_back(RowAsLogLine(table, r));
  return lines;
}

void AppendTableLines(FileSink& sink, const CellStore& table) {
  for (int r = 1; r < table.RowCount(); ++r) AppendRowLine(sink, table, r);
}

FilePieces TableLinePieces(const CellStore& table) {
  const int rows = table.RowCount() - 1;
  // The piece count is rounded up: 4096 data rows give one piece, 4097 give two, and no data rows
  // give zero.
  const std::size_t count = rows > 0 ? static_cast<std::size_t>((rows - 1) / kRowsPerSavePiece) + 1 : 0;
  return FilePieces{count, [&table, rows](std::size_t piece, FileSink& sink) {
                      const int first = 1 + static_cast<int>(piece) * kRowsPerSavePiece;
                      // rows is also the index of the last data row. With 4097 data rows, piece 1
                      // has first 4097 and last 4097 + min(4095, 0) = 4097.
                      const int last = first + std::min(kRowsPerSavePiece - 1, rows - first);
                      for (int r = first; r <= last; ++r) AppendRowLine(sink, table, r);
                    }};
}

std::vector<std::string> SearchLog(const CellStore& table, std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  const std::string needle = FoldCase(text);
  std::string cell;
  std::string_view cells[kLogColumns];
  for (int r = 1; r < table.RowCount(); ++r) {
    table.RowCells(r, cells, kLogColumns);
    for (int c = 0; c < kLogColumns; ++c) {
      cell.clear();
      // Each cell is folded into the one reused buffer the same way as the needle, so the match
      // ignores case. The break keeps a row from being added once per matching cell.
      AppendFolded(cell, cells[c]);
      if (cell.find(needle) != std::string::npos) {
        lines.push_back(RowAsLogLine(table, r));
        break;
      }
    }
  }
  return lines;
}

std::string SafeResultName(std::string_view text) {
  std::string name(text);
  for (char& ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || std::string_view("\\/:*?<>|\"").find(ch) != std::string_view::npos) ch = '_';
  }
  return name;
}

std::string SearchResultPath(const std::string& startDir, std::string_view text) {
  return startDir + "/Temp/" + SafeResultName(text) + ".res";
}

std::string FilteredSaveName(const std::string& startDir, const std::string& band,
                             const std::string& mode) {
  return startDir + "/Temp/" + band + "_" + mode + ".qso";
}

void RemoveEmptyLines(std::vector<std::string_view>& lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](std::string_view l) { return l.empty(); }),
              lines.end());
}

}  // namespace core
