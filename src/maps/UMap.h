#pragma once
// The map of the field typed in the map chooser, over the single-field grid window.
#include "maps/MapWindows.h"

class TFMap : public maps::MapOverlayWindow {
  Q_OBJECT
 public:
  TFMap();
  ~TFMap() override;
  // Follows the chooser's field box at every paint.
  std::string PicturePath() const override;
};

extern maps::MapOverlayWindow* FMap;
