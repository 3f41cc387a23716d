#include "config/Settings.h"
#include "platform/ui/Dialogs.h"
#include "hotkeys/HotkeyActions.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/keyhook/X11KeyHook.h"
#include "hotkeys/KeyNames.h"
#include "config/Settings.h"
#include "app/TForm1.h"
#include "hotkeys/TKeyOptionForm.h"

#include <QAction>
#include <QProcess>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace hotkeys;
using Entries = QList<QPair<int, int>>; // key code, modifier set

// Stands in for the main window: its four hotkey actions, open as its command state would open
// them, and the hook key event run through the program's handling into logged commands.
class MainWindowStandIn : public QObject {
public:
    HotkeyTable table;
    QStringList ran;
    QList<QPair<int, int>> presses; // key code, held set
    QList<int> releases;
    QAction record, stop, pause, snapshot;
    HotkeyCommands commands{&record, &stop, &pause, &snapshot};

    MainWindowStandIn()
    {
        for (QAction *a : {&record, &stop, &pause, &snapshot})
            connect(a, &QAction::triggered, this, [this, a] {
                ran << (a == &record ? "record" : a == &stop ? "stop" : a == &pause ? "pause" : "snapshot");
            });
        setState(false, false);
    }
    // Record open while connected and not recording; Stop and Pause/Resume while recording;
    // Snapshot while connected.
    void setState(bool connected, bool recordEnabled)
    {
        record.setEnabled(connected && recordEnabled);
        stop.setEnabled(connected && !recordEnabled);
        pause.setEnabled(connected && !recordEnabled);
        snapshot.setEnabled(connected);
    }

    bool event(QEvent *e) override
    {
        if (e->type() != keyhook::HookKeyEvent::eventType())
            return QObject::event(e);
        const auto *key = static_cast<keyhook::HookKeyEvent *>(e);
        if (key->isRelease())
            releases << key->virtualKey();
        else
            presses << qMakePair(int(key->virtualKey()), int(key->heldModifiers()));
        HandleHookKey(*key, table, commands);
        return true;
    }
};

// Counts the hook key events that reach a window.
class HookKeySpy : public QObject {
public:
    QList<QPair<int, bool>> events; // key code, release
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == keyhook::HookKeyEvent::eventType()) {
            const auto *key = static_cast<keyhook::HookKeyEvent *>(e);
            events << qMakePair(int(key->virtualKey()), key->isRelease());
        }
        return false;
    }
    qsizetype releases() const
    {
        return std::count_if(events.begin(), events.end(), [](const auto &e) { return e.second; });
    }
};

static int g_probeError = 0;
static int probeError(Display *, XErrorEvent *e)
{
    g_probeError = e->error_code;
    return 0;
}

class TestKeyHook : public QObject {
    Q_OBJECT
    Display *m_display = nullptr; // the test's own client: types keys, owns the focused window
    Window m_focus = 0;
    QList<KeyCode> m_seen;        // key presses that reached this client
    QList<KeyCode> m_seenReleased;
    QList<ui::DialogRequest> m_asked;
    MainWindowStandIn *m_window = nullptr;

