#pragma once
// The pixels a display server shows, read back from the server itself (never from a widget): the
// X server of the test services, or a headless Weston of theirs at the socket `wayland` (through
// its screenshooter, which the test services allow).

#include <QImage>
#include <QRect>
#include <QString>

// The whole screen in device pixels; null when it could not be read. `wayland` empty: the X
// server in DISPLAY.
QImage screenPixels(const QString &wayland = {});

// How unalike neighbouring pixels are in `r` of `shot`, against pixels drawn independently of each
// other: the mean squared step to the next pixel (right and down) over twice the variance. Near 1
// for detail as fine as the pixels, such as noise made at the device's resolution; a picture
// enlarged from fewer pixels, by repeating them or by smoothing between them, has neighbours alike
// and comes well below (about 0.5 for a doubling).
double neighbourContrast(const QImage &shot, const QRect &r);
