// Records the test camera (160x120, 20 fps) into argv[1] until argv[2] seconds have passed or
// the recording ends by itself; prints "recording" once started and "finished <error> <message>"
// at the end.
// Optional: argv[3] the folder of in-progress marks, argv[4] "tone" to record a 440 Hz tone too,
// argv[5] the sound's encoder.
#include "engine/CaptureEngine.h"
#include "engine/Repair.h"
#include "tests/support/ToneFeeder.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace engine;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    if (argc > 3)
        InProgressMark::setFolder(QString::fromLocal8Bit(argv[3]));
    const bool tone = argc > 4 && qstrcmp(argv[4], "tone") == 0;
    VideoDeviceInfo camera;
    camera.name = QStringLiteral("Test Camera");
    camera.test = true;
    camera.sizes = {{QSize(160, 120), PixelFormat::Yuyv}};
    CaptureEngine engine;
    QString error;
    bool opened = false;
    QObject::connect(&engine, &CaptureEngine::previewStarted, &app, [&](bool ok) {
        opened = ok;
        app.exit(0);
    });
    if (!engine.startPreview(camera, camera.sizes[0], 20) || app.exec() != 0 || !opened)
        return 3;
    RecordingSettings s;
    s.fileName = QString::fromLocal8Bit(argv[1]);
    s.container = containerOfPath(s.fileName).value_or(Container::Avi);
    s.frameRate = {20, 1};
    s.audio = tone;
    if (argc > 5)
        s.audioEncoder = QString::fromLatin1(argv[5]);
    TRecordingError type = re_None;
    QObject::connect(&engine, &CaptureEngine::recordingFinished, &app, [&](const QString &, int err, const QString &msg) {
        std::printf("finished %d %s\n", err, qPrintable(msg));
        std::fflush(stdout);
        app.exit(0);
    });
    QObject::connect(&engine, &CaptureEngine::recordingStarted, &app, [&](const QString &, bool ok, const QString &why) {
        if (!ok) {
            std::printf("failed %s\n", qPrintable(why));
            std::fflush(stdout);
            app.exit(4);
            return;
        }
        std::printf("recording\n");
        std::fflush(stdout);
        QTimer::singleShot(int(atof(argv[2]) * 1000), &engine, [&] { engine.stopRecording(); });
    });
    if (!engine.startRecording(s, &error, &type)) {
        std::printf("failed %d\n", int(type));
        return 4;
    }
    std::unique_ptr<ToneFeeder> feeder;
    if (tone)
        feeder = std::make_unique<ToneFeeder>(&engine);
    return app.exec();
}
