#include "hotkeys/HotkeyActions.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/keyhook/KeyHook.h"
#include "tests/support/DesktopServices.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace hotkeys;

namespace {

// The table as HotKey.ini gives it: written by the hotkey code's own writer and read back.
HotkeyTable tableFromFile(const QString &path, const QList<QPair<int, int>> &entries)
{
    HotkeyTable written;
    written.count = int(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        written.keys[i] = quint8(entries[i].first);
        written.modifiers[i] = quint8(entries[i].second);
    }
    StoreHotkeys(path, written);
    HotkeyTable table;
    LoadHotkeys(path, table);
    return table;
}

// A main window as far as the hotkeys reach it: its hook key events trigger the commands'
// actions, open as its command state opens them, which write down what ran.
class CommandWindow : public QObject {
public:
    HotkeyTable table;
    QStringList ran;
    QAction record, stop, pause, snapshot;

    CommandWindow()
    {
        for (QAction *a : {&record, &stop, &pause, &snapshot})
            connect(a, &QAction::triggered, this, [this, a] {
                ran << (a == &record ? "record" : a == &stop ? "stop" : a == &pause ? "pause" : "snapshot");
            });
        setState(true, true);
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

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != keyhook::HookKeyEvent::eventType())
            return QObject::event(e);
        HandleHookKey(*static_cast<keyhook::HookKeyEvent *>(e), table, {&record, &stop, &pause, &snapshot});
        return true;
    }
};

// The program's grabber is made at the first install and kept; a test that needs the choice of
// backend made again removes it.
void forgetGrabber()
{
    delete QCoreApplication::instance()->findChild<keyhook::KeyHook *>();
}

} // namespace

// Global hotkeys in a Wayland session: the desktop portal of the test's own on a private session
// bus binds the table's combinations and sends their activations; a portal that refuses or lacks
// the interface leaves the hotkeys to the X server (off here: the test draws offscreen).
class TestPortal : public QObject {
    Q_OBJECT
    PrivateSessionBus m_bus; // before any use of the session bus
    QTemporaryDir m_dir;
    FakeShortcutsPortal m_portal;
    std::unique_ptr<BusService> m_service;
    std::unique_ptr<DialogRecorder> m_dialogs;
    CommandWindow m_window;

