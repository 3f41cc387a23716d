// Records from a camera without a window and prints one JSON line of figures:
//   orvinta-bench --size WxH --fps N --seconds S --format avi|wmv --audio test|pulse|none
//                 --overlay PNG --pause-at S --pause-for S --out FILE
//                 --camera test|mjpeg:FILE --preview WxH
// --seconds is the wall-clock time from start to stop, a pause included. --camera test (the
// default) is the generated test camera; mjpeg:FILE plays an MJPEG file (AVI or raw) as a USB
// webcam delivers it, decoded by the engine like a V4L2 camera's buffers. --preview makes the
// preview pictures the window makes: each new frame converted to RGB at that size on this
// (the UI) thread.
#include "CaptureEngine.h"
#include "VideoDevices.h"

#include "Audio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

using namespace grabber;

static int fail(const QString &text)
{
    QTextStream(stderr) << "orvinta-bench: " << text << "\n";
    return 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QSize size(1280, 720);
    double fps = 30, seconds = 10, pauseAt = -1, pauseFor = 0;
    QString format = QStringLiteral("avi"), audioMode = QStringLiteral("test"), overlay, out;
    QString cameraArg = QStringLiteral("test");
    QSize previewSize;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString v = i + 1 < args.size() ? args[i + 1] : QString();
        bool used = true;
        if (a == QLatin1String("--size")) {
            const QStringList wh = v.split(QLatin1Char('x'));
            size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
        } else if (a == QLatin1String("--fps")) fps = v.toDouble();
        else if (a == QLatin1String("--seconds")) seconds = v.toDouble();
        else if (a == QLatin1String("--format")) format = v;
        else if (a == QLatin1String("--audio")) audioMode = v;
        else if (a == QLatin1String("--overlay")) overlay = v;
        else if (a == QLatin1String("--pause-at")) pauseAt = v.toDouble();
        else if (a == QLatin1String("--pause-for")) pauseFor = v.toDouble();
        else if (a == QLatin1String("--out")) out = v;
        else if (a == QLatin1String("--camera")) cameraArg = v;
        else if (a == QLatin1String("--preview")) {
            const QStringList wh = v.split(QLatin1Char('x'));
            previewSize = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(-1, -1);
            if (previewSize.isEmpty())
                return fail(QStringLiteral("--preview takes WIDTHxHEIGHT"));
        }
        else used = false;
        if (!used)
            return fail(QStringLiteral("unknown option %1").arg(a));
        ++i;
    }
    if (!size.isValid() || size.isEmpty() || fps <= 0 || seconds <= 0 || out.isEmpty() ||
        (format != QLatin1String("avi") && format != QLatin1String("wmv")))
        return fail(QStringLiteral("bad arguments"));

    VideoDeviceInfo camera;
    if (cameraArg == QLatin1String("test")) {
        camera.name = QStringLiteral("Test Camera");
        camera.test = true;
        camera.sizes = {{size, PixelFormat::Yuyv}};
    } else if (cameraArg.startsWith(QLatin1String("mjpeg:")) && cameraArg.size() > 6) {
        camera.name = QStringLiteral("MJPEG file");
        camera.file = true;
        camera.path = cameraArg.mid(6);
        camera.sizes = {{size, PixelFormat::Mjpeg}};
    } else {
        return fail(QStringLiteral("--camera takes test or mjpeg:FILE"));
    }
    CaptureEngine engine;
    if (!overlay.isEmpty()) {
        OverlaySettings o;
        o.image = QImage(overlay);
        if (o.image.isNull())
            return fail(QStringLiteral("cannot read %1").arg(overlay));
        o.enabled = o.alphaBlend = o.transparent = true;
        engine.setOverlay(1, o);
    }
    // The window's preview: the newest frame when the UI thread gets to it, never a queue.
    FrameScaler previewScaler;
    qint64 previewPictures = 0;
    if (previewSize.isValid())
        QObject::connect(&engine, &CaptureEngine::frameReady, &app, [&] {
            const ff::SharedFrame frame = engine.takeLatestFrame();
            if (frame && !previewScaler.toImage(frame.get(), previewSize).isNull())
                ++previewPictures;
        }, Qt::QueuedConnection);
    QString error;
    if (!engine.startPreview(camera, camera.sizes[0], fps, &error))
        return fail(error);
    if (engine.frameSize() != size)
        return fail(QStringLiteral("the camera delivers %1x%2, not the size asked for")
                        .arg(engine.frameSize().width()).arg(engine.frameSize().height()));

    RecordingSettings s;
    s.fileName = QFileInfo(out).absoluteFilePath();
    s.wmv = format == QLatin1String("wmv");
    s.frameRate = av_d2q(fps, 1001000);
    std::unique_ptr<audio::AudioCapture> capture;
    QString source;
    if (audioMode != QLatin1String("none") && audioMode != QLatin1String("test") &&
        audioMode != QLatin1String("pulse"))
        return fail(QStringLiteral("--audio takes test, pulse or none"));
    if (audioMode != QLatin1String("none")) {
        s.audio = true;
        s.sampleRate = 44100;
        s.channels = 2;
        if (audioMode == QLatin1String("pulse")) {
            // the server's default source comes first
            const auto sources = audio::PulseClient::instance().sources();
            if (sources.isEmpty())
                return fail(QStringLiteral("no PulseAudio source"));
            source = sources.first().name;
            s.sampleRate = sources.first().sampleRate > 0 ? sources.first().sampleRate : 44100;
            s.channels = std::clamp(sources.first().channels, 1, 2);
        }
    }
    TRecordingError type = re_None;
    const auto t0 = std::chrono::steady_clock::now();
    if (!engine.startRecording(s, &error, &type))
        return fail(error);
    if (s.audio) {
        capture = std::make_unique<audio::AudioCapture>();
        if (!capture->start(source, audio::AudioFormat{s.sampleRate, s.channels},
                            [&engine](const int16_t *samples, int frames, qint64 ns) {
                                engine.pushAudio(samples, frames, ns);
                            }))
            return fail(capture->errorString());
    }
    // Waits with the event loop turning, as the window's thread does.
    auto sleepUntil = [&](double secs) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            t0 + std::chrono::duration<double>(secs) - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        QEventLoop loop;
        QTimer::singleShot(int(left.count()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    if (pauseAt >= 0 && pauseFor > 0 && pauseAt < seconds) {
        sleepUntil(pauseAt);
        engine.pauseRecording();
        sleepUntil(std::min(seconds, pauseAt + pauseFor));
        engine.resumeRecording();
    }
    sleepUntil(seconds);
    const std::shared_ptr<Recorder> rec = engine.lastRecorder();
    engine.stopRecording();
    engine.waitForRecordings();
    if (capture)
        capture->stop();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    engine.stopPreview();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const RecorderStats &st = rec->stats();
    std::printf("{\"frames_captured\": %lld, \"frames_written\": %lld, \"frames_dropped\": %lld, "
                "\"frames_duplicated\": %lld, \"cpu_user_s\": %.3f, \"cpu_sys_s\": %.3f, \"wall_s\": %.3f, "
                "\"peak_rss_mb\": %.1f, \"bytes_written\": %lld, \"preview_pictures\": %lld}\n",
                (long long)st.framesCaptured.load(), (long long)st.framesWritten.load(),
                (long long)st.framesDropped.load(), (long long)st.framesDuplicated.load(),
                ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6, ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6, wall,
                ru.ru_maxrss / 1024.0, (long long)QFileInfo(out).size(), (long long)previewPictures);
    return 0;
}
