/*
 * Drives a recording session, its file list and a grabber on the test camera together. fresh()
 * builds the three in a new output folder and starts the preview; the tests then give commands to
 * the session and read the results from its signals, its display, the list rows and the decoded
 * files. A file is finished some time after stop() returns, so tests wait for recordingSaved
 * before they read it. Elapsed time is checked on a clock moved by hand, while the files are
 * recorded in real time. The write error is provoked in a child process, which keeps the file size
 * limit away from this one.
 */
#include "platform/desktop/Clock.h"
#include "files/FileList.h"
#include "files/FileTexts.h"
#include "tests/support/MediaCheck.h"
#include "config/Settings.h"
#include "capture/RecordingSession.h"
#include "grabber/TVideoGrabber.h"
#include "engine/VideoDevices.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

using capture::RecordingSession;
using program::Clock;

namespace {

// Leaves an empty file, which is enough where only the presence of a name matters.
void touch(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
}

// The helper program has to lie in the same folder as this test's executable.
QString childPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/capture_recording_child"); }

} // namespace

// The recording session over the real capture component with the test camera: names, elapsed
// time, the list rows, snapshots and the guards that keep a file whole.
class TestRecording : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Ends with a slash, so file names are appended directly.
    QString m_out;
    std::unique_ptr<TVideoGrabber> m_grabber;
    std::unique_ptr<files::FileListModel> m_list;
    // Gets plain pointers to the grabber and the list. Being declared after them, it is destroyed
    // before them.
    std::unique_ptr<RecordingSession> m_session;
    // What the user was told since fresh() or the last clear(); an empty list means that nothing
    // was reported.
    QStringList m_messages;

    void startCamera(TVideoGrabber &g)
    {
        g.setVideoDevice(int(g.VideoDevices().indexOf("Test Camera")));
        g.setVideoSize(int(g.VideoSizes().indexOf("160x120")));
        QSignalSpy started(&g, &TVideoGrabber::OnPreviewStarted);
        QVERIFY(g.StartPreview());
        // The signal may come during StartPreview() or later. wait() notices only new signals, so
        // the count is looked at first.
        QVERIFY(started.count() || started.wait(10000));
        // The signal also reports a failed start; its first argument tells which it was.
        QVERIFY(started.first().first().toBool());
    }

    // A new output folder, component, list and session for each test.
    void fresh()
    {
        // The session goes first because it points to the other two.
        m_session.reset();
        m_list.reset();
        m_grabber.reset();
        // Static, so that the number goes on from test to test: every call gets an unused folder,
        // and names start again at 1.
        static int n = 0;
        m_out = m_dir.filePath(QStringLiteral("out%1/").arg(++n));
        config::settings().setOutputFolder(m_out);
        m_grabber = std::make_unique<TVideoGrabber>();
        m_list = std::make_unique<files::FileListModel>();
        m_session = std::make_unique<RecordingSession>(m_grabber.get(), m_list.get());
        m_messages.clear();
        connect(m_session.get(), &RecordingSession::userMessage, this, [this](const QString &t) { m_messages << t; });
        startCamera(*m_grabber);
    }

    void waitSaved(const QString &path)
    {
        // The spy is made after the caller's stop(), so no events may be processed between the two
        // calls, or the signal could be missed. Where the stop comes from the session itself, the
        // spy has to exist beforehand, as in freeSpaceGuard().
        QSignalSpy saved(m_session.get(), &RecordingSession::recordingSaved);
        QVERIFY(saved.wait(15000));
        QCOMPARE(saved.first().first().toString(), path);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        engine::setTestDevicesEnabled(true);
        config::settings().setDataFolder(m_dir.path());
    }
    // Runs after each test, also after a failed one, so a clock set by hand doesn't reach the next
    // test.
    void cleanup() { Clock::resetForTest(); }
    void cleanupTestCase()
    {
        m_session.reset();
        m_list.reset();
        m_grabber.reset();
    }

    void names_data()
    {
        // Files in the folder beforehand; a leading asterisk marks a name that is only reserved
        // and has no file.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("counterAfter");
        const QString v = "Videoclip";
        // A free first candidate leaves the counter as it is. Otherwise the counter ends one past
        // the chosen number: with 1 taken the name gets 2 and the counter becomes 3.
        QTest::newRow("empty folder") << QStringList() << v << ".avi" << 1 << "Videoclip1.avi" << 1;
        QTest::newRow("first taken") << QStringList{"Videoclip1.avi"} << v << ".avi" << 1 << "Videoclip2.avi" << 3;
        QTest::newRow("counter past the taken ones") << QStringList{"Videoclip1.avi", "Videoclip2.avi"} << v << ".avi"
                                                     << 3 << "Videoclip3.avi" << 3;
        QTest::newRow("1 to 5 present") << QStringList{"Videoclip1.avi", "Videoclip2.avi", "Videoclip3.avi",
                                                       "Videoclip4.avi", "Videoclip5.avi"}
                                        << v << ".avi" << 1 << "Videoclip6.avi" << 7;
        // The search begins at the counter, 3, and only goes up: 3 and 4 are taken, 5 is chosen
        // and the counter becomes 6. The free 2 is not looked at.
        QTest::newRow("a gap below the counter stays") << QStringList{"Videoclip1.avi", "Videoclip3.avi", "Videoclip4.avi"}
                                                       << v << ".avi" << 3 << "Videoclip5.avi" << 6;
        QTest::newRow("avi does not block wmv") << QStringList{"Videoclip1.avi"} << v << ".wmv" << 1
                                                << "Videoclip1.wmv" << 1;
        QTest::newRow("avi and wmv do not block mkv") << QStringList{"Videoclip1.avi", "Videoclip1.wmv"} << v << ".mkv"
                                                     << 1 << "Videoclip1.mkv" << 1;
        QTest::newRow("snapshots count on their own") << QStringList{"Videoclip1.avi", "Snapshot1.jpg"} << "Snapshot"
                                                      << ".jpg" << 1 << "Snapshot2.jpg" << 3;
        QTest::newRow("a reserved name counts as taken") << QStringList{"*Snapshot1.jpg"} << "Snapshot" << ".jpg" << 1
                                                         << "Snapshot2.jpg" << 3;
    }
    void names()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, prefix);
        QFETCH(QString, extension);
        QFETCH(int, counter);
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        QSet<QString> reserved;
        for (const QString &name : present) {
            if (name.startsWith('*'))
                reserved.insert(folder + name.mid(1));
            else
                touch(folder + name);
        }
        // Has to come before the counter check, because the call changes counter through a
        // reference. The folder is cut off, since its temporary path differs from run to run.
        QTEST(capture::chooseFileName(folder, prefix, extension, counter, reserved).mid(folder.size()), "name");
        QTEST(counter, "counterAfter");
    }

    // Three recordings in a row into an empty folder: Videoclip1, 2 and 3, the counter 1, 3, 3,
    // with the extension of the stored output format (any value but 0, 2 and 3 is WMV).
    void namesOfRecordingsInARow_data()
    {
        QTest::addColumn<int>("outputFormat");
        QTest::addColumn<QString>("extension");
        QTest::newRow("AVI") << 0 << ".avi";
        QTest::newRow("MP4") << 2 << ".mp4";
        QTest::newRow("MKV") << 3 << ".mkv";
        QTest::newRow("unknown value: WMV") << 9 << ".wmv";
    }
    void namesOfRecordingsInARow()
    {
        QFETCH(int, outputFormat);
        QFETCH(QString, extension);
        fresh();
        QList<int> counters;
        for (int i = 1; i <= 3; ++i) {
            // A stop before the file is open leaves no file: stopped once it is.
            QSignalSpy opened(m_grabber.get(), &TVideoGrabber::OnRecordingStarted);
            // The name is fixed as soon as record() returns, before the file is open.
            m_session->record(outputFormat);
            QCOMPARE(m_session->recordingFile(), m_out + QStringLiteral("Videoclip%1").arg(i) + extension);
            counters << m_session->videoCounter();
            // Kept now, because stop() empties recordingFile().
            const QString file = m_session->recordingFile();
            QVERIFY(opened.wait(5000));
            // The second argument tells whether the file could be opened.
            QVERIFY(opened.first().at(1).toBool());
            m_session->stop();
            waitSaved(file);
        }
        // The first name is free, so the counter stays 1. The second search finds 1 taken, uses 2
        // and leaves 3. The third finds 3 free and leaves it at 3.
        QCOMPARE(counters, QList<int>({1, 3, 3}));
        // Only the last finished recording shows "Done".
        QCOMPARE(m_list->row(0).state, QStringLiteral("Done"));
        // New rows go in at the top, so rows 1 and 2 are the earlier recordings, whose "Done" has
        // been cleared.
        QCOMPARE(m_list->row(1).state, QString());
        QCOMPARE(m_list->row(2).state, QString());
        QVERIFY(m_messages.isEmpty());
    }

    // 60 s of wall-clock time with one 30 s pause shows 00:00:30; the title, the pause picture
    // and the tray picture blink while paused; later pauses are left out too.
    void elapsedTimeWithPauses()
    {
        fresh();
        const QDateTime t0(QDate(2026, 5, 1), QTime(10, 0, 0));
        // Set before record(), so that the start time comes from the same clock as the later
        // readings.
        Clock::setForTest(t0);
        QSignalSpy opened(m_grabber.get(), &TVideoGrabber::OnRecordingStarted);
        m_session->record(0);
        QCOMPARE(m_session->display().title, QStringLiteral("00:00:00"));
        QCOMPARE(m_session->display().trayIcon, 0);
        Clock::advanceForTest(30000);
        // Moving the clock alone changes nothing on the display; the time is worked out when the
        // tick comes.
        m_session->statusTick();
        QCOMPARE(m_session->display().title, QStringLiteral("00:00:30 Recording"));
        m_session->pauseResume();
        QCOMPARE(m_session->phase(), RecordingSession::Phase::Paused);
        QCOMPARE(m_session->display().trayIcon, 3);
        Clock::advanceForTest(30000);
        QStringList titles;
        QList<int> pictures, trays;
        for (int i = 0; i < 3; ++i) {
            // Each tick flips the blink, and the first one shows the paused look. The label stays
            // at 30 s, although the clock already stands at 60.
            m_session->statusTick();
            titles << m_session->display().title;
            pictures << m_session->display().pauseImage;
            trays << m_session->display().trayIcon;
            QCOMPARE(m_session->display().timeLabel, QStringLiteral("00:00:30"));
        }
        QCOMPARE(titles, QStringList({"00:00:30 Paused", "00:00:30", "00:00:30 Paused"}));
        QCOMPARE(pictures, QList<int>({2, 3, 2}));
        QCOMPARE(trays, QList<int>({3, 2, 3}));
        m_session->pauseResume();
        QCOMPARE(m_session->display().trayIcon, 0);
        QCOMPARE(m_session->display().pauseImage, 2);
        Clock::advanceForTest(10000);
        m_session->statusTick();
        // 70 s have passed on the clock, less the 30 s pause.
        QCOMPARE(m_session->display().timeLabel, QStringLiteral("00:00:40"));
        // A second pause of 20 s, then 5 s more.
        m_session->pauseResume();
        // No tick falls into this pause, so its length has to come from the clock at both
        // pauseResume() calls. 95 s have passed in the end, less 30 and 20, which gives 45.
        Clock::advanceForTest(20000);
        m_session->pauseResume();
        Clock::advanceForTest(5000);
        m_session->statusTick();
        QCOMPARE(m_session->display().title, QStringLiteral("00:00:45 Recording"));
        // The time label shows the hours within a day.
        Clock::advanceForTest(25LL * 3600 * 1000);
        m_session->statusTick();
        // The recorded time is 25:00:45; the full day drops out and 01:00:45 remains.
        QCOMPARE(m_session->display().timeLabel, QStringLiteral("01:00:45"));
        // Stopping while paused stops directly (once the file is open: a stop before that
        // leaves no file).
        QVERIFY(opened.count() || opened.wait(5000));
        m_session->pauseResume();
        const QString file = m_session->recordingFile();
        // No resume is needed first: the pause ends with the recording, and the pause picture
        // returns to 2.
        m_session->stop();
        QVERIFY(!m_session->paused());
        QCOMPARE(m_session->phase(), RecordingSession::Phase::Idle);
        QCOMPARE(m_session->display().title, QStringLiteral("Vantorel Orvinta - Stop"));
        QCOMPARE(m_session->display().trayIcon, 4);
        QCOMPARE(m_session->display().pauseImage, 2);
        waitSaved(file);
    }

    // A real recording with two quick snapshots: the rows while recording, the finished row once
    // the file is complete, two different pictures at the frame size, a playable video.
    void recordWithSnapshots()
    {
        fresh();
        QSignalSpy snapshots(m_session.get(), &RecordingSession::snapshotSaved);
        m_session->record(0);
        const QString video = m_out + "Videoclip1.avi";
        QCOMPARE(m_session->recordingFile(), video);
        QCOMPARE(m_list->rowCount(), 1);
        // A copy, which doesn't follow later changes; the finished row is read again below.
        files::FileRow row = m_list->row(0);
        QCOMPARE(row.caption, QStringLiteral("Videoclip1.avi"));
        // The word holds the place until a status tick writes size and time.
        QCOMPARE(row.size, QStringLiteral("Recording"));
        QCOMPARE(row.type, QStringLiteral("160 x 120 Video"));
        QCOMPARE(row.state, QStringLiteral("Record"));
        QCOMPARE(row.icon, 2);
        QCOMPARE(m_list->recordingCaption(), QStringLiteral("Videoclip1.avi"));

        // Real time, which the lower limit on the decoded length relies on.
        QTest::qWait(1200);
        m_session->snapshot(false);
        // Follows at once, when the first picture need not be on disk yet. Looking into the folder
        // alone would not keep the two names apart.
        m_session->snapshot(false);
        QTRY_COMPARE_WITH_TIMEOUT(snapshots.count(), 2, 10000);
        QStringList pictures{snapshots[0][0].toString(), snapshots[1][0].toString()};
        // The two pictures may finish in either order.
        pictures.sort();
        QCOMPARE(pictures, QStringList({m_out + "Snapshot1.jpg", m_out + "Snapshot2.jpg"}));
        for (const QString &p : pictures)
            QCOMPARE(QImageReader(p).size(), QSize(160, 120));
        // Two snapshots above it have moved the recording from row 0 to row 2.
        QCOMPARE(m_list->rowCount(), 3);
        QCOMPARE(m_list->row(0).type, QStringLiteral("160 x 120 JPG"));
        QCOMPARE(m_list->row(0).size, files::MegabyteText(QFileInfo(m_out + m_list->row(0).caption).size()) + " MB");
        QCOMPARE(m_list->countsText(), QStringLiteral("2 Images, 1 Videos"));

        // The recording's row is found by its state below the snapshots.
        QTest::qWait(600);
        // At least 1.8 s have passed by now, and the pattern allows 1 to 3 whole seconds, which
        // leaves room for slow snapshots.
        m_session->statusTick();
        QVERIFY2(QRegularExpression("^\\d+\\.\\d\\d MB - 00:00:0[1-3]$").match(m_list->row(2).size).hasMatch(),
                 qPrintable(m_list->row(2).size));

        m_session->stop();
        // The session lets go of the name at once, although the file is completed later.
        QVERIFY(m_session->recordingFile().isEmpty());
        QCOMPARE(m_list->recordingCaption(), QString());
        waitSaved(video);
        row = m_list->row(2);
        QCOMPARE(row.state, QStringLiteral("Done"));
        const Decoded d = decodeFile(video);
        QVERIFY(d.ok);
        QCOMPARE(d.videoTag, QStringLiteral("MP42"));
        // The row shows whole seconds of the decoded length, cut and not rounded: 2.7 s counts as
        // 2.
        QCOMPARE(row.size, files::MegabyteText(QFileInfo(video).size()) + " MB - "
                               + files::DurationText(qint64(d.videoSeconds())));
        QVERIFY2(d.videoSeconds() > 1.2 && d.videoSeconds() < 4, qPrintable(QString::number(d.videoSeconds())));
        QVERIFY(m_messages.isEmpty());
    }

    // Too little free space refuses the start and leaves no file and no row; a recording is
    // stopped the normal way when space runs short, its file finished and listed.
    void freeSpaceGuard()
    {
        fresh();
        // No disk has this much free space, so the check fails wherever the test runs.
        m_session->setMinFreeBytes(std::numeric_limits<qint64>::max());
        m_session->record(0);
        QVERIFY(!m_session->recording());
        QCOMPARE(m_list->rowCount(), 0);
        // A refused start doesn't use up a number.
        QCOMPARE(m_session->videoCounter(), 1);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].startsWith("Less than"), qPrintable(m_messages[0]));
        QVERIFY(QDir(m_out).entryList(QDir::Files).isEmpty());

        m_messages.clear();
        m_session->setMinFreeBytes(RecordingSession::DefaultMinFreeBytes);
        // Shortened so that the running check comes round well within the 3 s allowed below.
        m_session->setFreeSpaceCheckInterval(300);
        QSignalSpy opened(m_grabber.get(), &TVideoGrabber::OnRecordingStarted);
        m_session->record(0);
        QVERIFY(m_session->recording());
        const QString video = m_session->recordingFile();
        // The limit is raised only once the file is open, because an earlier stop would leave no
        // file to check.
        QVERIFY(opened.wait(5000));
        // Made before the limit goes up: the session stops by itself while the test is polling,
        // and the signal may arrive during that time.
        QSignalSpy saved(m_session.get(), &RecordingSession::recordingSaved);
        m_session->setMinFreeBytes(std::numeric_limits<qint64>::max());
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->recording(), 3000);
        // Told once, even if the check comes round again.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains("less than"), qPrintable(m_messages[0]));
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 15000);
        QCOMPARE(saved.first().first().toString(), video);
        QCOMPARE(m_list->row(0).state, QStringLiteral("Done"));
        QVERIFY(decodeFile(video).videoFrames > 5);
    }

    // The component refuses the start (the output folder cannot be made): the message, no row,
    // no recording.
    void refusedStart()
    {
        fresh();
        const QString blocker = m_dir.filePath("blocker");
        // A plain file where a parent folder is needed makes creating the path fail, whatever
        // rights the user has.
        touch(blocker);
        // Changed after fresh(), so the preview is already running and only the start of the
        // recording meets the bad folder.
        config::settings().setOutputFolder(blocker + "/out");
        m_session->record(0);
        QCOMPARE(m_messages, QStringList({"Can't Recording Video File"}));
        QVERIFY(!m_session->recording());
        QCOMPARE(m_session->phase(), RecordingSession::Phase::Idle);
        QCOMPARE(m_list->rowCount(), 0);
    }

    // A write error while recording (a file size limit on a child process): the recording
    // stops the normal way, the user is told, the row is finished and the file plays.
    void writeError()
    {
        const QString folder = m_dir.filePath("limited/");
        QVERIFY(QDir().mkpath(folder));
        QProcess child;
        // Runs in the child between fork and exec, so the limit never touches this process. Only
        // plain system calls belong here.
        child.setChildProcessModifier([] {
            // 60000 bytes for each file, as both soft and hard limit. It doesn't apply to the pipe
            // that carries the child's output.
            rlimit lim{60000, 60000};
            setrlimit(RLIMIT_FSIZE, &lim);
        });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        // After 20 s the child stops by its own timer and reports no error, so the message check
        // below would fail. The wait of 30 s leaves time for that.
        child.start(childPath(), {folder, "20"});
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // Writing past the limit raises SIGXFSZ, which by default kills the process; a normal exit
        // shows that the child lived through it.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(out.contains("message: The recording was stopped:"), qPrintable(out));
        // Printed together with the message, so the session had already stopped when the user was
        // told.
        QVERIFY2(out.contains("recording: no"), qPrintable(out));
        QVERIFY2(out.contains("row: Videoclip1.avi|") && out.contains("|Done"), qPrintable(out));
        const Decoded d = decodeFile(folder + "Videoclip1.avi");
        QVERIFY2(d.ok && d.videoFrames > 10, qPrintable(QString::number(d.videoFrames)));
    }
};

QTEST_MAIN(TestRecording)
#include "tst_recording.moc"
