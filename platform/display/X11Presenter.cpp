/*
 * Draws pictures into a window with MIT-SHM puts. create() checks that the server can use the
 * pixels as they lie in memory and attaches a first segment, which proves that memory is really
 * shared. present() picks the segment a picture already lives in, or copies the picture into a
 * spare one, then sends the put and records it in m_inFlight. readEvents() removes that record
 * once the server has answered, and only then may the segment be written again. setPlace(),
 * canvas(), present() and the destructor take m_mutex; the private helpers rely on their caller
 * for that.
 */
#include "platform/display/X11Presenter.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

// Owns a reply that xcb allocated with malloc. A null reply is fine, since free accepts it; a copy
// would free the same reply twice.
template <typename T> struct Reply {
    T *p;
    ~Reply() { std::free(p); }
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// The visual's description, from the server's setup.
const xcb_visualtype_t *findVisual(const xcb_setup_t *setup, xcb_visualid_t id)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->visual_id == id)
                    return visual.data;
    return nullptr;
}

// Gives 0 for a depth the server does not list, which then fails the test for 32 in create().
int bitsPerPixel(const xcb_setup_t *setup, uint8_t depth)
{
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            return f.data->bits_per_pixel;
    return 0;
}

} // namespace

namespace display {

// One attached segment. The destructor detaches without checking, so an object is made only after
// both attaches have worked. Holding the connection keeps it open for the detach, even when the
// presenter has gone first.
struct X11Presenter::Memory {
    std::shared_ptr<xcb_connection_t> connection;
    uint32_t id = 0;
    unsigned char *data = nullptr;
    size_t bytes = 0;
    ~Memory()
    {
        xcb_shm_detach(connection.get(), id);
        // Nothing else may be sent on this connection for a long time, so the detach is pushed out
        // now; otherwise the server would keep the segment mapped.
        xcb_flush(connection.get());
        shmdt(data);
    }
};

std::shared_ptr<X11Presenter> X11Presenter::create(quintptr window)
{
    // xcb_connect returns an object even on failure, and that object needs xcb_disconnect too, so
    // the deleter is set before the error test.
    std::shared_ptr<xcb_connection_t> connection(xcb_connect(nullptr, nullptr), xcb_disconnect);
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c))
        return nullptr;
    std::shared_ptr<X11Presenter> p(new X11Presenter);
    p->m_connection = connection;
    p->m_window = xcb_window_t(window);
    // This reply belongs to the connection's own cache and must not be freed, hence no Reply
    // around it.
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return nullptr;
    // Also tells that the window is on the server this connection reached.
    Reply<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(c, xcb_get_geometry(c, p->m_window), nullptr)};
    Reply<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, p->m_window), nullptr)};
    if (!geometry || !attributes)
        return nullptr;
    // The picture's bytes go to the server as they are: blue, green, red, unused.
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_visualtype_t *visual = findVisual(setup, attributes->visual);
    // No conversion is done anywhere later, so byte order, pixel size and colour masks must all
    // match here. Depth 24 passes when its pixmap format takes 32 bits per pixel.
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || !visual ||
        bitsPerPixel(setup, geometry->depth) != 32 || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 ||
        visual->blue_mask != 0xff ||
        (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR))
        return nullptr;
    p->m_depth = geometry->depth;
    // The server hands out extension event codes at run time, so the code is the extension's first
    // event plus the completion offset.
    p->m_completion = uint8_t(shm->first_event + XCB_SHM_COMPLETION);
    p->m_gc = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    xcb_create_gc(c, p->m_gc, p->m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // A server elsewhere on the network has the extension but cannot reach this memory.
    p->m_copies[0] = p->share(size_t(640) * 480 * 4);
    if (!p->m_copies[0])
        return nullptr;
    return p;
}

X11Presenter::~X11Presenter()
{
    std::lock_guard lock(m_mutex);
    // Still 0 when create() gave up before making the context.
    if (m_gc)
        xcb_free_gc(m_connection.get(), m_gc);
    xcb_flush(m_connection.get());
    // The connection closes with the last canvas still held elsewhere.
}

// A new segment, attached on both sides; null when the server cannot attach it.
std::shared_ptr<X11Presenter::Memory> X11Presenter::share(size_t bytes)
{
    xcb_connection_t *c = m_connection.get();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void *data = shmat(id, nullptr, 0);
    const bool mapped = data != reinterpret_cast<void *>(-1);
    const uint32_t seg = xcb_generate_id(c);
    // The checked attach waits for the server's answer. The segment may be marked for removal only
    // after that, because the server finds it by its id.
    xcb_generic_error_t *error = mapped ? xcb_request_check(c, xcb_shm_attach_checked(c, seg, uint32_t(id), 1)) : nullptr;
    // Gone as soon as both sides have let go of it, whatever ends this process.
    shmctl(id, IPC_RMID, nullptr);
    if (!mapped)
        return nullptr;
    // The server has no attachment to undo here, so only this process's mapping is released.
    if (error || xcb_connection_has_error(c)) {
        std::free(error);
        shmdt(data);
        return nullptr;
    }
    auto memory = std::make_shared<Memory>();
    memory->connection = m_connection;
    memory->id = seg;
    memory->data = static_cast<unsigned char *>(data);
    memory->bytes = bytes;
    return memory;
}

