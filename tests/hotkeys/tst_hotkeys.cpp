/*
 * Runs the hotkey code end to end under Qt Test: a table goes to and from an ini file, key codes
 * become text, the option form edits the table, and hook events pick an action. Slots ending in
 * _data supply rows that the slot of the same name fetches and checks. Before a test, the dialog
 * responder is replaced by one that records requests in m_asked and answers OK, so an error box
 * can be checked and does not block. Tests that need a file get a path of their own in one
 * temporary folder, so their order does not matter to the files.
 */
#include "platform/ui/AppError.h"
#include "platform/ui/Dialogs.h"
#include "hotkeys/HotkeyActions.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/ini/Ini.h"
#include "platform/keyhook/X11KeyHook.h"
#include "hotkeys/KeyNames.h"
#include "hotkeys/TKeyOptionForm.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QAction>
#include <QTest>
#include <QToolButton>

using namespace hotkeys;

// One key step in a field: press or release of a Qt key with the modifiers held during it.
struct KeyStep {
    bool press;
    int key;
    Qt::KeyboardModifiers modifiers;
};
using KeySteps = QList<KeyStep>;
// Makes the step list known to Qt's meta-type system, which addColumn and QFETCH use to carry a
// column's value.
Q_DECLARE_METATYPE(KeySteps)

using Entries = QList<QPair<int, int>>; // key code, modifier set
using Actions = QList<QPair<int, int>>; // entry, Qt key to type or one of the buttons below
// Negative, so they cannot be mistaken for the Qt key codes that share the second place of an
// Actions pair.
constexpr int DeleteButton = -1, DefaultButton = -2;

// The three helpers return lists, so rows join them with + into a longer sequence; click gives the
// release the same modifiers as the press.
static KeySteps press(int key, Qt::KeyboardModifiers m = {}) { return {{true, key, m}}; }
static KeySteps release(int key, Qt::KeyboardModifiers m = {}) { return {{false, key, m}}; }
static KeySteps click(int key, Qt::KeyboardModifiers m = {}) { return press(key, m) + release(key, m); }

// Sets the count and the four key codes only; the modifier sets stay as a new HotkeyTable has
// them.
static HotkeyTable defaultTable()
{
    HotkeyTable t;
    t.count = 4;
    for (int i = 0; i < 4; ++i)
        t.keys[i] = defaultKey(i);
    return t;
}

// The main window's actions as far as the hotkeys run them, open as the window's state opens
// them: Record while connected and open, Stop and Pause/Resume while connected and recording (Record
// closed), Snapshot while connected.
struct MainWindowStandIn {
    QAction record, stop, pauseResume, snapshot;
    // Names of the handlers that ran, in order; an empty list means that no action was triggered.
    QStringList ran;
    MainWindowStandIn(bool connected, bool recordOpen)
    {
        const QList<QPair<QAction *, const char *>> handlers{{&record, "ToolButton4Click"}, {&stop, "ToolButton9Click"},
                                                            {&pauseResume, "ToolButton13Click"},
                                                            {&snapshot, "ToolButton3Click"}};
        // The handler list is gone when the constructor ends, so the lambda copies the name
        // pointer, which refers to a string literal and stays valid. It also keeps this, so the
        // object must stay where it was built.
        for (const auto &[action, name] : handlers)
            QObject::connect(action, &QAction::triggered, [this, name = name] { ran << QString::fromLatin1(name); });
        // With connected false all four are closed, whatever recordOpen says. While connected,
        // Record is the opposite of Stop and Pause/Resume, so recordOpen false stands for a
        // running recording.
        record.setEnabled(connected && recordOpen);
        stop.setEnabled(connected && !recordOpen);
        pauseResume.setEnabled(connected && !recordOpen);
        snapshot.setEnabled(connected);
    }
    // The order follows the entry indexes 0 to 3: Record, Stop, Pause/Resume, Snapshot. The
    // pointers lead into this object, so the result must not outlive it.
    HotkeyCommands commands() { return {&record, &stop, &pauseResume, &snapshot}; }
};