    // Sets the keyboard layout of the X server.
    static bool setLayout(const QString &layout)
    {
        QProcess p;
        p.start("setxkbmap", {layout});
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    KeyCode code(const QString &name) const
    {
        const KeySym sym = XStringToKeysym(name.toLatin1().constData());
        return sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
    }

    void readOwnEvents()
    {
        while (XPending(m_display)) {
            XEvent e;
            XNextEvent(m_display, &e);
            if (e.type == KeyPress)
                m_seen << KeyCode(e.xkey.keycode);
            else if (e.type == KeyRelease)
                m_seenReleased << KeyCode(e.xkey.keycode);
        }
    }

    // Waits until this client has the key's release, then gives the hook a moment to read its own
    // connection: the server has written to both by then.
    void settle(KeyCode keyCode, qsizetype releasedBefore)
    {
        QTRY_VERIFY_WITH_TIMEOUT((readOwnEvents(), m_seenReleased.count(keyCode) > releasedBefore), 10000);
        QTest::qWait(200);
    }

    // Types one combination such as "ctrl+shift+r" into the focused window and waits until the
    // window and the hook have it.
    void type(const QString &combination)
    {
        QStringList parts = combination.split(u'+');
        const QString key = parts.takeLast();
        const KeyCode keyCode = code(key);
        QVERIFY2(keyCode, qPrintable("no key " + key));
        QList<KeyCode> mods;
        for (const QString &m : std::as_const(parts))
            mods << code(m == "ctrl" ? "Control_L" : m == "alt" ? "Alt_L" : "Shift_L");
        readOwnEvents();
        const qsizetype releasedBefore = m_seenReleased.count(keyCode);
        for (KeyCode m : std::as_const(mods))
            XTestFakeKeyEvent(m_display, m, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keyCode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keyCode, False, CurrentTime);
        for (auto m = mods.rbegin(); m != mods.rend(); ++m)
            XTestFakeKeyEvent(m_display, *m, False, CurrentTime);
        XSync(m_display, False);
        settle(keyCode, releasedBefore);
    }

    void install(const Entries &entries)
    {
        m_window->table = HotkeyTable{};
        m_window->table.count = int(entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            m_window->table.keys[i] = quint8(entries[i].first);
            m_window->table.modifiers[i] = quint8(entries[i].second);
        }
        InstallKeyboardHook(m_window, m_window->table);
        QCoreApplication::processEvents(); // a refusal message would be shown now
    }

    // Whether another program could take the key now (nobody, this program included, holds it).
    bool grabbable(const QString &key, unsigned modifiers = 0)
    {
        const Window root = DefaultRootWindow(m_display);
        XSync(m_display, False);
        g_probeError = 0;
        XErrorHandler previous = XSetErrorHandler(probeError);
        XGrabKey(m_display, code(key), modifiers, root, False, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        if (g_probeError)
            return false;
        XUngrabKey(m_display, code(key), modifiers, root);
        XSync(m_display, False);
        return true;
    }

    // A main window as start-up makes it, in a private home with a fresh data folder.
    std::unique_ptr<TForm1> makeMainWindow(QTemporaryDir &home)
    {
        qputenv("HOME", home.path().toUtf8());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
            qunsetenv(name);
        config::settleFolders(QStringLiteral("/usr/bin/vantorel-orvinta"));
        config::settings().reset();
        TForm1::Options options;
        options.splash = false;
        options.trayIcon = false;
        auto form = std::make_unique<TForm1>(options);
        form->createKeyOptionForm();
        return form;
    }

    static Entries defaults() { return {{120, 0}, {122, 0}, {121, 0}, {123, 0}}; }

private Q_SLOTS:
    void initTestCase()
    {
        m_display = XOpenDisplay(nullptr);
        QVERIFY2(m_display, "this test needs the X server of scripts/test-services.sh");
        // Told of a new layout, Xlib looks keys up in it.
        XkbSelectEventDetails(m_display, XkbUseCoreKbd, XkbNewKeyboardNotify, XkbNKN_KeycodesMask, XkbNKN_KeycodesMask);
        const Window root = DefaultRootWindow(m_display);
        m_focus = XCreateSimpleWindow(m_display, root, 0, 0, 200, 100, 0, 0, 0);
        XSelectInput(m_display, m_focus, KeyPressMask | KeyReleaseMask);
        XMapRaised(m_display, m_focus);
        XSync(m_display, False);
        XSetInputFocus(m_display, m_focus, RevertToPointerRoot, CurrentTime);
        XSync(m_display, False);
    }
    void cleanupTestCase()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    void init()
    {
        m_window = new MainWindowStandIn;
        m_asked.clear();
        ui::setResponder([this](const ui::DialogRequest &r) {
            m_asked << r;
            return QVariant(int(QMessageBox::Ok));
        });
    }
    void cleanup()
    {
        RemoveKeyboardHook();
        delete m_window;
        ui::setResponder({});
    }

    void actions_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("recordEnabled");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("Record while connected") << defaults() << true << true << QStringList{"F9"} << QStringList{"record"};
        QTest::newRow("Record while disconnected") << defaults() << false << true << QStringList{"F9"} << QStringList{};
        QTest::newRow("Stop, Pause while not recording")
            << defaults() << true << true << QStringList{"F11", "F10"} << QStringList{};
        QTest::newRow("Pause toggles at each press, Stop")
            << defaults() << true << false << QStringList{"F10", "F10", "F11", "F9"}
            << QStringList{"pause", "pause", "stop"};
        QTest::newRow("Snapshot while recording") << defaults() << true << false << QStringList{"F12"}
                                                  << QStringList{"snapshot"};
        QTest::newRow("Ctrl+key without Ctrl")
            << Entries{{82, 1}, {122, 0}, {121, 0}, {123, 0}} << true << true
            << QStringList{"r", "shift+r", "ctrl+r"} << QStringList{"record"};
        QTest::newRow("Ctrl entry and plain entry on one key")
            << Entries{{120, 1}, {122, 0}, {121, 0}, {120, 0}} << true << true
            << QStringList{"F9", "ctrl+F9", "alt+F9"} << QStringList{"snapshot", "record"};
        QTest::newRow("two entries, one combination: the lower index")
            << Entries{{123, 0}, {122, 0}, {121, 0}, {123, 0}} << true << true << QStringList{"F12"}
            << QStringList{"record"};
        QTest::newRow("key code 189") << Entries{{189, 0}, {122, 0}, {121, 0}, {123, 0}} << true << true
                                      << QStringList{"minus"} << QStringList{"record"};
        QTest::newRow("Alt+Shift") << Entries{{120, 0}, {122, 0}, {121, 0}, {65, 6}} << true << true
                                   << QStringList{"shift+a", "alt+a", "alt+shift+a"} << QStringList{"snapshot"};
        QTest::newRow("CapsLock and NumLock on")
            << defaults() << true << true << QStringList{"Caps_Lock", "Num_Lock", "F9", "Caps_Lock", "F12", "Num_Lock"}
            << QStringList{"record", "snapshot"};
        QTest::newRow("keypad 5 with NumLock") << Entries{{101, 0}} << true << true
                                               << QStringList{"Num_Lock", "KP_5", "Num_Lock"} << QStringList{"record"};
        QTest::newRow("deleted Record entry") << Entries{{255, 255}, {122, 0}, {121, 0}, {123, 0}} << true << true
                                              << QStringList{"F9", "F12"} << QStringList{"snapshot"};
        QTest::newRow("count 0") << Entries{} << true << true << QStringList{"F9"} << QStringList{};
    }
    void actions()
    {
        QFETCH(Entries, entries);
        QFETCH(bool, connected);
        QFETCH(bool, recordEnabled);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, ran);
        m_window->setState(connected, recordEnabled);
        install(entries);
        QVERIFY(m_asked.isEmpty());
        for (const QString &keys : std::as_const(typed))
            type(keys);
        QCOMPARE(m_window->ran, ran);
    }

