#include "platform/keyhook/X11KeyHook.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <utility>

// Xlib last: its macros (KeyPress, None, Bool ...) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

// How the keys are watched:
// - Raw key events carry the key's code and nothing of the keyboard's state. The modifiers held
//   come from the keyboard extension's state notifications, which the server sends on the same
//   connection in the order it handles the keys: when a key's raw press is read, the state read
//   last is the state that key was pressed in, as a key event's own state field would give it.
// - Raw events tell no auto-repeat (the server repeats a held key by itself, past the point raw
//   events are made), so the hook repeats a held key itself with the keyboard's own repeat
//   delay, rate and per-key setting: a held hotkey is reported again at each repeat, as the
//   window with the focus sees it. A server that does send repeated raw presses is followed
//   instead.
namespace keyhook {

namespace {

void logOnce(const char *why)
{
    static bool logged = false;
    if (!std::exchange(logged, true))
        qWarning("Global hotkeys are off: %s", why);
}

} // namespace

struct X11KeyHook::X {
    Display *display = nullptr;
    bool tried = false;
    int xiOpcode = 0;
    int xkbEventBase = 0;
    QSocketNotifier *notifier = nullptr;
    QPointer<QObject> receiver;
    bool hooked = false;

    // The keyboard's state as a key event would carry it, and the request after which it holds.
    unsigned state = 0;
    unsigned long stateSerial = 0;
    unsigned altMask = Mod1Mask;

    // The keyboard's repeat settings.
    bool repeatOn = true;
    int repeatDelay = 660;
    int repeatInterval = 40;
    std::array<unsigned char, XkbPerKeyBitArraySize> repeatingKeys{};
    bool serverRepeats = false; // the server itself sends repeated raw presses
    QTimer repeatTimer;
    KeyCode repeatKey = 0;

    QList<Combination> list;
    // One watch per distinct (keycode, modifier set); several table entries may share it.
    struct Watch {
        KeyCode keycode;
        quint8 modifiers;
        QList<qsizetype> entries; // indexes into list
    };
    QList<Watch> watches;
    // Keys whose press was delivered and not yet released, with the virtual-key code delivered.
    QHash<KeyCode, quint8> down;

    unsigned maskOf(KeySym keysym) const { return XkbKeysymToModifiers(display, keysym); }

    void readModifierMasks()
    {
        altMask = maskOf(XK_Alt_L);
        if (!altMask)
            altMask = maskOf(XK_Meta_L);
        if (!altMask)
            altMask = Mod1Mask;
    }

    void readRepeatSettings()
    {
        XkbDescPtr desc = XkbGetMap(display, 0, XkbUseCoreKbd);
        if (!desc)
            return;
        if (XkbGetControls(display, XkbRepeatKeysMask | XkbPerKeyRepeatMask | XkbControlsEnabledMask, desc) == Success
            && desc->ctrls) {
            repeatOn = desc->ctrls->enabled_ctrls & XkbRepeatKeysMask;
            repeatDelay = desc->ctrls->repeat_delay;
            repeatInterval = qMax(1, int(desc->ctrls->repeat_interval));
            std::copy(std::begin(desc->ctrls->per_key_repeat), std::end(desc->ctrls->per_key_repeat),
                      repeatingKeys.begin());
        }
        XkbFreeKeyboard(desc, 0, True);
    }

    void readState()
    {
        XkbStateRec rec;
        stateSerial = NextRequest(display);
        if (XkbGetState(display, XkbUseCoreKbd, &rec) == Success)
            state = XkbStateFieldFromRec(&rec);
    }

    bool repeats(KeyCode code) const
    {
        return repeatOn && (repeatingKeys[code / 8] & (1u << (code % 8)));
    }

    quint8 modifierSet(unsigned s) const
    {
        return ((s & ControlMask) ? Ctrl : 0) | ((s & altMask) ? Alt : 0) | ((s & ShiftMask) ? Shift : 0);
    }

    // The modifier set held while the key is pressed. The state of a press does not include the
    // key itself yet.
    quint8 heldFor(KeyCode code) const
    {
        quint8 held = modifierSet(state);
        switch (XkbKeycodeToKeysym(display, code, 0, 0)) {
        case XK_Control_L: case XK_Control_R: held |= Ctrl; break;
        case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: held |= Alt; break;
        case XK_Shift_L: case XK_Shift_R: held |= Shift; break;
        default: break;
        }
        return held;
    }

