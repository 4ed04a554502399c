#include "filters/Filters.h"

#include "app/USorv.h"

namespace filters {

void BandClick(TFMain& /*f*/, int /*bandIndex*/) {}
void FilterSwitchClick(TFMain& /*f*/) {}
void ModeClick(TFMain& /*f*/, int /*modeIndex*/) {}

}  // namespace filters
