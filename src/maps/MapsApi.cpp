#include "maps/MapsApi.h"

maps::FieldGridWindow* FGrid = nullptr;
maps::FieldGridWindow* FEur = nullptr;

namespace maps {

void WorkedSquareMarking(platform::StringGrid&, std::string_view, const FieldSelector&) {}
void RemarkGridWindow(FieldGridWindow&, const std::string&, const FieldSelector&, const std::function<void()>&) {}
std::string ChooserFieldText() { return {}; }
FieldGridWindow* DedicatedGrid(const std::string&) { return nullptr; }

}  // namespace maps
