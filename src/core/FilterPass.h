#pragma once
// The band and mode filter passes: log rows into the filtered table, the worked-square list
// (and for a band its QSO file), the counts and the meter. Each walks the log once.
#include <string>
#include <string_view>

#include "core/BandTable.h"
#include "core/CellStore.h"
#include "core/LogColumns.h"
#include "core/ModeTable.h"

namespace core {

// The filtered table's date: 2009-Mar-11 gives 11.03.09. Other texts are cut at the same
// places and never rejected.
std::string DotDate(std::string_view date);

// What a pass shows while it works and when it ends.
class FilterSink {
 public:
  virtual ~FilterSink() = default;
  // A row matched: the meter is shown at this position with the yellow working text.
  // Called only when the position changes.
  virtual void Working(int percent) = 0;
  // Panel 4, then panel 3.
  virtual void Counts(const std::string& panel4, const std::string& panel3) = 0;
  // The navy result text at position 0.
  virtual void Finished(const std::string& meterText) = 0;
};

inline constexpr const char* kWorkingText = "ZUZODuv reindexing...";

struct PassResult {
  int matches = 0;
  int squares = 0;
};

// Rows whose BAND cell equals p.value go to the filtered table with their dates as DotDate;
// unmatched log rows have their filtered row emptied. With a match the ".qth" is written and
// the counts set; then the meter result; last the ".qso" (the matching rows as the log has
// them). Nothing matched: row count, counts and ".qth" are left alone. EFCreateError from
// either write ends the pass there.
PassResult BandFilter(const CellStore& log, CellStore& filtered, const BandPass& p, const std::string& mapDir,
                      FilterSink& sink);

// Every data row of the filtered table is emptied first, so rows of an earlier, longer result
// can never reach the list. Rows of the band that pass the mode's test fill the table; the
// square list is written to squareFile, also when nothing matched; then counts and meter.
PassResult ModeFilter(const CellStore& log, CellStore& filtered, const std::string& band, const ModeRow& row,
                      const std::string& squareFile, FilterSink& sink);

}  // namespace core
