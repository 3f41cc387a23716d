#pragma once
#include <QRect>

namespace app {
// The hide-to-tray cue: a frameless outline that flies from the window's rectangle to the
// bottom-right corner of the screen (the last 200 x 50 pixels) and disappears. Returns at once;
// the outline deletes itself. Nothing is drawn on platforms without real windows.
void animateToScreenCorner(const QRect &from);
}