    void eventCarriesKeyModifiersAndReleaseBit()
    {
        m_window->setState(true, true);
        install({{82, 5}});
        const qsizetype seen = m_seen.count(code("r"));
        type("ctrl+shift+r");
        QCOMPARE(m_window->presses, (QList<QPair<int, int>>{{82, 5}}));
        QCOMPARE(m_window->releases, QList<int>{82});
        QCOMPARE(m_window->ran, QStringList{"record"});
        // The window with the focus has its key as well.
        QCOMPARE(m_seen.count(code("r")), seen + 1);
    }

    // A held hotkey is told again at each repeat of the keyboard, without a release between;
    // the repeats end with the release.
    void heldKeyRepeats()
    {
        XkbDescPtr keyboard = XkbGetMap(m_display, 0, XkbUseCoreKbd);
        QVERIFY(keyboard);
        QCOMPARE(XkbGetControls(m_display, XkbRepeatKeysMask, keyboard), Success);
        const int delay = keyboard->ctrls->repeat_delay, interval = keyboard->ctrls->repeat_interval;
        XkbFreeKeyboard(keyboard, 0, True);
        m_window->setState(true, false);
        install(defaults());

        const KeyCode f10 = code("F10");
        readOwnEvents();
        const qsizetype seenBefore = m_seen.count(f10);
        XTestFakeKeyEvent(m_display, f10, True, CurrentTime);
        XSync(m_display, False);
        QTest::qWait(delay + 8 * interval);
        XTestFakeKeyEvent(m_display, f10, False, CurrentTime);
        XSync(m_display, False);
        QTRY_COMPARE(m_window->releases, QList<int>{121});
        QTest::qWait(4 * interval);
        // As many presses as the focused window had from the server, give or take the repeat
        // under way when the key was let go.
        readOwnEvents();
        const qsizetype serverPresses = m_seen.count(f10) - seenBefore;
        const qsizetype presses = m_window->presses.size();
        QVERIFY2(presses >= 3 && presses <= serverPresses + 1,
                 qPrintable(QStringLiteral("%1 presses, %2 from the server").arg(presses).arg(serverPresses)));
        QCOMPARE(m_window->presses, (QList<QPair<int, int>>(presses, {121, 0})));
        QCOMPARE(m_window->ran, QStringList(presses, QStringLiteral("pause")));
        QCOMPARE(m_window->releases, QList<int>{121});
    }

    void reinstallAndRemove()
    {
        m_window->setState(true, true);
        install(defaults());
        install({{120, 1}, {122, 0}, {121, 0}, {123, 0}});
        const qsizetype seen = m_seen.count(code("F9"));
        type("F9"); // no longer a hotkey
        QCOMPARE(m_window->ran, QStringList{});
        QVERIFY(m_window->presses.isEmpty());
        type("ctrl+F9");
        QCOMPARE(m_window->ran, QStringList{"record"});
        RemoveKeyboardHook();
        type("ctrl+F9");
        type("F12");
        QCOMPARE(m_window->ran, QStringList{"record"});
        QCOMPARE(m_window->releases.size(), 1);
        QCOMPARE(m_seen.count(code("F9")), seen + 3);
    }

