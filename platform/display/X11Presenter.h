#pragma once

#include "platform/display/PicturePresenter.h"

#include <QRect>
#include <QRegion>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct xcb_connection_t;

namespace display {

// Puts the preview pictures straight into the window on the X server, from the capture thread,
// through shared memory and a connection of its own: no copy into the window's backing store,
// no pass through its event loop, no wait for the server before the next one. The window's own
// painting stays as it is (it draws the newest picture whenever it paints), so a picture this
// shows is at most one picture ahead of what the window would show.
class X11Presenter final : public PicturePresenter {
public:
    // Null when the window is not on an X server that shares memory with this process, or its
    // pixels are not 32-bit in QImage::Format_RGB32's order: the window then paints every picture.
    static std::shared_ptr<X11Presenter> create(quintptr window);
    ~X11Presenter() override;

    // A change of place waits until the server has drawn every picture put before.
    void setPlace(QRect target, const QRegion &visible) override;
    bool present(const QImage &picture) override;
    // In memory shared with the server: shown from where it is made.
    QImage canvas(QSize size, qsizetype bytesPerLine, size_t bytes) override;

    struct Memory; // a shared-memory segment the server knows

private:
    X11Presenter() = default;
    std::shared_ptr<Memory> share(size_t bytes);
    void readEvents();
    void waitForServer();

    std::mutex m_mutex;
    std::shared_ptr<xcb_connection_t> m_connection;
    uint32_t m_window = 0;
    uint32_t m_gc = 0;
    uint8_t m_depth = 0;
    uint8_t m_completion = 0; // the completion event's code
    QRect m_target;
    QRegion m_visible;
    // Puts the server has not finished: the segment, the request, and the canvas picture it shows
    // (held so that nobody makes the next picture in it meanwhile).
    struct InFlight {
        uint32_t segment;
        uint32_t sequence;
        QImage picture;
    };
    std::vector<InFlight> m_inFlight;
    std::array<std::shared_ptr<Memory>, 2> m_copies; // for pictures made elsewhere, in turn
    std::vector<std::weak_ptr<Memory>> m_canvases;
};

} // namespace display
