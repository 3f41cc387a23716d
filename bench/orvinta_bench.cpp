// Records from a camera without a window and prints one JSON line of figures:
//   orvinta-bench --size WxH --fps N --seconds S --format avi|wmv|mp4|mkv --audio test|pulse|none
//                 --overlay PNG --pause-at S --pause-for S --out FILE
//                 --camera test|mjpeg:FILE --preview WxH --repeat N --crf N
//   orvinta-bench --rewrite FILE
//   orvinta-bench --encode CAMERA_FILE --fps N --format avi|mp4|mkv --crf N --out FILE
// --seconds is the wall-clock time from start to stop, a pause included. --camera test (the
// default) is the generated test camera; mjpeg:FILE plays an MJPEG file (AVI or raw) as a USB
// webcam delivers it, decoded by the engine like a V4L2 camera's buffers. --preview makes the
// preview pictures the window makes: each new frame converted to RGB at that size on the
// capture thread, and the newest taken by this (the window's) thread. With --repeat N the
// process makes N recordings in a row (FILE with _1.._N before the suffix) and prints one line
// per recording with its resident memory once finished ("rss_mb"), then the summary line;
// "ui_cpu_s" is the CPU time of the window's thread. A failed recording puts its message in
// "error" and the exit status is 1. --crf sets the H.264 quality of MP4 and MKV.
// --rewrite turns a finished fragmented MP4 into one piece with its index in front, as a
// recording's stop does, and prints {"seconds": ..., "outcome": ...}. --encode records every
// picture of a camera file, in order and stamped at the frame rate, as fast as the recorder takes
// them (not in real time, so that none is lost on a busy machine): what the recorder's own
// encoder settings make of the camera's pictures.
#include "engine/CaptureEngine.h"
#include "engine/Repair.h"
#include "engine/VideoDevices.h"

#include "platform/audio/Audio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace engine;

static int fail(const QString &text)
{
    QTextStream(stderr) << "orvinta-bench: " << text << "\n";
    return 2;
}

// Resident memory now (not the peak), in MB.
static double residentMb()
{
    FILE *f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

static QString jsonText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return out;
}

// Runs the event loop, as the window's thread does, until the time since t0 reaches secs or the
// recording has finished (or failed to start). Woken only by those: a timer looking every few milliseconds would
// be counted as the program's own cost.
static void runUntil(std::chrono::steady_clock::time_point t0, double secs, const bool &finished,
                     const CaptureEngine &engine)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t0 + std::chrono::duration<double>(secs) -
                                                                   std::chrono::steady_clock::now());
    if (finished || left.count() <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(left, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &CaptureEngine::recordingFinished, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &CaptureEngine::recordingStarted, &loop, [&loop](const QString &, bool ok) {
        if (!ok)
            loop.quit();
    });
    loop.exec();
}

struct Outcome {
    bool finished = false;
    int error = re_None;
    QString message;
};

static int rewrite(const QString &path)
{
    const auto t0 = std::chrono::steady_clock::now();
    const RepairOutcome o = repairRecording(path, InProgressMark::identityOf(path));
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("{\"seconds\": %.3f, \"outcome\": %d, \"detail\": \"%s\"}\n", secs, int(o.kind),
                qPrintable(jsonText(o.detail)));
    return o.kind == RepairOutcome::Repaired ? 0 : 1;
}

static qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

