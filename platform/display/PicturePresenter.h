#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <memory>
#include <vector>

class QWindow;

namespace display {

// Puts the preview pictures on the screen itself, from the capture thread, so that a picture does
// not have to pass through the window's event loop and its painting to be seen.
class PicturePresenter {
public:
    virtual ~PicturePresenter() = default;
    // Where the pictures go, in the window's device pixels (its logical coordinates times its
    // device pixel ratio: a picture pixel is a screen pixel at every scale): only a picture of
    // exactly the target's size is shown, at its place, and only in the part of it that
    // `visible` leaves (what other widgets cover is theirs). An empty target shows nothing. A change returns once every
    // picture shown before is on the screen, so the window's painting after it is never overdrawn
    // by one put for the place before. UI thread.
    virtual void setPlace(QRect target, const QRegion &visible) = 0;
    // Capture thread. False when it did not show this picture (the window then paints it).
    virtual bool present(const QImage &picture) = 0;
    // Memory to make preview pictures in that the presenter shows without copying them: a
    // picture of `size` whose rows lie `bytesPerLine` apart in `bytes`. The caller keeps it for
    // as many pictures as it likes; null leaves the memory to the caller. Capture thread.
    virtual QImage canvas(QSize size, qsizetype bytesPerLine, size_t bytes)
    {
        Q_UNUSED(size) Q_UNUSED(bytesPerLine) Q_UNUSED(bytes) return {};
    }
};

// A canvas in memory a presenter shares with the display server (null memory: no canvas). The
// memory (what lets go of it) lives as long as the picture or any copy of it; `canvases` keeps
// the presenter's own list of it, so that it knows a picture made there, and forgets memory no
// picture holds any more.
template <typename Memory>
QImage sharedCanvas(std::vector<std::weak_ptr<Memory>> &canvases, std::shared_ptr<Memory> memory, QSize size,
                    qsizetype bytesPerLine)
{
    std::erase_if(canvases, [](const std::weak_ptr<Memory> &m) { return m.expired(); });
    if (!memory)
        return {};
    canvases.push_back(memory);
    uchar *data = memory->data;
    auto *holder = new std::shared_ptr<Memory>(std::move(memory));
    return QImage(data, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
                  [](void *h) { delete static_cast<std::shared_ptr<Memory> *>(h); }, holder);
}

// The presenter for a window of this session, once the window exists on the display server:
// on X11 the shared-memory presenter where the server allows it, on Wayland a subsurface. Null
// where there is none (the window then paints every picture). UI thread.
std::shared_ptr<PicturePresenter> createPresenter(QWindow *window);

} // namespace display
