/*
 * Creates FMap, the topmost overlay over FGrid; its picture path is rebuilt from the chooser's
 * field box at each paint.
 */
#include "maps/UMap.h"

#include "core/StartDir.h"

maps::MapOverlayWindow* FMap = nullptr;

TFMap::TFMap() : maps::MapOverlayWindow({204, 103, 20, 4, true}, &FGrid) {
  setObjectName(QStringLiteral("FMap"));
}

TFMap::~TFMap() {
  if (FMap == this) FMap = nullptr;
}

std::string TFMap::PicturePath() const { return StartDir + "/Map/" + maps::ChooserFieldText() + ".map"; }
