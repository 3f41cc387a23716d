#include "platform/display/WaylandPresenter.h"

#include "platform/posix/UniqueFd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace display {

namespace {

// The toolkit closes its connection to the compositor as the application object goes, while a
// canvas may still be held (the engine lets go of its last pictures later): what is left then is
// only memory.
std::atomic<bool> connectionClosed{false};

} // namespace

// The compositor's globals bound on an event queue of this presenter's own, so that the capture
// thread reads its buffers' releases without the toolkit's event loop. Everything that sends on
// or reads from the queue holds `mutex` (recursive: letting go of a held picture can free a
// buffer).
struct WaylandPresenter::Connection {
    wl_display *display = nullptr; // the toolkit's connection
    wl_event_queue *queue = nullptr;
    wl_display *wrapper = nullptr; // the display on `queue`
    wl_registry *registry = nullptr;
    wl_compositor *compositor = nullptr;
    wl_subcompositor *subcompositor = nullptr;
    wl_shm *shm = nullptr;
    std::recursive_mutex mutex;

    ~Connection()
    {
        if (connectionClosed)
            return;
        if (shm)
            wl_shm_destroy(shm);
        if (subcompositor)
            wl_subcompositor_destroy(subcompositor);
        if (compositor)
            wl_compositor_destroy(compositor);
        if (registry)
            wl_registry_destroy(registry);
        if (wrapper)
            wl_proxy_wrapper_destroy(wrapper);
        if (display)
            wl_display_flush(display);
        if (queue)
            wl_event_queue_destroy(queue);
    }

    bool broken() const { return connectionClosed || wl_display_get_error(display) != 0; }

    // Handles what the compositor sent for this queue, without waiting for anything more.
    void dispatch()
    {
        while (wl_display_prepare_read_queue(display, queue) != 0)
            if (wl_display_dispatch_queue_pending(display, queue) < 0)
                return;
        wl_display_flush(display);
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&fd, 1, 0) > 0)
            wl_display_read_events(display);
        else
            wl_display_cancel_read(display);
        wl_display_dispatch_queue_pending(display, queue);
    }
};

struct WaylandPresenter::Memory {
    std::shared_ptr<Connection> connection;
    wl_shm_pool *pool = nullptr;
    unsigned char *data = nullptr;
    size_t bytes = 0;
    wl_buffer *buffer = nullptr; // for `size`, `stride` and `format`
    QSize size;
    int stride = 0;
    uint32_t format = 0;
    bool busy = false; // the compositor has not released the buffer

    ~Memory()
    {
        std::lock_guard lock(connection->mutex);
        if (!connectionClosed) {
            dropBuffer();
            if (pool)
                wl_shm_pool_destroy(pool);
            wl_display_flush(connection->display);
        }
        if (data)
            munmap(data, bytes);
    }
    void dropBuffer()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        buffer = nullptr;
        busy = false;
    }
    // A buffer over the memory for a picture of this shape; null when the compositor cannot have one.
    wl_buffer *bufferFor(QSize s, int rowBytes, uint32_t f)
    {
        if (buffer && s == size && rowBytes == stride && f == format)
            return buffer;
        if (busy)
            return nullptr;
        dropBuffer();
        if (size_t(rowBytes) * size_t(s.height()) > bytes)
            return nullptr;
        buffer = wl_shm_pool_create_buffer(pool, 0, s.width(), s.height(), rowBytes, f);
        static const wl_buffer_listener listener = {
            [](void *memory, wl_buffer *) { static_cast<Memory *>(memory)->busy = false; }};
        wl_buffer_add_listener(buffer, &listener, this);
        size = s;
        stride = rowBytes;
        format = f;
        return buffer;
    }
};

namespace {

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *c = static_cast<WaylandPresenter::Connection *>(data);
    if (!std::strcmp(interface, wl_compositor_interface.name) && version >= 4)
        c->compositor = static_cast<wl_compositor *>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (!std::strcmp(interface, wl_subcompositor_interface.name))
        c->subcompositor =
            static_cast<wl_subcompositor *>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    else if (!std::strcmp(interface, wl_shm_interface.name))
        c->shm = static_cast<wl_shm *>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

const wl_registry_listener registryListener = {global, [](void *, wl_registry *, uint32_t) {}};

void *nativeResource(const char *name, QWindow *window = nullptr)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    return window ? native->nativeResourceForWindow(name, window) : native->nativeResourceForIntegration(name);
}

