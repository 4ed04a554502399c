/*
 * Defines the eleven dedicated field pairs. Each table row names a field, its two window variables
 * and the layout numbers of its grid and overlay. TFFieldGrid and TFFieldMap build their layouts
 * from a row and keep a reference to it. The create functions look up a row by field, set its
 * window variable, then run FormCreate. Each destructor clears its variable only while the
 * variable still points to that window.
 */
#include "maps/UFieldPairs.h"

#include <stdexcept>

#include "core/StartDir.h"
#include "platform/MainWindow.h"

maps::FieldGridWindow *FJMGrid, *FJNGrid, *FJOGrid, *FJPGrid, *FKMGrid, *FKNGrid, *FKOGrid, *FKPGrid,
    *FLMGrid, *FLNGrid, *FLOGrid;
maps::MapOverlayWindow *FJMMap, *FJNMap, *FJOMap, *FJPMap, *FKMMap, *FKNMap, *FKOMap, *FKPMap, *FLMMap,
    *FLNMap, *FLOMap;

namespace maps {

namespace {
constexpr GridFrame kTool = GridFrame::Tool, kSingle = GridFrame::Single, kSizeable = GridFrame::Sizeable;
}  // namespace

// The table is a function-local static, so the rows live until the program ends and the row
// references the windows hold stay valid.
const std::array<FieldPairRow, 11>& DedicatedPairs() {
  static const std::array<FieldPairRow, 11> rows = {{
      // field grid      map      left top  frame    gridX down right onTop
      {"JM", &FJMGrid, &FJMMap, 589, 20, kSingle, 0, 24, 4, false},
      {"JN", &FJNGrid, &FJNMap, 544, 47, kTool, 0, 20, 0, true},
      {"JO", &FJOGrid, &FJOMap, 637, 231, kTool, 0, 20, 4, true},
      {"JP", &FJPGrid, &FJPMap, 807, 20, kSizeable, 0, 25, 6, false},
      {"KM", &FKMGrid, &FKMMap, 589, 20, kSingle, 0, 24, 4, false},
      {"KN", &FKNGrid, &FKNMap, 569, 19, kTool, 0, 20, 4, true},
      {"KO", &FKOGrid, &FKOMap, 545, 1, kTool, 0, 20, 4, true},
      {"KP", &FKPGrid, &FKPMap, 589, 20, kSingle, 0, 24, 4, false},
      {"LM", &FLMGrid, &FLMMap, 589, 20, kSingle, 0, 24, 4, false},
      {"LN", &FLNGrid, &FLNMap, 732, 40, kTool, 0, 20, 4, true},
      {"LO", &FLOGrid, &FLOMap, 653, 220, kTool, -1, 20, 4, true},
  }};
  return rows;
}

// This is a linear, case-sensitive compare over the eleven rows, so "jn" or "LP" gives nullptr.
const FieldPairRow* FindDedicatedPair(const std::string& field) {
  for (const FieldPairRow& r : DedicatedPairs())
    if (field == r.field) return &r;
  return nullptr;
}

// The grid is 10 x 10 in a 205 x 105 client area. Only the grid's left edge, the frame and the
// screen place come from the row; for example, LO's gridLeft of -1 puts the grid one pixel left of
// the client edge.
TFFieldGrid::TFFieldGrid(const FieldPairRow& row)
    : GridWindow({10, 205, 105, row.gridLeft, 205, 105, row.frame, true, row.left, row.top}, row.map), row_(row) {
  setObjectName(QStringLiteral("F%1Grid").arg(QLatin1String(row.field)));
  RichEdit1 = {""};
}

TFFieldGrid::~TFFieldGrid() {
  if (*row_.grid == this) *row_.grid = nullptr;
}

void TFFieldGrid::FormPaint() {
  if (const platform::MainWindow* main = platform::mainWindow())
    SetCaption(std::string(row_.field) + " worked locs " + main->CurrentBand() + "MHz");
}

TFFieldMap::TFFieldMap(const FieldPairRow& row)
    : MapOverlayWindow({204, 103, row.down, row.right, row.staysOnTop}, row.grid), row_(row) {
  setObjectName(QStringLiteral("F%1Map").arg(QLatin1String(row.field)));
}

TFFieldMap::~TFFieldMap() {
  if (*row_.map == this) *row_.map = nullptr;
}

std::string TFFieldMap::PicturePath() const { return StartDir + "/Map/" + row_.field + ".map"; }

namespace {
const FieldPairRow& RowOf(const std::string& field) {
  const FieldPairRow* r = FindDedicatedPair(field);
  // Asking for a window for a field outside the table is reported as std::logic_error rather than
  // returning a null window.
  if (!r) throw std::logic_error("no dedicated pair for " + field);
  return *r;
}
}  // namespace

platform::Form* CreateFieldGrid(const std::string& field) {
  const FieldPairRow& r = RowOf(field);
  auto* w = new TFFieldGrid(r);
  *r.grid = w;
  w->FormCreate();
  return w;
}

platform::Form* CreateFieldMap(const std::string& field) {
  const FieldPairRow& r = RowOf(field);
  auto* w = new TFFieldMap(r);
  *r.map = w;
  w->FormCreate();
  return w;
}

}  // namespace maps
