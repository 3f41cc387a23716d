/*
 * Runs the address opener and the Help menu actions against shell scripts that stand in for real
 * programs, so no browser starts and no mail program opens. The temporary directory with the
 * scripts is the whole PATH for the run. A test writes the scripts it wants there, calls the
 * opener or triggers an action, and reads back the argument files the scripts leave in the same
 * directory. That directory and $BROWSER are cleared before each test and each data row, so a row
 * cannot pass on what an earlier one recorded.
 */
#include "platform/desktop/ProgramTexts.h"
#include "app/TForm1.h"
#include "tests/support/TestSupport.h"
#include "platform/desktop/UrlOpener.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <optional>

// The URL opener's fallbacks, with stand-ins for xdg-open and the browser on PATH that write
// their arguments into a file, and the Help menu items that use it.
class TestLinks : public QObject {
    Q_OBJECT

    QTemporaryDir bin;
    QByteArray savedPath;

    // The script prints one argument per line, and "$@" keeps an argument with spaces whole, so
    // the number of recorded lines is the number of arguments passed. arg() replaces the numbered
    // marks and leaves printf's %s alone.
    void writeTool(const QString &name, const QString &record, int exitCode)
    {
        QFile f(bin.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(record).arg(exitCode).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A missing file reads as an empty string, which is how the tables say that a program was not
    // started. A start without arguments would record a newline instead.
    QString recorded(const QString &name) const
    {
        QFile f(bin.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        savedPath = qgetenv("PATH");
        // PATH is replaced, not extended, so xdg-open is really missing unless a test writes one.
        // For the same reason the scripts give /bin/sh and /bin/sleep with their full paths.
        qputenv("PATH", bin.path().toUtf8());
    }
    void cleanupTestCase()
    {
        qputenv("PATH", savedPath);
        qunsetenv("BROWSER");
    }
    void init()
    {
        for (const QString &name : QDir(bin.path()).entryList(QDir::Files))
            QFile::remove(bin.filePath(name));
        qunsetenv("BROWSER");
    }

    void fallbacks_data()
    {
        QTest::addColumn<int>("xdgOpen");       // -1 = not installed, else its exit code
        QTest::addColumn<QString>("browser");   // $BROWSER
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("xdgArgs");
        QTest::addColumn<QString>("browserArgs");
        // A shell would split this at the space and the & and expand $HOME. The expected arguments
        // hold it unchanged.
        const QString url = "https://example.com/a b?x=1&y=$HOME";
        QTest::newRow("xdg-open") << 0 << "" << true << url + "\n" << "";
        QTest::newRow("xdg-open fails, $BROWSER with %s")
            << 3 << "missing-browser:fake-browser --new-tab %s" << true << url + "\n" << "--new-tab\n" + url + "\n";
        // An entry without %s gets the address as its argument. In the row above, the address
        // takes the place of %s after --new-tab, and the missing first entry is passed over.
        QTest::newRow("no xdg-open, $BROWSER") << -1 << "fake-browser" << true << "" << url + "\n";
        QTest::newRow("nothing works") << 3 << "" << false << url + "\n" << "";
    }
    void fallbacks()
    {
        QFETCH(int, xdgOpen);
        QFETCH(QString, browser);
        QFETCH(bool, opened);
        QFETCH(QString, xdgArgs);
        QFETCH(QString, browserArgs);
        if (xdgOpen >= 0)
            writeTool("xdg-open", bin.filePath("xdg-open.args"), xdgOpen);
        // Installed in every row, so an empty browser.args means that it was not called, not that
        // it was absent.
        writeTool("fake-browser", bin.filePath("browser.args"), 0);
        if (!browser.isEmpty())
            qputenv("BROWSER", browser.toUtf8());

        // Stays empty until the callback runs, which tells "no answer yet" from the answer false.
        std::optional<bool> told;
        desktop::openUrl("https://example.com/a b?x=1&y=$HOME", [&told](bool ok) { told = ok; });
        QTRY_VERIFY(told.has_value());
        QCOMPARE(*told, opened);
        QCOMPARE(recorded("xdg-open.args"), xdgArgs);
        // The browser is started detached.
        QTRY_COMPARE(recorded("browser.args"), browserArgs);
    }

    // xdg-open that takes its time and then fails: the call returns while it still runs, and the
    // failure is told when it comes, on this thread.
    void slowXdgOpenFailsLater()
    {
        // The script creates this file after its two seconds of sleep. If it is absent right after
        // openUrl() returns, the call did not wait; once the answer is in, it must be there.
        const QString ended = bin.filePath("xdg-open.ended");
        QFile f(bin.filePath("xdg-open"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\n/bin/sleep 2\n: > '%1'\nexit 4\n").arg(ended).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        std::optional<bool> told;
        bool toldOnThisThread = false;
        desktop::openUrl("https://example.com/", [&](bool ok) {
            told = ok;
            toldOnThisThread = QThread::currentThread() == thread();
        });
        QVERIFY2(!QFile::exists(ended), "the call waited for xdg-open");
        QVERIFY(!told.has_value());
        // Ten seconds leave room for the script's sleep on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(told.has_value(), 10000);
        QVERIFY(QFile::exists(ended));
        QCOMPARE(*told, false);
        QVERIFY(toldOnThisThread);
    }

    void helpMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("address");
        QTest::newRow("mail") << "SubmitQuestion1" << "mailto:support@vantorel.com?subject=Vantorel Orvinta";
        QTest::newRow("title menu mail") << "SubmitQuestionorBug2" << "mailto:support@vantorel.com?subject=Vantorel Orvinta";
        QTest::newRow("home page") << "OtherProducts1" << program::HomePageUrl;
        QTest::newRow("title menu home page") << "w2" << program::HomePageUrl;
        QTest::newRow("product page") << "HomePage1" << program::ProductPageUrl;
        QTest::newRow("title menu product page") << "P1" << program::ProductPageUrl;
    }
    void helpMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, address);
        TempHome home;
        writeTool("xdg-open", bin.filePath("xdg-open.args"), 0);
        TForm1::Options options;
        options.splash = false;
        options.trayIcon = false;
        TForm1 form(options);
        // The lookup goes by object name and gives null for an unknown one, so a renamed action
        // fails here instead of crashing at trigger().
        auto *action = form.findChild<QAction *>(item);
        QVERIFY(action);
        action->trigger();
        // Polled, because the script runs in its own process and may write after trigger() has
        // returned.
        QTRY_COMPARE(recorded("xdg-open.args"), address + "\n");
    }
};
ORVINTA_TEST(TestLinks)
#include "tst_links.moc"