// A region of the surface from one in device pixels: only the logical pixels wholly inside it.
wl_region *inwardRegion(wl_compositor *compositor, const QRegion &device, int scale)
{
    wl_region *region = wl_compositor_create_region(compositor);
    for (const QRect &r : device) {
        const int left = (r.left() + scale - 1) / scale, top = (r.top() + scale - 1) / scale;
        const int right = (r.right() + 1) / scale, bottom = (r.bottom() + 1) / scale;
        if (right > left && bottom > top)
            wl_region_add(region, left, top, right - left, bottom - top);
    }
    return region;
}

} // namespace

std::shared_ptr<WaylandPresenter> WaylandPresenter::create(QWindow *window)
{
    auto *display = static_cast<wl_display *>(nativeResource("wl_display"));
    if (!display || !nativeResource("surface", window))
        return nullptr;
    static std::once_flag watch;
    std::call_once(watch, [] { qAddPostRoutine([] { connectionClosed = true; }); });
    auto c = std::make_shared<Connection>();
    c->display = display;
    c->queue = wl_display_create_queue(display);
    c->wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    if (!c->queue || !c->wrapper)
        return nullptr;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(c->wrapper), c->queue);
    c->registry = wl_display_get_registry(c->wrapper);
    wl_registry_add_listener(c->registry, &registryListener, c.get());
    if (wl_display_roundtrip_queue(display, c->queue) < 0 || !c->compositor || !c->subcompositor || !c->shm)
        return nullptr;
    std::shared_ptr<WaylandPresenter> p(new WaylandPresenter);
    p->m_connection = std::move(c);
    p->m_window = window;
    return p;
}

WaylandPresenter::~WaylandPresenter()
{
    std::lock_guard lock(m_connection->mutex);
    if (m_connection->broken())
        return;
    dropSurface();
    m_copies.clear();
    wl_display_flush(m_connection->display);
}

// Lets go of the subsurface (and of the pictures it held: a surface gone shows nothing more).
void WaylandPresenter::dropSurface()
{
    if (m_placed)
        wl_callback_destroy(m_placed);
    if (m_subsurface)
        wl_subsurface_destroy(m_subsurface);
    if (m_surface)
        wl_surface_destroy(m_surface);
    m_placed = nullptr;
    m_subsurface = nullptr;
    m_surface = nullptr;
    m_parent = nullptr;
    m_ready = false;
    for (const Held &h : m_held)
        h.memory->busy = false;
    for (const std::shared_ptr<Memory> &m : m_copies)
        if (m)
            m->busy = false;
    m_held.clear();
}

void WaylandPresenter::parentCommitted(void *data, wl_callback *callback, uint32_t)
{
    auto *p = static_cast<WaylandPresenter *>(data);
    wl_callback_destroy(callback);
    p->m_placed = nullptr;
    p->m_ready = true;
}

void WaylandPresenter::setPlace(QRect target, const QRegion &visible)
{
    std::lock_guard lock(m_connection->mutex);
    Connection &c = *m_connection;
    if (c.broken())
        return;
    // The window's surface now (the toolkit makes a new one each time the window is shown), its
    // whole scale, and where the window's content lies in it (past decorations it draws itself).
    auto *parent = m_window ? static_cast<wl_surface *>(nativeResource("surface", m_window)) : nullptr;
    const qreal ratio = m_window ? m_window->devicePixelRatio() : 0;
    const int scale = qFuzzyCompare(ratio, std::round(ratio)) ? int(std::round(ratio)) : 0;
    const QMargins margins = m_window ? m_window->frameMargins() : QMargins();
    const QPoint origin(margins.left() * scale, margins.top() * scale);
    if (target == m_target && visible == m_visible && scale == m_scale && origin == m_origin &&
        (target.isEmpty() || (m_subsurface && parent == m_parent)))
        return;
    m_target = target;
    m_visible = visible;
    m_scale = scale;
    m_origin = origin;
    // Whatever changes, the pictures go at once (desynchronised: the compositor takes it before
    // the window's next commit) and come back once the window's surface has taken the new place.
    if (m_surface) {
        wl_surface_attach(m_surface, nullptr, 0, 0);
        wl_surface_commit(m_surface);
    }
    m_ready = false;
    if (m_placed)
        wl_callback_destroy(m_placed);
    m_placed = nullptr;
    // Only a place the surface's coordinates can hold exactly; else the window paints.
    const bool exact = scale > 0 && target.x() % scale == 0 && target.y() % scale == 0 &&
                       target.width() % scale == 0 && target.height() % scale == 0;
    if (target.isEmpty() || !parent || !exact) {
        // A window hidden loses its surface: the next place starts on the new one.
        dropSurface();
        wl_display_flush(c.display);
        return;
    }
    if (parent != m_parent || !m_subsurface) {
        dropSurface();
        m_surface = wl_compositor_create_surface(c.compositor);
        m_subsurface = wl_subcompositor_get_subsurface(c.subcompositor, m_surface, parent);
        m_parent = parent;
        wl_subsurface_set_desync(m_subsurface);
        wl_region *none = wl_compositor_create_region(c.compositor);
        wl_surface_set_input_region(m_surface, none);
        wl_region_destroy(none);
    }
    m_covered = QRegion(target) - visible;
    m_covered.translate(-target.topLeft());
    wl_surface_set_buffer_scale(m_surface, scale);
    wl_region *opaque = inwardRegion(c.compositor, visible.translated(-target.topLeft()), scale);
    wl_surface_set_opaque_region(m_surface, opaque);
    wl_region_destroy(opaque);
    const QPoint at = (origin + target.topLeft()) / scale;
    wl_subsurface_set_position(m_subsurface, at.x(), at.y());
    // The position (and a new subsurface) takes effect with the window's next commit, which
    // this frame request rides on.
    auto *parentOnQueue = static_cast<wl_surface *>(wl_proxy_create_wrapper(parent));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(parentOnQueue), c.queue);
    m_placed = wl_surface_frame(parentOnQueue);
    wl_proxy_wrapper_destroy(parentOnQueue);
    static const wl_callback_listener placed = {parentCommitted};
    wl_callback_add_listener(m_placed, &placed, this);
    wl_display_flush(c.display);
}