    // Each combination's key on this keyboard; the combinations whose key it lacks.
    QList<Refusal> watchList()
    {
        watches.clear();
        QList<Refusal> refused;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const Combination &c = list[i];
            if (c.modifiers > (Ctrl | Alt | Shift))
                continue;
            KeyCode code = 0;
            for (quint32 sym : c.keysyms)
                if ((code = XKeysymToKeycode(display, sym)))
                    break;
            if (!code) {
                refused.append({c});
                continue;
            }
            auto same = std::find_if(watches.begin(), watches.end(),
                                     [&](const Watch &w) { return w.keycode == code && w.modifiers == c.modifiers; });
            if (same != watches.end())
                same->entries.append(i);
            else
                watches.append({code, c.modifiers, {i}});
        }
        return refused;
    }

    bool watched(KeyCode code) const
    {
        return std::any_of(watches.begin(), watches.end(), [&](const Watch &w) { return w.keycode == code; });
    }

    // The entry a press of the key runs with the modifier set held, or -1. Where two entries
    // share the key (the keypad's 5 with and without NumLock), the keysym it produces now picks.
    qsizetype entryFor(KeyCode code, quint8 held) const
    {
        auto w = std::find_if(watches.begin(), watches.end(),
                              [&](const Watch &w) { return w.keycode == code && w.modifiers == held; });
        if (w == watches.end())
            return -1;
        KeySym produced = NoSymbol;
        unsigned consumed = 0;
        XkbLookupKeySym(display, code, state, &consumed, &produced);
        for (qsizetype i : w->entries)
            if (list[i].keysyms.contains(quint32(produced)))
                return i;
        return w->entries.first();
    }

    void post(quint8 vk, quint32 flags, quint8 held)
    {
        if (receiver)
            QCoreApplication::postEvent(receiver, new HookKeyEvent(vk, flags, held));
    }

    // A press, first or repeated: delivered when it is a watched combination.
    void press(KeyCode code)
    {
        const quint8 held = heldFor(code);
        const qsizetype entry = entryFor(code, held);
        if (entry < 0)
            return;
        down.insert(code, list[entry].vk);
        post(list[entry].vk, 0, held);
    }

    void release(KeyCode code)
    {
        if (code == repeatKey)
            stopRepeat();
        if (const auto it = down.constFind(code); it != down.constEnd()) {
            post(it.value(), HookKeyEvent::ReleaseBit, modifierSet(state));
            down.erase(it);
        }
    }

    // As the server does: the key pressed last repeats while it is held, if it repeats at all.
    void startRepeat(KeyCode code)
    {
        if (serverRepeats || !repeats(code))
            return;
        stopRepeat();
        if (!watched(code))
            return;
        repeatKey = code;
        repeatTimer.start(repeatDelay);
    }

    void stopRepeat()
    {
        repeatKey = 0;
        repeatTimer.stop();
    }

    // Raw key events of every master keyboard on the root window, or none.
    void selectRawKeys(bool on)
    {
        unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
        if (on) {
            XISetMask(mask, XI_RawKeyPress);
            XISetMask(mask, XI_RawKeyRelease);
        }
        XIEventMask events{XIAllMasterDevices, int(sizeof mask), mask};
        XISelectEvents(display, DefaultRootWindow(display), &events, 1);
    }

    void rawKey(const XIRawEvent &raw)
    {
        const KeyCode code = KeyCode(raw.detail);
        if (raw.evtype == XI_RawKeyRelease) {
            release(code);
            return;
        }
        const bool repeated = (raw.flags & XIKeyRepeat) || down.contains(code);
        if (repeated && !serverRepeats) {
            serverRepeats = true;
            stopRepeat();
        }
        press(code);
        if (!repeated)
            startRepeat(code);
    }
};

X11KeyHook::X11KeyHook(QObject *parent) : KeyHook(parent), x(std::make_unique<X>())
{
    x->repeatTimer.setSingleShot(true);
    x->repeatTimer.setTimerType(Qt::PreciseTimer);
    connect(&x->repeatTimer, &QTimer::timeout, this, &X11KeyHook::repeatHeldKey);
}

X11KeyHook::~X11KeyHook()
{
    if (x->display) {
        delete x->notifier;
        XCloseDisplay(x->display);
    }
}

