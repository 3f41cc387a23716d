// The real program as it starts: what it tells about a bad Config.ini, and the repair of the
// recordings an earlier run never finished (killed with SIGKILL, as a crash or power cut ends it).
#include "engine/Repair.h"
#include "platform/ini/Ini.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/RealProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XClose.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

QString marksFolder(const TempHome &home) { return engine::InProgressMark::folderIn(home.dataFolder()); }

QStringList marksLeft(const TempHome &home)
{
    return QDir(marksFolder(home)).entryList(QDir::Files | QDir::Hidden);
}

// The first mapped window of that exact name on the test X server; 0 when none is.
unsigned long windowNamed(const QString &name)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^" + name + "$"});
    if (!p.waitForFinished(5000))
        return 0;
    return QString::fromUtf8(p.readAllStandardOutput()).section('\n', 0, 0).trimmed().toULong();
}

// The repair's notice as the program's log gives it; empty when none was shown.
QString repairNotice(RealProgram &program)
{
    for (const QString &line : QString::fromUtf8(program.output()).split('\n'))
        if (line.contains(QStringLiteral("message box shown: Notice | ")) && line.contains(QStringLiteral("interrupted")))
            return line;
    return {};
}

// Waits for the repair notice, closes it as the user does and ends the program by SIGTERM.
// Returns the notice's text (empty when none came).
QString readNoticeAndEnd(RealProgram &program)
{
    QDeadlineTimer deadline(30000);
    while (repairNotice(program).isEmpty() && program.running() && !deadline.hasExpired())
        program.waitForOutput("message box shown: Notice", 200, program.count("message box shown: Notice") + 1);
    const QString text = repairNotice(program);
    if (!text.isEmpty()) {
        const int closedBefore = program.count("message box closed: Notice");
        unsigned long box = 0;
        while (!(box = windowNamed("Notice")) && !deadline.hasExpired())
            QTest::qWait(50);
        if (box && requestWindowClose(box))
            program.waitForOutput("message box closed: Notice", 10000, closedBefore + 1);
    }
    program.signalAndWait(SIGTERM, 10000);
    return text;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir m_kept; // recordings made once and copied into each test's home

    // Records through the real program into path and kills it with SIGKILL after ms of recording.
    static bool killedRecording(const TempHome &home, const QString &path, int ms)
    {
        RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
        program.setEnv("ORVINTA_TEST_RECORD_TO", path);
        if (!program.start() || !program.waitForOutput("test recording started", 30000))
            return false;
        QTest::qWait(ms);
        return program.signalAndWait(SIGKILL, 5000) >= 0 && QFileInfo(path).size() > 0 &&
               engine::InProgressMark::marked(marksFolder(home)) == QStringList{path};
    }

    // A killed recording of the default settings, made once and copied to path; its mark written
    // as the recorder writes it (with the copy's identity).
    bool killedCopy(const TempHome &home, const QString &path)
    {
        const QString kept = m_kept.filePath(QStringLiteral("killed.avi"));
        if (!QFileInfo::exists(kept)) {
            TempHome maker;
            const QString made = maker.path() + QStringLiteral("/Videoclip1.avi");
            if (!killedRecording(maker, made, 3000) || !QFile::copy(made, kept))
                return false;
        }
        QFile::remove(path);
        if (!QFile::copy(kept, path))
            return false;
        engine::InProgressMark::setFolder(marksFolder(home));
        engine::InProgressMark mark(path);
        engine::InProgressMark::setFolder(QString());
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the X server and sound server of the test services (scripts/run-tests.sh)");
        QVERIFY(m_kept.isValid());
    }

    // One bad integer in Config.ini: one box, and the program goes on.
    void oneBoxPerBadValue()
    {
        TempHome home;
        QDir().mkpath(home.dataFolder());
        ini::writeString(home.configIni(), "audio", "volume", "1.5");
        RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(program.start());
        QVERIFY2(program.waitForOutput("message box shown:"), program.output().constData());
        // The window goes on showing and the device reports come in meanwhile; a second box
        // would come within this time.
        QTest::qWait(3000);
        QCOMPARE(program.count("message box shown:"), 1);
        QVERIFY(program.output().contains("1.5"));
        QVERIFY(program.running());
        QVERIFY(program.signalAndWait(SIGTERM, 5000) >= 0);
    }

    // A killed recording comes back with the keyframe flags its pictures really have, as a
    // recording finished normally has them, and a seek lands on a keyframe.
    void repairedRecordingKeepsItsKeyframes_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("twoReaders"); // checked by FFmpeg and GStreamer
        QTest::newRow("AVI") << "avi" << false;
        QTest::newRow("WMV") << "wmv" << false;
        QTest::newRow("MP4") << "mp4" << true;
        QTest::newRow("MKV") << "mkv" << true;
    }
    void repairedRecordingKeepsItsKeyframes()
    {
        QFETCH(QString, ext);
        QFETCH(bool, twoReaders);
        TempHome home;
        const QString path = home.path() + "/Videoclip1." + ext;
        QVERIFY(killedRecording(home, path, 6000));

        RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(program.start());
        const QString notice = readNoticeAndEnd(program);
        QVERIFY2(notice.contains("have been repaired") && notice.contains("Videoclip1." + ext),
                 program.output().constData());

        const KeyframeCheck keys = checkKeyframes(path);
        QVERIFY(keys.ok);
        // Killed 6 s after it started, with the test camera's 10 pictures a second: at most the
        // last 2 s are lost (what the encoder held back and the fragment not yet written).
        QVERIFY2(keys.pictures >= 10 * (6 - 2), qPrintable(QString::number(keys.pictures)));
        QVERIFY2(keys.decodedKeys >= 2 && keys.decodedKeys < keys.pictures / 4,
                 qPrintable(QStringLiteral("%1 of %2").arg(keys.decodedKeys).arg(keys.pictures)));
        QVERIFY2(keys.mismatched == 0, qPrintable(QStringLiteral("%1 of %2 pictures flagged wrongly (%3 flagged, %4 are keyframes)")
                                                      .arg(keys.mismatched).arg(keys.pictures)
                                                      .arg(keys.flagged).arg(keys.decodedKeys)));
        double landed = -1;
        QVERIFY2(seekLandsOnKeyframe(path, 3.0, &landed), qPrintable(QString::number(landed)));
        QVERIFY2(landed <= 3.0 && landed > 0, qPrintable(QString::number(landed)));
        if (twoReaders) {
            const Decoded clip = decodeFile(path);
            const QStringList faults = readerFaults(path, clip.videoSeconds(), "h264", clip.audioCodec);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        }
    }

    // With a file size limit below the sound server's shared memory and below the repaired copy,
    // the program starts, the repair fails like on a full disk (original untouched, no file left
    // beside it, tried again later) and a copy left by an earlier run goes; without the limit
    // the next start repairs.
    void fileSizeLimit()
    {
        TempHome home;
        const QString path = home.path() + "/Videoclip2.avi";
        QVERIFY(killedCopy(home, path));
        const QString stale = engine::repairTempPath(path);
        {
            QFile f(stale);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(5000, 's')) == 5000);
        }
        const QByteArray original = digest(path);

        RealProgram limited(QStringLiteral(ORVINTA_BINARY), home);
        limited.setFileSizeLimit(QFileInfo(path).size() / 2);
        QVERIFY(limited.start());
        const QString notice = readNoticeAndEnd(limited);
        QCOMPARE(limited.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(limited.process().exitCode() == 0, limited.output().constData());
        QVERIFY2(notice.contains("could not be repaired now") && notice.contains("Videoclip2.avi"),
                 limited.output().constData());
        QCOMPARE(digest(path), original);
        QCOMPARE(QDir(home.path()).entryList({"*Videoclip2*"}, QDir::Files | QDir::Hidden), QStringList{"Videoclip2.avi"});
        QCOMPARE(engine::InProgressMark::marked(marksFolder(home)), QStringList{path});

        RealProgram free(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(free.start());
        QVERIFY2(readNoticeAndEnd(free).contains("have been repaired"), free.output().constData());
        QVERIFY(checkKeyframes(path).ok);
        QVERIFY(marksLeft(home).isEmpty());
    }

    // A mark names a path; only the file the recording itself wrote there is repaired. Anything
    // else is left byte for byte, told once, and its mark goes.
    void repairTouchesOnlyTheRecording_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link in its place") << "link";
        QTest::newRow("another file in its place") << "replaced";
        QTest::newRow("mark without the file's identity") << "no identity";
        QTest::newRow("not a recording's name") << "name";
    }
    void repairTouchesOnlyTheRecording()
    {
        QFETCH(QString, kind);
        TempHome home;
        const QString elsewhere = home.path() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        QString path = home.path() + "/Videoclip3.avi";
        QString content = path; // the file whose bytes must stay
        if (kind == "name")
            path = content = home.path() + "/Videoclip3.dat";
        QVERIFY(killedCopy(home, path));
        if (kind == "link") {
            content = elsewhere + "/Videoclip3.avi";
            QVERIFY(QFile::rename(path, content));
            QVERIFY(QFile::link(content, path));
        } else if (kind == "replaced") {
            QVERIFY(QFile::copy(path, path + ".new"));
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(path + ".new", path));
        } else if (kind == "no identity") {
            // What an earlier version wrote, or a mark made by hand for a file somewhere else.
            QFile mark(engine::InProgressMark::markPath(marksFolder(home), path));
            QVERIFY(mark.open(QIODevice::WriteOnly));
            mark.write(QFile::encodeName(path) + '\n');
        }
        const QByteArray original = digest(content);

        RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(program.start());
        const QString notice = readNoticeAndEnd(program);
        QVERIFY2(notice.contains("no longer the interrupted recordings") && notice.contains(path) &&
                     !notice.contains("have been repaired"),
                 program.output().constData());
        QCOMPARE(digest(content), original);
        QCOMPARE(QFileInfo(path).isSymLink(), kind == "link");
        QVERIFY(marksLeft(home).isEmpty());

        // Told once: the next start has nothing to say.
        RealProgram again(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(again.start());
        QTest::qWait(4000);
        QVERIFY2(!again.output().contains("message box shown"), again.output().constData());
        QVERIFY(again.signalAndWait(SIGTERM, 5000) >= 0);
    }

    // Killed after the repair but before the notice: the next start tells; once the notice has
    // been closed, no later start tells again.
    void repairToldAfterAKill()
    {
        TempHome home;
        const QString path = home.path() + "/Videoclip4.avi";
        QVERIFY(killedCopy(home, path));
        {
            // The window is held back by a slow camera query while the repair runs.
            RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
            program.setEnv("ORVINTA_TEST_CAMERA_QUERY_MS", "8000");
            QVERIFY(program.start());
            QVERIFY2(program.waitForOutput("interrupted recording", 15000), program.output().constData());
            QVERIFY(!program.output().contains("message box shown"));
            QVERIFY(program.signalAndWait(SIGKILL, 5000) >= 0);
        }
        QVERIFY(checkKeyframes(path).ok);
        RealProgram next(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(next.start());
        const QString notice = readNoticeAndEnd(next);
        QVERIFY2(notice.contains("have been repaired") && notice.contains("Videoclip4.avi"), next.output().constData());
        QVERIFY(marksLeft(home).isEmpty());
    }

    // Another program writes to the file while it is repaired: the file is left to it, the
    // notice says so (not a disk problem), and the next start tries again.
    void fileChangedDuringRepair()
    {
        TempHome home;
        const QString path = home.path() + "/Videoclip5.avi";
        QVERIFY(killedCopy(home, path));
        // Another program's writes, every few milliseconds, from a thread of its own: the test's
        // event loop is held while it waits for the program.
        std::atomic<bool> stop{false};
        std::thread appender([&stop, path] {
            QFile writer(path);
            if (!writer.open(QIODevice::Append))
                return;
            while (!stop) {
                writer.write(QByteArray(512, 'w'));
                writer.flush();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });

        RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(program.start());
        const QString notice = readNoticeAndEnd(program);
        stop = true;
        appender.join();
        QVERIFY2(notice.contains("changed by another program") && notice.contains("Videoclip5.avi") &&
                     !notice.contains("disk"),
                 program.output().constData());
        QCOMPARE(engine::InProgressMark::marked(marksFolder(home)), QStringList{path});
        QCOMPARE(QDir(home.path()).entryList({"*Videoclip5*"}, QDir::Files | QDir::Hidden), QStringList{"Videoclip5.avi"});
    }
};

ORVINTA_DISPLAY_TEST(TestStartup)
#include "tst_startup.moc"
