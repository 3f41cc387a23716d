/*
 * Runs the built program as a separate process and checks that a termination signal ends it in an
 * orderly way, both in various phases of its life and in the middle of a recording. Each data row
 * names a phase and a signal; the test first prepares a temporary home or environment that brings
 * the phase about, then starts the program, waits until the phase is reached, sends the signal and
 * judges the time taken and the exit status. The recording test goes on to read the finished file,
 * since a clean exit alone would not show that the file was closed properly. Both tests are
 * skipped when DISPLAY is empty.
 */
#include "engine/Repair.h"
#include "platform/ini/Ini.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/RealProgram.h"
#include "tests/support/TestSupport.h"

extern "C" {
#include <libavformat/avformat.h>
}
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {
// The video frame count the file's header declares; 0 when it declares none (a file whose
// recording was never finished), -1 when the file cannot be read.
qint64 headerFrameCount(const QString &path, double *fps)
{
    AVFormatContext *ctx = nullptr;
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return -1;
    // Stays -1 when the file opens but holds no video stream; *fps is then left as the caller set
    // it.
    qint64 frames = -1;
    for (unsigned i = 0; i < ctx->nb_streams; ++i)
        if (ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            frames = ctx->streams[i]->nb_frames;
            *fps = av_q2d(ctx->streams[i]->avg_frame_rate);
        }
    avformat_close_input(&ctx);
    return frames;
}

// Whether a window of that exact name is mapped on the test X server.
bool windowShown(const QString &name)
{
    QProcess p;
    // xdotool takes the name as a regular expression, so the anchors make the match exact. The
    // name is not escaped: a character with a regex meaning would act as one.
    p.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^" + name + "$"});
    return p.waitForFinished(5000) && !p.readAllStandardOutput().trimmed().isEmpty();
}
} // namespace

