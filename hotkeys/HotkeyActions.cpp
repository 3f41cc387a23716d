#include "hotkeys/HotkeyActions.h"
#include "platform/ui/Dialogs.h"
#include "platform/keyhook/KeyHook.h"
#include "hotkeys/KeyNames.h"
#include "platform/desktop/ProgramTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <utility>

namespace hotkeys {

void RunHotkeyAction(int index, const HotkeyCommands &commands)
{
    QAction *action = nullptr;
    switch (index) {
    case Record: action = commands.record; break;
    case Stop: action = commands.stop; break;
    case PauseResume: action = commands.pauseResume; break;
    case Snapshot: action = commands.snapshot; break;
    default: break;
    }
    // trigger() does nothing on a disabled action.
    if (action)
        action->trigger();
}

int matchHotkey(const HotkeyTable &table, quint8 key, quint8 modifiers)
{
    // A deleted entry (255, 255) never matches: no held set is 255.
    for (int i = 0; i < table.usedEntries(); ++i)
        if (table.keys[i] == key && table.modifiers[i] == modifiers)
            return i;
    return -1;
}

const keyhook::HookKeyEvent *hookKeyEvent(const QEvent *event)
{
    return event->type() == keyhook::HookKeyEvent::eventType() ? static_cast<const keyhook::HookKeyEvent *>(event)
                                                                : nullptr;
}

int HandleHookKey(const keyhook::HookKeyEvent &event, const HotkeyTable &table, const HotkeyCommands &commands)
{
    if (event.isRelease())
        return -1;
    const int entry = matchHotkey(table, event.virtualKey(), event.heldModifiers());
    if (entry >= 0)
        RunHotkeyAction(entry, commands);
    return entry;
}

namespace {

QString actionName(int entry)
{
    switch (entry) {
    //: Hotkey action (verb): start recording
    case Record: return QCoreApplication::translate("hotkeys", "Record");
    //: Hotkey action (verb): stop recording
    case Stop: return QCoreApplication::translate("hotkeys", "Stop");
    //: Hotkey action: pause or resume the recording
    case PauseResume: return QCoreApplication::translate("hotkeys", "Pause/Resume");
    //: Hotkey action: take a still picture
    case Snapshot: return QCoreApplication::translate("hotkeys", "Snapshot");
    default: return QCoreApplication::translate("hotkeys", "Hotkey %1").arg(entry);
    }
}

// The name a desktop keeps the action's shortcut under; stable from run to run.
QString actionId(int entry)
{
    switch (entry) {
    case Record: return QStringLiteral("record");
    case Stop: return QStringLiteral("stop");
    case PauseResume: return QStringLiteral("pause-resume");
    case Snapshot: return QStringLiteral("snapshot");
    default: return QStringLiteral("hotkey-%1").arg(entry);
    }
}

// One grabber for the program, made at the first install; it lives as long as the application
// object. Its backend may refuse combinations after the install returned: they are told against
// the table and over the window of the latest install.
struct HookState {
    QPointer<keyhook::KeyHook> hook;
    HotkeyTable table;
    QPointer<QWidget> dialogParent;
};

HookState &hookState()
{
    static HookState state;
    return state;
}

// Told once control is back in the event loop: the install runs inside the window's show and
// after the hotkey dialog, neither of which should wait on a message box.
void tellLater(const QString &text)
{
    QPointer<QWidget> parent = hookState().dialogParent;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [parent, text] { ui::message(parent, text, QCoreApplication::translate("hotkeys", "Notice"), QMessageBox::Warning); },
        Qt::QueuedConnection);
}

// Each refused combination is told once per run, not at every show of the window.
void tellRefusals(const QList<keyhook::Refusal> &refused)
{
    static QSet<QPair<quint8, quint8>> told;
    const HotkeyTable &table = hookState().table;
    QList<int> taken, missing;
    for (const keyhook::Refusal &r : refused) {
        const QPair<quint8, quint8> combination{r.combination.vk, r.combination.modifiers};
        if (told.contains(combination))
            continue;
        told.insert(combination);
        // Every entry with that combination is named (duplicates share one grab).
        for (int i = 0; i < qMin(table.usedEntries(), int(ActionCount)); ++i)
            if (table.keys[i] == combination.first && table.modifiers[i] == combination.second)
                (r.reason == keyhook::Refusal::HeldByOtherProgram ? taken : missing).append(i);
    }
    const QString text = refusalMessage(taken, missing, table);
    if (!text.isEmpty())
        tellLater(text);
}

void tellDesktopRefusal(bool fallbackWorks)
{
    static bool told = false;
    if (!std::exchange(told, true))
        tellLater(desktopRefusalMessage(fallbackWorks));
}

keyhook::KeyHook &grabber()
{
    HookState &state = hookState();
    if (!state.hook) {
        state.hook = keyhook::createKeyHook().release();
        state.hook->setParent(QCoreApplication::instance());
        QObject::connect(state.hook, &keyhook::KeyHook::refusedLater, state.hook, &tellRefusals);
        QObject::connect(state.hook, &keyhook::KeyHook::desktopRefused, state.hook, &tellDesktopRefusal);
    }
    return *state.hook;
}

} // namespace

