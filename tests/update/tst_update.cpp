/*
 * Tests the update check against a local HTTP server: how the worker scans the page, what
 * interactive and quiet checks show, the limits on size, time and redirects, and cancellation.
 * initTestCase() gives the server a route for each situation. Tests then either start
 * update::StartCheckUpdate(), often through check(), and judge the windows recorded in a Seen, or
 * run TCheckUpdateThread alone to read its outcome. The page address travels in
 * ORVINTA_UPDATE_URL, which outlives a test, so each test sets what it needs; init() resets
 * messages, logged requests and the process-wide fetch limits.
 */
#include "update/CheckUpdateForm.h"
#include "update/CheckUpdateResultForm.h"
#include "update/CheckUpdateThread.h"
#include "platform/ui/Dialogs.h"
#include "tests/update/HttpTestServer.h"
#include "tests/update/UpdateTestSupport.h"
#include "platform/desktop/ProgramTexts.h"
#include "config/Settings.h"
#include "update/UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using update::CheckMode;

// All test functions share one server, whose routes stay for the whole run. Its connection count
// is not reset by init(), so a test that needs it has to compare differences.
class TestUpdate : public QObject {
    Q_OBJECT

    HttpTestServer server;
    QTemporaryDir home;
    QList<ui::DialogRequest> messages;
    QString closedPortUrl;

    // Limits for checks that are meant to fail: a page that never finishes is given up after 1.5
    // s, so failures() can run three checks per row without waiting for the default bound each
    // time.
    static update::FetchLimits shortLimits()
    {
        update::FetchLimits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = 1500;
        return limits;
    }

