#include "platform/keyhook/X11KeyHook.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QtDebug>

// Xlib last: its macros (KeyPress, None, Bool ...) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace keyhook {

namespace {

// Xlib reports a refused grab (BadAccess) asynchronously through the process-wide error handler.
// While SetList waits for the server's answers, errors of our connection are collected by request
// serial; errors of any other connection go on to the handler that was installed before.
Display *g_grabbingDisplay = nullptr;
QList<unsigned long> *g_failedSerials = nullptr;
XErrorHandler g_previousHandler = nullptr;

int collectGrabError(Display *display, XErrorEvent *error)
{
    if (display == g_grabbingDisplay && g_failedSerials) {
        g_failedSerials->append(error->serial);
        return 0;
    }
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

} // namespace

struct X11KeyHook::X {
    Display *display = nullptr;
    bool tried = false;
    QSocketNotifier *notifier = nullptr;
    QPointer<QObject> receiver;
    bool hooked = false;
    unsigned altMask = Mod1Mask;
    unsigned numLockMask = 0;

    QList<Combination> list;
    // One passive grab per distinct (keycode, X modifiers); several table entries may share it.
    struct Grab {
        KeyCode keycode;
        unsigned modifiers;
        QList<qsizetype> entries; // indexes into list
    };
    QList<Grab> grabs;

    unsigned maskOf(KeySym keysym) const
    {
        const KeyCode code = XKeysymToKeycode(display, keysym);
        if (!code)
            return 0;
        unsigned mask = 0;
        XModifierKeymap *map = XGetModifierMapping(display);
        for (int mod = 0; mod < 8; ++mod)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (map->modifiermap[mod * map->max_keypermod + k] == code)
                    mask |= 1u << mod;
        XFreeModifiermap(map);
        return mask;
    }

    void readModifierMasks()
    {
        altMask = maskOf(XK_Alt_L);
        if (!altMask)
            altMask = maskOf(XK_Meta_L);
        if (!altMask)
            altMask = Mod1Mask;
        numLockMask = maskOf(XK_Num_Lock);
    }

    quint8 modifierSet(unsigned state) const
    {
        return ((state & ControlMask) ? Ctrl : 0) | ((state & altMask) ? Alt : 0) | ((state & ShiftMask) ? Shift : 0);
    }

    unsigned xModifiers(quint8 set) const
    {
        return ((set & Ctrl) ? ControlMask : 0u) | ((set & Alt) ? altMask : 0u) | ((set & Shift) ? ShiftMask : 0u);
    }

    QList<unsigned> lockVariants() const
    {
        QList<unsigned> v{0u, unsigned(LockMask)};
        if (numLockMask)
            v << numLockMask << (numLockMask | LockMask);
        return v;
    }
};

X11KeyHook::X11KeyHook(QObject *parent) : KeyHook(parent), x(std::make_unique<X>()) {}

X11KeyHook::~X11KeyHook()
{
    if (x->display) {
        XUngrabKey(x->display, AnyKey, AnyModifier, DefaultRootWindow(x->display));
        delete x->notifier;
        XCloseDisplay(x->display);
    }
}

bool X11KeyHook::available()
{
    if (x->tried)
        return x->display != nullptr;
    x->tried = true;
    // A program drawn offscreen has no desktop whose keys it could take, even when an X server
    // answers (the test runs); taking them anyway would steal keys from whoever uses that server.
    const QString platform = QGuiApplication::platformName();
    const bool drawnOffscreen = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    if (!drawnOffscreen)
        x->display = XOpenDisplay(nullptr);
    if (!x->display) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            if (drawnOffscreen)
                qWarning("Global hotkeys are off: the program runs on the \"%s\" platform.", qPrintable(platform));
            else
                qWarning("Global hotkeys are off: no X server answers (DISPLAY=\"%s\").", qgetenv("DISPLAY").constData());
        }
        return false;
    }
    // Auto-repeat then arrives as repeated presses, without a release between them.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x->display, True, &supported);
    x->readModifierMasks();
    x->notifier = new QSocketNotifier(ConnectionNumber(x->display), QSocketNotifier::Read, this);
    connect(x->notifier, &QSocketNotifier::activated, this, &X11KeyHook::readEvents);
    return true;
}

void X11KeyHook::SetHook(QObject *receiver)
{
    if (!available())
        return;
    x->receiver = receiver;
    x->hooked = true;
}

