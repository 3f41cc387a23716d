#pragma once
#include "hotkeys/HotkeyTable.h"

#include <QList>
#include <QString>

class QAction;
class QEvent;
class QObject;
class QWidget;
namespace keyhook { class HookKeyEvent; }

namespace hotkeys {

// The commands the entries run (0 Record, 1 Stop, 2 Pause/Resume, 3 Snapshot): the main window's
// actions. A closed action does nothing, so the window's command state is the only guard.
struct HotkeyCommands {
    QAction *record = nullptr;
    QAction *stop = nullptr;
    QAction *pauseResume = nullptr;
    QAction *snapshot = nullptr;
};

// Triggers the action of a table entry: Record while it is open (connected, not recording),
// Stop and Pause/Resume while recording, Snapshot while connected.
void RunHotkeyAction(int index, const HotkeyCommands &commands);

// The first entry below the count whose key code and modifier set equal the pressed ones, or -1.
int matchHotkey(const HotkeyTable &table, quint8 key, quint8 modifiers);

// The hook key event among the events a window receives; null for any other event.
const keyhook::HookKeyEvent *hookKeyEvent(const QEvent *event);

// The main window's hook key event: releases are ignored; a press or auto-repeat that matches an
// entry runs RunHotkeyAction. Returns the entry matched or -1.
int HandleHookKey(const keyhook::HookKeyEvent &event, const HotkeyTable &table, const HotkeyCommands &commands);

// Hands the table to the system-wide key hook, which then posts hook key events to the receiver
// (the main window). Combinations that cannot be registered are told to the user once
// per run, in a message box over dialogParent shown from the event loop (also when the desktop
// answers later); the other hotkeys work regardless. A desktop that refuses global hotkeys
// altogether is told once per run as well.
void InstallKeyboardHook(QObject *receiver, const HotkeyTable &table, QWidget *dialogParent = nullptr);
// No more hook key events until the next install.
void RemoveKeyboardHook();

// The message for entries whose key this keyboard lacks; empty when there are none.
QString refusalMessage(const QList<int> &missingEntries, const HotkeyTable &table);
// The message for a desktop that refused global hotkeys; fallbackWorks: the X server's key events
// took over.
QString desktopRefusalMessage(bool fallbackWorks);

} // namespace hotkeys