    // Runs one check the way the main window does and returns what was on screen.
    Seen check(const QString &url, CheckMode mode, qint64 *elapsedMs = nullptr)
    {
        qputenv("ORVINTA_UPDATE_URL", url.toUtf8());
        Seen seen;
        // Declared after seen, which it writes to through a reference, so it is destroyed before
        // it.
        ScreenWatcher watcher(seen);
        QWidget owner;
        QElapsedTimer clock;
        clock.start();
        update::StartCheckUpdate(&owner, mode);
        // An interactive check blocks until it is over, but a quiet one returns at once and leaves
        // its form as a child of the owner. That form is deleted when the check ends, which turns
        // the QPointer null; if it is already gone, the wait passes immediately.
        if (mode == CheckMode::Quiet) {
            QPointer<TCheckUpdateForm> form = owner.findChild<TCheckUpdateForm *>();
            // The macro contains a plain return for the failure case, which would not compile in a
            // function that returns Seen, so a lambda encloses it. After a timeout the failure is
            // recorded and check() still goes on to return. 40 s leaves room above the default 30
            // s bound.
            [&] { QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 40'000); }();
        }
        if (elapsedMs)
            *elapsedMs = clock.elapsed();
        return seen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The checks must reach the local server directly.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        // simultaneousChecks() later demands that this folder is still empty, so no test before it
        // may leave a file here.
        config::settings().setDataFolder(home.path() + "/data/Vantorel/Orvinta");
        QVERIFY(QDir().mkpath(config::settings().dataFolder()));

        QVERIFY(server.start());
        {
            // Port 0 lets the system pick a free port. The listener closes at the end of this
            // block, which leaves an address where a connection is refused.
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
            closedPortUrl = QStringLiteral("http://127.0.0.1:%1/").arg(gone.serverPort());
        }

        server.setPage("/new", productPage("1.0.2"));
        // 1.0.1 is the version the running program counts as its own, so this route means "nothing
        // new", while pages with 1.0.2 offer an update.
        HttpTestServer::Route held;
        held.body = productPage("1.0.1");
        held.delayMs = 300;  // long enough to see the progress window
        server.setRoute("/latest", held);

        HttpTestServer::Route route;
        route.status = 500;
        route.body = productPage("1.0.2");  // a page in an error answer does not count
        server.setRoute("/error", route);

        // The padding follows the page, so both markers stand within the first few hundred bytes
        // of 5,242,880. A check that kept what it had read up to the limit would find a valid
        // version and wrongly succeed.
        const QByteArray fiveMiB = productPage("1.0.2").leftJustified(5 * 1024 * 1024, ' ');
        route = {};
        route.body = fiveMiB;
        server.setRoute("/huge", route);
        // Without an announced length the client can only notice the excess by counting the bytes
        // as they arrive.
        route.sendLength = false;
        server.setRoute("/huge-unsized", route);

        route = {};
        // Padded to exactly 1,048,576 bytes, the largest page that is accepted. The blank appended
        // below makes it 1,048,577, the smallest that is refused.
        route.body = productPage("1.0.2").leftJustified(1024 * 1024, ' ');
        server.setRoute("/at-limit", route);
        route.body += ' ';
        route.sendLength = false;
        server.setRoute("/over-limit", route);

        route = {};
        route.body = productPage("1.0.2");
        route.trickleIntervalMs = 1000;
        server.setRoute("/trickle", route);

        // Each route points to the one below it and the first to the page, so the number in the
        // path is the number of redirects: /redirect/3 goes to 2, 1 and then /new. Five are
        // followed, six are too many.
        for (int i = 1; i <= 6; ++i) {
            route = {};
            route.status = 302;
            route.location = (i == 1 ? QByteArray("/new") : "/redirect/" + QByteArray::number(i - 1));
            server.setRoute("/redirect/" + QString::number(i), route);
        }
        // The route still has status 302 from the last pass of the loop; only the target changes.
        // The ftp address names this server's own port, so an attempt to follow it would show up
        // as a connection without an HTTP request.
        route.location = "ftp://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/new";
        server.setRoute("/to-ftp", route);
        route.location = "file:///etc/hostname";
        server.setRoute("/to-file", route);
        server.setPage("/no-markers", "<html><body><p>Version 1.0.2</p></body></html>\n");

        // Answering at once keeps a message from blocking the run, and the stored request lets a
        // test check its text, caption and icon.
        ui::setResponder([this](const ui::DialogRequest &request) {
            messages.append(request);
            return QVariant(int(QMessageBox::Ok));
        });
    }

    void init()
    {
        messages.clear();
        server.requests.clear();
        // failures() sets short limits for the whole process; without this reset they would also
        // apply to the tests after it.
        update::setFetchLimits(update::FetchLimits());
    }

    // The responder captures this and must be gone before the test object is deleted.
    void cleanupTestCase() { ui::setResponder({}); }

    void addressIsTheHttpsProductPage()
    {
        // With the variable absent the built-in address has to be used; with it set, the variable
        // wins.
        qunsetenv("ORVINTA_UPDATE_URL");
        QCOMPARE(update::updatePageAddress(), program::UpdatePageUrl);
        QVERIFY(update::updatePageAddress().startsWith("https://"));
        qputenv("ORVINTA_UPDATE_URL", "http://127.0.0.1:1/x");
        QCOMPARE(update::updatePageAddress(), QStringLiteral("http://127.0.0.1:1/x"));
    }

    // The worker alone: the page's markers and the scan rules.
    void pageScan_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("date");

        QTest::newRow("newer") << productPage("1.0.2") << true << "1.0.2" << "June-20-2014";
        QTest::newRow("same") << productPage("1.0.1") << true << "1.0.1" << "June-20-2014";
        QTest::newRow("blanks trimmed") << productPage(" 1.0.1 ", "  July-01-2014 ") << true << "1.0.1"
                                        << "July-01-2014";
        QTest::newRow("tab and control characters trimmed")
            << productPage("\t1.0.3\x01", "\x02June-20-2014\t") << true << "1.0.3" << "June-20-2014";
        // The worker reports success when it has read both values. Whether the version is newer
        // than the running one is not its decision, so an older one succeeds too.
        QTest::newRow("older") << productPage("1.0.0") << true << "1.0.0" << "June-20-2014";
        // The blank before the div belongs to the date's start marker, as in productPage().
        // Without it the date is not found, and the scan fails although the version was read.
        QTest::newRow("date without leading space")
            << QByteArray("<div class=\"product-version\">V1.0.2</div>\n"
                          "<div class=\"product-release\">June-20-2014</div>\n")
            << false << "1.0.2" << "";
        // A start marker whose end marker only comes on the next line, with each kind of line end.
        const QList<std::pair<const char *, QByteArray>> lineEnds{{"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}};
        // A value must end on the line it starts on, so 9.9.9 is dropped and the scan goes on to
        // 1.0.2. If a lone CR did not count as a line end, the CR page would be a single line and
        // give 9.9.9.
        for (const auto &[name, eol] : lineEnds) {
            QTest::addRow("end marker on the next line, %s", name)
                << QByteArray("<div class=\"product-version\">V9.9.9" + eol + "</div>" + eol
                              + "<div class=\"product-version\">V1.0.2</div>" + eol
                              + " <div class=\"product-release\">June-20-2014</div>" + eol)
                << true << "1.0.2" << "June-20-2014";
        }
        // An empty version does not end the search: the next line supplies 1.0.2, and the date is
        // found on that same line.
        QTest::newRow("empty value passed over")
            << QByteArray("<div class=\"product-version\">V</div>\n"
                          "<div class=\"product-version\">V1.0.2</div> <div class=\"product-release\">May-1-2015</div>\n")
            << true << "1.0.2" << "May-1-2015";
        QTest::newRow("first marker of a line wins")
            << QByteArray("<div class=\"product-version\">V1.0.2</div><div class=\"product-version\">V2.0</div>\n"
                          " <div class=\"product-release\">June-20-2014</div>\n")
            << true << "1.0.2" << "June-20-2014";
        // The version fails on its start marker and the date on its end marker, so neither value
        // is read.
        QTest::newRow("markers are case-sensitive")
            << QByteArray("<DIV class=\"product-version\">V1.0.2</div>\n"
                          " <div class=\"product-release\">June-20-2014</DIV>\n")
            << false << "" << "";
        QTest::newRow("no markers") << QByteArray("<html>1.0.2</html>") << false << "" << "";
        QTest::newRow("empty page") << QByteArray() << false << "" << "";
    }
    void pageScan()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, success);
        QFETCH(QString, version);
        QFETCH(QString, date);
        server.setPage("/scan", page);
        TCheckUpdateThread worker(server.url("/scan"), update::FetchLimits());
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 10'000);
        // Outcome() tells how the download ended and Success() whether the scan found both values.
        // The outcome is therefore Ok in every row, even for the empty page.
        QCOMPARE(worker.Outcome(), update::FetchResult::Ok);
        QCOMPARE(worker.LatestVersion(), version);
        QCOMPARE(worker.LatestDate(), date);
        QCOMPARE(worker.Success(), success);
        QCOMPARE(server.requests, QStringList{"/scan"});
    }