class TestHotkeys : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Dialog requests since the current test or data row began; init empties it, so a test sees
    // only its own.
    QList<ui::DialogRequest> m_asked;

    // Returns a path not handed out before. Null content leaves the file absent, which is how
    // tests get a first start; an empty but non-null array would create an empty file.
    QString file(const QByteArray &content)
    {
        static int n = 0;
        const QString path = m_dir.filePath(QStringLiteral("HotKey%1.ini").arg(++n));
        if (!content.isNull()) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write fixture");
            f.write(content);
        }
        return path;
    }
    // Gives an empty array when the file can't be opened, so a missing file and an empty one look
    // alike to the caller.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const ui::DialogRequest &r : m_asked)
            texts << r.text;
        return texts;
    }
    static void type(QLineEdit *field, const KeySteps &steps)
    {
        for (const KeyStep &s : steps) {
            if (s.press)
                QTest::keyPress(field, Qt::Key(s.key), s.modifiers);
            else
                QTest::keyRelease(field, Qt::Key(s.key), s.modifiers);
        }
    }
    // The entry must be 0 to 3, as it indexes the list unchecked; entry 2 is Edit3, the
    // Pause/Resume field.
    static QLineEdit *fieldOf(TKeyOptionForm &form, int entry)
    {
        return QList<QLineEdit *>{form.Edit1, form.Edit2, form.Edit3, form.Edit4}[entry];
    }
    static void perform(TKeyOptionForm &form, const Actions &actions)
    {
        // One pair per entry, Delete first and Default second. The button numbers do not follow
        // the entries: entry 0 has 18 and 19, entry 3 has 5 and 6.
        const QList<QPair<QToolButton *, QToolButton *>> buttons = {{form.SpeedButton18, form.SpeedButton19},
                                                                    {form.SpeedButton1, form.SpeedButton2},
                                                                    {form.SpeedButton3, form.SpeedButton4},
                                                                    {form.SpeedButton5, form.SpeedButton6}};
        for (const auto &[entry, what] : actions) {
            // The two button values are tested first; whatever else comes is typed as a plain key,
            // without modifiers, into the entry's field.
            if (what == DeleteButton)
                buttons[entry].first->click();
            else if (what == DefaultButton)
                buttons[entry].second->click();
            else
                type(fieldOf(form, entry), click(what));
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no request
    // carries over from one row to the next.
    void init()
    {
        m_asked.clear();
        ui::setResponder([this](const ui::DialogRequest &r) {
            m_asked << r;
            return QVariant(int(QMessageBox::Ok));
        });
    }
    // Takes the lambda away again, since it holds a pointer to this object.
    void cleanup() { ui::setResponder({}); }

    // ---- HotKey.ini ----

    void roundTrip()
    {
        HotkeyTable t;
        t.count = 10;
        // Codes are stored as single bytes, so the set includes ones that matter to ini text: 13
        // is a carriage return, 61 is '=', 32 is a space and 35 is '#'. The load rows show how two
        // of them are read: "#13" gives 13 and a lone "#" gives 35.
        const quint8 keys[10] = {120, 123, DeletedEntry, 189, 13, 35, 34, 61, 32, 0xDE};
        const quint8 mods[10] = {0, 5, DeletedEntry, 2, 7, 1, 0, 4, 3, 6};
        for (int i = 0; i < 10; ++i) {
            t.keys[i] = keys[i];
            t.modifiers[i] = mods[i];
        }
        const QString path = file(QByteArray());
        StoreHotkeys(path, t);
        // The fallback "?" makes a key that was not written differ from one written with an empty
        // value.
        const auto raw = [&](const char *key) { return ini::readBytes(path, "HotKey", key, "?"); };
        QCOMPARE(raw("Count"), QByteArray("10"));
        QCOMPARE(raw("HotKey0"), QByteArray("x"));
        QCOMPARE(raw("HotKey1"), QByteArray("{"));
        // A deleted entry is 255 in both arrays but is written in two ways: the key as the raw
        // byte 0xFF, the modifier set as the text -1, which is 255 read as a signed byte.
        QCOMPARE(raw("HotKey2"), QByteArray("\xFF"));
        QCOMPARE(raw("CASKey2"), QByteArray("-1"));
        QCOMPARE(raw("HotKey3"), QByteArray("\xBD"));
        QCOMPARE(raw("CASKey1"), QByteArray("5"));

        HotkeyTable back;
        LoadHotkeys(path, back);
        QCOMPARE(back.count, 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(int(back.keys[i]), int(keys[i]));
            QCOMPARE(int(back.modifiers[i]), int(mods[i]));
        }
    }

    // The entries column lists what the loaded table must hold from index 0 up. HotKeyN holds the
    // key code as one character and CASKeyN the modifier set as a number, so "R" with 5 is the
    // pair 82, 5.
    void load_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<int>("count");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("error");
        QTest::newRow("no file") << QByteArray() << 0 << Entries{} << "";
        QTest::newRow("the four defaults")
            << QByteArray("[HotKey]\nCount=4\nHotKey0=x\nHotKey1=z\nHotKey2=y\nHotKey3={\n"
                          "CASKey0=0\nCASKey1=0\nCASKey2=0\nCASKey3=0\n")
            << 4 << Entries{{120, 0}, {122, 0}, {121, 0}, {123, 0}} << "";
        // HotKey0 is present but must not be read: load expects its slot to keep the value it was
        // filled with beforehand.
        QTest::newRow("count 0 reads no entry")
            << QByteArray("[HotKey]\nCount=0\nHotKey0=x\nCASKey0=3\n") << 0 << Entries{} << "";
        QTest::newRow("count missing") << QByteArray("[HotKey]\nHotKey0=x\n") << 0 << Entries{} << "";
        QTest::newRow("only entries below the count")
            << QByteArray("[HotKey]\nCount=1\nHotKey0=R\nCASKey0=5\nHotKey1=x\n") << 1 << Entries{{82, 5}} << "";
        // A missing HotKeyN below the count reads as 48, the character '0', and a missing CASKeyN
        // as 0. The lower-case section and count names must be found as well.
        QTest::newRow("count above 4")
            << QByteArray("[hotkey]\ncount=6\nHotKey4=A\nCASKey4=1\nHotKey5=\xFF\nCASKey5=-1\n") << 6
            << Entries{{48, 0}, {48, 0}, {48, 0}, {48, 0}, {65, 1}, {255, 255}} << "";
        // The loaded count stays 12 although ten entries are expected. HotKey9=B gives 66 in the
        // last of them, and the nine absent ones before it give 48.
        QTest::newRow("count above the room") << QByteArray("[HotKey]\nCount=12\nHotKey9=B\n") << 12
                                              << Entries{{48, 0}, {48, 0}, {48, 0}, {48, 0}, {48, 0},
                                                         {48, 0}, {48, 0}, {48, 0}, {48, 0}, {66, 0}}
                                              << "";
        QTest::newRow("control key kept as decimal")
            << QByteArray("[HotKey]\nCount=2\nHotKey0=#13\nHotKey1=#\n") << 2 << Entries{{13, 0}, {35, 0}} << "";
        // In the two rows with an error text the count and entries columns are not looked at,
        // because load returns once it has compared the message.
        QTest::newRow("Count=abc") << QByteArray("[HotKey]\nCount=abc\n") << 0 << Entries{}
                                   << "'abc' is not a valid integer value";
        QTest::newRow("CASKey not a number") << QByteArray("[HotKey]\nCount=1\nHotKey0=x\nCASKey0=1x\n") << 1
                                             << Entries{} << "'1x' is not a valid integer value";
    }
    void load()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, count);
        QFETCH(Entries, entries);
        QFETCH(QString, error);
        const QString path = file(content);
        HotkeyTable t;
        // 7 is in no row's expected entries, so a slot that still holds 7 after loading was not
        // written.
        t.keys.fill(7);
        t.modifiers.fill(7);
        try {
            LoadHotkeys(path, t);
            QVERIFY2(error.isEmpty(), "expected a conversion error");
        } catch (const AppError &e) {
            // An AppError in a row that expects none fails here too, since its message is compared
            // with an empty text.
            QCOMPARE(e.message(), error);
            return;
        }
        QCOMPARE(t.count, count);
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(int(t.keys[i]), entries[i].first);
            QCOMPARE(int(t.modifiers[i]), entries[i].second);
        }
        for (int i = int(entries.size()); i < MaxEntries; ++i)
            QCOMPARE(int(t.keys[i]), 7); // untouched
        // Stored back: the count as loaded and the same entries.
        StoreHotkeys(path, t);
        HotkeyTable again;
        LoadHotkeys(path, again);
        QCOMPARE(again.count, count);
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(int(again.keys[i]), entries[i].first);
            QCOMPARE(int(again.modifiers[i]), entries[i].second);
        }
    }

    void storeCountZeroWritesOnlyCount()
    {
        // The whole file is compared instead of single keys, so a HotKey or CASKey line written
        // for a count of 0 would fail the test.
        const QString path = file(QByteArray());
        StoreHotkeys(path, HotkeyTable{});
        QCOMPARE(contents(path), QByteArray("[HotKey]\nCount=0\n"));
    }

    void storeRefused()
    {
        // The folder "missing" does not exist; storing must report that by throwing, not create
        // the folder or return quietly.
        QVERIFY_THROWS_EXCEPTION(AppError, StoreHotkeys(m_dir.filePath("missing/HotKey.ini"), defaultTable()));
    }

    // ---- key names ----

    void entryText_data()
    {
        // The modifier set is a sum of 1 for Ctrl, 2 for Alt and 4 for Shift. So 5 gives "Ctrl +
        // Shift + " and 7 gives all three, in the order Ctrl, Alt, Shift.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("F9") << 120 << 0 << "F9";
        QTest::newRow("Ctrl+Shift+R") << 82 << 5 << "Ctrl + Shift + R";
        QTest::newRow("all three") << 65 << 7 << "Ctrl + Alt + Shift + A";
        QTest::newRow("Alt+minus (189)") << 189 << 2 << "Alt + -";
        QTest::newRow("keypad 5") << 101 << 0 << "Num 5";
        QTest::newRow("keypad 5 without NumLock") << 12 << 0 << "Num 5";
        QTest::newRow("Page Down") << 34 << 0 << "Page Down";
        QTest::newRow("Pause/Break") << 19 << 4 << "Shift + Pause";
        // 255 has all three modifier bits set, yet it marks a deleted set, so it must not print
        // "Ctrl + Alt + Shift + ".
        QTest::newRow("deleted set gives no prefix") << 123 << 255 << "F12";
        QTest::newRow("deleted entry") << 255 << 255 << "";
        QTest::newRow("deleted key with a set") << 255 << 1 << "";
        // A modifier key has no name of its own, so only the prefix is left. The form shows the
        // same kind of text while modifiers are held and no key has followed.
        QTest::newRow("Ctrl has no name") << 17 << 1 << "Ctrl + ";
        QTest::newRow("Shift has no name") << 16 << 0 << "";
        QTest::newRow("code of no key") << 7 << 0 << "";
    }
    void entryText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        // The namespace is needed: inside this class the plain name finds the test slot, which
        // takes no arguments and hides the function under test.
        QCOMPARE(hotkeys::entryText(quint8(key), quint8(modifiers)), text);
    }

    // The keypad flag separates keys that share a Qt code: minus is 189 on the main block and 109
    // on the keypad. A shifted character goes back to its key, so '!' gives 49, the code of 1. A
    // key without a code gives -1.
    void virtualKey_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("vk");
        QTest::newRow("R") << int(Qt::Key_R) << false << 82;
        QTest::newRow("Shift+1 is the 1 key") << int(Qt::Key_Exclam) << false << 49;
        QTest::newRow("minus") << int(Qt::Key_Minus) << false << 189;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << 109;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << true << 101;
        QTest::newRow("keypad Home without NumLock") << int(Qt::Key_Home) << true << 36;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << 13;
        QTest::newRow("F12") << int(Qt::Key_F12) << false << 123;
        QTest::newRow("Backtab is Tab") << int(Qt::Key_Backtab) << false << 9;
        QTest::newRow("volume key has none") << int(Qt::Key_VolumeUp) << false << -1;
    }
    void virtualKey()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, vk);
        QCOMPARE(virtualKeyForQtKey(qtKey, keypad), vk);
        // A code that the form can capture must also have an X11 keysym, or the hook would have
        // nothing to look for. The -1 row has no code to look up.
        if (vk > 0)
            QVERIFY(!keysymsForVirtualKey(vk).isEmpty());
    }

    // ---- the dialog ----

    void createsDefaultsOnFreshSetUp()
    {
        const QString path = m_dir.filePath("fresh/HotKey.ini");
        // Only the folder is made, not the file, so the form meets a first start; a store into a
        // missing folder is refused, as storeRefused expects.
        QVERIFY(QDir().mkpath(m_dir.filePath("fresh")));
        HotkeyTable t;
        TKeyOptionForm form(t, path);
        QCOMPARE(form.windowTitle(), QString("Keyboard Option"));
        QCOMPARE(t.count, 4);
        // The defaults are not in key order: Stop, entry 1, is F11 and Pause/Resume, entry 2, is
        // F10.
        QCOMPARE(QStringList({form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit4->text()}),
                 QStringList({"F9", "F11", "F10", "F12"}));
        // The defaults are already in the file once the form is built, before OK is clicked; "{"
        // is code 123, F12.
        QCOMPARE(ini::readBytes(path, "HotKey", "HotKey3", ""), QByteArray("{"));
        QVERIFY(m_asked.isEmpty());
    }

    // The conversion error that LoadHotkeys throws must not leave the form's constructor. It is
    // shown as a critical message, and the form stays usable with an empty first field.
    void creationWithBadCountShowsTheError()
    {
        HotkeyTable t;
        TKeyOptionForm form(t, file("[HotKey]\nCount=abc\n"));
        QCOMPARE(messages(), QStringList{"'abc' is not a valid integer value"});
        QCOMPARE(m_asked.first().icon, QMessageBox::Critical);
        QCOMPARE(form.Edit1->text(), QString());
    }

    // An existing file is taken as it is: with Count=2 the last two fields stay empty and are not
    // filled up with defaults. HotKey1 has no CASKey1, which reads as 0, so F11 gets no prefix.
    void fieldsAtOrAboveCountStayAsTheyAre()
    {
        HotkeyTable t;
        TKeyOptionForm form(t, file("[HotKey]\nCount=2\nHotKey0=R\nCASKey0=1\nHotKey1=z\n"));
        QCOMPARE(form.Edit1->text(), QString("Ctrl + R"));
        QCOMPARE(form.Edit2->text(), QString("F11"));
        QCOMPARE(form.Edit3->text(), QString());
        QCOMPARE(form.Edit4->text(), QString());
    }

    // The rows start from the defaults F9, F11, F10 and F12, so a row that expects one of these
    // with set 0 shows that the key was ignored. The last two columns are the table's key code and
    // modifier set after the steps.
    void keyCapture_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<KeySteps>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const auto C = Qt::ControlModifier, A = Qt::AltModifier, S = Qt::ShiftModifier;
        // The modifiers go up after R; those releases must not undo the combination, which stays
        // 82 with 1 + 4 = 5.
        QTest::newRow("Ctrl+Shift+R")
            << 0 << press(Qt::Key_Control, C) + press(Qt::Key_Shift, C | S) + click(Qt::Key_R, C | S)
                        + release(Qt::Key_Shift, C) + release(Qt::Key_Control)
            << "Ctrl + Shift + R" << 82 << 5;
        QTest::newRow("prefixes in fixed order")
            << 2 << press(Qt::Key_Shift, S) + press(Qt::Key_Alt, S | A) + press(Qt::Key_Control, S | A | C)
                        + click(Qt::Key_F5, S | A | C)
            << "Ctrl + Alt + Shift + F5" << 116 << 7;
        // While only modifiers are held, the set in the table changes at once to 1 + 2 = 3 but the
        // key code stays the default 122. The field shows only the prefix, though the table still
        // has a key.
        QTest::newRow("Ctrl and Alt held show the prefix")
            << 1 << press(Qt::Key_Control) + press(Qt::Key_Alt, C) << "Ctrl + Alt + " << 122 << 3;
        // The event carries no modifiers here, so Alt must be counted from the pressed key itself.
        QTest::newRow("modifier press lists itself") << 0 << press(Qt::Key_Alt) << "Alt + " << 120 << 2;
        // Alt going up with no key in between deletes the entry: the press sets the modifiers to
        // 2, then the release sets both values to 255.
        QTest::newRow("Alt alone then release empties")
            << 0 << press(Qt::Key_Alt, A) + release(Qt::Key_Alt) << "" << 255 << 255;
        QTest::newRow("key release keeps the key") << 3 << click(Qt::Key_Home) << "Home" << 36 << 0;
        QTest::newRow("Shift+1") << 0 << click(Qt::Key_Exclam, S) << "Shift + 1" << 49 << 4;
        QTest::newRow("keypad 5") << 0 << click(Qt::Key_5, Qt::KeypadModifier) << "Num 5" << 101 << 0;
        QTest::newRow("minus, code 189") << 1 << click(Qt::Key_Minus, C) << "Ctrl + -" << 189 << 1;
        QTest::newRow("Enter is a key") << 0 << click(Qt::Key_Return) << "Enter" << 13 << 0;
        // Plain Tab goes on to the next control (no field keeps the keyboard); with a modifier it is a key.
        QTest::newRow("Tab is not taken") << 0 << click(Qt::Key_Tab) << "F9" << 120 << 0;
        QTest::newRow("Ctrl+Tab is a key") << 0 << click(Qt::Key_Tab, Qt::ControlModifier) << "Ctrl + Tab" << 9 << 1;
        // The volume key has no virtual key code, so neither the text nor the table changes, and
        // entry 2 keeps F10.
        QTest::newRow("unbindable key leaves all") << 2 << click(Qt::Key_VolumeUp) << "F10" << 121 << 0;
        QTest::newRow("Esc is not taken") << 0 << press(Qt::Key_Escape) << "F9" << 120 << 0;
        // The second press replaces key and modifiers together: after Ctrl+A, a plain B gives 66
        // with 0, and the earlier Ctrl is not kept.
        QTest::newRow("last press wins")
            << 3 << click(Qt::Key_A, C) + click(Qt::Key_B) << "B" << 66 << 0;
    }
    void keyCapture()
    {
        QFETCH(int, entry);
        QFETCH(KeySteps, steps);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        HotkeyTable t;
        TKeyOptionForm form(t, file(QByteArray()));
        type(fieldOf(form, entry), steps);
        QCOMPARE(fieldOf(form, entry)->text(), text);
        // The form writes into the caller's table while keys are typed, so the values are there
        // without a click on OK.
        QCOMPARE(int(t.keys[entry]), key);
        QCOMPARE(int(t.modifiers[entry]), modifiers);
    }

    void okStoresCapturedCombination()
    {
        HotkeyTable t;
        const QString path = file(QByteArray());
        TKeyOptionForm form(t, path);
        // Shown with show() and not exec(), so no nested event loop starts and the test can go on
        // to click. It also gives the later visibility check its meaning.
        form.show();
        type(form.Edit1, press(Qt::Key_Control, Qt::ControlModifier)
                             + click(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier));
        form.Button1->click();
        QVERIFY(m_asked.isEmpty());
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ini::readBytes(path, "HotKey", "HotKey0", ""), QByteArray("R"));
        QCOMPARE(ini::readBytes(path, "HotKey", "CASKey0", ""), QByteArray("5"));
    }

    // OK compares Record, Stop and Pause/Resume with each other and refuses equal ones; Snapshot
    // may share a key. Two deleted entries count as equal too, as both are 255 with 255.
    void okChecksClashes_data()
    {
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<QString>("message"); // empty: stored and closed
        QTest::newRow("Record and Pause deleted")
            << Actions{{0, DeleteButton}, {2, DeleteButton}} << "Record Key = Pause/Resume Key!\n\nPlease use different key";
        QTest::newRow("Record = Stop") << Actions{{1, Qt::Key_F9}} << "Record Key = Stop Key!\n\nPlease use different key";
        QTest::newRow("Stop = Pause") << Actions{{1, Qt::Key_F10}} << "Pause/Resume Key = Stop Key!\n\nPlease use different key";
        // All three end up on F1, so each pair clashes, yet just one message is expected, the one
        // for Record and Pause/Resume.
        QTest::newRow("Record = Pause is told first")
            << Actions{{1, Qt::Key_F1}, {2, Qt::Key_F1}, {0, Qt::Key_F1}}
            << "Record Key = Pause/Resume Key!\n\nPlease use different key";
        QTest::newRow("Snapshot = Record is allowed") << Actions{{3, Qt::Key_F9}} << "";
        QTest::newRow("Snapshot deleted") << Actions{{3, DeleteButton}} << "";
        // Stop goes to F9, which clashes with Record, and Default brings it back to F11 before OK
        // is clicked.
        QTest::newRow("Default mends a clash") << Actions{{1, Qt::Key_F9}, {1, DefaultButton}} << "";
    }
    void okChecksClashes()
    {
        QFETCH(Actions, actions);
        QFETCH(QString, message);
        HotkeyTable t;
        const QString path = file(QByteArray());
        TKeyOptionForm form(t, path);
        // Read after the form is built, because building it writes the defaults. A refused OK must
        // leave exactly these bytes.
        const QByteArray before = contents(path);
        form.show();
        perform(form, actions);
        form.Button1->click();
        if (message.isEmpty()) {
            QVERIFY(m_asked.isEmpty());
            QVERIFY(!form.isVisible());
            HotkeyTable stored;
            LoadHotkeys(path, stored);
            // Whole arrays are compared, so entries at and above the count must agree as well.
            QCOMPARE(stored.keys, t.keys);
            QCOMPARE(stored.modifiers, t.modifiers);
        } else {
            QCOMPARE(messages(), QStringList{message});
            QCOMPARE(m_asked.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(form.isVisible());
            QCOMPARE(contents(path), before);
        }
    }

    void deleteAndDefault()
    {
        HotkeyTable t;
        const QString path = file(QByteArray());
        {
            TKeyOptionForm form(t, path);
            form.show();
            form.SpeedButton5->click(); // Snapshot: Delete
            QCOMPARE(form.Edit4->text(), QString());
            QCOMPARE(int(t.keys[3]), 255);
            QCOMPARE(int(t.modifiers[3]), 255);
            type(form.Edit2, click(Qt::Key_Q, Qt::AltModifier));
            // Default resets both values: Alt+Q was 81 with 2, and the entry must be 122 with 0
            // again, without a leftover Alt.
            form.SpeedButton2->click(); // Stop: Default
            QCOMPARE(form.Edit2->text(), QString("F11"));
            QCOMPARE(int(t.keys[1]), 122);
            QCOMPARE(int(t.modifiers[1]), 0);
            form.Button1->click();
        }
        QCOMPARE(ini::readBytes(path, "HotKey", "HotKey3", ""), QByteArray("\xFF"));
        QCOMPARE(ini::readBytes(path, "HotKey", "CASKey3", ""), QByteArray("-1"));
        // The next start: the Snapshot field is empty and the entry never matches.
        HotkeyTable next;
        // A deleted entry is a stored value, not a gap, so the new form must not put F12 back, and
        // code 123 matches nothing afterwards.
        TKeyOptionForm again(next, path);
        QCOMPARE(again.Edit4->text(), QString());
        QCOMPARE(matchHotkey(next, 255, 0), -1);
        QCOMPARE(matchHotkey(next, 123, 0), -1);
    }

    void cancelReloadsEscKeepsEdits()
    {
        HotkeyTable t;
        const QString path = file(QByteArray());
        TKeyOptionForm form(t, path);
        const QByteArray stored = contents(path);

        form.show();
        type(form.Edit1, click(Qt::Key_R, Qt::ControlModifier));
        // Cancel reads the file again into the same table, so Ctrl+R, already in memory, gives way
        // to the stored F9 with set 0.
        form.Button2->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Edit1->text(), QString("F9"));
        QCOMPARE(int(t.keys[0]), 120);
        QCOMPARE(int(t.modifiers[0]), 0);

        // Esc closes without reading or writing the file: the edit stays in memory only.
        form.show();
        type(form.Edit1, click(Qt::Key_R, Qt::ControlModifier));
        QTest::keyClick(form.Edit1, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(form.Edit1->text(), QString("Ctrl + R"));
        QCOMPARE(int(t.keys[0]), 82);
        QCOMPARE(int(t.modifiers[0]), 1);
        QCOMPARE(contents(path), stored);
    }

    void okWithUnwritableFileKeepsDialogOpen()
    {
        HotkeyTable t;
        const QString path = file(QByteArray());
        TKeyOptionForm form(t, path);
        // Made read-only after the form has written its defaults, so only the store on OK fails.
        // The test needs a user whom the permission bits stop; root on Unix can write regardless.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        form.show();
        type(form.Edit1, click(Qt::Key_F2));
        form.Button1->click();
        // Put back before the checks, because a failed check leaves the function at once and would
        // skip it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(messages(), QStringList{"Unable to write to " + path});
        QVERIFY(form.isVisible());
        // The edit survives the failed store, so the user can try OK again without typing it anew.
        QCOMPARE(form.Edit1->text(), QString("F2"));
    }

    // ---- matching and actions ----

    void runHotkeyAction_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("recordEnabled");
        QTest::addColumn<QString>("ran");
        QTest::newRow("Record while connected") << 0 << true << true << "ToolButton4Click";
        QTest::newRow("Record while disconnected") << 0 << false << true << "";
        QTest::newRow("Record while recording") << 0 << true << false << "";
        QTest::newRow("Stop while not recording") << 1 << true << true << "";
        QTest::newRow("Stop while recording") << 1 << true << false << "ToolButton9Click";
        QTest::newRow("Stop disconnected, Record off") << 1 << false << false << "";
        QTest::newRow("Pause while not recording") << 2 << true << true << "";
        QTest::newRow("Pause while recording") << 2 << true << false << "ToolButton13Click";
        QTest::newRow("Snapshot connected") << 3 << true << true << "ToolButton3Click";
        QTest::newRow("Snapshot while recording") << 3 << true << false << "ToolButton3Click";
        QTest::newRow("Snapshot disconnected") << 3 << false << true << "";
        // An index outside 0 to 3 must do nothing, even with actions open. This matters for -1,
        // the value that matching gives when no entry fits.
        QTest::newRow("entry without action") << 4 << true << true << "";
        QTest::newRow("negative entry") << -1 << true << true << "";
    }
    void runHotkeyAction()
    {
        QFETCH(int, index);
        QFETCH(bool, connected);
        QFETCH(bool, recordEnabled);
        QFETCH(QString, ran);
        MainWindowStandIn window(connected, recordEnabled);
        RunHotkeyAction(index, window.commands());
        // An empty expectation becomes an empty list; a list holding one empty string would not
        // equal it.
        QCOMPARE(window.ran, ran.isEmpty() ? QStringList() : QStringList{ran});
    }

    // The held modifiers must equal the entry's set exactly: F9 with set 0 does not fire while
    // Ctrl is down, and Ctrl+R does not fire without Ctrl.
    void hookKey_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("release");
        QTest::addColumn<int>("matched");
        const Entries defaults{{120, 0}, {122, 0}, {121, 0}, {123, 0}};
        QTest::newRow("press") << 4 << defaults << 120 << 0 << false << 0;
        QTest::newRow("release ignored") << 4 << defaults << 120 << 0 << true << -1;
        QTest::newRow("extra modifier held") << 4 << defaults << 120 << 1 << false << -1;
        QTest::newRow("Ctrl entry without Ctrl") << 4 << Entries{{82, 1}} + defaults.mid(1) << 82 << 0 << false << -1;
        QTest::newRow("Ctrl entry with Ctrl") << 4 << Entries{{82, 1}} + defaults.mid(1) << 82 << 1 << false << 0;
        QTest::newRow("same combination: lower index")
            << 4 << Entries{{120, 0}, {122, 0}, {121, 0}, {123, 0}, {123, 0}} << 123 << 0 << false << 3;
        // Entries 0 and 3 both hold F12, and the lower index wins: Record runs and Snapshot does
        // not, which is what a shared key leads to after the form has allowed it.
        QTest::newRow("Record and Snapshot alike") << 4 << Entries{{123, 0}, {122, 0}, {121, 0}, {123, 0}} << 123 << 0
                                                   << false << 0;
        QTest::newRow("code 189") << 4 << Entries{{189, 2}} + defaults.mid(1) << 189 << 2 << false << 0;
        QTest::newRow("count 0") << 0 << defaults << 120 << 0 << false << -1;
        // Entries count up to but not including the count: with 3, entry 3 is out of reach
        // although its F12 is in the table.
        QTest::newRow("entry at the count") << 3 << defaults << 123 << 0 << false << -1;
        QTest::newRow("deleted entry") << 4 << Entries{{255, 255}} + defaults.mid(1) << 255 << 0 << false << -1;
    }
    void hookKey()
    {
        QFETCH(int, count);
        QFETCH(Entries, entries);
        QFETCH(int, key);
        QFETCH(int, held);
        QFETCH(bool, release);
        QFETCH(int, matched);
        HotkeyTable t;
        t.count = count;
        for (int i = 0; i < entries.size(); ++i) {
            t.keys[i] = quint8(entries[i].first);
            t.modifiers[i] = quint8(entries[i].second);
        }
        // Connected, not recording: Record and Snapshot are open.
        MainWindowStandIn window(true, true);
        const keyhook::HookKeyEvent event(quint8(key), release ? keyhook::HookKeyEvent::ReleaseBit : 0u, quint8(held));
        QCOMPARE(HandleHookKey(event, t, window.commands()), matched);
        // Only Record and Snapshot are open in this window, so indexes 0 and 3 run one handler. A
        // match on 1 or 2 would run none, and -1 runs none.
        QCOMPARE(window.ran.size(), matched == 0 || matched == 3 ? 1 : 0);
    }

    void refusalMessageNamesEachCombination()
    {
        HotkeyTable t = defaultTable();
        // Gives entry 0 the Ctrl bit, so the text must show the combination "Ctrl + F9" and not
        // just the key. Entry 1 keeps a set that prints no prefix.
        t.modifiers[0] = 1;
        const QString text = refusalMessage({0, 1}, t);
        QVERIFY2(text.contains("doesn't have:\nRecord Key: Ctrl + F9\nStop Key: F11\n\n"), qPrintable(text));
        QVERIFY2(!text.contains("Snapshot"), qPrintable(text));
        QCOMPARE(refusalMessage({}, t), QString());
    }

    // Offscreen, even with an X server in DISPLAY, and without any X server: nothing is grabbed,
    // nothing is asked, and the log says so once.
    void withoutXServerNothingHappens()
    {
        QObject receiver;
        // Registered before the first install, which must log this warning or the test fails. The
        // text names the offscreen platform, so the test has to run on that one.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Global hotkeys are off: the program runs on the \"offscreen\""));
        HotkeyTable t = defaultTable();
        InstallKeyboardHook(&receiver, t);
        // Set only after the first install, so from here on the same warning fails the test; the
        // second install, even after a removal, has to stay silent.
        QTest::failOnWarning(QRegularExpression("Global hotkeys are off"));
        RemoveKeyboardHook();
        InstallKeyboardHook(&receiver, t);
        // Stays unset for the rest of the process, so the hook built next finds no server to
        // connect to.
        qunsetenv("DISPLAY");
        keyhook::X11KeyHook other;
        QVERIFY(!other.available());
        other.SetHook(&receiver);
        // With no server the list must come back empty: no combination is reported as refused, so
        // there is nothing to tell the user.
        QVERIFY(other.SetList({{120, 0, keysymsForVirtualKey(120)}}).isEmpty());
        other.RemoveHook();
        // Delivers whatever was queued before looking at m_asked, so a message posted for later
        // would be seen too.
        QCoreApplication::processEvents();
        QVERIFY(m_asked.isEmpty());
    }
};

// Builds the application object that the widgets need and runs the slots. The generated moc code
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHotkeys)
#include "tst_hotkeys.moc"
