/*
 * Starts the built binary as a child process with a temporary home and drives it through
 * activations sent over a private bus. The test process plays the portal itself, so the program's
 * calls are answered only while this event loop runs, which the QTRY macros and qWait see to.
 * Results are read from outside: first the clip's size on disk, then, once the program has exited,
 * its decoded length.
 */
#include "platform/ini/Ini.h"
#include "tests/support/DesktopServices.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

// The real program in a Wayland session whose desktop portal is the test's own, on a private
// session bus: it binds its hotkeys there, and the portal's activations record a clip.
class TestPortalHotkeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void activationsRecordAClip()
    {
        TempHome home;
        const QString clip = home.path() + "/Documents/Vantorel/Orvinta/Videoclip1.avi";
        ini::writeString(home.configIni(), "Other", "AutoConnect", "1");
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");

        PrivateSessionBus bus;
        QVERIFY(!bus.address().isEmpty());
        FakeShortcutsPortal portal;
        BusService service(bus.address(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", &portal,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        QVERIFY(service.ok());

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.runtimeDir());
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        env.insert("WAYLAND_DISPLAY", "orvinta-test-wayland");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // An inherited XDG folder would take precedence over HOME and lead the program out of the
        // temporary home.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "DISPLAY"})
            env.remove(name);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(ORVINTA_BINARY), {"--test-devices"});
        QVERIFY(program.waitForStarted());

        // The shown window binds the four default hotkeys.
        QTRY_COMPARE_WITH_TIMEOUT(portal.bindings.size(), 1, 20000);
        QCOMPARE(portal.bindings[0].shortcuts.size(), 4);

        // Record as soon as the camera is connected (before that, the hotkey does nothing).
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The lambda runs again at each poll, so the press repeats until the file appears
                // and then ceases. A missing file has size 0, which keeps the poll going.
                if (!QFileInfo::exists(clip))
                    portal.press("record");
                return QFileInfo(clip).size() > 20000;
            }(),
            20000);
        QTest::qWait(2500);
        portal.press("stop");
        QTest::qWait(1500);
        // Two sizes taken a second apart must agree: a recording still running would go on growing
        // the file.
        const qint64 stopped = QFileInfo(clip).size();
        QTest::qWait(1000);
        QCOMPARE(QFileInfo(clip).size(), stopped);

        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(5000));
        const Decoded video = decodeFile(clip);
        QVERIFY(video.ok);
        // The clip runs on for about 2.5 seconds after passing 20000 bytes; the wide range allows
        // for start-up and polling delays.
        QVERIFY2(video.videoSeconds() > 1.5 && video.videoSeconds() < 6.0, qPrintable(QString::number(video.videoSeconds())));
    }
};
ORVINTA_DISPLAY_TEST(TestPortalHotkeys)
#include "tst_portalhotkeys.moc"
