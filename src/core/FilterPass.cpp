#include "core/FilterPass.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/LineFile.h"
#include "core/LogLine.h"
#include "core/Parallel.h"
#include "core/WorkedSquares.h"

namespace core {

namespace {

// Characters from position pos (0-based), cut at the end of the text.
std::string_view Piece(std::string_view s, std::size_t pos, std::size_t n) {
  return pos >= s.size() ? std::string_view() : s.substr(pos, n);
}

// Sets a filtered row from a log row as the line reading rules would, with its date as DotDate.
class RowFiller {
 public:
  void Fill(CellStore& table, int row, const CellStore& log, int logRow) {
    cells_.Read(log, logRow, views_);
    Store(table, row);
  }
  // As Fill. A row still read from its file becomes a copy of its line with the new date: such
  // a row holds no quote or NUL, so the line rules only turn its empty cells into blanks.
  void FillFast(CellStore& table, int row, const CellStore& log, int logRow) {
    if (log.FileLineStart(logRow)) {
      const std::string_view date = log.Cell(kDateColumn, logRow);
      date_ = DotDate(date.empty() ? kBlankField : date);
      if (table.SetRowFromFileRow(row, log, logRow, date_)) return;
    }
    Fill(table, row, log, logRow);
  }

 private:
  void Store(CellStore& table, int row) {
    date_ = DotDate(views_[0]);
    views_[0] = date_;
    table.SetRowCells(row, views_, kLogColumns);
  }

  RowLineCells cells_;
  std::string date_;
  std::string_view views_[kLogColumns];
};

// Reports the meter only when its position would change.
class Progress {
 public:
  Progress(FilterSink& sink, int rowCount) : sink_(sink), rowCount_(rowCount) {}
  void Match(int row) {
    const int percent = static_cast<int>(static_cast<long long>(row) * 100 / rowCount_);
    if (percent != last_) sink_.Working(percent);
    last_ = percent;
  }

 private:
  FilterSink& sink_;
  int rowCount_;
  int last_ = -1;
};

// Matched rows lie far apart in the log: each line is asked for this many rows ahead of its use.
constexpr std::size_t kAhead = 16;

std::string Count(int n, const std::string& text) { return " " + std::to_string(n) + text; }

// The data rows 1..rows-1 of a log that pass test, in order. A long log is read in parts at
// once: the test only reads the log.
template <class Test>
std::vector<int> RowsWhere(int rows, const Test& test) {
  std::vector<int> found[kMostParts];
  const int parts = ForEachPart(1, std::max(1, rows), 1 << 16, [&](int part, int first, int last) {
    for (int r = first; r < last; ++r)
      if (test(r)) found[part].push_back(r);
  });
  for (int part = 1; part < parts; ++part) found[0].insert(found[0].end(), found[part].begin(), found[part].end());
  return std::move(found[0]);
}

}  // namespace

std::string DotDate(std::string_view date) {
  static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  static constexpr std::string_view kNumbers = "010203040506070809101112";
  const std::string_view year = Piece(date, 2, 2);
  std::string_view month = Piece(date, 5, 3);
  const std::string_view day = Piece(date, 9, 2);
  if (month.size() == 3)
    for (std::size_t i = 0; i < 12; ++i)
      if (month[0] == kMonths[3 * i] && month[1] == kMonths[3 * i + 1] && month[2] == kMonths[3 * i + 2]) {
        month = kNumbers.substr(2 * i, 2);
        break;
      }
  // At most 2 + 1 + 3 + 1 + 2 characters: made in place, one string at the end.
  char out[16];
  std::size_t n = 0;
  for (const std::string_view part : {day, std::string_view("."), month, std::string_view("."), year}) {
    if (part.empty()) continue;  // an empty piece may have no address for memcpy
    std::memcpy(out + n, part.data(), part.size());
    n += part.size();
  }
  return std::string(out, n);
}

PassResult BandFilter(const CellStore& log, CellStore& filtered, const BandPass& p, const std::string& mapDir,
                      FilterSink& sink) {
  const int rows = log.RowCount();
  // The log rows of the band, also those of the ".qso" file, written from the log at the end.
  const std::vector<int> matched =
      RowsWhere(rows, [&](int r) { return log.Cell(kBandColumn, r) == p.value; });
  filtered.ReserveRows(static_cast<int>(matched.size()) + 1);
  RowFiller filler;
  Progress progress(sink, rows);
  PassResult result;
  {
    CellStoreUpdate update(filtered);
    // A matched row lands at or above the log row it comes from, and only rows below it are
    // emptied later, so filling while walking ends as filling after the walk would.
    std::size_t next = 0;
    for (int r = 1; r < rows; ++r) {
      if (next < matched.size() && matched[next] == r) {
        if (next + kAhead < matched.size()) log.Prefetch(matched[next + kAhead]);
        ++next;
        filler.FillFast(filtered, ++result.matches, log, r);
        progress.Match(r);
      } else {
        filtered.EmptyRow(r);
      }
    }
    if (result.matches > 0) filtered.SetRowCount(result.matches + 1);
  }
  if (result.matches > 0) {
    result.squares = WriteWorkedSquareList(filtered, mapDir + "/" + p.stem + ".qth", true);
    sink.Counts(Count(result.squares, p.squareText), Count(result.matches, p.qsoText));
  }
  sink.Finished(p.meterText);
  WriteFileWith(mapDir + "/" + p.stem + ".qso", [&](FileSink& out) {
    for (std::size_t i = 0; i < matched.size(); ++i) {
      if (i + kAhead < matched.size()) log.Prefetch(matched[i + kAhead]);
      AppendRowLine(out, log, matched[i]);
    }
  });
  return result;
}

PassResult ModeFilter(const CellStore& log, CellStore& filtered, const std::string& band, const ModeRow& row,
                      const std::string& squareFile, FilterSink& sink) {
  const int rows = log.RowCount();
  RowFiller filler;
  Progress progress(sink, rows);
  PassResult result;
  {
    CellStoreUpdate update(filtered);
    // Every data row first (and those the log's range covers): rows of an earlier, longer
    // result would otherwise reach the square list of a click that matches nothing.
    const int last = std::max(filtered.RowCount(), rows);
    for (int r = 1; r < last; ++r) filtered.EmptyRow(r);
    const std::vector<int> matched = RowsWhere(rows, [&](int r) {
      return log.Cell(kBandColumn, r) == band && ModeTest(row, log.Cell(kModeColumn, r));
    });
    filtered.ReserveRows(static_cast<int>(matched.size()) + 1);
    for (std::size_t i = 0; i < matched.size(); ++i) {
      if (i + kAhead < matched.size()) log.Prefetch(matched[i + kAhead]);
      const int r = matched[i];
      filler.FillFast(filtered, ++result.matches, log, r);
      progress.Match(r);
    }
    if (result.matches > 0) filtered.SetRowCount(result.matches + 1);
  }
  result.squares = WriteWorkedSquareList(filtered, squareFile, true);
  const std::string tag = row.tag;
  sink.Counts(Count(result.squares, " LOCs on " + tag), Count(result.matches, " QSO on " + tag));
  sink.Finished(" " + tag + " QSOs filtered. ");
  return result;
}

}  // namespace core
