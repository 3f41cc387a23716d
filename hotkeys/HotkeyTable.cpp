/*
 * Keeps the hotkey table in an INI file and turns its entries into text. LoadHotkeys and
 * StoreHotkeys walk the same numbered names and undo each other's encoding through keyFromValue
 * and keyValue. InstallDefaultHotkeyFile has to run before the load if a fresh set-up is to get
 * the default keys.
 */
#include "hotkeys/HotkeyTable.h"
#include "platform/ini/Ini.h"
#include "hotkeys/KeyNames.h"
#include "config/Settings.h"

#include <QFileInfo>

namespace hotkeys {
namespace {

const QString Section = QStringLiteral("HotKey");

// A key code is kept as the one byte of that code. Codes below 33 (control characters and the
// space) would not survive as a one-byte INI value, so they are kept as "#" and the decimal code;
// "#" alone is code 35 as usual.
QByteArray keyValue(quint8 key)
{
    if (key < 33)
        return '#' + QByteArray::number(key);
    return QByteArray(1, char(key));
}

// Undoes keyValue: "#13" gives 13 and "x" gives 120. "#99" is outside the escaped range, so its
// first byte counts and gives 35. An empty value reads as a deleted entry.
quint8 keyFromValue(const QByteArray &value)
{
    if (value.isEmpty())
        return DeletedEntry;
    if (value.size() > 1 && value[0] == '#') {
        bool ok = false;
        const int code = value.mid(1).toInt(&ok);
        if (ok && code >= 0 && code < 33)
            return quint8(code);
    }
    return quint8(value[0]);
}

} // namespace

HotkeyTable &hotkeyTable()
{
    static HotkeyTable table;
    return table;
}

// No separator is added, so the data folder's path has to end in one.
QString hotkeyIniPath() { return config::settings().dataFolder() + QStringLiteral("HotKey.ini"); }

void LoadHotkeys(const QString &path, HotkeyTable &table)
{
    // The count is kept as read, even when it is outside the arrays: 12 loads ten entries and is
    // written back as 12.
    table.count = ini::readInteger(path, Section, QStringLiteral("Count"), 0);
    for (int i = 0; i < table.usedEntries(); ++i) {
        table.keys[i] = keyFromValue(ini::readBytes(path, Section, QStringLiteral("HotKey%1").arg(i), "0"));
        table.modifiers[i] = quint8(ini::readInteger(path, Section, QStringLiteral("CASKey%1").arg(i), 0));
    }
}

void StoreHotkeys(const QString &path, const HotkeyTable &table)
{
    ini::writeInteger(path, Section, QStringLiteral("Count"), table.count);
    for (int i = 0; i < table.usedEntries(); ++i) {
        ini::writeBytes(path, Section, QStringLiteral("HotKey%1").arg(i), keyValue(table.keys[i]));
        // The signed cast writes 255 as -1, and the unsigned cast in LoadHotkeys turns it back
        // into 255.
        ini::writeInteger(path, Section, QStringLiteral("CASKey%1").arg(i), qint8(table.modifiers[i]));
    }
}

void InstallDefaultHotkeyFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    // The modifier sets stay 0, so the defaults are plain keys.
    HotkeyTable defaults;
    defaults.count = ActionCount;
    for (int i = 0; i < ActionCount; ++i)
        defaults.keys[i] = defaultKey(i);
    StoreHotkeys(path, defaults);
}

quint8 defaultKey(int entry)
{
    static const quint8 keys[ActionCount] = {120, 122, 121, 123}; // F9, F11, F10, F12
    return entry >= 0 && entry < ActionCount ? keys[entry] : 0;
}

QString modifierPrefix(int modifiers)
{
    switch (modifiers) {
    case 1: return QStringLiteral("Ctrl + ");
    case 2: return QStringLiteral("Alt + ");
    case 3: return QStringLiteral("Ctrl + Alt + ");
    case 4: return QStringLiteral("Shift + ");
    case 5: return QStringLiteral("Ctrl + Shift + ");
    case 6: return QStringLiteral("Alt + Shift + ");
    case 7: return QStringLiteral("Ctrl + Alt + Shift + ");
    default: return QString();
    }
}

QString entryText(quint8 key, quint8 modifiers)
{
    // Tested first so that a deleted entry shows no prefix. Otherwise key 120 with set 3 gives
    // "Ctrl + Alt + F9".
    if (key == DeletedEntry)
        return QString();
    return modifierPrefix(modifiers) + KeyDisplayName(key);
}

} // namespace hotkeys