QImage X11Presenter::canvas(QSize size, qsizetype bytesPerLine, size_t bytes)
{
    std::lock_guard lock(m_mutex);
    if (xcb_connection_has_error(m_connection.get()))
        return {};
    return sharedCanvas(m_canvases, share(bytes), size, bytesPerLine);
}

// Lets go of the puts the server is done with: drawn, or refused (a window gone).
void X11Presenter::readEvents()
{
    while (xcb_generic_event_t *e = xcb_poll_for_event(m_connection.get())) {
        // The top bit only marks events sent by another client; without it the code can be
        // compared.
        const uint8_t type = e->response_type & 0x7f;
        if (type == m_completion) {
            const uint32_t segment = reinterpret_cast<xcb_shm_completion_event_t *>(e)->shmseg;
            // A segment has at most one entry, since present() never puts one that is in flight.
            // Erasing the entry also drops the held canvas picture.
            const auto done = std::find_if(m_inFlight.begin(), m_inFlight.end(),
                                           [&](const InFlight &f) { return f.segment == segment; });
            if (done != m_inFlight.end())
                m_inFlight.erase(done);
        } else if (type == 0) {
            // Type 0 is an error. A refused put brings no completion event, so its entry is found
            // by request number; otherwise the segment would count as busy for good.
            const uint32_t sequence = reinterpret_cast<xcb_generic_error_t *>(e)->full_sequence;
            std::erase_if(m_inFlight, [&](const InFlight &f) { return f.sequence == sequence; });
        }
        std::free(e);
    }
}

void X11Presenter::waitForServer()
{
    xcb_connection_t *c = m_connection.get();
    // The server handles a connection's requests in order, so this reply comes after all earlier
    // puts are done. Their completion events are queued by then, and readEvents() collects them.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    readEvents();
}

void X11Presenter::setPlace(QRect target, const QRegion &visible)
{
    std::lock_guard lock(m_mutex);
    // Unchanged (the window moved on the screen, a widget elsewhere moved): nothing of the
    // pictures put so far can be in the way.
    if (target == m_target && visible == m_visible)
        return;
    m_target = target;
    m_visible = visible;
    std::vector<xcb_rectangle_t> clip;
    for (const QRect &r : visible)
        clip.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    // The rectangles are in window coordinates. An empty list turns drawing off altogether, which
    // fits a place that is fully covered.
    xcb_set_clip_rectangles(m_connection.get(), XCB_CLIP_ORDERING_UNSORTED, m_gc, 0, 0, uint32_t(clip.size()),
                            clip.data());
    // Runs with the mutex held, so present() cannot slip in a put before the old ones are
    // finished.
    waitForServer();
}

bool X11Presenter::present(const QImage &picture)
{
    std::lock_guard lock(m_mutex);
    xcb_connection_t *c = m_connection.get();
    if (m_target.isEmpty() || picture.size() != m_target.size() || picture.format() != QImage::Format_RGB32 ||
        xcb_connection_has_error(c))
        return false;
    readEvents();
    const auto inFlight = [this](const std::shared_ptr<Memory> &m) {
        return m && std::any_of(m_inFlight.begin(), m_inFlight.end(), [&](const InFlight &f) { return f.segment == m->id; });
    };
    std::shared_ptr<Memory> memory;
    QImage held;
    qsizetype stride = picture.bytesPerLine();
    // A picture that starts at a canvas segment's first byte is put without copying. If that
    // segment is still in flight, the picture is copied like any other.
    for (const std::weak_ptr<Memory> &w : m_canvases)
        if (std::shared_ptr<Memory> m = w.lock(); m && m->data == picture.constBits() && !inFlight(m)) {
            memory = std::move(m);
            held = picture;
            break;
        }
    if (!memory) {
        // Made elsewhere: copied into one of two segments used in turn. Both still being drawn
        // means a server that falls behind; the window paints this one instead.
        const size_t row = size_t(picture.width()) * 4, bytes = row * size_t(picture.height());
        for (std::shared_ptr<Memory> &copy : m_copies) {
            if (inFlight(copy))
                continue;
            // Segments only grow: a 1280 x 720 picture needs 3686400 bytes and replaces the first
            // 1228800. The replaced one is not in flight, so it can go. If share() fails, the slot
            // stays null and is tried again with the next picture.
            if (!copy || copy->bytes < bytes)
                copy = share(bytes);
            memory = copy;
            break;
        }
        if (!memory)
            return false;
        if (size_t(stride) == row) {
            std::memcpy(memory->data, picture.constBits(), bytes);
        } else {
            for (int y = 0; y < picture.height(); ++y)
                std::memcpy(memory->data + row * size_t(y), picture.constScanLine(y), row);
        }
        stride = qsizetype(row);
    }
    // The total width is given in pixels and may exceed the drawn width: a stride of 2688 bytes
    // gives 672, of which 640 are drawn for a 640-wide picture. The 1 asks for the completion
    // event that readEvents() waits for.
    const xcb_void_cookie_t put = xcb_shm_put_image(
        c, m_window, m_gc, uint16_t(stride / 4), uint16_t(picture.height()), 0, 0, uint16_t(picture.width()),
        uint16_t(picture.height()), int16_t(m_target.x()), int16_t(m_target.y()), m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1,
        memory->id, 0);
    // For a copied picture held is null, as its pixels now lie in the presenter's own segment.
    m_inFlight.push_back({memory->id, put.sequence, held});
    xcb_flush(c);
    return true;
}

} // namespace display
