#pragma once
// The Europe map over the Europe grid window.
#include "maps/MapWindows.h"

class TFEumap : public maps::MapOverlayWindow {
  Q_OBJECT
 public:
  TFEumap();
  ~TFEumap() override;
  std::string PicturePath() const override;
};

extern maps::MapOverlayWindow* FEumap;