QList<Refusal> X11KeyHook::SetList(const QList<Combination> &combinations)
{
    x->list = combinations;
    if (!available())
        return {};
    QList<Refusal> refused;
    Display *d = x->display;
    const Window root = DefaultRootWindow(d);
    XUngrabKey(d, AnyKey, AnyModifier, root);
    x->grabs.clear();

    for (qsizetype i = 0; i < x->list.size(); ++i) {
        const Combination &c = x->list[i];
        if (c.modifiers > (Ctrl | Alt | Shift))
            continue;
        KeyCode code = 0;
        for (quint32 sym : c.keysyms)
            if ((code = XKeysymToKeycode(d, sym)))
                break;
        if (!code) {
            refused.append({c, Refusal::NoSuchKey});
            continue;
        }
        const unsigned mods = x->xModifiers(c.modifiers);
        auto same = std::find_if(x->grabs.begin(), x->grabs.end(),
                                 [&](const X::Grab &g) { return g.keycode == code && g.modifiers == mods; });
        if (same != x->grabs.end())
            same->entries.append(i);
        else
            x->grabs.append({code, mods, {i}});
    }

    // Every variant is sent first and the answers are awaited once; a refusal is matched to its
    // grab by the request's serial number.
    QList<unsigned long> failedSerials;
    QList<QPair<unsigned long, qsizetype>> requests;
    XSync(d, False);
    g_grabbingDisplay = d;
    g_failedSerials = &failedSerials;
    g_previousHandler = XSetErrorHandler(collectGrabError);
    for (qsizetype g = 0; g < x->grabs.size(); ++g)
        for (unsigned lock : x->lockVariants()) {
            requests.append({NextRequest(d), g});
            XGrabKey(d, x->grabs[g].keycode, x->grabs[g].modifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
        }
    XSync(d, False);
    XSetErrorHandler(g_previousHandler);
    g_grabbingDisplay = nullptr;
    g_failedSerials = nullptr;

    QList<bool> failed(x->grabs.size(), false);
    for (const auto &[serial, g] : std::as_const(requests))
        if (failedSerials.contains(serial))
            failed[g] = true;
    // A combination taken by another program in any lock variant counts as refused; our grabs
    // of its other variants are released so it is either wholly ours or not at all.
    for (qsizetype g = x->grabs.size() - 1; g >= 0; --g) {
        if (!failed[g])
            continue;
        for (unsigned lock : x->lockVariants())
            XUngrabKey(d, x->grabs[g].keycode, x->grabs[g].modifiers | lock, root);
        for (qsizetype i : std::as_const(x->grabs[g].entries))
            refused.append({x->list[i], Refusal::HeldByOtherProgram});
        x->grabs.removeAt(g);
    }
    XFlush(d);
    // XSync may have moved events into Xlib's queue, where the socket notifier does not see them.
    QMetaObject::invokeMethod(this, &X11KeyHook::readEvents, Qt::QueuedConnection);
    return refused;
}

void X11KeyHook::RemoveHook()
{
    x->hooked = false;
    x->receiver = nullptr;
    x->list.clear();
    x->grabs.clear();
    if (!x->display)
        return;
    XUngrabKey(x->display, AnyKey, AnyModifier, DefaultRootWindow(x->display));
    XSync(x->display, False);
    // Anything still queued belongs to the removed hook.
    while (XPending(x->display)) {
        XEvent event;
        XNextEvent(x->display, &event);
    }
}

void X11KeyHook::readEvents()
{
    Display *d = x->display;
    if (!d)
        return;
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == MappingNotify) {
            // The keyboard layout changed: keycodes and modifier masks may have moved.
            XRefreshKeyboardMapping(&event.xmapping);
            x->readModifierMasks();
            if (x->hooked && !x->grabs.isEmpty()) {
                const QList<Refusal> refused = SetList(x->list);
                for (const Refusal &r : refused)
                    qWarning("Hotkey with key code %d could not be grabbed again after a keyboard change.",
                             r.combination.vk);
            }
            continue;
        }
        if (event.type != KeyPress && event.type != KeyRelease)
            continue;
        if (!x->hooked || !x->receiver)
            continue;
        XKeyEvent &key = event.xkey;
        const unsigned significant = ControlMask | ShiftMask | x->altMask;
        const X::Grab *grab = nullptr;
        for (const X::Grab &g : std::as_const(x->grabs))
            if (g.keycode == key.keycode && (!grab || (g.modifiers == (key.state & significant))))
                grab = &g;
        if (!grab)
            continue;

        KeySym produced = NoSymbol;
        char text[16];
        XLookupString(&key, text, sizeof text, &produced, nullptr);
        qsizetype entry = grab->entries.first();
        for (qsizetype i : grab->entries)
            if (x->list[i].keysyms.contains(quint32(produced))) {
                entry = i;
                break;
            }

        quint8 held = x->modifierSet(key.state);
        const bool release = event.type == KeyRelease;
        if (!release) {
            // The state of a press does not include the key itself yet.
            switch (XkbKeycodeToKeysym(d, key.keycode, 0, 0)) {
            case XK_Control_L: case XK_Control_R: held |= Ctrl; break;
            case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: held |= Alt; break;
            case XK_Shift_L: case XK_Shift_R: held |= Shift; break;
            default: break;
            }
        }
        QCoreApplication::postEvent(x->receiver,
                                    new HookKeyEvent(x->list[entry].vk, release ? HookKeyEvent::ReleaseBit : 0u, held));
    }
}

} // namespace keyhook
