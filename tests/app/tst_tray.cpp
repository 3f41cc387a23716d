#include "config/Settings.h"
#include "platform/ini/Ini.h"
#include "app/SingleInstance.h"
#include "app/TForm1.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

// Closing to the tray and coming back, on the X server with the tray host of the test services.
class TestTray : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    }

    void closeToTrayAndBack()
    {
        TempHome home;
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");
        ini::writeString(home.configIni(), "Other", "MinitoTray", "1");
        TForm1::Options options;
        options.splash = false;
        TForm1 form(options);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.CoolTrayIcon1->isVisible());
        QCOMPARE(form.CoolTrayIcon1->toolTip(), QStringLiteral("Click here to show\nVantorel Orvinta window"));
        form.Timer4->start();

        form.close();
        QVERIFY(!form.isVisible());
        QVERIFY(form.Timer4->isActive()); // the program goes on behind the tray icon
        QVERIFY(form.CoolTrayIcon1->isVisible());

        // A second start leaves a window hidden in the tray hidden.
        instance::showInstanceOf(&form);
        QVERIFY(!form.isVisible());

        // "Show Window" brings it back and runs the show handler again (the hotkey hook and the
        // quiet update check hang on it); the full load stays done.
        form.windowShown = false;
        form.ShowWindow->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(form.windowShown);
        QVERIFY(!form.settingsPending);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
};
ORVINTA_DISPLAY_TEST(TestTray)
#include "tst_tray.moc"
