#include "tests/support/TestSupport.h"

extern "C" {
#include <libavformat/avformat.h>
}
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {
// The video frame count the file's header declares; 0 when it declares none (a file whose
// recording was never finished), -1 when the file cannot be read.
qint64 headerFrameCount(const QString &path, double *fps)
{
    AVFormatContext *ctx = nullptr;
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return -1;
    qint64 frames = -1;
    for (unsigned i = 0; i < ctx->nb_streams; ++i)
        if (ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            frames = ctx->streams[i]->nb_frames;
            *fps = av_q2d(ctx->streams[i]->avg_frame_rate);
        }
    avformat_close_input(&ctx);
    return frames;
}
} // namespace

// The real program on the X server of the test services, ended by the signals a session
// manager, a terminal or Ctrl+C send.
class TestExitSignals : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        output += program.readAll();
        QVERIFY2(ending.elapsed() < 3000, qPrintable(QString::number(ending.elapsed())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, output.constData());

        // Finished the normal way: the header carries the length.
        double fps = 0;
        const qint64 frames = headerFrameCount(path, &fps);
        QVERIFY2(fps > 0 && frames / fps > 1.5 && frames / fps < 5,
                 qPrintable(QStringLiteral("%1 frames at %2 fps").arg(frames).arg(fps)));
    }
};

ORVINTA_DISPLAY_TEST(TestExitSignals)
#include "tst_signals.moc"
