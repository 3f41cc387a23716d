#include "AppError.h"
#include "AppSettings.h"
#include "Application.h"
#include "Autostart.h"
#include "ConfigFile.h"
#include "Ini.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTest>
#include <stdexcept>

namespace {
// An object whose event handler throws what the test gives it.
class Thrower : public QObject {
public:
    std::function<void()> raise;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            raise();
        return QObject::event(e);
    }
};
} // namespace

// AppSettings, the whole-file load and save of Config.ini, and the standard error display.
class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesBeforeFirstLoad()
    {
        const TAppSettings s;
        QCOMPARE(s.AutoConnect, false);
        QCOMPARE(s.CheckUpdateOnStart, true);
        QCOMPARE(s.ShowSaveMessage, true);
        QCOMPARE(s.PlaySound, false);
        QCOMPARE(s.FrameRate, 20);
        QCOMPARE(s.OutputFormat, 0);
        QCOMPARE(s.NotCloseAsk, false);
        QCOMPARE(s.MinitoTray, true);
        QCOMPARE(s.exitRequested(), false);
        QCOMPARE(s.closeExits(), false);
    }

    void exitRequest()
    {
        TAppSettings s;
        s.requestExit();
        QVERIFY(s.NotCloseAsk);
        QVERIFY(!s.MinitoTray);
        QVERIFY(s.exitRequested());
        // A close choice given in the close-ask dialog does not end the request...
        s.MinitoTray = true;
        QVERIFY(s.closeExits());
        // ...a full load or a settings save does.
        s.assignMinitoTray(true);
        QVERIFY(!s.exitRequested());
        QVERIFY(!s.closeExits());
        s.assignMinitoTray(false);
        QVERIFY(s.closeExits());
    }

    void fullLoadOfMissingFile()
    {
        TempHome home;
        QFile::remove(home.configIni());
        config::ConfigValues v;
        v.device = 7;
        v.minitoTray = true;
        config::fullLoad(home.configIni(), v);
        QCOMPARE(v.device, 0);
        QCOMPARE(v.minitoTray, false);
        AppSettings() = TAppSettings();
        config::applyToAppSettings(v);
        // With no Config.ini every flag ends up off; the frame rate is kept within its bounds.
        QVERIFY(!AppSettings().AutoConnect);
        QVERIFY(!AppSettings().CheckUpdateOnStart);
        QVERIFY(!AppSettings().ShowSaveMessage);
        QVERIFY(!AppSettings().NotCloseAsk);
        QVERIFY(!AppSettings().MinitoTray);
        QCOMPARE(AppSettings().FrameRate, 10);
    }

    void saveThenLoad()
    {
        TempHome home;
        config::ConfigValues out;
        out.audioCapture = true;
        out.device = -1;
        out.audioDevice = 2;
        out.audioInput = -1;
        out.audioFormat = 3;
        out.balance = -32768;
        out.volume = 65535;
        out.videoCompressor = -1;
        out.audioCompressor = 1;
        out.playSound = true;
        out.frameRate = 25;
        out.outputFormat = 1;
        out.autoStart = true;
        out.showSaveMessage = true;
        out.minitoTray = true;
        config::fullSave(home.configIni(), out, QStringLiteral("/opt/vo/vantorel-orvinta"));
        QVERIFY(autostart::exists());
        QCOMPARE(ini::readString(home.configIni(), "compression", "video", "?"), QStringLiteral("-1"));
        QCOMPARE(ini::readString(home.configIni(), "Other", "PlaySound", "?"), QStringLiteral("1"));
        // VideoDir, written at start-up, is kept.
        QVERIFY(ini::readString(home.configIni(), "Other", "VideoDir", "0").endsWith("/Documents/Vantorel/Orvinta/"));

        config::ConfigValues in;
        config::fullLoad(home.configIni(), in);
        QCOMPARE(in.audioCapture, true);
        QCOMPARE(in.device, -1);
        QCOMPARE(in.audioDevice, 2);
        QCOMPARE(in.audioInput, -1);
        QCOMPARE(in.audioFormat, 3);
        QCOMPARE(in.balance, -32768);
        QCOMPARE(in.volume, 65535);
        QCOMPARE(in.videoCompressor, -1);
        QCOMPARE(in.audioCompressor, 1);
        QCOMPARE(in.playSound, true);
        QCOMPARE(in.autoConnect, false);
        QCOMPARE(in.frameRate, 25);
        QCOMPARE(in.outputFormat, 1);
        QCOMPARE(in.autoStart, true);
        QCOMPARE(in.checkUpdateOnStart, false);
        QCOMPARE(in.showSaveMessage, true);
        QCOMPARE(in.notCloseAsk, false);
        QCOMPARE(in.minitoTray, true);
    }

    void badValueStopsTheLoad()
    {
        TempHome home;
        ini::writeString(home.configIni(), "audio", "capture", "1");
        ini::writeString(home.configIni(), "Other", "Device", "abc");
        ini::writeString(home.configIni(), "audio", "device", "4");
        config::ConfigValues v;
        QVERIFY_THROWS_EXCEPTION(AppError, config::fullLoad(home.configIni(), v));
        try {
            config::fullLoad(home.configIni(), v);
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("'abc' is not a valid integer value"));
        }
        QCOMPARE(v.audioCapture, true); // read before the bad key
        QCOMPARE(v.audioDevice, 0);     // never reached
    }

    void refusedSave()
    {
        TempHome home;
        config::ConfigValues v;
        v.device = 3;
        QFile::setPermissions(home.configIni(), QFileDevice::ReadOwner);
        QVERIFY_THROWS_EXCEPTION(AppError, config::fullSave(home.configIni(), v, "/opt/vo/vantorel-orvinta"));
        QFile::setPermissions(home.configIni(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ini::readString(home.configIni(), "Other", "Device", "none"), QStringLiteral("none"));
    }

    void errorDisplay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("program error") << 0 << "Unable to write to /x/Config.ini";
        QTest::newRow("standard exception") << 1 << "bad thing";
        QTest::newRow("anything else") << 2 << "";
    }
    void errorDisplay()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        DialogRecorder dialogs;
        Thrower thrower;
        thrower.raise = [kind] {
            if (kind == 0)
                throw AppError(QStringLiteral("Unable to write to /x/Config.ini"));
            if (kind == 1)
                throw std::runtime_error("bad thing");
            throw 42;
        };
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // Both events are handled: the loop goes on after the first failure.
        QTRY_COMPARE(dialogs.asked.size(), 2);
        QCOMPARE(dialogs.asked[0].text, shown);
        QCOMPARE(dialogs.asked[0].icon, QMessageBox::Critical);
    }
};
ORVINTA_TEST(TestSettings)
#include "tst_settings.moc"
