#pragma once
// The comma-line text form of one table row, both ways.
#include <array>
#include <string>
#include <string_view>

#include "core/CellStore.h"
#include "core/LogColumns.h"

namespace core {

// Appends one field of a comma line: as it is, or in double quotes (inner quotes doubled) when
// it holds a character of code 0 to 32, a double quote or a comma.
void AppendCommaField(std::string& out, std::string_view field);

// Appends the line of the 12 cells (no line end) to out.
void AppendLogLine(std::string& out, const std::string_view* cells);
std::string RowAsLogLine(const CellStore& table, int row);

class FileSink;
// Appends the row's line and CR LF to the sink, as RowAsLogLine gives it.
void AppendRowLine(FileSink& sink, const CellStore& table, int row);
// The 12 cells that a row filled from the row's line gets (an empty cell becomes one blank),
// without building the line where it is not needed. The views last until the next call.
class RowLineCells {
 public:
  void Read(const CellStore& table, int row, std::string_view* cells);

 private:
  std::string line_;
  std::string scratch_;
};

// Splits a line into at most 12 fields; returns the number of fields. An empty field is " ".
int ParseLogLine(std::string_view line, std::array<std::string, kLogColumns>& fields);
// The same without copies: fields view into the line, or into scratch for quoted fields.
int ParseLogLineViews(std::string_view line, std::array<std::string_view, kLogColumns>& fields,
                      std::string& scratch);
// Empties the row, then fills it from the line. Works on any row, also beyond the row count.
void SetRowFromLogLine(CellStore& table, int row, std::string_view line);

}  // namespace core
