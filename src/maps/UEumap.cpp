/*
 * Creates the Europe overlay over FEur, drawing StartDir/Map/WWLEU.map, and clears FEumap when
 * that window is destroyed.
 */
#include "maps/UEumap.h"

#include "core/StartDir.h"

maps::MapOverlayWindow* FEumap = nullptr;

TFEumap::TFEumap() : maps::MapOverlayWindow({798, 404, 24, 4, false}, &FEur) {
  setObjectName(QStringLiteral("FEumap"));
}

TFEumap::~TFEumap() {
  if (FEumap == this) FEumap = nullptr;
}

std::string TFEumap::PicturePath() const { return StartDir + "/Map/WWLEU.map"; }