    QString iniPath() const { return m_dir.filePath(QStringLiteral("HotKey.ini")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!m_bus.address().isEmpty());
        qputenv("WAYLAND_DISPLAY", "orvinta-test-wayland");
        m_service = std::make_unique<BusService>(m_bus.address(), QStringLiteral("org.freedesktop.portal.Desktop"),
                                                 QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
                                                 QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        QVERIFY(m_service->ok());
    }
    void init() { m_dialogs = std::make_unique<DialogRecorder>(); }
    void cleanup() { m_dialogs.reset(); }

    // The user's four combinations from HotKey.ini are the preferred triggers, the actions' names
    // the descriptions; an unchanged table asks nothing again, a changed one binds in a new session.
    void bindsTheTableOnce()
    {
        m_window.table = tableFromFile(iniPath(), {{120, 0}, {122, 0}, {121, 5}, {0x41, 2}});
        InstallKeyboardHook(&m_window, m_window.table);
        QTRY_COMPARE(m_portal.bindings.size(), 1);
        const FakeShortcutsPortal::Binding &bound = m_portal.bindings[0];
        QCOMPARE(bound.session, m_portal.sessions.value(0));
        QStringList ids, triggers, descriptions;
        for (const keyhook::PortalShortcut &s : bound.shortcuts) {
            ids << s.id;
            triggers << s.properties.value("preferred_trigger").toString();
            descriptions << s.properties.value("description").toString();
        }
        QCOMPARE(ids, QStringList({"record", "stop", "pause-resume", "snapshot"}));
        QCOMPARE(triggers, QStringList({"F9", "F11", "CTRL+SHIFT+F10", "ALT+a"}));
        QCOMPARE(descriptions, QStringList({"Record", "Stop", "Pause/Resume", "Snapshot"}));

        // Shown again from the tray, and the hotkey dialog closed without a change.
        InstallKeyboardHook(&m_window, m_window.table);
        RemoveKeyboardHook();
        InstallKeyboardHook(&m_window, m_window.table);
        QTest::qWait(300);
        QCOMPARE(m_portal.bindings.size(), 1);
        QCOMPARE(m_portal.sessions.size(), 1);

        // The user gave Snapshot another key.
        m_window.table.keys[Snapshot] = 0x7B; // F12
        m_window.table.modifiers[Snapshot] = 0;
        InstallKeyboardHook(&m_window, m_window.table);
        QTRY_COMPARE(m_portal.bindings.size(), 2);
        QCOMPARE(m_portal.sessions.size(), 2);
        QCOMPARE(m_portal.bindings[1].session, m_portal.sessions[1]);
        QCOMPARE(m_portal.bindings[1].shortcuts.value(3).properties.value("preferred_trigger").toString(),
                 QStringLiteral("F12"));
        QVERIFY(m_dialogs->asked.isEmpty());
    }

    // An activation runs the action the table gives its combination, as a grabbed key does; a
    // release, an old session's activation and one after the hook was removed run nothing.
    void activationRunsTheAction()
    {
        m_window.ran.clear();
        m_window.setState(true, true); // connected, not recording
        m_portal.press("record");
        QTRY_COMPARE(m_window.ran, QStringList({"record"}));
        m_portal.press("record", true);
        m_window.setState(true, false); // recording
        m_portal.press("pause-resume");
        m_portal.press("snapshot");
        m_portal.press("stop", false, m_portal.sessions.value(0));
        QTRY_COMPARE(m_window.ran, QStringList({"record", "pause", "snapshot"}));
        QTest::qWait(200);
        QCOMPARE(m_window.ran.size(), 3);
        m_portal.press("stop");
        QTRY_COMPARE(m_window.ran.size(), 4);
        QCOMPARE(m_window.ran.last(), QStringLiteral("stop"));

        RemoveKeyboardHook();
        m_portal.press("snapshot");
        QTest::qWait(300);
        QCOMPARE(m_window.ran.size(), 4);
        InstallKeyboardHook(&m_window, m_window.table);
        m_portal.press("snapshot");
        QTRY_COMPARE(m_window.ran.size(), 5);
    }

    // The user refuses the desktop's question: the X server's keys take over (there are none
    // offscreen, which the log says once) and the user hears once why the hotkeys are limited.
    void refusalFallsBackAndTellsOnce()
    {
        forgetGrabber();
        m_portal.bindAnswer = FakeShortcutsPortal::Cancelled;
        const qsizetype bindings = m_portal.bindings.size();
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Global hotkeys through the X server: the desktop refused"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Global hotkeys are off: the program runs on the \"offscreen\""));
        InstallKeyboardHook(&m_window, m_window.table);
        QTRY_COMPARE(m_dialogs->asked.size(), 1);
        QCOMPARE(m_portal.bindings.size(), bindings + 1);
        QCOMPARE(m_dialogs->asked[0].caption, QStringLiteral("Notice"));
        QCOMPARE(m_dialogs->asked[0].text, desktopRefusalMessage(false));

        // Later installs, with the same or another table, go to the X server only and say nothing.
        QTest::failOnWarning(QRegularExpression("Global hotkeys"));
        m_window.ran.clear();
        InstallKeyboardHook(&m_window, m_window.table);
        m_window.table.keys[Record] = 0x78 + 1;
        RemoveKeyboardHook();
        InstallKeyboardHook(&m_window, m_window.table);
        m_portal.press("snapshot", false, m_portal.sessions.last());
        QTest::qWait(300);
        QCOMPARE(m_dialogs->asked.size(), 1);
        QCOMPARE(m_portal.bindings.size(), bindings + 1);
        QVERIFY(m_window.ran.isEmpty());
    }

    // A portal without the interface: straight to the X server, without a word to the user.
    void withoutTheInterfaceFallsBackQuietly()
    {
        forgetGrabber();
        m_service.reset();
        FakePortal openUri; // a portal that offers opening files only
        BusService other(m_bus.address(), QStringLiteral("org.freedesktop.portal.Desktop"),
                         QStringLiteral("/org/freedesktop/portal/desktop"), &openUri);
        QVERIFY(other.ok());
        const qsizetype sessions = m_portal.sessions.size();
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Global hotkeys through the X server: the desktop portal has no global shortcuts"));
        InstallKeyboardHook(&m_window, m_window.table);
        QTRY_VERIFY(!QCoreApplication::instance()->findChild<keyhook::KeyHook *>()->available());
        QTest::qWait(200);
        QCOMPARE(m_portal.sessions.size(), sessions);
        QVERIFY(m_dialogs->asked.isEmpty());
    }
};

QTEST_MAIN(TestPortal)
#include "tst_portal.moc"
