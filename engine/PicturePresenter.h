#pragma once

#include <QImage>

namespace engine {

// Puts the preview pictures on the screen itself, from the capture thread, so that a picture does
// not have to pass through the window's event loop and its painting to be seen.
class PicturePresenter {
public:
    virtual ~PicturePresenter() = default;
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

} // namespace engine
