/*
 * Drives a real TForm1 against a local HTTP server and checks when the main window starts an
 * update check and how exit behaves in the middle of one. ORVINTA_UPDATE_URL steers each check to
 * a server route; a ScreenWatcher fills a Seen with the windows that appeared and clicks result
 * windows away, while dialog requests go to a responder that stores them in messages.
 * initTestCase() settles the folders before a form or setting is used, and init() empties the
 * shared records before every data row, so counts start from zero.
 */
#include "config/Settings.h"
#include "platform/ui/Dialogs.h"
#include "tests/update/HttpTestServer.h"
#include "platform/ini/Ini.h"
#include "config/Settings.h"
#include "app/TForm1.h"
#include "update/UpdateCheck.h"
#include "tests/update/UpdateTestSupport.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The main window's callers of the check: every show when CheckUpdateOnStart is on, both
// "Check Update..." items, and closing the program while a check runs.
class TestUpdateFromMainWindow : public QObject {
    Q_OBJECT

    HttpTestServer server;
    QTemporaryDir home;
    QList<ui::DialogRequest> messages;

    // The caller owns the form: the tests hold it in a unique_ptr, except exitDuringCheck(), where
    // it deletes itself on close.
    static TForm1 *newForm()
    {
        TForm1::Options options;
        options.splash = false;
        options.trayIcon = false;
        return new TForm1(options);
    }
    // Each test calls this before creating its form, so the value is in the ini before the form
    // could read it.
    static void setCheckOnStart(bool on)
    {
        ini::writeInteger(config::settings().configIni(), "Other", "CheckUpdateOnStart", on ? 1 : 0);
    }
    void pointAt(const QString &path) { qputenv("ORVINTA_UPDATE_URL", server.url(path).toUtf8()); }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment has to be in place before settleFolders(). Set XDG variables would take
        // precedence over the defaults below HOME, so they are removed.
        qputenv("HOME", home.path().toUtf8());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
            qunsetenv(name);
        config::settleFolders(QStringLiteral("/usr/bin/vantorel-orvinta"));
        QVERIFY(server.start());
        server.setPage("/new", productPage("1.0.2"));
        HttpTestServer::Route trickle;
        trickle.body = productPage("1.0.2");
        trickle.trickleIntervalMs = 1000;
        server.setRoute("/trickle", trickle);
        ui::setResponder([this](const ui::DialogRequest &request) {
            messages.append(request);
            return QVariant(int(QMessageBox::Ok));
        });
    }
    // The responder captures this, and main() deletes the test object after its run, so it must
    // not stay installed.
    void cleanupTestCase() { ui::setResponder({}); }

    void init()
    {
        messages.clear();
        server.requests.clear();
        server.connections = 0;
        update::setFetchLimits(update::FetchLimits());
    }

    void checkAtEveryShow_data()
    {
        QTest::addColumn<bool>("checkOnStart");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void checkAtEveryShow()
    {
        QFETCH(bool, checkOnStart);
        setCheckOnStart(checkOnStart);
        pointAt("/new");
        Seen seen;
        ScreenWatcher watcher(seen);
        std::unique_ptr<TForm1> form(newForm());
        for (int show = 1; show <= 2; ++show) {  // at start-up, then again as from the tray
            form->show();
            // The check's form is a child of the main window even when it stays hidden. On the
            // second pass the count would be 2 if the first check's form were still there.
            QCOMPARE(form->findChildren<TCheckUpdateForm *>().size(), checkOnStart ? 1 : 0);
            if (checkOnStart) {
                // Results pile up in seen over both passes, so the expected size is the pass
                // number: 1, then 2.
                QTRY_COMPARE_WITH_TIMEOUT(seen.results.size(), show, 10'000);
                QCOMPARE(seen.results.last().latest, QStringLiteral("1.0.2"));
                QVERIFY(!seen.progressShown);
            } else {
                QTest::qWait(200);  // time enough for a request to arrive, were one made
                QVERIFY(seen.results.isEmpty());
            }
            QCOMPARE(server.connections, checkOnStart ? show : 0);
            form->hide();
        }
        QVERIFY(messages.isEmpty());
    }

    void interactiveFromBothItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Help menu") << "CheckUpdate1";
        QTest::newRow("title menu") << "C2";
    }
    void interactiveFromBothItems()
    {
        QFETCH(QString, item);
        // Otherwise show() would start a quiet check of its own and add to the results and
        // requests counted below.
        setCheckOnStart(false);
        std::unique_ptr<TForm1> form(newForm());
        form->show();
        auto *action = form->findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("&Check Update..."));

        pointAt("/new");
        Seen seen;
        ScreenWatcher watcher(seen);
        // trigger() comes back only when the interactive check is over, so the results are
        // compared without waiting.
        action->trigger();
        QVERIFY(seen.progressShown && seen.progressModal);
        QCOMPARE(seen.results.size(), 1);
        QCOMPARE(seen.results.first().link, QStringLiteral("View the New Version"));
        QCOMPARE(server.requests, QStringList{"/new"});

        qputenv("ORVINTA_UPDATE_URL", "http://127.0.0.1:1/");  // nothing listens on port 1
        action->trigger();
        QCOMPARE(seen.results.size(), 1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("Check error, Please check your network connection."));
    }

    // Exit while the server still trickles the page: the window goes at once, well before the
    // check's 30 s bound, nothing is reported and nothing crashes.
    void exitDuringCheck_data()
    {
        QTest::addColumn<bool>("interactive");
        QTest::newRow("quiet check at show") << false;
        QTest::newRow("interactive check") << true;
    }
    void exitDuringCheck()
    {
        QFETCH(bool, interactive);
        setCheckOnStart(!interactive);
        pointAt("/trickle");
        Seen seen;
        ScreenWatcher watcher(seen);
        // The form deletes itself on close, so a QPointer watches it; an owning pointer would
        // delete it twice.
        QPointer<TForm1> form = newForm();
        form->setAttribute(Qt::WA_DeleteOnClose);  // as the program runs it
        form->show();
        QElapsedTimer clock;
        if (interactive) {
            // The exit is queued first because trigger() blocks during the check. The clock starts
            // inside the timer, so it measures only the time from exit to the form's end.
            QTimer::singleShot(300, form, [&] {
                clock.start();
                form->Exit1Click();
            });
            form->C2->trigger();
        } else {
            // Exit must come in the middle of a download, so wait until the server has the
            // request.
            QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 5000);
            clock.start();
            form->Exit1Click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 5000);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(50);
        QVERIFY(seen.results.isEmpty());
        QVERIFY(messages.isEmpty());
        QCOMPARE(server.requests.size(), 1);
        config::settings().assignMinitoTray(true);  // undo the Exit request for the tests that follow
    }
};

QObject *newMainWindowUpdateTest() { return new TestUpdateFromMainWindow; }
#include "tst_mainwindow.moc"