    void interactiveResult_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("link");
        QTest::newRow("new version") << "/new" << "1.0.2"
                                     << "A new version is available.\nPlease go to the following link and "
                                        "download the latest version!"
                                     << "View the New Version";
        QTest::newRow("latest version") << "/latest" << "1.0.1" << "You are running the latest version."
                                        << "View Version History";
    }
    void interactiveResult()
    {
        QFETCH(QString, path);
        QFETCH(QString, latest);
        QFETCH(QString, message);
        QFETCH(QString, link);
        // Interactive checks return only when finished, so everything below is compared without
        // waiting.
        const Seen seen = check(server.url(path), CheckMode::Interactive);
        QVERIFY(messages.isEmpty());
        QCOMPARE(seen.results.size(), 1);
        const Seen::Result &r = seen.results.first();
        QCOMPARE(r.title, QStringLiteral("Check for Update"));
        QCOMPARE(r.current, program::VersionText);
        QCOMPARE(r.currentDate, program::ReleaseDateText);
        QCOMPARE(r.latest, latest);
        QCOMPARE(r.latestDate, QStringLiteral("June-20-2014"));
        QCOMPARE(r.message, message);
        QCOMPARE(r.link, link);
        // The link leads to the program's own constant address in both rows; only its caption
        // depends on the version found.
        QCOMPARE(r.linkUrl, QUrl(program::VersionHistoryUrl));
        if (path == "/latest") {  // the page is held back long enough to see the progress window
            QVERIFY(seen.progressShown);
            QVERIFY(seen.progressModal);
            QVERIFY(seen.progressMarquee);
            QCOMPARE(seen.progressTitle, QStringLiteral("Checking for New Updates"));
        }
    }

    void quietReportsOnlyNewVersion_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("resultWindows");
        QTest::newRow("new version") << "/new" << 1;
        QTest::newRow("latest version") << "/latest" << 0;
    }
    void quietReportsOnlyNewVersion()
    {
        QFETCH(QString, path);
        QFETCH(int, resultWindows);
        const Seen seen = check(server.url(path), CheckMode::Quiet);
        // The quiet form exists during the check but must never be shown, not even for the 300 ms
        // that /latest is held back.
        QVERIFY(!seen.progressShown);
        QCOMPARE(seen.results.size(), resultWindows);
        // The message has two lines; section() takes the part before the line break.
        if (resultWindows)
            QCOMPARE(seen.results.first().message.section('\n', 0, 0), QStringLiteral("A new version is available."));
        QVERIFY(messages.isEmpty());
        QCOMPARE(server.requests, QStringList{path});
    }

    // Every failure: interactive shows the one error message, quiet shows nothing, and neither
    // waits longer than the bounds.
    void failures_data()
    {
        using R = update::FetchResult;
        // Data functions run after initTestCase(), so the server's port and closedPortUrl are
        // known here.
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("outcome");  // why the download itself ended
        QTest::newRow("server down") << closedPortUrl << int(R::NetworkError);
        QTest::newRow("HTTP 500") << server.url("/error") << int(R::HttpError);
        QTest::newRow("HTTP 404") << server.url("/nothing-here") << int(R::HttpError);
        QTest::newRow("5 MiB with length") << server.url("/huge") << int(R::TooLarge);
        QTest::newRow("5 MiB without length") << server.url("/huge-unsized") << int(R::TooLarge);
        QTest::newRow("one byte over 1 MiB") << server.url("/over-limit") << int(R::TooLarge);
        QTest::newRow("one byte per second") << server.url("/trickle") << int(R::TimedOut);
        QTest::newRow("six redirects") << server.url("/redirect/6") << int(R::NetworkError);
        QTest::newRow("redirect to ftp") << server.url("/to-ftp") << int(R::NetworkError);
        QTest::newRow("redirect to a file") << server.url("/to-file") << int(R::NetworkError);
        // The download itself succeeds, hence Ok; the check fails afterwards because the scan
        // finds neither value.
        QTest::newRow("page without markers") << server.url("/no-markers") << int(R::Ok);
        QTest::newRow("not http") << QStringLiteral("file:///etc/hostname") << int(R::NetworkError);
    }
    void failures()
    {
        QFETCH(QString, url);
        QFETCH(int, outcome);
        const update::FetchLimits limits = shortLimits();
        update::setFetchLimits(limits);
        // 1500 ms plus 3000 ms gives 4500 ms, still far below the default 30 s, so a check that
        // ignored the short limits would be caught by the trickled page.
        const qint64 bound = limits.totalTimeoutMs + 3000;  // slack for a busy machine

        qint64 elapsed = 0;
        // The same address is tried three times: interactively and quietly for what appears on
        // screen, then by the worker alone, because the user gets the same message whatever the
        // cause and only the worker tells the outcomes apart.
        Seen seen = check(url, CheckMode::Interactive, &elapsed);
        QVERIFY2(elapsed < bound, qPrintable(QString::number(elapsed)));
        QVERIFY(seen.results.isEmpty());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].kind, ui::DialogRequest::Message);
        QCOMPARE(messages[0].text, QStringLiteral("Check error, Please check your network connection."));
        QCOMPARE(messages[0].caption, QStringLiteral("Notice"));
        QCOMPARE(messages[0].icon, QMessageBox::Warning);

        messages.clear();
        seen = check(url, CheckMode::Quiet, &elapsed);
        QVERIFY2(elapsed < bound, qPrintable(QString::number(elapsed)));
        QVERIFY(!seen.progressShown);
        QVERIFY(seen.results.isEmpty());
        QVERIFY(messages.isEmpty());

        // The two checks above have already reached the server, so only the difference belongs to
        // the worker.
        const int connectionsBefore = server.connections;
        const int requestsBefore = server.requests.size();
        TCheckUpdateThread worker(url, limits);
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), bound);
        QVERIFY(!worker.Success());
        QVERIFY(!worker.ErrorText().isEmpty());
        QCOMPARE(int(worker.Outcome()), outcome);
        // Every connection to the server was an HTTP request: nothing was tried in another protocol.
        QCOMPARE(server.connections - connectionsBefore, server.requests.size() - requestsBefore);
    }

    // Certificates are verified: a server whose certificate nobody vouches for gets no request.
    void untrustedCertificate()
    {
        QTemporaryDir dir;
        QProcess openssl;
        // The certificate is self-signed but otherwise fits: it is valid for a day and its
        // subjectAltName covers 127.0.0.1. A refusal therefore comes from the missing trust and
        // not from a wrong host name. The openssl program must be installed for this test.
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                  dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        QVERIFY(openssl.waitForFinished(30'000));
        QCOMPARE(openssl.exitCode(), 0);
        QFile certFile(dir.filePath("cert.pem")), keyFile(dir.filePath("key.pem"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
        QVERIFY(!certificate.isNull() && !key.isNull());

        HttpTestServer tls;
        QVERIFY(tls.startTls(certificate, key));
        tls.setPage("/new", productPage("1.0.2"));
        TCheckUpdateThread worker(tls.url("/new"), shortLimits());
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 10'000);
        QVERIFY(!worker.Success());
        QCOMPARE(worker.Outcome(), update::FetchResult::NetworkError);
        // NetworkError also covers refused connections and bad redirects, so the text has to show
        // that the certificate was the reason.
        QVERIFY2(worker.ErrorText().contains("certificate"), qPrintable(worker.ErrorText()));
        // The client did connect, but it gave up during the handshake, before a request was sent.
        QCOMPARE(tls.connections, 1);
        QVERIFY(tls.requests.isEmpty());
    }

    void acceptedAnswers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("five redirects") << "/redirect/5";
        QTest::newRow("exactly 1 MiB") << "/at-limit";
    }
    // The accepting side of the limits: failures() refuses one redirect or one byte more than
    // these rows have.
    void acceptedAnswers()
    {
        QFETCH(QString, path);
        const Seen seen = check(server.url(path), CheckMode::Interactive);
        QVERIFY(messages.isEmpty());
        QCOMPARE(seen.results.size(), 1);
        QCOMPARE(seen.results.first().latest, QStringLiteral("1.0.2"));
    }

    void linkOpensVersionHistory()
    {
        QList<QUrl> opened;
        UrlCatcher catcher(opened);
        // Qt hands https addresses to the catcher's open() slot, found by name, instead of
        // starting a browser.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        TCheckUpdateResultForm form;
        form.Fill("1.0.2", "June-20-2014");
        form.show();
        QTest::mouseClick(form.sWebLabel1, Qt::RightButton);
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(form.sWebLabel1, Qt::LeftButton);
        // Withdrawn before the comparison, which returns early when it fails, because the catcher
        // lives only in this function.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(opened, QList<QUrl>{QUrl(program::VersionHistoryUrl)});
    }

    // Values from the page are shown as text, never as markup, and cannot stretch the window.
    void pageValuesShownAsPlainText()
    {
        TCheckUpdateResultForm form;
        const QString marked = QStringLiteral("<b>2.0</b><img src=\"http://127.0.0.1:1/x.png\">");
        // The tags must appear literally, which the PlainText format ensures, and the 5000 digits
        // would make a label that grows with its text far wider than the 1000 pixels allowed
        // below.
        form.Fill(marked + QString(5000, u'9'), QStringLiteral("<i>today</i>"));
        QCOMPARE(form.sLabelFX4->textFormat(), Qt::PlainText);
        QCOMPARE(form.sLabelFX6->textFormat(), Qt::PlainText);
        QVERIFY(form.sLabelFX4->text().startsWith("<b>2.0</b>"));
        QVERIFY(form.width() < 1000);
    }

    // A quiet and an interactive check at once: both complete and nothing lands in the data folder.
    void simultaneousChecks()
    {
        const QString dataFolder = config::settings().dataFolder();
        // The quiet check gets the page that is held back for 300 ms, so it is still running when
        // the interactive one starts.
        qputenv("ORVINTA_UPDATE_URL", server.url("/latest").toUtf8());
        QWidget owner;
        Seen seen;
        ScreenWatcher watcher(seen);
        update::StartCheckUpdate(&owner, CheckMode::Quiet);
        QPointer<TCheckUpdateForm> quiet = owner.findChild<TCheckUpdateForm *>();
        QVERIFY(quiet);
        // The address is taken when a check starts, so this change reaches only the second check.
        // Results for both pages show that the two do not mix.
        qputenv("ORVINTA_UPDATE_URL", server.url("/new").toUtf8());
        update::StartCheckUpdate(&owner, CheckMode::Interactive);
        QTRY_VERIFY_WITH_TIMEOUT(quiet.isNull(), 10'000);
        QCOMPARE(seen.results.size(), 1);  // the quiet one found no new version
        QCOMPARE(seen.results.first().latest, QStringLiteral("1.0.2"));
        QVERIFY(messages.isEmpty());
        QCOMPARE(server.requests.size(), 2);
        // Hidden entries are included so that a leftover temporary file would be found too.
        QVERIFY(QDir(dataFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    // The owner (the main window) goes while the server still trickles: the check is cancelled
    // at once, well before its 30 s bound, and nothing is reported.
    void ownerDestroyedDuringCheck_data()
    {
        QTest::addColumn<bool>("interactive");
        QTest::newRow("quiet") << false;
        QTest::newRow("interactive") << true;
    }
    void ownerDestroyedDuringCheck()
    {
        QFETCH(bool, interactive);
        qputenv("ORVINTA_UPDATE_URL", server.url("/trickle").toUtf8());
        const int before = server.requests.size();
        Seen seen;
        ScreenWatcher watcher(seen);
        QPointer<QWidget> owner = new QWidget;
        QElapsedTimer clock;
        if (interactive) {
            // The interactive call blocks, so the deletion is queued beforehand and happens while
            // StartCheckUpdate() is still on the stack. The call has to return normally although
            // its owner no longer exists.
            QTimer::singleShot(300, owner, [&] {
                QVERIFY(seen.progressShown);
                clock.start();
                delete owner.data();
            });
            update::StartCheckUpdate(owner, CheckMode::Interactive);
            QVERIFY(owner.isNull());
        } else {
            update::StartCheckUpdate(owner, CheckMode::Quiet);
            // The owner may go only after the request has arrived; earlier, the test would not
            // cover a running download.
            QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), before + 1, 5000);
            clock.start();
            delete owner.data();
        }
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(50);  // a stray completion would be delivered now
        QVERIFY(seen.results.isEmpty());
        QVERIFY(messages.isEmpty());
        // A progress window left open as modal would block input to the rest of the program.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Closing the progress window cancels the check; nothing is reported afterwards.
    void userClosesProgressWindow()
    {
        qputenv("ORVINTA_UPDATE_URL", server.url("/trickle").toUtf8());
        QWidget owner;
        Seen seen;
        ScreenWatcher watcher(seen);
        // The active modal widget is the progress window at this point; the cast leaves other
        // windows alone.
        QTimer::singleShot(300, &owner, [&] {
            if (auto *form = qobject_cast<TCheckUpdateForm *>(QApplication::activeModalWidget()))
                form->close();
        });
        QElapsedTimer clock;
        // Started before the check, so the 300 ms until the window closes count towards the 3000
        // ms.
        clock.start();
        update::StartCheckUpdate(&owner, CheckMode::Interactive);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(50);
        QVERIFY(seen.progressShown);
        QVERIFY(seen.results.isEmpty());
        QVERIFY(messages.isEmpty());
        QVERIFY(owner.findChildren<TCheckUpdateForm *>().isEmpty());
    }
};

// The caller takes ownership; main() holds the object in a unique_ptr while its tests run.
QObject *newUpdateCheckTest() { return new TestUpdate; }
#include "tst_update.moc"
