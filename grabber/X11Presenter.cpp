/*
 * Draws pictures into a window over its own X connection, handing the pixels over in shared
 * memory. create checks that the server, the window and its visual suit this and gives null
 * otherwise. setPlace sets the target rectangle and the clip; present then copies a picture of
 * exactly that size into a free segment and queues the drawing. A segment stays busy until
 * readEvents finds its completion event or error, so its bytes are not overwritten while the
 * server may still read them. One mutex covers setPlace, present and the teardown.
 */
#include "grabber/X11Presenter.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

// Owns a reply that xcb allocated with malloc, so the early returns in create free it too. It is
// filled in place and not passed on: a copy would free the same pointer twice.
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

// Gives 0 for a depth without a listed format, which fails the test for 32 in create. Depth is not
// storage size: depth 24 is commonly kept in 32 bits.
int bitsPerPixel(const xcb_setup_t *setup, uint8_t depth)
{
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            return f.data->bits_per_pixel;
    return 0;
}

} // namespace

std::shared_ptr<X11Presenter> X11Presenter::create(quintptr window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and no presenter owns it yet, so it is
    // released here. Once m_connection is set, the destructor disconnects on every later return.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    std::shared_ptr<X11Presenter> p(new X11Presenter);
    p->m_connection = c;
    p->m_window = xcb_window_t(window);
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
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || !visual ||
        bitsPerPixel(setup, geometry->depth) != 32 || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 ||
        visual->blue_mask != 0xff ||
        (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR))
        return nullptr;
    p->m_depth = geometry->depth;
    // The server assigns event numbers to extensions at run time, so the number to compare with is
    // the extension's base plus the offset.
    p->m_completion = uint8_t(shm->first_event + XCB_SHM_COMPLETION);
    p->m_gc = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    xcb_create_gc(c, p->m_gc, p->m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // A server elsewhere on the network has the extension but cannot reach this memory.
    if (!p->attach(p->m_segments[0], size_t(640) * 480 * 4))
        return nullptr;
    return p;
}

X11Presenter::~X11Presenter()
{
    // The connection is closed last because giving up the segments and the graphics context still
    // uses it.
    std::lock_guard lock(m_mutex);
    for (Segment &s : m_segments)
        detach(s);
    if (m_gc)
        xcb_free_gc(m_connection, m_gc);
    xcb_disconnect(m_connection);
}

// The old segment is given up before the new one is made. After a failure s is therefore empty,
// and a later present that picks it tries to attach again.
bool X11Presenter::attach(Segment &s, size_t bytes)
{
    detach(s);
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void *data = shmat(id, nullptr, 0);
    const uint32_t seg = xcb_generate_id(m_connection);
    // The checked attach waits for the server's answer, so the removal below comes after the
    // server has had its chance to map the memory. The final 1 makes the server's mapping
    // read-only.
    xcb_generic_error_t *error =
        data == reinterpret_cast<void *>(-1) ? nullptr
                                             : xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, seg, uint32_t(id), 1));
    // Gone as soon as both sides have let go of it, whatever ends this process.
    shmctl(id, IPC_RMID, nullptr);
    if (data == reinterpret_cast<void *>(-1))
        return false;
    // A broken connection can leave the check without an error object, so the connection is tested
    // as well.
    if (error || xcb_connection_has_error(m_connection)) {
        std::free(error);
        shmdt(data);
        return false;
    }
    s = Segment{seg, static_cast<unsigned char *>(data), bytes, 0, false};
    return true;
}

void X11Presenter::detach(Segment &s)
{
    if (s.id)
        xcb_shm_detach(m_connection, s.id);
    if (s.data)
        shmdt(s.data);
    s = Segment{};
}

// Marks the segments the server is done with: drawn, or refused (a window gone).
void X11Presenter::readEvents()
{
    while (xcb_generic_event_t *e = xcb_poll_for_event(m_connection)) {
        // The mask drops the bit that marks events sent by a client. Type 0 is an error: the
        // drawing request is unchecked, so its refusal arrives in this queue and is matched by
        // sequence number.
        const uint8_t type = e->response_type & 0x7f;
        for (Segment &s : m_segments) {
            if (type == m_completion && reinterpret_cast<xcb_shm_completion_event_t *>(e)->shmseg == s.id)
                s.busy = false;
            else if (type == 0 && reinterpret_cast<xcb_generic_error_t *>(e)->full_sequence == s.sequence)
                s.busy = false;
        }
        std::free(e);
    }
}

void X11Presenter::waitForServer()
{
    // The request serves only as a round trip. Its reply follows the handling of all earlier
    // requests, so their completion events and errors can then be read without blocking.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    readEvents();
}

void X11Presenter::setPlace(QRect target, const QRegion &visible)
{
    std::lock_guard lock(m_mutex);
    m_target = target;
    std::vector<xcb_rectangle_t> clip;
    for (const QRect &r : visible)
        clip.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    // The rectangles share the window coordinates of m_target. An empty region sends an empty
    // list, which lets nothing be drawn; it does not lift the clip.
    xcb_set_clip_rectangles(m_connection, XCB_CLIP_ORDERING_UNSORTED, m_gc, 0, 0, uint32_t(clip.size()), clip.data());
    waitForServer();
}

bool X11Presenter::present(const QImage &picture)
{
    std::lock_guard lock(m_mutex);
    if (m_target.isEmpty() || picture.size() != m_target.size() || picture.format() != QImage::Format_RGB32 ||
        xcb_connection_has_error(m_connection))
        return false;
    readEvents();
    // Two in turn: the server draws one while the next is filled. Both still being drawn means a
    // server that falls behind; the window paints this one instead.
    Segment *s = nullptr;
    for (Segment &candidate : m_segments)
        if (!candidate.busy) {
            s = &candidate;
            break;
        }
    // For 640 x 480, row is 2560 and bytes 1228800, just what create attached. A 1920 x 1080
    // picture needs 8294400, so the segment is replaced once and then kept for smaller pictures
    // too.
    const size_t row = size_t(picture.width()) * 4, bytes = row * size_t(picture.height());
    if (!s || (s->capacity < bytes && !attach(*s, bytes)))
        return false;
    // The server is told a total width equal to the picture's, so rows must lie in the segment
    // without gaps. Padded source rows are copied one by one.
    if (size_t(picture.bytesPerLine()) == row) {
        std::memcpy(s->data, picture.constBits(), bytes);
    } else {
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(s->data + row * size_t(y), picture.constScanLine(y), row);
    }
    // The 1 before the segment asks for a completion event; without it busy would stay set after a
    // successful drawing.
    const xcb_void_cookie_t put = xcb_shm_put_image(
        m_connection, m_window, m_gc, uint16_t(picture.width()), uint16_t(picture.height()), 0, 0,
        uint16_t(picture.width()), uint16_t(picture.height()), int16_t(m_target.x()), int16_t(m_target.y()), m_depth,
        XCB_IMAGE_FORMAT_Z_PIXMAP, 1, s->id, 0);
    s->sequence = put.sequence;
    s->busy = true;
    // Nothing here waits for a reply, so the buffered request has to be pushed out. True means
    // queued, not yet drawn.
    xcb_flush(m_connection);
    return true;
}
