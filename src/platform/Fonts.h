#pragma once
// The program's fonts, sized in pixels. Each names its face first and then faces of the same
// widths, so that captions fit their boxes on a machine without the first face.
#include <QFont>

namespace platform {

// Verdana, or a face with Verdana's widths.
QFont Verdana(int pixels, bool bold = false);

// MS Sans Serif, the dialogs' classic font, or a face of Arial's widths, which are close to it.
QFont MsSansSerif(int pixels);

// The status bar's own font (the desktop's status font of the classic look: Tahoma 11 px), or a
// face of Arial's widths, which are close to it.
QFont StatusFont();

}  // namespace platform
