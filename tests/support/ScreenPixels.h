#pragma once
// The pixels a display server shows, read back from the server itself (never from a widget): the
// X server of the test services, or a headless Weston of theirs at the socket `wayland` (through
// its screenshooter, which the test services allow).

#include <QImage>
#include <QString>

// The whole screen in device pixels; null when it could not be read. `wayland` empty: the X
// server in DISPLAY.
QImage screenPixels(const QString &wayland = {});
