#pragma once
#include <QEvent>
#include <QList>
#include <QObject>
#include <QtGlobal>

#include <memory>

// System-wide hotkeys on an X server: each combination of the hotkey table is grabbed on the root
// window, so its key reaches this program whichever window has the focus. Every press,
// auto-repeat and release of a grabbed key is posted to the receiver as a HookKeyEvent; the
// receiver does the matching itself.
//
// Everything here runs on the UI thread: the X connection is read through a socket notifier.
// Without an X server (a Wayland session without XWayland), or when the program is drawn offscreen
// (tests), nothing is grabbed, nothing is delivered, and that is logged once per process.
namespace keyhook {

// Modifier bits, summed: the form the hotkey table keeps them in.
enum Modifier : quint8 { Ctrl = 1, Alt = 2, Shift = 4 };

// The key event of a grabbed key. flags() carries bit 31 while the key is being released, in the
// layout of the keystroke flags the hotkey code reads; heldModifiers() is the Ctrl/Alt/Shift set
// held when the X server produced the event.
class HookKeyEvent : public QEvent {
public:
    static constexpr quint32 ReleaseBit = 1u << 31;
    static QEvent::Type eventType();

    HookKeyEvent(quint8 virtualKey, quint32 flags, quint8 heldModifiers)
        : QEvent(eventType()), m_vk(virtualKey), m_flags(flags), m_modifiers(heldModifiers) {}

    quint8 virtualKey() const { return m_vk; }
    quint32 flags() const { return m_flags; }
    bool isRelease() const { return m_flags & ReleaseBit; }
    quint8 heldModifiers() const { return m_modifiers; }

private:
    quint8 m_vk;
    quint32 m_flags;
    quint8 m_modifiers;
};

// One combination to grab: the virtual-key code reported back, the modifier set, and the X
// keysyms the key produces (the first one present on the keyboard is grabbed; the others tell
// apart two codes that share one physical key, like the keypad's 5 with and without NumLock).
struct Combination {
    quint8 vk = 0;
    quint8 modifiers = 0;
    QList<quint32> keysyms;
    bool operator==(const Combination &o) const { return vk == o.vk && modifiers == o.modifiers; }
};

struct Refusal {
    enum Reason { HeldByOtherProgram, NoSuchKey };
    Combination combination;
    Reason reason;
};

class KeyHook : public QObject {
    Q_OBJECT
public:
    explicit KeyHook(QObject *parent = nullptr);
    ~KeyHook() override;

    // True when an X server answers (the connection is opened at the first call).
    bool available();

    // Starts delivering hook key events to the receiver; repeated calls only change the receiver.
    void SetHook(QObject *receiver);
    // Releases the previous grabs and grabs each combination (also with CapsLock and NumLock
    // held, which must not break a hotkey). Combinations whose modifier set is above 7 are
    // deleted entries and skipped. Returns the combinations that could not be grabbed; the
    // others work regardless.
    QList<Refusal> SetList(const QList<Combination> &combinations);
    // Releases every grab and stops delivering.
    void RemoveHook();

private:
    struct X;
    std::unique_ptr<X> x;
    void readEvents();
};

} // namespace keyhook