    void mainWindowWatchesHotkeysWhenShown()
    {
        QTemporaryDir home;
        auto form = makeMainWindow(home);
        // A fresh set-up: the four default combinations.
        QCOMPARE(hotkeyTable().count, 4);
        HookKeySpy spy;
        form->installEventFilter(&spy);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        XSetInputFocus(m_display, m_focus, RevertToPointerRoot, CurrentTime);
        type("F12");
        QCOMPARE(spy.events, (QList<QPair<int, bool>>{{123, false}, {123, true}}));
        // Nothing is taken from other programs: any of them may still grab the keys.
        QVERIFY(grabbable("F9"));
        QVERIFY(grabbable("F12", LockMask));
        // Hidden to the tray the hotkeys go on; a show again watches them once.
        form->hide();
        type("F9");
        form->show();
        XSetInputFocus(m_display, m_focus, RevertToPointerRoot, CurrentTime);
        type("F9");
        QCOMPARE(spy.events.mid(2), (QList<QPair<int, bool>>{{120, false}, {120, true}, {120, false}, {120, true}}));
        QVERIFY(m_asked.isEmpty());
        form->removeEventFilter(&spy);
        form.reset();
        type("F9"); // the window has gone: nothing to tell, nothing breaks
    }

    void hotkeyDialogTakesTheHookAway()
    {
        QTemporaryDir home;
        auto form = makeMainWindow(home);
        HookKeySpy spy;
        form->installEventFilter(&spy);
        form->show();
        qsizetype toldWhileOpen = -1;
        QTimer::singleShot(0, form.get(), [&] {
            XSetInputFocus(m_display, m_focus, RevertToPointerRoot, CurrentTime);
            type("F9");
            toldWhileOpen = spy.events.size();
            // A new Record key, then Esc: no OK, yet the edit reaches the hook.
            QTest::keyClick(form->KeyOptionForm->Edit1, Qt::Key_F5, Qt::ControlModifier);
            QTest::keyClick(form->KeyOptionForm->Edit1, Qt::Key_Escape);
        });
        form->Commands->perform(app::TCommands::Keyboard);
        QCOMPARE(toldWhileOpen, 0);
        QVERIFY(!form->KeyOptionForm->isVisible());
        XSetInputFocus(m_display, m_focus, RevertToPointerRoot, CurrentTime);
        type("F9");
        type("ctrl+F5");
        QCOMPARE(spy.events, (QList<QPair<int, bool>>{{116, false}, {116, true}}));
        form->removeEventFilter(&spy);
    }

    // Another keyboard layout moves keys: a hotkey follows its key to the new place.
    void layoutChange()
    {
        m_window->setState(true, true);
        install({{189, 0}, {122, 0}, {121, 0}, {123, 0}});
        const KeyCode before = code("minus");
        const auto restore = qScopeGuard([] { setLayout("us"); });
        QVERIFY(setLayout("de"));
        QTRY_VERIFY((readOwnEvents(), code("minus") != before));
        type("minus");
        QCOMPARE(m_window->presses, (QList<QPair<int, int>>{{189, 0}}));
        QCOMPARE(m_window->ran, QStringList{"record"});
    }

    // A combination another program holds with a grab of its own still reaches this program;
    // only a key the keyboard lacks is refused.
    void combinationGrabbedByAnotherProgram()
    {
        const Window root = DefaultRootWindow(m_display);
        const KeyCode f9 = code("F9");
        XGrabKey(m_display, f9, ControlMask, root, False, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
        m_window->setState(true, false);

        {
            keyhook::X11KeyHook hook;
            const QList<keyhook::Refusal> refused =
                hook.SetList({{120, 1, keysymsForVirtualKey(120)}, {121, 1, keysymsForVirtualKey(121)},
                              {200, 0, {0x1002603}}});
            QCOMPARE(refused.size(), 1);
            QCOMPARE(int(refused[0].combination.vk), 200);
        }

        install({{120, 1}, {122, 1}, {121, 1}, {123, 1}});
        type("ctrl+F10");
        type("ctrl+F9"); // the other program gets it, and so does this one
        QVERIFY(m_seen.contains(f9));
        QCOMPARE(m_window->presses, (QList<QPair<int, int>>{{121, 1}, {120, 1}}));
        QCOMPARE(m_window->ran, QStringList{"pause"}); // Record does not run while recording
        QVERIFY(m_asked.isEmpty());
        XUngrabKey(m_display, f9, ControlMask, root);
        XSync(m_display, False);
    }
};

QTEST_MAIN(TestKeyHook)
#include "tst_keyhook.moc"
