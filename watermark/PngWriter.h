#pragma once
#include <QIODevice>
#include <QRgb>

#include <functional>

namespace watermark {

// Produces row y of a picture as ARGB32 pixels (straight alpha) into row, which holds the
// picture's width; returns false instead when the row is fully transparent black.
using RowSource = std::function<bool(int y, QRgb *row)>;

// Writes a w x h picture as an 8-bit RGBA PNG, tuned for the overlay picture: frame-sized,
// transparent almost everywhere, rewritten whenever the watermark changes. No row filters and
// the fastest deflate level (which still finds the repeats of a tiled watermark) keep that to a
// few milliseconds at 1920 x 1080, where the general PNG writer's adaptive filtering takes many
// times longer. Returns false when the device refuses the data.
bool writeRgbaPng(int w, int h, const RowSource &rows, QIODevice &out);

} // namespace watermark
