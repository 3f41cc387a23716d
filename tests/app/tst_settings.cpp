#include "platform/ui/AppError.h"
#include "config/Settings.h"
#include "app/Application.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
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

// The settings in memory and the standard error display; the load and save of Config.ini are the settings
// dialog's and are tested with it.
class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesBeforeFirstLoad()
    {
        const config::Settings s;
        using config::Key;
        QCOMPARE(s.flag(Key::AutoConnect), false);
        QCOMPARE(s.flag(Key::CheckUpdateOnStart), true);
        QCOMPARE(s.flag(Key::ShowSaveMessage), true);
        QCOMPARE(s.flag(Key::PlaySound), false);
        QCOMPARE(s.value(Key::FrameRate), 20);
        QCOMPARE(s.value(Key::OutputFormat), 0);
        QCOMPARE(s.flag(Key::NotCloseAsk), false);
        QCOMPARE(s.flag(Key::MinitoTray), true);
        QCOMPARE(s.exitRequested(), false);
        QCOMPARE(s.closeExits(), false);
        QCOMPARE(s.closeAsks(), true);
    }

    void exitRequest()
    {
        config::Settings s;
        s.requestExit();
        QVERIFY(!s.closeAsks());
        QVERIFY(s.closeExits());
        QVERIFY(s.exitRequested());
        // The stored close choice is not touched: a settings save keeps what the dialog shows.
        QVERIFY(s.flag(config::Key::MinitoTray));
        // A close choice given in the close-ask dialog does not end the request...
        s.set(config::Key::MinitoTray, true);
        QVERIFY(s.closeExits());
        // ...a full load or a settings save does.
        s.assignMinitoTray(true);
        QVERIFY(!s.exitRequested());
        QVERIFY(!s.closeExits());
        s.assignMinitoTray(false);
        QVERIFY(s.closeExits());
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