// The real program on the X server of the test services, ended by the signals a session
// manager, a terminal or Ctrl+C send.
class TestExitSignals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every moment of the program's life, from its first instant on, each with its own event
    // loop or none: a signal ends it the orderly way (status 0) within 3 s.
    void signalAtAnyMoment_data()
    {
        // The moment strings are keys that signalAtAnyMoment() compares literally, and a key
        // ending in "box" also selects the wait for a message box. "at once" matches no branch, so
        // its signal goes out as soon as the program catches it.
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("first moment, before any event loop") << "at once" << int(SIGTERM);
        QTest::newRow("while the camera list is queried") << "camera query" << int(SIGINT);
        QTest::newRow("splash") << "splash" << int(SIGTERM);
        QTest::newRow("error box while the window is made") << "creation box" << int(SIGHUP);
        QTest::newRow("error box while the window shows") << "settings box" << int(SIGTERM);
        QTest::newRow("repair notice") << "repair notice" << int(SIGINT);
        QTest::newRow("recording file opening") << "file opening" << int(SIGTERM);
        QTest::newRow("main window") << "window" << int(SIGHUP);
    }
    void signalAtAnyMoment()
    {
        QFETCH(QString, moment);
        QFETCH(int, signalNumber);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the X server of the test services (scripts/run-tests.sh)");
        TempHome home;
        RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
        QDir().mkpath(home.dataFolder());
        const QString fifo = home.path() + QStringLiteral("/opening.avi");
        if (moment == "camera query") {
            program.setEnv("ORVINTA_TEST_CAMERA_QUERY_MS", "1500");
        } else if (moment == "creation box") {
            ini::writeString(home.configIni(), "Other", "ViewStyle", "wide");
        } else if (moment == "settings box") {
            ini::writeString(home.configIni(), "audio", "volume", "1.5");
        } else if (moment == "repair notice") {
            const QString broken = home.path() + QStringLiteral("/Videoclip1.avi");
            QFile f(broken);
            // 20000 bytes of 'x' are no AVI structure, so the file stands for a broken recording.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(20000, 'x')) == 20000);
            f.close();
            // The folder is static state shared by all marks in this process, so it has to point
            // into the temporary home before the mark is made. It is set again before the mark
            // goes out of scope at the end of this branch.
            engine::InProgressMark::setFolder(engine::InProgressMark::folderIn(home.dataFolder()));
            engine::InProgressMark mark(broken);
            engine::InProgressMark::setFolder(QString());
        } else if (moment == "file opening") {
            // A named pipe nobody reads: opening it for writing hangs, as on a share that stopped
            // answering.
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
            program.setEnv("ORVINTA_TEST_RECORD_TO", fifo);
        }
        QVERIFY(program.start());
        // The program's life starts with main: from there on a signal is its to handle.
        QVERIFY(program.waitUntilCatching(signalNumber));

        if (moment == "camera query") {
            // Much shorter than the 1500 ms set for the query above, so the signal should land
            // inside it.
            QTest::qWait(300);
        } else if (moment == "splash") {
            QDeadlineTimer deadline(15000);
            while (!windowShown("About") && !deadline.hasExpired())
                QTest::qWait(50);
            // Looks once more after the loop, so that running out of the 15 s fails here with the
            // program's output.
            QVERIFY2(windowShown("About"), program.output().constData());
        } else if (moment.endsWith("box") || moment == "repair notice") {
            // The repair notice is awaited by its title, because another message box would satisfy
            // the shorter text.
            QVERIFY2(program.waitForOutput(moment == "repair notice" ? "message box shown: Notice"
                                                                      : "message box shown:"),
                     program.output().constData());
            QTest::qWait(300);
        } else if (moment == "file opening") {
            QVERIFY2(program.waitForOutput("test recording opening"), program.output().constData());
            QTest::qWait(500);
        } else if (moment == "window") {
            QDeadlineTimer deadline(15000);
            while (!windowShown("Vantorel Orvinta") && !deadline.hasExpired())
                QTest::qWait(50);
            QTest::qWait(500);
        }
        // A program that had already ended by itself must not count as ended by the signal.
        QVERIFY2(program.running(), program.output().constData());

        // The wait allows 10 s although the limit is 3 s, so a slow ending is reported with its
        // real time.
        const qint64 took = program.signalAndWait(signalNumber, 10000);
        QVERIFY2(took >= 0 && took < 3000, qPrintable(QStringLiteral("%1 ms\n").arg(took) + program.output()));
        // A process killed by a signal's default action is reported as CrashExit, so this proves
        // that the program handled the signal and returned.
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.process().exitCode() == 0, program.output().constData());
    }

    void signalWhileRecording_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signalWhileRecording()
    {
        QFETCH(int, signalNumber);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the X server of the test services (scripts/run-tests.sh)");
        TempHome home;
        const QString path = home.path() + QStringLiteral("/signalled.avi");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.runtimeDir());
        env.insert("ORVINTA_TESTING", "1");
        env.insert("ORVINTA_TEST_RECORD_TO", path);
        // With these set, the program could use folders outside the temporary home.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
            env.remove(name);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(ORVINTA_BINARY), {QStringLiteral("--test-devices")});
        QVERIFY(program.waitForStarted());
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        // Output is accumulated because the awaited text can arrive split over two reads. The loop
        // also stops when the program ends early, and the check below then shows what it printed.
        while (!output.contains("test recording started") && waited.elapsed() < 15000 &&
               program.state() == QProcess::Running) {
            program.waitForReadyRead(100);
            output += program.readAll();
        }
        QVERIFY2(output.contains("test recording started"), output.constData());
        QTest::qWait(2000);

        QElapsedTimer ending;
        ending.start();
        ::kill(pid_t(program.processId()), signalNumber);
        QVERIFY(program.waitForFinished(10000));
        // Collects what was printed during shutdown, for the failure message below.
        output += program.readAll();
        QVERIFY2(ending.elapsed() < 3000, qPrintable(QString::number(ending.elapsed())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, output.constData());

        // Finished the normal way: the header carries the length.
        double fps = 0;
        const qint64 frames = headerFrameCount(path, &fps);
        // About 2 s were recorded: 60 frames at 30 fps give 2.0 and pass, while an unfinished
        // header with 0 frames gives 0 and fails, as does the -1 of an unreadable file. Testing
        // fps first keeps the division from running with zero.
        QVERIFY2(fps > 0 && frames / fps > 1.5 && frames / fps < 5,
                 qPrintable(QStringLiteral("%1 frames at %2 fps").arg(frames).arg(fps)));
        // Its index flags the keyframes as what they are, a few among many.
        const KeyframeCheck keys = checkKeyframes(path);
        // Keyframes must be fewer than the pictures, so a file in which every picture is a
        // keyframe fails too.
        QVERIFY(keys.ok && keys.decodedKeys > 0 && keys.decodedKeys < keys.pictures);
        QCOMPARE(keys.mismatched, 0);
    }
};

ORVINTA_DISPLAY_TEST(TestExitSignals)
#include "tst_signals.moc"
