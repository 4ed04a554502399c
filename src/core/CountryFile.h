#pragma once
// The country file "cty.dat" as the DX windows read it, the item lists made from it, and the
// small rules of the DXCC worked-list window.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/CellStore.h"

namespace core {

inline constexpr const char* kCountryFileName = "cty.dat";
inline constexpr const char* kDxItemsFileName = "dx.wkd";
inline constexpr const char* kPfxItemsFileName = "pfx.wkd";
inline constexpr const char* kDxccDomainFileName = "dxcc.dom";

// Header row of the country table.
inline constexpr std::array<const char*, 6> kCountryHeaders = {
    "      COUNTRY", " CONT", "M_WPX", "W_WPX", "CQ Zone", "ITU Zone"};

// Bytes first..last of a line, counted from 1; cut short where the line ends.
std::string_view ByteRange(std::string_view line, std::size_t first, std::size_t last);

// Drops every byte from 0 to 32 at both ends.
std::string_view TrimControls(std::string_view text);

// A line starting with four blanks continues the record above; every other line (empty,
// short, tab or fewer blanks in front) is a record line.
bool IsContinuationLine(std::string_view line);

struct CountryRow {
  std::string country;    // bytes 1-26 as they are: the name, its colon and the padding
  std::string continent;  // bytes 37-38
  std::string prefix;     // bytes 70-75, trimmed, first colon removed
};
CountryRow CountryRowOf(std::string_view recordLine);

// Country table: row n holds line n of the file (the header being row 0). The row count
// becomes the number of lines, so the row of the last line lies just outside the table.
// Rows of continuation lines and columns 3 to 5 are left as they are.
void FillCountryTable(CellStore& table, const std::vector<std::string>& lines);

// The lines as one comma text: a line holding a blank, a control byte, a double quote or a
// comma is quoted with its quotes doubled. No lines: empty; one empty line: two quotes.
std::string JoinCommaText(const std::vector<std::string>& lines);

// Cuts a text into items at colons and at runs of blanks and control bytes, a leading
// double quote starting a quoted item. Commas are ordinary bytes.
std::vector<std::string> SplitColonItems(std::string_view text);

// The item list "Get Stats" writes: the file's lines joined, then split at colons.
std::vector<std::string> CountryItems(const std::vector<std::string>& lines);

// Reads mapDir/cty.dat and writes its item list to mapDir/dx.wkd, then to mapDir/pfx.wkd.
// A missing country file writes nothing; a dx.wkd that cannot be created stops before pfx.wkd.
void WriteCountryItems(const std::string& mapDir);

// Sorted ascending without regard to ASCII case; of lines equal but for case the first stays.
std::vector<std::string> SortedUniqueNoCase(std::vector<std::string> lines);

// Columns that fit a grid of the given width: (width - 16) / colWidth truncated, at least 1.
int FittingColumnCount(int width, int colWidth);

}  // namespace core
