#include "distance/Distance.h"

#include "app/USorv.h"

namespace distance {

void QrbClick(TFMain& /*f*/) {}
void OdxClick(TFMain& /*f*/) {}

}  // namespace distance
