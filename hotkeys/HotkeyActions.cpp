#include "hotkeys/HotkeyActions.h"
#include "platform/ui/Dialogs.h"
#include "platform/keyhook/KeyHook.h"
#include "hotkeys/KeyNames.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QWidget>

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

// One grabber for the program, made at the first install; it lives as long as the application
// object.
QPointer<keyhook::KeyHook> &grabberSlot()
{
    static QPointer<keyhook::KeyHook> hook;
    return hook;
}

keyhook::KeyHook &grabber()
{
    QPointer<keyhook::KeyHook> &hook = grabberSlot();
    if (!hook)
        hook = new keyhook::KeyHook(QCoreApplication::instance());
    return *hook;
}

QString actionName(int entry)
{
    switch (entry) {
    case Record: return QStringLiteral("Record");
    case Stop: return QStringLiteral("Stop");
    case PauseResume: return QStringLiteral("Pause/Resume");
    case Snapshot: return QStringLiteral("Snapshot");
    default: return QStringLiteral("Hotkey %1").arg(entry);
    }
}

} // namespace

QString refusalMessage(const QList<int> &takenEntries, const QList<int> &missingEntries, const HotkeyTable &table)
{
    auto lines = [&](const QList<int> &entries) {
        QStringList out;
        for (int e : entries)
            out << QStringLiteral("%1 Key: %2").arg(actionName(e), entryText(table.keys[e], table.modifiers[e]));
        return out.join(u'\n');
    };
    QStringList parts;
    if (!takenEntries.isEmpty())
        parts << QStringLiteral("These hotkeys are already used by another program and don't work here:\n")
                     + lines(takenEntries);
    if (!missingEntries.isEmpty())
        parts << QStringLiteral("These hotkeys name a key this keyboard doesn't have:\n") + lines(missingEntries);
    if (parts.isEmpty())
        return QString();
    return parts.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nPlease choose other keys in Keyboard Settings.");
}

void InstallKeyboardHook(QObject *receiver, const HotkeyTable &table, QWidget *dialogParent)
{
    keyhook::KeyHook &hook = grabber();
    hook.SetHook(receiver);
    // Only entries that run an action are grabbed: a grab takes the key away from every other
    // program. Deleted entries are left out.
    QList<keyhook::Combination> list;
    for (int i = 0; i < qMin(table.usedEntries(), int(ActionCount)); ++i)
        if (table.keys[i] != DeletedEntry && table.modifiers[i] != DeletedEntry)
            list.append({table.keys[i], table.modifiers[i], keysymsForVirtualKey(table.keys[i])});
    const QList<keyhook::Refusal> refused = hook.SetList(list);

    // Each refused combination is told once per run, not at every show of the window.
    static QSet<QPair<quint8, quint8>> told;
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
    if (text.isEmpty())
        return;
    // Told once control is back in the event loop: the install runs inside the window's show and
    // after the hotkey dialog, neither of which should wait on a message box.
    QPointer<QWidget> parent = dialogParent;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [parent, text] { ui::message(parent, text, QStringLiteral("Notice"), QMessageBox::Warning); },
        Qt::QueuedConnection);
}

void RemoveKeyboardHook()
{
    if (keyhook::KeyHook *hook = grabberSlot())
        hook->RemoveHook();
}

} // namespace hotkeys
