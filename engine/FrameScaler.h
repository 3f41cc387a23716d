#pragma once
#include "engine/FFmpeg.h"
#include "platform/display/PicturePresenter.h"

#include <QImage>
#include <QSize>
#include <vector>

namespace engine {

// Turns the engine's 4:2:0 frames into 32-bit pictures at any size: the window's preview (every
// frame, on the capture thread) and the snapshots. Keeps its conversions and buffers between
// calls with the same sizes; one thread at a time, though the pictures it handed out may be held
// on other threads while it makes the next.
class FrameScaler {
public:
    // With a presenter, the pictures are made in its canvases where it has them.
    QImage toImage(const AVFrame *yuv420p, QSize target = QSize(), display::PicturePresenter *presenter = nullptr);

private:
    const AVFrame *shrink(const AVFrame *f, QSize target);

    std::vector<ff::SharedFrame> m_shrunk; // the frame shrunk by a whole factor (twice for more than 15)
    ff::SwsPtr m_resize;                   // 4:2:0 to 4:2:0 at the target size
    ff::SharedFrame m_resized;
    ff::SwsPtr m_toRgb;
    // The pictures handed out, reused in turn once their holder has let go of them: a new picture
    // of preview size for every frame costs as much again as converting it (fresh pages). Three:
    // the one on screen, the one waiting in the engine's mailbox and the one being made.
    QImage m_pictures[3];
};

} // namespace engine
