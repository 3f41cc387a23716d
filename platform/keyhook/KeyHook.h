#pragma once
#include <QEvent>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

// System-wide hotkeys: the combinations of the hotkey table reach this program whichever window
// has the focus, and that window gets its key as well: a hotkey is watched, never taken from
// other programs. Every press, auto-repeat and release of a combination that a backend learns of
// is posted to the receiver as a HookKeyEvent, and the receiver does the matching itself, so
// whatever the backend, the same event runs the same action.
//
// Two backends: X11KeyHook watches the raw key events of an X server; PortalKeyHook asks the
// desktop portal of a Wayland session for global shortcuts and falls back to X11KeyHook when the
// portal has none or refuses. createKeyHook() is the one place that picks between them.
//
// Everything here runs on the UI thread.
namespace keyhook {

// Modifier bits, summed: the form the hotkey table keeps them in.
enum Modifier : quint8 { Ctrl = 1, Alt = 2, Shift = 4 };

// The key event of a hotkey. flags() carries bit 31 while the key is being released, in the
// layout of the keystroke flags the hotkey code reads; heldModifiers() is the Ctrl/Alt/Shift set
// held when the key was pressed.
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

// One combination to watch: the virtual-key code reported back, the modifier set, and the X
// keysyms the key produces (the first one present on the keyboard names the key watched; the
// others tell apart two codes that share one physical key, like the keypad's 5 with and without
// NumLock).
// id and description name the action for a desktop that lists the program's shortcuts.
struct Combination {
    quint8 vk = 0;
    quint8 modifiers = 0;
    QList<quint32> keysyms;
    QString id;
    QString description;
    bool operator==(const Combination &o) const { return vk == o.vk && modifiers == o.modifiers; }
};

// A combination that can't work: its key is on neither this keyboard nor the desktop's list.
struct Refusal {
    Combination combination;
};

class KeyHook : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether this backend can watch keys in this session at all.
    virtual bool available() = 0;
    // Starts delivering hook key events to the receiver; repeated calls only change the receiver.
    virtual void SetHook(QObject *receiver) = 0;
    // Watches the combinations in place of the previous ones. Combinations whose modifier set is
    // above 7 are deleted entries and skipped. Returns the combinations refused at once; a
    // backend that hears from the desktop later tells its refusals through refusedLater().
    virtual QList<Refusal> SetList(const QList<Combination> &combinations) = 0;
    // Stops delivering. Shortcuts the desktop granted stay with the program until it ends, so
    // that opening the hotkey dialog asks the user nothing.
    virtual void RemoveHook() = 0;

Q_SIGNALS:
    // Combinations refused after SetList returned.
    void refusedLater(const QList<keyhook::Refusal> &refused);
    // The desktop refused global shortcuts for this program; the X server's key events took
    // over, which in a Wayland session tell keys only while an X window has the focus
    // (fallbackWorks), or there is no X server either.
    void desktopRefused(bool fallbackWorks);
};

// The backend for this session: the desktop portal's global shortcuts in a Wayland session (with
// the X server's key events as its fallback), the X server's key events otherwise.
std::unique_ptr<KeyHook> createKeyHook();

} // namespace keyhook
