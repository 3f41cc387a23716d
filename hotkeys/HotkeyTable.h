#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

// The four hotkey combinations and their file HotKey.ini in the data folder.
namespace hotkeys {

constexpr int MaxEntries = 10;
// Key code and modifier set of a deleted entry (the set is written as -1).
constexpr quint8 DeletedEntry = 255;

// The entry index is the action it runs.
enum Action { Record = 0, Stop = 1, PauseResume = 2, Snapshot = 3, ActionCount = 4 };

// count as read from HotKey.ini (never changed by the program); key codes are virtual-key codes,
// modifier sets are sums of 1 Ctrl, 2 Alt, 4 Shift. Entries at or above the count are not used.
struct HotkeyTable {
    int count = 0;
    std::array<quint8, MaxEntries> keys{};
    std::array<quint8, MaxEntries> modifiers{};

    // Entries that exist in memory: count limited to the room the arrays have.
    int usedEntries() const { return qBound(0, count, MaxEntries); }
};

// The program-wide table: loaded when the hotkey dialog is created, read by the keyboard hook.
HotkeyTable &hotkeyTable();

// <data folder>/HotKey.ini
QString hotkeyIniPath();

// Reads "Count" and the entries below it. A missing file or count gives no entries. Malformed
// numbers throw AppError("'<text>' is not a valid integer value"); the entries read before the
// failure stay in the table.
void LoadHotkeys(const QString &path, HotkeyTable &table);
// Writes "Count" as loaded and every entry below it; throws AppError("Unable to write to ...").
void StoreHotkeys(const QString &path, const HotkeyTable &table);
// Writes the file with the four default combinations when none exists yet (a fresh set-up).
void InstallDefaultHotkeyFile(const QString &path);

// F9, F11, F10, F12 for Record, Stop, Pause/Resume, Snapshot; 0 for other entries.
quint8 defaultKey(int entry);

// "Ctrl + ", "Alt + ", "Ctrl + Alt + ", ... for modifier sets 1 to 7; empty otherwise.
QString modifierPrefix(int modifiers);
// The text of an entry's field: prefix and key name; empty for a deleted key.
QString entryText(quint8 key, quint8 modifiers);

} // namespace hotkeys