QString refusalMessage(const QList<int> &takenEntries, const QList<int> &missingEntries, const HotkeyTable &table)
{
    auto lines = [&](const QList<int> &entries) {
        QStringList out;
        for (int e : entries)
            out << QCoreApplication::translate("hotkeys", "%1 Key: %2").arg(actionName(e), entryText(table.keys[e], table.modifiers[e]));
        return out.join(u'\n');
    };
    QStringList parts;
    if (!takenEntries.isEmpty())
        parts << QCoreApplication::translate("hotkeys", "These hotkeys are already used by another program and don't work here:\n")
                     + lines(takenEntries);
    if (!missingEntries.isEmpty())
        parts << QCoreApplication::translate("hotkeys", "These hotkeys name a key this keyboard doesn't have:\n") + lines(missingEntries);
    if (parts.isEmpty())
        return QString();
    return parts.join(QStringLiteral("\n\n")) + QCoreApplication::translate("hotkeys", "\n\nPlease choose other keys in Keyboard Settings.");
}

QString desktopRefusalMessage(bool fallbackWorks)
{
    //: %1 is the program's name
    if (fallbackWorks)
        return QCoreApplication::translate("hotkeys", "The desktop did not allow the global hotkeys of %1, so they work "
                                                      "only while the window of an X11 program has the focus.\n\n"
                                                      "The program asks the desktop again at its next start.")
            .arg(program::ProductName);
    //: %1 is the program's name
    return QCoreApplication::translate("hotkeys", "The desktop did not allow the global hotkeys of %1, and there is no "
                                                  "X server to take them from: the hotkeys don't work in this session."
                                                  "\n\nThe program asks the desktop again at its next start.")
        .arg(program::ProductName);
}

void InstallKeyboardHook(QObject *receiver, const HotkeyTable &table, QWidget *dialogParent)
{
    keyhook::KeyHook &hook = grabber();
    hookState().table = table;
    hookState().dialogParent = dialogParent;
    hook.SetHook(receiver);
    // Only entries that run an action are taken: a grab takes the key away from every other
    // program. Deleted entries are left out.
    QList<keyhook::Combination> list;
    for (int i = 0; i < qMin(table.usedEntries(), int(ActionCount)); ++i)
        if (table.keys[i] != DeletedEntry && table.modifiers[i] != DeletedEntry)
            list.append({table.keys[i], table.modifiers[i], keysymsForVirtualKey(table.keys[i]), actionId(i),
                         actionName(i)});
    tellRefusals(hook.SetList(list));
}

void RemoveKeyboardHook()
{
    if (keyhook::KeyHook *hook = hookState().hook)
        hook->RemoveHook();
}

} // namespace hotkeys
