#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

// The hotkey table keeps keys as Windows virtual-key codes (HotKey.ini is shared with the
// program's other builds). This table turns a code into the name the user sees, into the X
// keysyms that the key produces here, and finds the code of a key pressed in a Qt widget.
namespace hotkeys {

// The name of a virtual-key code as the dialog shows it ("F9", "A", "Num 5", "Page Down");
// empty for Shift, Ctrl and Alt and for codes that name no key.
QString KeyDisplayName(int vk);

// X keysyms of a virtual-key code, the usual one first; empty when the code names no key.
QList<quint32> keysymsForVirtualKey(int vk);

// The virtual-key code of a Qt key (Qt::Key value; keypad = the event had Qt::KeypadModifier), or
// -1 when the key has none. Shifted symbols give their unshifted key (Shift+1 → '1').
int virtualKeyForQtKey(int qtKey, bool keypad);

} // namespace hotkeys
