#pragma once
// The single-field grid window: the field typed in the map chooser.
#include "maps/MapWindows.h"

class TFGrid : public maps::GridWindow {
  Q_OBJECT
 public:
  TFGrid();
  ~TFGrid() override;
  // Its caption is whatever "View" or the last band or mode click wrote.
  void FormPaint() override {}
};
