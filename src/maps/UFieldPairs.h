#pragma once
// The eleven fields with a grid and map window pair of their own. One grid class and one
// overlay class; the pairs differ only by their row of the table.
#include <array>

#include "maps/MapWindows.h"

namespace maps {

struct FieldPairRow {
  const char* field;                // "JN": caption, marking and picture name
  FieldGridWindow** grid;           // the window variables
  MapOverlayWindow** map;
  int left, top;                    // grid window place on the screen
  GridFrame frame;
  int gridLeft;                     // StringGrid1's left edge
  int down, right;                  // overlay offset
  bool staysOnTop;                  // overlay
};

// JM, JN, JO, JP, KM, KN, KO, KP, LM, LN, LO.
const std::array<FieldPairRow, 11>& DedicatedPairs();
const FieldPairRow* FindDedicatedPair(const std::string& field);

class TFFieldGrid : public GridWindow {
  Q_OBJECT
 public:
  explicit TFFieldGrid(const FieldPairRow& row);
  ~TFFieldGrid() override;
  const FieldPairRow& Row() const { return row_; }
  // field + " worked locs " + CurrentBand + "MHz"
  void FormPaint() override;

 private:
  const FieldPairRow& row_;
};

class TFFieldMap : public MapOverlayWindow {
  Q_OBJECT
 public:
  explicit TFFieldMap(const FieldPairRow& row);
  ~TFFieldMap() override;
  std::string PicturePath() const override;

 private:
  const FieldPairRow& row_;
};

// Creates the window of a row, sets its window variable and runs its creation handler.
platform::Form* CreateFieldGrid(const std::string& field);
platform::Form* CreateFieldMap(const std::string& field);

}  // namespace maps

// The window variables.
extern maps::FieldGridWindow *FJMGrid, *FJNGrid, *FJOGrid, *FJPGrid, *FKMGrid, *FKNGrid, *FKOGrid,
    *FKPGrid, *FLMGrid, *FLNGrid, *FLOGrid;
extern maps::MapOverlayWindow *FJMMap, *FJNMap, *FJOMap, *FJPMap, *FKMMap, *FKNMap, *FKOMap, *FKPMap,
    *FLMMap, *FLNMap, *FLOMap;

// Every dedicated window class has the same behaviour; the names stay for readers.
using TFJMGrid = maps::TFFieldGrid;
using TFJNGrid = maps::TFFieldGrid;
using TFJOGrid = maps::TFFieldGrid;
using TFJPGrid = maps::TFFieldGrid;
using TFKMGrid = maps::TFFieldGrid;
using TFKNGrid = maps::TFFieldGrid;
using TFKOGrid = maps::TFFieldGrid;
using TFKPGrid = maps::TFFieldGrid;
using TFLMGrid = maps::TFFieldGrid;
using TFLNGrid = maps::TFFieldGrid;
using TFLOGrid = maps::TFFieldGrid;
using TFJMMap = maps::TFFieldMap;
using TFJNMap = maps::TFFieldMap;
using TFJOMap = maps::TFFieldMap;
using TFJPMap = maps::TFFieldMap;
using TFKMMap = maps::TFFieldMap;
using TFKNMap = maps::TFFieldMap;
using TFKOMap = maps::TFFieldMap;
using TFKPMap = maps::TFFieldMap;
using TFLMMap = maps::TFFieldMap;
using TFLNMap = maps::TFFieldMap;
using TFLOMap = maps::TFFieldMap;
