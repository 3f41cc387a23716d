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
};

} // namespace engine
