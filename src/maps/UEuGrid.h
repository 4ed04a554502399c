#pragma once
// The Europe grid window: the sixteen fields IM..LP, 40 x 40 cells.
#include "maps/MapWindows.h"

class TFEur : public maps::GridWindow {
  Q_OBJECT
 public:
  TFEur();
  ~TFEur() override;
  void FormPaint() override;
  void FormClose(platform::CloseAction& action) override;
};
