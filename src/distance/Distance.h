#pragma once
// The QRB and ODX commands of the main window.
class TFMain;

namespace distance {

void QrbClick(TFMain& f);
void OdxClick(TFMain& f);

}  // namespace distance
