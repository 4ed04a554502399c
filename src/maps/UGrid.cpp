/*
 * Builds FGrid, a typed 10 x 10 tool window at a fixed place, with FMap as its overlay.
 */
#include "maps/UGrid.h"

#include "maps/UMap.h"

TFGrid::TFGrid() : maps::GridWindow({10, 205, 105, 0, 205, 105, maps::GridFrame::Tool, true, 637, 218}, &FMap) {
  setObjectName(QStringLiteral("FGrid"));
  RichEdit1 = {""};
}

TFGrid::~TFGrid() {
  if (FGrid == this) FGrid = nullptr;
}
