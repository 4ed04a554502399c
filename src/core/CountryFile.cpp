/*
 * Turns the lines of the country file into table cells cut from fixed byte columns, and into an
 * item list made by joining the lines as one comma text and splitting that at colons. The item
 * list is written to two files in the map folder. The remaining helpers sort lines without regard
 * to ASCII case and work out how many columns fit a width. FillCountryTable wraps its writes in
 * one CellStoreUpdate, so the observer gets a single change report for the whole table.
 */
#include "core/CountryFile.h"

#include <algorithm>
#include <limits>

#include "core/LineFile.h"
#include "core/LogLine.h"

namespace core {

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }
// The separators the colon split skips; text read from a file never holds NUL.
bool IsSkipped(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 1 && b <= 32;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
  });
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace

std::string_view ByteRange(std::string_view line, std::size_t first, std::size_t last) {
  // substr clamps the count, so a 30-byte line asked for bytes 26..40 gives bytes 26..30; a line
  // shorter than first gives an empty view.
  if (first < 1 || last < first || line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

bool IsContinuationLine(std::string_view line) { return line.substr(0, 4) == "    "; }

CountryRow CountryRowOf(std::string_view recordLine) {
  CountryRow row;
  row.country = std::string(ByteRange(recordLine, 1, 26));
  row.continent = std::string(ByteRange(recordLine, 37, 38));
  row.prefix = std::string(TrimControls(ByteRange(recordLine, 70, 75)));
  // Only the first colon goes, so "AB:" becomes "AB" and "A:B:" becomes "AB:".
  const std::size_t colon = row.prefix.find(':');
  if (colon != std::string::npos) row.prefix.erase(colon, 1);
  return row;
}

void FillCountryTable(CellStore& table, const std::vector<std::string>& lines) {
  CellStoreUpdate update(table);
  const std::size_t n = lines.size();
  // The row count is clamped to the largest int, and the loop stops at the same bound, so lines
  // past it are never written.
  table.SetRowCount(n > static_cast<std::size_t>(kMaxInt) ? kMaxInt : static_cast<int>(n));
  for (std::size_t i = 0; i < n && i < static_cast<std::size_t>(kMaxInt); ++i) {
    if (IsContinuationLine(lines[i])) continue;
    const CountryRow r = CountryRowOf(lines[i]);
    // Row i + 1 keeps row 0 for the header; the last line's row equals the row count and is still
    // kept, since the store holds rows past its count.
    const int row = static_cast<int>(i + 1);
    table.SetCell(0, row, r.country);
    table.SetCell(1, row, r.continent);
    table.SetCell(2, row, r.prefix);
  }
}

std::string JoinCommaText(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  // Without this, one empty line and no lines would both join to an empty text.
  if (lines.size() == 1 && lines[0].empty()) return "\"\"";
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (i > 0) out += ',';
    AppendCommaField(out, l);
  }
  return out;
}

std::vector<std::string> SplitColonItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t p = 0;
  const std::size_t end = text.size();
  auto skip = [&] {
    while (p < end && IsSkipped(text[p])) ++p;
  };
  skip();
  while (p < end) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      for (;;) {
        const std::size_t q = text.find('"', p);
        if (q == std::string_view::npos) {  // no closing quote: the rest of the text
          item.append(text.substr(p));
          p = end;
          break;
        }
        item.append(text.substr(p, q - p));
        if (q + 1 < end && text[q + 1] == '"') {  // a doubled quote stands for one
          item += '"';
          p = q + 2;
          continue;
        }
        p = q + 1;
        break;
      }
    } else {
      const std::size_t start = p;
      while (p < end && static_cast<unsigned char>(text[p]) > 32 && text[p] != ':') ++p;
      item.assign(text.substr(start, p - start));
    }
    items.push_back(std::move(item));
    skip();
    if (p < end && text[p] == ':') {
      // A colon that ends the text adds one empty trailing item, so "a:" gives "a" and "". Two
      // colons in a row give an empty item between them, so "a::b" gives "a", "" and "b".
      if (p + 1 == end) items.emplace_back();
      ++p;
      skip();
    }
  }
  return items;
}

std::vector<std::string> CountryItems(const std::vector<std::string>& lines) {
  return SplitColonItems(JoinCommaText(lines));
}

void WriteCountryItems(const std::string& mapDir) {
  const std::vector<std::string> items = CountryItems(ReadLines(mapDir + "/" + kCountryFileName));
  const std::string text = JoinLines(items);
  WriteFileBytes(mapDir + "/" + kDxItemsFileName, text);
  WriteFileBytes(mapDir + "/" + kPfxItemsFileName, text);
}

std::vector<std::string> SortedUniqueNoCase(std::vector<std::string> lines) {
  // A stable sort keeps case-equal lines in their input order, so unique keeps the first of them.
  std::stable_sort(lines.begin(), lines.end(), LessNoCase);
  lines.erase(std::unique(lines.begin(), lines.end(), EqualNoCase), lines.end());
  return lines;
}

int FittingColumnCount(int width, int colWidth) {
  if (colWidth <= 0) return 1;
  // For example, width 100 and colWidth 30 give 84 / 30 = 2, while width 10 gives -6 / 30 = 0,
  // which becomes 1. Widening to long long keeps width - 16 from overflowing.
  const long long n = (static_cast<long long>(width) - 16) / colWidth;  // truncates toward zero
  return n < 1 ? 1 : static_cast<int>(std::min<long long>(n, kMaxInt));
}

}  // namespace core