std::shared_ptr<WaylandPresenter::Memory> WaylandPresenter::share(size_t bytes)
{
    posix::UniqueFd fd(memfd_create("orvinta-preview", MFD_CLOEXEC));
    if (!fd || ftruncate(fd.get(), off_t(bytes)) != 0)
        return nullptr;
    void *data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    if (data == MAP_FAILED)
        return nullptr;
    auto memory = std::make_shared<Memory>();
    memory->connection = m_connection;
    memory->data = static_cast<unsigned char *>(data);
    memory->bytes = bytes;
    memory->pool = wl_shm_create_pool(m_connection->shm, fd.get(), int32_t(bytes));
    return memory;
}

QImage WaylandPresenter::canvas(QSize size, qsizetype bytesPerLine, size_t bytes)
{
    std::lock_guard lock(m_connection->mutex);
    if (m_connection->broken() || bytes > size_t(INT32_MAX))
        return {};
    return sharedCanvas(m_canvases, share(bytes), size, bytesPerLine);
}

bool WaylandPresenter::present(const QImage &picture)
{
    std::lock_guard lock(m_connection->mutex);
    Connection &c = *m_connection;
    if (c.broken())
        return false;
    c.dispatch();
    std::erase_if(m_held, [](const Held &h) { return !h.memory->busy; });
    if (!m_ready || picture.size() != m_target.size() || picture.format() != QImage::Format_RGB32)
        return false;
    std::shared_ptr<Memory> memory;
    QImage held;
    int stride = int(picture.bytesPerLine());
    for (const std::weak_ptr<Memory> &w : m_canvases)
        if (std::shared_ptr<Memory> m = w.lock(); m && m->data == picture.constBits() && !m->busy) {
            memory = std::move(m);
            held = picture;
            break;
        }
    if (!memory) {
        // Made elsewhere: copied into a buffer the compositor does not hold (a third one only
        // while it holds two; more means one that does not release them: the window paints).
        const size_t row = size_t(picture.width()) * 4, bytes = row * size_t(picture.height());
        auto free = std::find_if(m_copies.begin(), m_copies.end(), [](const auto &m) { return !m || !m->busy; });
        if (free == m_copies.end()) {
            if (m_copies.size() >= 3)
                return false;
            m_copies.push_back(nullptr);
            free = m_copies.end() - 1;
        }
        if (!*free || (*free)->bytes < bytes)
            *free = share(bytes);
        if (!*free)
            return false;
        memory = *free;
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(memory->data + row * size_t(y), picture.constScanLine(y), row);
        stride = int(row);
    }
    // What other widgets cover: transparent, theirs shows through.
    for (const QRect &r : m_covered)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memset(memory->data + size_t(stride) * size_t(y) + size_t(r.left()) * 4, 0, size_t(r.width()) * 4);
    const uint32_t format = m_covered.isEmpty() ? WL_SHM_FORMAT_XRGB8888 : WL_SHM_FORMAT_ARGB8888;
    wl_buffer *buffer = memory->bufferFor(picture.size(), stride, format);
    if (!buffer)
        return false;
    wl_surface_attach(m_surface, buffer, 0, 0);
    wl_surface_damage_buffer(m_surface, 0, 0, picture.width(), picture.height());
    wl_surface_commit(m_surface);
    wl_display_flush(c.display);
    memory->busy = true;
    m_held.push_back({std::move(memory), held});
    return true;
}

} // namespace display
