#include "platform/ini/Ini.h"
#include "tests/support/RealProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XTools.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <csignal>

// Xlib last: its macros (KeyPress, None, Bool ...) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// Another program's window with the keyboard focus, on a connection of its own: it counts the
// key presses that reach it. It sits in a corner, away from the program's window.
class FocusedWindow {
public:
    FocusedWindow()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        const int screen = DefaultScreen(m_display);
        m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), DisplayWidth(m_display, screen) - 130,
                                       DisplayHeight(m_display, screen) - 90, 120, 80, 0, 0, 0);
        XSelectInput(m_display, m_window, KeyPressMask);
        XMapRaised(m_display, m_window);
        XSync(m_display, False);
    }
    ~FocusedWindow()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool ok() const { return m_display; }

    // Takes the keyboard focus; true when the server says this window has it.
    bool takeFocus()
    {
        XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
        XSync(m_display, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return focus == m_window;
    }

    // Presses of the key with this keysym name that reached the window so far.
    int presses(const QString &key)
    {
        while (XPending(m_display)) {
            XEvent e;
            XNextEvent(m_display, &e);
            if (e.type == KeyPress)
                m_presses << KeyCode(e.xkey.keycode);
        }
        return int(m_presses.count(XKeysymToKeycode(m_display, XStringToKeysym(key.toLatin1().constData()))));
    }

    // CapsLock and NumLock off, whatever a failed step left on.
    void unlock()
    {
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask | XkbKeysymToModifiers(m_display, XStringToKeysym("Num_Lock")), 0);
        XSync(m_display, False);
    }

private:
    Display *m_display = nullptr;
    Window m_window = 0;
    QList<KeyCode> m_presses;
};

} // namespace

// The real program on the X server with its default hotkeys, while a window of another program has
// the keyboard focus: each key press reaches that window and also runs the program's command.
class TestGlobalHotkeys : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<RealProgram> m_program;
    std::unique_ptr<FocusedWindow> m_focused;
    QString m_window;

    QString outputFolder() const { return m_home->path() + "/Documents/Vantorel/Orvinta/"; }
    int snapshots() const { return int(QDir(outputFolder()).entryList({"Snapshot*.jpg"}, QDir::Files).size()); }

    // Types one combination ("ctrl+F12", "Caps_Lock") into the focused window, as a user does;
    // true once its key has reached that window.
    bool type(const QString &combination)
    {
        const QString key = combination.section(u'+', -1);
        const int before = m_focused->presses(key);
        if (!m_focused->takeFocus())
            return false;
        tool("xdotool", {"key", combination});
        return waitFor([&] { return m_focused->presses(key) > before; }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_focused = std::make_unique<FocusedWindow>();
        QVERIFY2(m_focused->ok(), "this test needs the X server of scripts/test-services.sh");
        m_home = std::make_unique<TempHome>();
        for (const auto &[key, value] : {std::pair{"AutoConnect", "1"}, {"CheckUpdateOnStart", "0"},
                                         {"NotCloseAsk", "1"}, {"ShowSaveMessage", "0"}})
            ini::writeString(m_home->configIni(), "Other", key, value);
        m_program = std::make_unique<RealProgram>(QStringLiteral(ORVINTA_BINARY), *m_home);
        QVERIFY(m_program->start());
        QVERIFY2(waitFor([&] { return !(m_window = programWindow()).isEmpty(); }, 20000), "the program shows its window");
        QVERIFY2(waitForLivePicture(m_window, 20000), "the window connected by itself");
    }
    void cleanupTestCase()
    {
        if (m_focused && m_focused->ok())
            m_focused->unlock();
        if (m_program) {
            QVERIFY2(m_program->signalAndWait(SIGTERM, 10000) >= 0, "the program ends on SIGTERM");
            QVERIFY2(!m_program->output().contains("Global hotkeys are off"), m_program->output().constData());
        }
    }
    void cleanup() { m_focused->unlock(); }

    // Snapshot is F12 without modifiers; CapsLock and NumLock don't change a combination.
    void snapshotKey_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("taken");
        QTest::newRow("F12") << QStringList{"F12"} << 1;
        QTest::newRow("Ctrl+F12 is no hotkey") << QStringList{"ctrl+F12", "shift+F12"} << 0;
        QTest::newRow("CapsLock on") << QStringList{"Caps_Lock", "F12", "Caps_Lock"} << 1;
        QTest::newRow("NumLock on") << QStringList{"Num_Lock", "F12", "Num_Lock"} << 1;
        QTest::newRow("both on") << QStringList{"Num_Lock", "Caps_Lock", "F12", "F12", "Caps_Lock", "Num_Lock"} << 2;
    }
    void snapshotKey()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, taken);
        const int before = snapshots();
        // A plain F12 last: once its picture is there, any taken before it are too.
        for (const QString &combination : typed + QStringList{"F12"})
            QVERIFY2(type(combination), qPrintable(combination + " reaches the window with the focus"));
        QVERIFY2(waitFor([&] { return snapshots() >= before + taken + 1; }, 10000), qPrintable(QString::number(snapshots())));
        QTest::qWait(1000);
        QCOMPARE(snapshots(), before + taken + 1);
    }

    // Record and Stop from the keyboard while the other window keeps the focus and its keys.
    void recordAndStop()
    {
        QVERIFY2(type("F9"), "F9 reaches the window with the focus");
        QVERIFY2(waitFor([&] { return iconName(m_window).endsWith(" Recording"); }, 10000), qPrintable(iconName(m_window)));
        QTest::qWait(1500);
        QVERIFY2(type("F11"), "F11 reaches the window with the focus");
        QVERIFY2(waitFor([&] { return iconName(m_window) == "Vantorel Orvinta - Stop"; }, 10000),
                 qPrintable(iconName(m_window)));
        QVERIFY(QFileInfo(outputFolder() + "Videoclip1.avi").size() > 0);
    }
};

ORVINTA_DISPLAY_TEST(TestGlobalHotkeys)
#include "tst_globalhotkeys.moc"
