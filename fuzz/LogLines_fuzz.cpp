// Any bytes give lines and cells; a row written back and read again gives the same cells
// (an empty cell comes back as one blank).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/CellStore.h"
#include "core/LineFile.h"
#include "core/LogLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  core::CellStore table(12, 2, 1);
  for (std::string_view line : core::SplitLineViews(bytes)) {
    core::SetRowFromLogLine(table, 1, line);
    core::SetRowFromLogLine(table, 2, core::RowAsLogLine(table, 1));
    for (int c = 0; c < 12; ++c) {
      const std::string_view a = table.Cell(c, 1), b = table.Cell(c, 2);
      if (!(a == b || (a.empty() && b == " "))) std::abort();
    }
  }
  return 0;
}