bool X11KeyHook::available()
{
    if (x->tried)
        return x->display != nullptr;
    x->tried = true;
    // A program drawn offscreen has no desktop whose keys it could watch, even when an X server
    // answers (the test runs).
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        logOnce(qPrintable(QStringLiteral("the program runs on the \"%1\" platform.").arg(platform)));
        return false;
    }
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        logOnce(qPrintable(QStringLiteral("no X server answers (DISPLAY=\"%1\").").arg(qEnvironmentVariable("DISPLAY"))));
        return false;
    }
    int event = 0, error = 0, major = 2, minor = 2;
    int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    if (!XQueryExtension(d, "XInputExtension", &x->xiOpcode, &event, &error) || XIQueryVersion(d, &major, &minor) != Success
        || major < 2) {
        logOnce("the X server has no XInput 2 extension.");
        XCloseDisplay(d);
        return false;
    }
    if (!XkbQueryExtension(d, nullptr, &x->xkbEventBase, &error, &xkbMajor, &xkbMinor)) {
        logOnce("the X server has no keyboard extension.");
        XCloseDisplay(d);
        return false;
    }
    x->display = d;
    XkbSelectEventDetails(d, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask, XkbAllStateComponentsMask);
    const unsigned repeatControls = XkbRepeatKeysMask | XkbPerKeyRepeatMask | XkbControlsEnabledMask;
    XkbSelectEventDetails(d, XkbUseCoreKbd, XkbControlsNotify, repeatControls, repeatControls);
    x->readState();
    x->readModifierMasks();
    x->readRepeatSettings();
    x->notifier = new QSocketNotifier(ConnectionNumber(d), QSocketNotifier::Read, this);
    connect(x->notifier, &QSocketNotifier::activated, this, &X11KeyHook::readEvents);
    // The replies above may have brought events into Xlib's queue, where the notifier does not see them.
    QMetaObject::invokeMethod(this, &X11KeyHook::readEvents, Qt::QueuedConnection);
    return true;
}

void X11KeyHook::SetHook(QObject *receiver)
{
    if (!available())
        return;
    x->receiver = receiver;
    if (std::exchange(x->hooked, true))
        return;
    // Keys pressed once this returns are told: the server has taken the selection.
    x->selectRawKeys(true);
    XSync(x->display, False);
    QMetaObject::invokeMethod(this, &X11KeyHook::readEvents, Qt::QueuedConnection);
}

QList<Refusal> X11KeyHook::SetList(const QList<Combination> &combinations)
{
    x->list = combinations;
    if (!available())
        return {};
    return x->watchList();
}

void X11KeyHook::RemoveHook()
{
    x->hooked = false;
    x->receiver = nullptr;
    x->list.clear();
    x->watches.clear();
    x->down.clear();
    x->stopRepeat();
    if (!x->display)
        return;
    x->selectRawKeys(false);
    XSync(x->display, False);
    // Anything still queued belongs to the removed hook; the keyboard's state goes on.
    readEvents();
}

void X11KeyHook::readEvents()
{
    Display *d = x->display;
    if (!d)
        return;
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == MappingNotify) { // also for a new layout
            XRefreshKeyboardMapping(&event.xmapping);
            keyboardChanged();
            continue;
        }
        if (event.type == x->xkbEventBase) {
            const auto &xkb = reinterpret_cast<const XkbEvent &>(event);
            switch (xkb.any.xkb_type) {
            case XkbStateNotify:
                // A notification sent before the state was last read tells an older state.
                if (xkb.any.serial >= x->stateSerial)
                    x->state = XkbBuildCoreState(xkb.state.lookup_mods, xkb.state.group);
                break;
            case XkbControlsNotify:
                x->readRepeatSettings();
                break;
            default:
                break;
            }
            continue;
        }
        if (event.type != GenericEvent || event.xcookie.extension != x->xiOpcode || !XGetEventData(d, &event.xcookie))
            continue;
        const auto *raw = static_cast<const XIRawEvent *>(event.xcookie.data);
        if (x->hooked && (raw->evtype == XI_RawKeyPress || raw->evtype == XI_RawKeyRelease))
            x->rawKey(*raw);
        XFreeEventData(d, &event.xcookie);
    }
}

// Another layout or keyboard: keycodes and modifier masks may have moved.
void X11KeyHook::keyboardChanged()
{
    x->readModifierMasks();
    x->down.clear();
    x->stopRepeat();
    for (const Refusal &r : x->watchList())
        qWarning("Hotkey with key code %d names no key of the new keyboard layout.", r.combination.vk);
}

void X11KeyHook::repeatHeldKey()
{
    // A release or another key's press that has arrived meanwhile comes first.
    const KeyCode key = x->repeatKey;
    readEvents();
    if (!x->hooked || x->repeatKey != key || !key)
        return;
    x->press(x->repeatKey);
    x->repeatTimer.start(x->repeatInterval);
}

} // namespace keyhook
