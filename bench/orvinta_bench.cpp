// Records from the test camera without a window and prints one JSON line of figures:
//   orvinta-bench --size WxH --fps N --seconds S --format avi|wmv --audio test|pulse|none
//                 --overlay PNG --pause-at S --pause-for S --out FILE
// --seconds is the wall-clock time from start to stop, a pause included.
#include "CaptureEngine.h"
#include "VideoDevices.h"

#include "Audio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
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
        else used = false;
        if (!used)
            return fail(QStringLiteral("unknown option %1").arg(a));
        ++i;
    }
    if (!size.isValid() || size.isEmpty() || fps <= 0 || seconds <= 0 || out.isEmpty() ||
        (format != QLatin1String("avi") && format != QLatin1String("wmv")))
        return fail(QStringLiteral("bad arguments"));

    VideoDeviceInfo camera;
    camera.name = QStringLiteral("Test Camera");
    camera.test = true;
    camera.sizes = {{size, PixelFormat::Yuyv}};
    CaptureEngine engine;
    if (!overlay.isEmpty()) {
        OverlaySettings o;
        o.image = QImage(overlay);
        if (o.image.isNull())
            return fail(QStringLiteral("cannot read %1").arg(overlay));
        o.enabled = o.alphaBlend = o.transparent = true;
        engine.setOverlay(1, o);
    }
    QString error;
    if (!engine.startPreview(camera, camera.sizes[0], fps, &error))
        return fail(error);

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
    auto sleepUntil = [&](double secs) {
        std::this_thread::sleep_until(t0 + std::chrono::duration<double>(secs));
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
                "\"peak_rss_mb\": %.1f, \"bytes_written\": %lld}\n",
                (long long)st.framesCaptured.load(), (long long)st.framesWritten.load(),
                (long long)st.framesDropped.load(), (long long)st.framesDuplicated.load(),
                ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6, ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6, wall,
                ru.ru_maxrss / 1024.0, (long long)QFileInfo(out).size());
    return 0;
}
