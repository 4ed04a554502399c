#pragma once
// Rules of the log workspace commands: the lines of a table, the search, and the names of the
// files the commands build themselves.
#include <string>
#include <string_view>
#include <vector>

#include "core/CellStore.h"

namespace core {

// The comma lines of data rows 1..R-1, in row order.
std::vector<std::string> TableLines(const CellStore& table);
// The same lines, each followed by CR LF, into a file being written.
class FileSink;
void AppendTableLines(FileSink& sink, const CellStore& table);
// The same text in pieces of kRowsPerSavePiece rows, for a file written on several threads. The
// table must not change until the file is written.
constexpr int kRowsPerSavePiece = 4096;
FilePieces TableLinePieces(const CellStore& table);

// The comma lines of the data rows with the text in any one of their 12 cells, letter case
// ignored; each matching row once. An empty text matches nothing.
std::vector<std::string> SearchLog(const CellStore& table, std::string_view text);

// The search text as typed, with every character that may not stand in a file name or would
// leave the folder ("\", "/", ":", "*", "?", "<", ">", "|", the double quote and control codes)
// replaced by "_".
std::string SafeResultName(std::string_view text);

// StartDir/Temp/<safe name>.res: always directly in "Temp".
std::string SearchResultPath(const std::string& startDir, std::string_view text);

// StartDir/Temp/<band>_<mode>.qso, the offer of the filtered save.
std::string FilteredSaveName(const std::string& startDir, const std::string& band,
                             const std::string& mode);

// Drops the lines of no characters (a line of blanks stays).
void RemoveEmptyLines(std::vector<std::string_view>& lines);

}  // namespace core
