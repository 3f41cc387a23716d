/*
 * Translates between virtual-key codes, display names, X keysyms and Qt keys, all from one table
 * built at its first use. Names and keysyms are looked up by code through find, while
 * virtualKeyForQtKey searches the other way, from a Qt key to its code. A new key therefore needs
 * one table entry to work in all three directions.
 */
#include "hotkeys/KeyNames.h"

#include <Qt>

#include <X11/keysym.h>

namespace hotkeys {
namespace {

// One virtual-key code and everything it maps to. A list is left empty where there is nothing to
// map, as with the codes for one particular Shift, Ctrl or Alt key, which no Qt key leads to.
struct KeyInfo {
    int vk;
    // Empty for the general Shift, Ctrl and Alt codes, so they display like a code that is not in
    // the table.
    QString name;
    // Several where more than one physical key gives the code: 0x0D stands for both the main and
    // the keypad Enter. InstallKeyboardHook passes the whole list on.
    QList<quint32> keysyms;
    QList<int> qtKeys;       // Qt keys without the keypad flag that give this code, plain one first
    QList<int> keypadQtKeys; // Qt keys with the keypad flag that give this code
};

// Names as a US keyboard labels them. Navigation keys carry their own names, not those of the
// keypad keys that share their scan codes.
const QList<KeyInfo> &keyTable()
{
    // Built once and not changed afterwards, so the pointers that find returns into it stay valid
    // while the program runs.
    static const QList<KeyInfo> table = [] {
        QList<KeyInfo> t = {
            {0x08, "Backspace", {XK_BackSpace}, {Qt::Key_Backspace}, {}},
            {0x09, "Tab", {XK_Tab, XK_ISO_Left_Tab}, {Qt::Key_Tab, Qt::Key_Backtab}, {}},
            {0x0C, "Num 5", {XK_KP_Begin}, {}, {Qt::Key_Clear}},
            {0x0D, "Enter", {XK_Return, XK_KP_Enter}, {Qt::Key_Return}, {Qt::Key_Enter}},
            {0x10, "", {XK_Shift_L, XK_Shift_R}, {Qt::Key_Shift}, {}},
            {0x11, "", {XK_Control_L, XK_Control_R}, {Qt::Key_Control}, {}},
            {0x12, "", {XK_Alt_L, XK_Alt_R}, {Qt::Key_Alt}, {}},
            {0x13, "Pause", {XK_Pause}, {Qt::Key_Pause}, {}},
            {0x14, "Caps Lock", {XK_Caps_Lock}, {Qt::Key_CapsLock}, {}},
            {0x1B, "Esc", {XK_Escape}, {Qt::Key_Escape}, {}},
            {0x20, "Space", {XK_space}, {Qt::Key_Space}, {}},
            // Without NumLock the keypad gives the navigation keys (with the keypad flag in Qt).
            {0x21, "Page Up", {XK_Prior, XK_KP_Prior}, {Qt::Key_PageUp}, {Qt::Key_PageUp}},
            {0x22, "Page Down", {XK_Next, XK_KP_Next}, {Qt::Key_PageDown}, {Qt::Key_PageDown}},
            {0x23, "End", {XK_End, XK_KP_End}, {Qt::Key_End}, {Qt::Key_End}},
            {0x24, "Home", {XK_Home, XK_KP_Home}, {Qt::Key_Home}, {Qt::Key_Home}},
            {0x25, "Left", {XK_Left, XK_KP_Left}, {Qt::Key_Left}, {Qt::Key_Left}},
            {0x26, "Up", {XK_Up, XK_KP_Up}, {Qt::Key_Up}, {Qt::Key_Up}},
            {0x27, "Right", {XK_Right, XK_KP_Right}, {Qt::Key_Right}, {Qt::Key_Right}},
            {0x28, "Down", {XK_Down, XK_KP_Down}, {Qt::Key_Down}, {Qt::Key_Down}},
            {0x2C, "Prnt Scrn", {XK_Print}, {Qt::Key_Print}, {}},
            {0x2D, "Insert", {XK_Insert, XK_KP_Insert}, {Qt::Key_Insert}, {Qt::Key_Insert}},
            {0x2E, "Delete", {XK_Delete, XK_KP_Delete}, {Qt::Key_Delete}, {Qt::Key_Delete}},
            {0x5B, "Left Windows", {XK_Super_L}, {Qt::Key_Super_L}, {}},
            {0x5C, "Right Windows", {XK_Super_R}, {Qt::Key_Super_R}, {}},
            {0x5D, "Application", {XK_Menu}, {Qt::Key_Menu}, {}},
            {0x6A, "Num *", {XK_KP_Multiply}, {}, {Qt::Key_Asterisk}},
            {0x6B, "Num +", {XK_KP_Add}, {}, {Qt::Key_Plus}},
            {0x6D, "Num -", {XK_KP_Subtract}, {}, {Qt::Key_Minus}},
            {0x6E, "Num Del", {XK_KP_Decimal}, {}, {Qt::Key_Period, Qt::Key_Comma}},
            {0x6F, "Num /", {XK_KP_Divide}, {}, {Qt::Key_Slash}},
            {0x90, "Num Lock", {XK_Num_Lock}, {Qt::Key_NumLock}, {}},
            {0x91, "Scroll Lock", {XK_Scroll_Lock}, {Qt::Key_ScrollLock}, {}},
            {0xA0, "Shift", {XK_Shift_L}, {}, {}},
            {0xA1, "Right Shift", {XK_Shift_R}, {}, {}},
            {0xA2, "Ctrl", {XK_Control_L}, {}, {}},
            {0xA3, "Right Ctrl", {XK_Control_R}, {}, {}},
            {0xA4, "Alt", {XK_Alt_L}, {}, {}},
            {0xA5, "Right Alt", {XK_Alt_R}, {}, {}},
            {0xBA, ";", {XK_semicolon}, {Qt::Key_Semicolon, Qt::Key_Colon}, {}},
            {0xBB, "=", {XK_equal}, {Qt::Key_Equal, Qt::Key_Plus}, {}},
            {0xBC, ",", {XK_comma}, {Qt::Key_Comma, Qt::Key_Less}, {}},
            {0xBD, "-", {XK_minus}, {Qt::Key_Minus, Qt::Key_Underscore}, {}},
            {0xBE, ".", {XK_period}, {Qt::Key_Period, Qt::Key_Greater}, {}},
            {0xBF, "/", {XK_slash}, {Qt::Key_Slash, Qt::Key_Question}, {}},
            {0xC0, "`", {XK_grave}, {Qt::Key_QuoteLeft, Qt::Key_AsciiTilde}, {}},
            {0xDB, "[", {XK_bracketleft}, {Qt::Key_BracketLeft, Qt::Key_BraceLeft}, {}},
            {0xDC, "\\", {XK_backslash}, {Qt::Key_Backslash, Qt::Key_Bar}, {}},
            {0xDD, "]", {XK_bracketright}, {Qt::Key_BracketRight, Qt::Key_BraceRight}, {}},
            {0xDE, "'", {XK_apostrophe}, {Qt::Key_Apostrophe, Qt::Key_QuoteDbl}, {}},
        };
        // Digits, with the symbols Shift makes of them on a US keyboard.
        const int shifted[10] = {Qt::Key_ParenRight, Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign,
                                 Qt::Key_Dollar, Qt::Key_Percent, Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                 Qt::Key_Asterisk, Qt::Key_ParenLeft};
        // The shifted symbol leads back to its digit: for i = 8, code 0x38 is reached from both
        // Qt::Key_8 and Qt::Key_Asterisk.
        for (int i = 0; i < 10; ++i)
            t.append({0x30 + i, QString::number(i), {quint32(XK_0 + i)}, {Qt::Key_0 + i, shifted[i]}, {}});
        // The keysyms are the lower-case ones, which the keys give without Shift, although the
        // codes and names follow the capitals: "A" is 0x41 with XK_a.
        for (int i = 0; i < 26; ++i)
            t.append({0x41 + i, QString(QChar(u'A' + i)), {quint32(XK_a + i)}, {Qt::Key_A + i}, {}});
        // The digits appear only in the keypad list, so Qt::Key_5 with the keypad flag gives 0x65
        // and without it 0x35.
        for (int i = 0; i < 10; ++i)
            t.append({0x60 + i, QStringLiteral("Num %1").arg(i), {quint32(XK_KP_0 + i)}, {}, {Qt::Key_0 + i}});
        // The number in the name is one above the offset: i = 8 gives 0x78, "F9", the code 120
        // that defaultKey uses for Record.
        for (int i = 0; i < 24; ++i)
            t.append({0x70 + i, QStringLiteral("F%1").arg(i + 1), {quint32(XK_F1 + i)}, {Qt::Key_F1 + i}, {}});
        return t;
    }();
    return table;
}

// Each code occurs once in the table, so the order of entries does not matter here. Null means an
// unlisted code, and the callers turn that into an empty result.
const KeyInfo *find(int vk)
{
    for (const KeyInfo &k : keyTable())
        if (k.vk == vk)
            return &k;
    return nullptr;
}

} // namespace

QString KeyDisplayName(int vk)
{
    const KeyInfo *k = find(vk);
    return k ? k->name : QString();
}

// An empty list means that the code is not in the table, as every entry names at least one keysym.
QList<quint32> keysymsForVirtualKey(int vk)
{
    const KeyInfo *k = find(vk);
    return k ? k->keysyms : QList<quint32>();
}

// The flag chooses which list is searched, because Qt uses one key value for both places:
// Qt::Key_Asterisk is 0x6A on the keypad and 0x38, the shifted 8, elsewhere. No Qt key is repeated
// within the same kind of list, so the first match is the only one. -1 cannot be confused with a
// code.
int virtualKeyForQtKey(int qtKey, bool keypad)
{
    for (const KeyInfo &k : keyTable())
        if ((keypad ? k.keypadQtKeys : k.qtKeys).contains(qtKey))
            return k.vk;
    return -1;
}

} // namespace hotkeys
