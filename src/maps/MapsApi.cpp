/*
 * Holds the two shared field grid window variables and the helpers that the band, mode and chooser
 * clicks use to refill a grid window from a list file. RemarkGridWindow clears every cell, loads
 * the list into RichEdit1, lets the caller act, and then writes one mark for each line that
 * core::MarkForLine accepts. ChooserFieldText and DedicatedGrid read the chooser dialog and the
 * dedicated pair table.
 */
#include "maps/MapsApi.h"

#include "core/CellStore.h"
#include "core/LineFile.h"
#include "core/SquareMarking.h"
#include "core/StartDir.h"
#include "maps/UFieldPairs.h"
#include "maps/UStat.h"
#include "platform/Services.h"
#include "platform/Text.h"

maps::FieldGridWindow* FGrid = nullptr;
maps::FieldGridWindow* FEur = nullptr;

namespace maps {

void RemarkGridWindow(FieldGridWindow& window, const std::string& listFile, const FieldSelector& sel,
                      const std::function<void()>& beforeMarking) {
  platform::StringGrid& grid = *window.StringGrid1;
  window.RichEdit1.clear();
  {
    core::CellStoreUpdate update(grid.Store());
    const int n = grid.RowCount();
    // The grid is square, so RowCount also serves as the column count.
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) grid.SetCell(c, r, std::string());
  }
  core::EnterMapDir();
  if (core::FileExists(listFile)) window.RichEdit1 = core::ReadLines(listFile);
  if (sel.europe && !core::FileExists(StartDir + "/Map/WWLEU.map"))
    platform::services().MessageBox(" Can't find Europe Map.");
  // The callback runs after the list is loaded and before any mark is written, so a caller's
  // message box or caption comes before the cells fill.
  if (beforeMarking) beforeMarking();

  core::CellStoreUpdate update(grid.Store());
  const core::SquareSelection s{sel.europe, sel.field};
  const int currentRow = grid.Row();  // marking does not move the current cell
  const std::size_t count = window.RichEdit1.size();
  for (std::size_t i = 0; i < count; ++i)
    if (const auto mark = core::MarkForLine(window.RichEdit1[i], s, currentRow))
      grid.SetCell(mark->col, mark->row, mark->text);
}

std::string ChooserFieldText() { return FStat ? platform::ToBytes(FStat->Edit1->text()) : std::string(); }

FieldGridWindow* DedicatedGrid(const std::string& field) {
  const FieldPairRow* r = FindDedicatedPair(field);
  return r ? *r->grid : nullptr;
}

}  // namespace maps
