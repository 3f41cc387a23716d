#pragma once

#include "platform/display/PicturePresenter.h"

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <memory>
#include <vector>

class QWindow;
struct wl_callback;
struct wl_subsurface;
struct wl_surface;

namespace display {

// Puts the preview pictures on a Wayland compositor's screen from the capture thread: a
// desynchronised subsurface of the window's surface, above it at the picture's place, showing
// shared-memory buffers committed on an event queue of its own (no pass through the window's
// event loop or painting). The buffers are the pictures' own memory where the engine makes them
// in a canvas. Buffer scale is the window's: a picture pixel is a screen pixel. The parts of the
// place that other widgets cover are transparent in the buffer, so those widgets show through;
// clicks go through to the window.
class WaylandPresenter final : public PicturePresenter {
public:
    // Null when the window has no Wayland surface or the compositor lacks what this needs.
    static std::shared_ptr<WaylandPresenter> create(QWindow *window);
    ~WaylandPresenter() override;

    // A change hides the pictures at once; they come back at the new place once the window's
    // surface has taken it (until then present() leaves the pictures to the window).
    void setPlace(QRect target, const QRegion &visible) override;
    bool present(const QImage &picture) override;
    // In memory the compositor reads: shown from where it is made.
    QImage canvas(QSize size, qsizetype bytesPerLine, size_t bytes) override;

    struct Connection; // the compositor's objects on this presenter's event queue
    struct Memory;     // a shared-memory pool and its buffer

private:
    WaylandPresenter() = default;
    void dropSurface();
    std::shared_ptr<Memory> share(size_t bytes);
    static void parentCommitted(void *data, wl_callback *callback, uint32_t time);

    std::shared_ptr<Connection> m_connection;
    QPointer<QWindow> m_window; // UI thread
    wl_surface *m_parent = nullptr; // the window's surface (the toolkit's): only compared
    wl_surface *m_surface = nullptr;
    wl_subsurface *m_subsurface = nullptr;
    wl_callback *m_placed = nullptr; // done once the window's surface has committed the place
    bool m_ready = false;            // the subsurface shows its pictures at the place
    int m_scale = 0;
    QPoint m_origin; // the window's content in its surface, in device pixels
    QRect m_target;
    QRegion m_visible;
    QRegion m_covered; // of the target, in the picture's coordinates: transparent
    // Buffers the compositor holds, with the canvas picture each shows (held so that nobody makes
    // the next picture in it meanwhile).
    struct Held {
        std::shared_ptr<Memory> memory;
        QImage picture;
    };
    std::vector<Held> m_held;
    std::vector<std::shared_ptr<Memory>> m_copies; // for pictures made elsewhere
    std::vector<std::weak_ptr<Memory>> m_canvases;
};

} // namespace display