static int encodeEvery(const QString &source, RecordingSettings s)
{
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(source).constData(), nullptr, nullptr) < 0)
        return fail(QStringLiteral("cannot open %1").arg(source));
    const ff::InputPtr in(raw);
    const int vi = avformat_find_stream_info(raw, nullptr) >= 0
                       ? av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    if (vi < 0)
        return fail(QStringLiteral("no pictures in %1").arg(source));
    const AVCodecParameters *par = raw->streams[vi]->codecpar;
    const AVCodec *codec = avcodec_find_decoder(par->codec_id);
    ff::CodecContextPtr dec(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!dec || avcodec_parameters_to_context(dec.get(), par) < 0 || avcodec_open2(dec.get(), codec, nullptr) < 0)
        return fail(QStringLiteral("no decoder for %1").arg(source));
    s.size = QSize(par->width, par->height);
    const qint64 interval = qint64(1e9 * s.frameRate.den / s.frameRate.num);
    const qint64 t0 = steadyNs();
    std::atomic<int> state{0}; // 1 open, -1 not opened, 2 finished
    QString error;
    Recorder rec(s);
    rec.start(t0, [&](bool ok, TRecordingError, const QString &why) {
        error = why;
        state = ok ? 1 : -1;
    }, [&](TRecordingError, const QString &why) {
        error = why;
        state = 2;
    });
    while (state == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (state < 0)
        return fail(error);
    ff::SwsPtr sws;
    ff::PacketPtr pkt = ff::makePacket();
    ff::FramePtr frame = ff::makeFrame();
    qint64 n = 0;
    const auto push = [&] {
        while (avcodec_receive_frame(dec.get(), frame.get()) >= 0) {
            if (!sws)
                sws.reset(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                         frame->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
            ff::SharedFrame picture = ff::allocVideoFrame(frame->width, frame->height, AV_PIX_FMT_YUV420P);
            if (!sws || !picture)
                return;
            sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, picture->data, picture->linesize);
            av_frame_unref(frame.get());
            // A few pictures ahead of the encoder at most: none is refused by a full queue.
            const RecorderStats &st = rec.stats();
            while (st.framesCaptured - st.framesWritten - st.framesDropped > 4)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            rec.pushVideo(std::move(picture), t0 + n++ * interval);
        }
    };
    while (av_read_frame(raw, pkt.get()) >= 0) {
        if (pkt->stream_index == vi && avcodec_send_packet(dec.get(), pkt.get()) >= 0)
            push();
        av_packet_unref(pkt.get());
    }
    avcodec_send_packet(dec.get(), nullptr);
    push();
    rec.stop(t0 + n * interval, false);
    rec.join();
    const RecorderStats &st = rec.stats();
    std::printf("{\"pictures\": %lld, \"frames_written\": %lld, \"frames_dropped\": %lld, \"frames_duplicated\": %lld, "
                "\"error\": \"%s\"}\n",
                (long long)n, (long long)st.framesWritten.load(), (long long)st.framesDropped.load(),
                (long long)st.framesDuplicated.load(), qPrintable(jsonText(error)));
    return error.isEmpty() ? 0 : 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--rewrite") == 0)
        return rewrite(QString::fromLocal8Bit(argv[2]));
    QSize size(1280, 720);
    double fps = 30, seconds = 10, pauseAt = -1, pauseFor = 0;
    int repeat = 1, crf = kH264DefaultCrf;
    QString encode;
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
        else if (a == QLatin1String("--repeat")) repeat = v.toInt();
        else if (a == QLatin1String("--crf")) crf = v.toInt();
        else if (a == QLatin1String("--encode")) encode = v;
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
    const std::optional<Container> container = containerOfPath(QStringLiteral("x.") + format);
    if (!size.isValid() || size.isEmpty() || fps <= 0 || seconds <= 0 || out.isEmpty() || repeat < 1 || !container)
        return fail(QStringLiteral("bad arguments"));
    if (!encode.isEmpty()) {
        RecordingSettings r;
        r.fileName = QFileInfo(out).absoluteFilePath();
        r.container = *container;
        r.h264Crf = crf;
        r.frameRate = av_d2q(fps, 1001000);
        return encodeEvery(encode, r);
    }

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
    // The window's preview: the newest picture when the UI thread gets to it, never a queue.
    qint64 previewPictures = 0;
    if (previewSize.isValid()) {
        engine.setPreviewSize(previewSize);
        QObject::connect(&engine, &CaptureEngine::frameReady, &app, [&] {
            if (!engine.takeLatestPicture().isNull())
                ++previewPictures;
        }, Qt::QueuedConnection);
    }
    QString error;
    {
        QEventLoop opening;
        bool opened = false;
        QObject::connect(&engine, &CaptureEngine::previewStarted, &opening, [&](bool ok, const QString &why) {
            opened = ok;
            error = why;
            opening.quit();
        });
        if (!engine.startPreview(camera, camera.sizes[0], fps))
            return fail(QStringLiteral("no camera"));
        opening.exec();
        if (!opened)
            return fail(error);
    }
    if (engine.frameSize() != size)
        return fail(QStringLiteral("the camera delivers %1x%2, not the size asked for")
                        .arg(engine.frameSize().width()).arg(engine.frameSize().height()));

    RecordingSettings s;
    s.fileName = QFileInfo(out).absoluteFilePath();
    s.container = *container;
    s.h264Crf = crf;
    s.frameRate = av_d2q(fps, 1001000);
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
    Outcome outcome;
    QObject::connect(&engine, &CaptureEngine::recordingFinished, &app,
                     [&](const QString &, int error, const QString &message) {
                         outcome.finished = true;
                         outcome.error = error;
                         outcome.message = message;
                     });
    // A file that cannot be opened ends the recording before it began.
    QObject::connect(&engine, &CaptureEngine::recordingStarted, &app,
                     [&](const QString &, bool ok, const QString &message) {
                         if (ok)
                             return;
                         outcome.finished = true;
                         outcome.error = re_CannotOpenOutput;
                         outcome.message = message;
                     });
    const QFileInfo outInfo(s.fileName);
    QString firstError;
    std::shared_ptr<Recorder> rec;
    double wall = 0;
    for (int n = 1; n <= repeat; ++n) {
        if (repeat > 1)
            s.fileName = outInfo.absolutePath() + QStringLiteral("/%1_%2.%3")
                                                      .arg(outInfo.completeBaseName()).arg(n).arg(outInfo.suffix());
        outcome = Outcome();
        TRecordingError type = re_None;
        const auto t0 = std::chrono::steady_clock::now();
        if (!engine.startRecording(s, &error, &type))
            return fail(error);
        rec = engine.lastRecorder();
        std::unique_ptr<audio::AudioCapture> capture;
        if (s.audio) {
            capture = std::make_unique<audio::AudioCapture>();
            if (!capture->start(source, audio::AudioFormat{s.sampleRate, s.channels},
                                [&engine](const int16_t *samples, int frames, qint64 ns) {
                                    engine.pushAudio(samples, frames, ns);
                                }))
                return fail(capture->errorString());
        }
        if (pauseAt >= 0 && pauseFor > 0 && pauseAt < seconds) {
            runUntil(t0, pauseAt, outcome.finished, engine);
            engine.pauseRecording();
            runUntil(t0, std::min(seconds, pauseAt + pauseFor), outcome.finished, engine);
            engine.resumeRecording();
        }
        runUntil(t0, seconds, outcome.finished, engine);
        engine.stopRecording();
        runUntil(t0, seconds + 60, outcome.finished, engine);
        if (capture)
            capture->stop();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        QString error = outcome.finished ? outcome.message : QStringLiteral("the recording did not finish");
        if (outcome.finished && outcome.error != re_None && error.isEmpty())
            error = recordingErrorText(TRecordingError(outcome.error));
        if (firstError.isEmpty())
            firstError = error;
        if (repeat > 1) {
            const RecorderStats &st = rec->stats();
            std::printf("{\"recording\": %d, \"rss_mb\": %.1f, \"frames_written\": %lld, \"bytes_written\": %lld, "
                        "\"error\": \"%s\"}\n",
                        n, residentMb(), (long long)st.framesWritten.load(), (long long)QFileInfo(s.fileName).size(),
                        qPrintable(jsonText(error)));
            std::fflush(stdout);
        }
    }
    engine.stopPreview();
    rusage ru{}, ui{};
    getrusage(RUSAGE_SELF, &ru);
    // This (the window's) thread alone, apart from the other threads' run-to-run spread.
    getrusage(RUSAGE_THREAD, &ui);
    const RecorderStats &st = rec->stats();
    std::printf("{\"frames_captured\": %lld, \"frames_written\": %lld, \"frames_dropped\": %lld, "
                "\"frames_duplicated\": %lld, \"cpu_user_s\": %.3f, \"cpu_sys_s\": %.3f, \"wall_s\": %.3f, "
                "\"peak_rss_mb\": %.1f, \"rss_mb\": %.1f, \"bytes_written\": %lld, \"preview_pictures\": %lld, "
                "\"ui_cpu_s\": %.3f, \"recordings\": %d, \"error\": \"%s\"}\n",
                (long long)st.framesCaptured.load(), (long long)st.framesWritten.load(),
                (long long)st.framesDropped.load(), (long long)st.framesDuplicated.load(),
                ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6, ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6, wall,
                ru.ru_maxrss / 1024.0, residentMb(), (long long)QFileInfo(s.fileName).size(),
                (long long)previewPictures,
                ui.ru_utime.tv_sec + ui.ru_utime.tv_usec / 1e6 + ui.ru_stime.tv_sec + ui.ru_stime.tv_usec / 1e6, repeat,
                qPrintable(jsonText(firstError)));
    return firstError.isEmpty() ? 0 : 1;
}
