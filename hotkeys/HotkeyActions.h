#pragma once
#include "hotkeys/HotkeyTable.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;
namespace keyhook { class HookKeyEvent; }

// What the main window's hotkey handling needs from the window, so that it runs (and is tested)
// without the whole window: what its command state allows, and its command handlers.
namespace hotkeys {

struct ControlState {
    bool connected = false;     // a camera is connected (recording or not)
    bool recordEnabled = false; // Record is open: connected, not recording, not held by the schedule
};

struct HotkeyCommands {
    std::function<void()> record;      // ToolButton4Click
    std::function<void()> stop;        // ToolButton9Click
    std::function<void()> pauseResume; // ToolButton13Click
    std::function<void()> snapshot;    // ToolButton3Click
};

// The state and the commands of a main window with the command handlers, from the window's
// command state.
template <class Window>
ControlState controlStateOf(const Window *window)
{
    return {window->isConnected(), window->recordEnabled()};
}
template <class Window>
HotkeyCommands commandsOf(Window *window)
{
    return {[window] { window->ToolButton4Click(); }, [window] { window->ToolButton9Click(); },
            [window] { window->ToolButton13Click(); }, [window] { window->ToolButton3Click(); }};
}

// Runs the action of a table entry when the window's state allows it: Record when connected and
// not recording, Stop and Pause/Resume when connected and recording, Snapshot when connected.
void RunHotkeyAction(int index, const ControlState &state, const HotkeyCommands &commands);

// The first entry below the count whose key code and modifier set equal the pressed ones, or -1.
int matchHotkey(const HotkeyTable &table, quint8 key, quint8 modifiers);

// The main window's hook key event: releases are ignored; a press or auto-repeat that matches an
// entry runs RunHotkeyAction with the state read at this moment. Returns the entry run or -1.
int HandleHookKey(const keyhook::HookKeyEvent &event, const HotkeyTable &table,
                  const std::function<ControlState()> &state, const HotkeyCommands &commands);

// Hands the table to the system-wide key grabber, which then posts hook key events to the
// receiver (the main window). Combinations that cannot be registered are told to the user once
// per run, in a message box over dialogParent shown from the event loop (also when the desktop
// answers later); the other hotkeys work regardless. A desktop that refuses global hotkeys
// altogether is told once per run as well.
void InstallKeyboardHook(QObject *receiver, const HotkeyTable &table, QWidget *dialogParent = nullptr);
// No more hook key events until the next install.
void RemoveKeyboardHook();

// The message for combinations that could not be registered; empty when there are none.
QString refusalMessage(const QList<int> &takenEntries, const QList<int> &missingEntries, const HotkeyTable &table);
// The message for a desktop that refused global hotkeys; fallbackWorks: X grabs took over.
QString desktopRefusalMessage(bool fallbackWorks);

} // namespace hotkeys
