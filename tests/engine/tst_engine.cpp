#include "engine/CaptureEngine.h"
#include "engine/FrameGrid.h"
#include "tests/support/MediaCheck.h"
#include "engine/Recorder.h"
#include "engine/VideoDevices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <thread>

using namespace engine;

namespace {

RecordingSettings settingsFor(const QString &fileName)
{
    RecordingSettings s;
    s.fileName = fileName;
    s.frameRate = {20, 1};
    return s;
}

// A flat picture of one brightness (Y 16..235).
ff::SharedFrame flatFrame(int width, int height, int luma)
{
    ff::SharedFrame f = ff::allocVideoFrame(width, height, AV_PIX_FMT_YUV420P);
    memset(f->data[0], luma, size_t(f->linesize[0]) * height);
    memset(f->data[1], 128, size_t(f->linesize[1]) * height / 2);
    memset(f->data[2], 128, size_t(f->linesize[2]) * height / 2);
    return f;
}

} // namespace

// The capture engine on its own: resources, threads and waits.
class TestEngine : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A pipe whose reader went away must fail the write, not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
    }

    // ---- the frame-rate grid -------------------------------------------------------------

    void frameGrid_data()
    {
        // Frames at capture moments (ms after the start) on a 100 ms grid; an optional pause.
        // Each frame: T taken, Rn taken after n repeats of the previous picture, D dropped,
        // P inside a pause.
        QTest::addColumn<QList<int>>("frames");
        QTest::addColumn<int>("pauseAt");
        QTest::addColumn<int>("resumeAt");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<int>("endIndex");
        QTest::newRow("steady with jitter") << QList<int>{0, 110, 190, 305, 395, 500} << -1 << -1
                                            << "T T T T T T" << 640 << 6;
        QTest::newRow("phase taken from the first frame") << QList<int>{30, 135, 225, 330} << -1 << -1
                                                          << "T T T T" << 430 << 4;
        QTest::newRow("late: a gap is filled") << QList<int>{0, 100, 200, 600, 700} << -1 << -1
                                               << "T T T R3 T" << 800 << 8;
        QTest::newRow("early: twice the rate") << QList<int>{0, 50, 100, 150, 200, 250, 300} << -1 << -1
                                               << "T T T D T D T" << 350 << 4;
        QTest::newRow("a frame before the start") << QList<int>{-300, 0, 100} << -1 << -1 << "D T T" << 200 << 2;
        // 1010 ms paused count as 1000: the frames after it keep their place on the grid.
        QTest::newRow("pause") << QList<int>{0, 100, 200, 300, 800, 1300, 1400} << 250 << 1260
                               << "T T T P P T T" << 1500 << 5;
        QTest::newRow("stop while paused") << QList<int>{0, 100, 200, 300} << 250 << -1 << "T T T P" << 900 << 2;
    }
    void frameGrid()
    {
        QFETCH(QList<int>, frames);
        QFETCH(int, pauseAt);
        QFETCH(int, resumeAt);
        QFETCH(QString, expected);
        QFETCH(int, stopAt);
        QFETCH(int, endIndex);
        const qint64 ms = 1000000, t0 = 5000 * ms;
        Timeline timeline(t0, 100 * ms);
        if (pauseAt >= 0)
            timeline.pause(t0 + pauseAt * ms);
        if (resumeAt >= 0)
            timeline.resume(t0 + resumeAt * ms);
        FrameGrid grid;
        QStringList got;
        for (int at : frames) {
            const FrameGrid::Placement p = grid.place(t0 + at * ms, timeline);
            switch (p.action) {
            case FrameGrid::Action::Paused: got << "P"; break;
            case FrameGrid::Action::Drop: got << "D"; break;
            case FrameGrid::Action::Take:
                got << (p.repeats ? QStringLiteral("R%1").arg(p.repeats) : QStringLiteral("T"));
                for (qint64 i = 0; i <= p.repeats; ++i)
                    grid.advance();
            }
        }
        QCOMPARE(got.join(' '), expected);
        QCOMPARE(timeline.endIndex(t0 + stopAt * ms), endIndex);
    }

    void unconvertibleFrameKeepsTime_data()
    {
        // Ten frames at 10 fps; one is of another size (a camera that changed its mode), which
        // neither the encoder nor the conversion to its format takes. Per slot: the frame shown.
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<int>("bad");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("MPEG-4 V2, a frame in the middle") << "msmpeg4v2" << 5 << QList<int>{0, 1, 2, 3, 4, 4, 6, 7, 8, 9};
        QTest::newRow("Motion JPEG (converted), a frame in the middle")
            << "mjpeg" << 5 << QList<int>{0, 1, 2, 3, 4, 4, 6, 7, 8, 9};
        QTest::newRow("the first frame") << "msmpeg4v2" << 0 << QList<int>{1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void unconvertibleFrameKeepsTime()
    {
        QFETCH(QString, encoder);
        QFETCH(int, bad);
        QFETCH(QList<int>, shown);
        RecordingSettings s = settingsFor(m_dir.filePath(QStringLiteral("unconvertible_%1_%2.avi").arg(encoder).arg(bad)));
        s.videoEncoder = encoder;
        s.videoQuality = 2;
        s.size = QSize(64, 48);
        s.frameRate = {10, 1};
        Recorder rec(s);
        const qint64 t0 = 1000000000000LL, ms = 1000000;
        std::atomic<int> error{-1};
        QString why;
        QVERIFY2(startAndWaitOpen(rec, t0, [&](TRecordingError e, const QString &) { error = e; }, &why), qPrintable(why));
        auto luma = [](int i) { return 16 + 20 * i; };
        for (int i = 0; i < 10; ++i) {
            rec.pushVideo(i == bad ? flatFrame(64, 96, 235) : flatFrame(64, 48, luma(i)), t0 + i * 100 * ms + 3 * ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        rec.stop(t0 + 1000 * ms);
        rec.join();
        QCOMPARE(error.load(), int(re_None));
        QCOMPARE(rec.stats().framesUnconverted.load(), 1);
        QCOMPARE(rec.stats().framesWritten.load(), 10);
        const Decoded d = decodeFile(s.fileName, true);
        QCOMPARE(d.videoFrames, 10);
        QStringList got, want;
        for (int slot = 0; slot < 10; ++slot) {
            // Y to full-range grey
            const int grey = qGray(d.frames[slot].pixel(32, 24));
            got << QString::number(std::lround((grey * 219.0 / 255 + 16 - 16) / 20));
            want << QString::number(shown[slot]);
        }
        QCOMPARE(got.join(' '), want.join(' '));
    }

    void soundThatEndsEarlyEndsWithThePictures()
    {
        // The microphone goes quiet half-way (unplugged, a server that stopped answering): the
        // silence that stands in for it reaches the stop and no further, however long the
        // recorder waits for late sound.
        RecordingSettings s = settingsFor(m_dir.filePath(QStringLiteral("sound_ends_early.avi")));
        s.size = QSize(64, 48);
        s.frameRate = {10, 1};
        s.audio = true;
        Recorder rec(s);
        const qint64 ms = 1000000, t0 = steadyNowNs();
        QString why;
        QVERIFY2(startAndWaitOpen(rec, t0, [](TRecordingError, const QString &) {}, &why), qPrintable(why));
        for (int i = 0; i < 10; ++i)
            rec.pushVideo(flatFrame(64, 48, 100), t0 + i * 100 * ms + 3 * ms);
        std::vector<int16_t> block(441 * 2, 1000);
        for (int i = 0; i < 50; ++i) // 0.5 s in 10 ms blocks
            rec.pushAudio(block.data(), 441, t0 + i * 10 * ms);
        rec.stop(t0 + 1000 * ms);
        rec.join();
        const Decoded d = decodeFile(s.fileName);
        QCOMPARE(d.videoFrames, 10);
        QVERIFY2(std::abs(d.audioSeconds() - d.videoSeconds()) <= 0.03,
                 qPrintable(QStringLiteral("audio %1 s video %2 s").arg(d.audioSeconds()).arg(d.videoSeconds())));
    }

    // A sound server's source hands over its sound late and in long blocks (here about 0.4 s),
    // the first of them begun before the start, the last after the stop. The blocks that came
    // before the stop reach past the file's end: the stop moment on the picture grid, here
    // rounded down, with no picture captured after that slot (the camera's pictures come late in
    // each interval). The track still ends less than one frame of its encoder after the last
    // picture (also where the sound ends a few samples short of an encoder frame, which makes an
    // encoder pad the end with a frame of its own), and starts with the first.
    void soundEndsWithThePictures_data()
    {
        QTest::addColumn<Container>("container");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<int>("frameSamples"); // the sound encoder's frame, at its rate; 1: no frames
        QTest::addColumn<int>("pauseAt");      // ms after the start; -1: no pause
        QTest::addColumn<int>("resumeAt");     // -1: stopped while paused
        QTest::addColumn<int>("stopAt");       // ms after the start
        QTest::addColumn<int>("pictures");     // the file's length
        const auto avi = Container::Avi, wmv = Container::Wmv, mp4 = Container::Mp4, mkv = Container::Mkv;
        // Stopped at 2090 ms: slot 10.45, the file ends at 2.0 s; sound came up to 2050 ms.
        QTest::newRow("AVI MP3, stop") << avi << "libmp3lame" << 1152 << -1 << -1 << 2090 << 10;
        QTest::newRow("AVI PCM, stop") << avi << "pcm_s16le" << 1 << -1 << -1 << 2090 << 10;
        QTest::newRow("WMV, stop") << wmv << "wmav2" << 2048 << -1 << -1 << 2090 << 10;
        QTest::newRow("MP4, stop") << mp4 << "aac" << 1024 << -1 << -1 << 2090 << 10;
        QTest::newRow("MKV, stop") << mkv << "libopus" << 960 << -1 << -1 << 2090 << 10;
        // 440 ms paused count as 400: the stop is at 1690 ms of output, slot 8.45.
        QTest::newRow("AVI MP3, paused, stop") << avi << "libmp3lame" << 1152 << 600 << 1040 << 2090 << 8;
        QTest::newRow("MP4, paused, stop") << mp4 << "aac" << 1024 << 600 << 1040 << 2090 << 8;
        // Paused at 1690 ms: the file ends where the pause began, slot 8.45.
        QTest::newRow("AVI MP3, stop while paused") << avi << "libmp3lame" << 1152 << 1690 << -1 << 2090 << 8;
        QTest::newRow("WMV, stop while paused") << wmv << "wmav2" << 2048 << 1690 << -1 << 2090 << 8;
        QTest::newRow("MKV, stop while paused") << mkv << "libopus" << 960 << 1690 << -1 << 2090 << 8;
        // Three pictures: 26460 samples, 36 short of 23 MP3 frames.
        QTest::newRow("AVI MP3, ends just short of a frame") << avi << "libmp3lame" << 1152 << -1 << -1 << 690 << 3;
    }
    void soundEndsWithThePictures()
    {
        QFETCH(Container, container);
        QFETCH(QString, encoder);
        QFETCH(int, frameSamples);
        QFETCH(int, pauseAt);
        QFETCH(int, resumeAt);
        QFETCH(int, stopAt);
        QFETCH(int, pictures);
        RecordingSettings s = settingsFor(m_dir.filePath(QStringLiteral("sound_end_%1.%2")
                                                             .arg(QTest::currentDataTag())
                                                             .arg(containerSpec(container).extension)
                                                             .replace(QRegularExpression("[ ,]+"), "_")));
        s.container = container;
        s.audioEncoder = encoder;
        s.size = QSize(64, 48);
        s.frameRate = {5, 1};
        s.audio = true;
        Recorder rec(s);
        constexpr qint64 ms = 1000000;
        constexpr int rate = 44100, block = 18346;           // 416 ms
        constexpr qint64 firstSample = -1323, onset = 17640; // -30 ms; the tone from 400 ms on
        const qint64 t0 = steadyNowNs() + 20 * ms;
        QString why;
        QVERIFY2(startAndWaitOpen(rec, t0, [](TRecordingError, const QString &) {}, &why), qPrintable(why));
        const auto at = [t0](qint64 ns) {
            std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t0 + ns)));
        };
        const auto sampleNs = [](qint64 sample) { return sample * 1000000000LL / rate; };
        const qint64 stopNs = stopAt * ms;
        qint64 nextPicture = 150 * ms, nextBlock = firstSample;
        bool paused = false, resumed = false, stopped = false;
        std::vector<int16_t> samples(size_t(block) * 2);
        while (sampleNs(nextBlock) < stopNs) {
            // Each block is handed over once its last sample has been captured.
            const qint64 blockDue = sampleNs(nextBlock + block);
            qint64 due = stopped ? blockDue : std::min({nextPicture, blockDue, stopNs});
            if (pauseAt >= 0 && !paused)
                due = std::min(due, pauseAt * ms);
            else if (paused && resumeAt >= 0 && !resumed)
                due = std::min(due, resumeAt * ms);
            at(due);
            if (!stopped && due == stopNs) {
                rec.stop(t0 + stopNs);
                stopped = true;
            } else if (pauseAt >= 0 && !paused && due == pauseAt * ms) {
                rec.pause(t0 + due);
                paused = true;
            } else if (paused && resumeAt >= 0 && !resumed && due == resumeAt * ms) {
                rec.resume(t0 + due);
                resumed = true;
            } else if (!stopped && due == nextPicture) {
                rec.pushVideo(flatFrame(64, 48, 100), t0 + nextPicture);
                nextPicture += 200 * ms;
            } else {
                for (qint64 i = 0; i < block; ++i) {
                    const qint64 n = nextBlock + i;
                    const auto v = n < onset ? int16_t(0) : int16_t(16000 * std::sin(2 * M_PI * 440 * double(n) / rate));
                    samples[size_t(2 * i)] = samples[size_t(2 * i + 1)] = v;
                }
                rec.pushAudio(samples.data(), block, t0 + sampleNs(nextBlock));
                nextBlock += block;
            }
        }
        rec.join();
        QCOMPARE(rec.stats().framesWritten.load(), pictures);
        const Decoded d = decodeFile(s.fileName);
        QCOMPARE(d.videoFrames, pictures);
        // The sound comes out at the encoder's rate (Opus: 48 kHz).
        const int outRate = d.sampleRate;
        QVERIFY(outRate > 0);
        const qint64 beyond = qint64(d.audio.size()) - qint64(pictures) * outRate / 5;
        QVERIFY2(beyond >= 0 && beyond < frameSamples,
                 qPrintable(QStringLiteral("%1 samples of sound after the last picture").arg(beyond)));
        const auto heard = std::find_if(d.audio.cbegin(), d.audio.cend(), [](float v) { return std::abs(v) > 0.1f; });
        const qint64 start = (heard - d.audio.cbegin()) * rate / outRate; // at the captured rate
        QVERIFY2(std::abs(start - onset) <= 441,
                 qPrintable(QStringLiteral("the tone starts at %1 ms instead of 400 ms").arg(start * 1000.0 / rate)));
    }

    // ---- opening the file ----------------------------------------------------------------

    void slowOpenHoldsNoCaller()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("slow.avi")), copy = m_dir.filePath(QStringLiteral("slow_copy.avi"));
        SlowTarget target(fifo, copy);
        QVERIFY(target.ok());
        CaptureEngine engine;
        QVERIFY(previewRuns(engine));
        QSignalSpy started(&engine, &CaptureEngine::recordingStarted);
        QSignalSpy finished(&engine, &CaptureEngine::recordingFinished);
        constexpr int interval = 50; // one frame at 20 fps
        TickWatch ticks(interval);
        QTest::qWait(3 * interval);
        QElapsedTimer call;
        call.start();
        QString error;
        TRecordingError type = re_None;
        QVERIFY2(engine.startRecording(settingsFor(fifo), &error, &type), qPrintable(error));
        const qint64 startMs = call.elapsed();
        QElapsedTimer recorded;
        recorded.start();
        QVERIFY(engine.recording());
        QTest::qWait(500);
        QCOMPARE(started.count(), 0); // still opening
        target.release();
        QVERIFY(started.wait(5000));
        QCOMPARE(started.first().at(1).toBool(), true);
        QTest::qWait(1000);
        engine.stopRecording();
        const double seconds = recorded.elapsed() / 1000.0;
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().at(1).toInt(), int(re_None));
        target.waitCopied();
        QVERIFY2(startMs < interval, qPrintable(QStringLiteral("the start took %1 ms").arg(startMs)));
        QVERIFY2(ticks.worstGapMs() <= 2 * interval,
                 qPrintable(QStringLiteral("a tick came %1 ms after the one before").arg(ticks.worstGapMs())));
        // The recording began when it was asked for: the half second the file took to open is in it.
        const Decoded d = decodeFile(copy);
        QVERIFY2(std::abs(d.videoSeconds() - seconds) <= 0.15,
                 qPrintable(QStringLiteral("%1 s of video in %2 s").arg(d.videoSeconds()).arg(seconds)));
    }

    void endWhileOpening()
    {
        // The program ends while the file hangs in its open: the engine does not wait for it.
        const QString fifo = m_dir.filePath("ending.avi");
        SlowTarget target(fifo, m_dir.filePath("ending_copy.avi"));
        QVERIFY(target.ok());
        auto engine = std::make_unique<CaptureEngine>();
        QVERIFY(previewRuns(*engine));
        QString error;
        TRecordingError type = re_None;
        QVERIFY2(engine->startRecording(settingsFor(fifo), &error, &type), qPrintable(error));
        QTest::qWait(200);
        QElapsedTimer call;
        call.start();
        engine.reset();
        QVERIFY2(call.elapsed() < 100, qPrintable(QStringLiteral("the end took %1 ms").arg(call.elapsed())));
        // Should the open return after all, the recorder removes what it opened, on its own.
        target.release();
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(fifo), 5000);
    }

    void stopOrPauseWhileOpening_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("stop") << false;
        QTest::newRow("pause") << true;
    }
    void stopOrPauseWhileOpening()
    {
        QFETCH(bool, pause);
        const QString tag = pause ? QStringLiteral("pause") : QStringLiteral("stop");
        const QString fifo = m_dir.filePath(tag + ".avi"), copy = m_dir.filePath(tag + "_copy.avi");
        SlowTarget target(fifo, copy);
        QVERIFY(target.ok());
        CaptureEngine engine;
        QVERIFY(previewRuns(engine));
        QSignalSpy started(&engine, &CaptureEngine::recordingStarted);
        QSignalSpy finished(&engine, &CaptureEngine::recordingFinished);
        QString error;
        TRecordingError type = re_None;
        QVERIFY2(engine.startRecording(settingsFor(fifo), &error, &type), qPrintable(error));
        QElapsedTimer call;
        if (!pause) {
            QTest::qWait(200);
            call.start();
            engine.stopRecording();
            QVERIFY(call.elapsed() < 50);
            QTest::qWait(300);
            QCOMPARE(started.count(), 0); // the open still hangs
            target.release();
            QVERIFY(started.wait(5000));
            QCOMPARE(started.first().at(1).toBool(), false);
            QVERIFY(!started.first().at(2).toString().isEmpty());
            QVERIFY(!engine.recording());
            target.endCopy();
            QVERIFY(!QFileInfo::exists(fifo)); // nothing is left where the file was to be
            QCOMPARE(QFileInfo(copy).size(), 0);
            QTest::qWait(300);
            QCOMPARE(finished.count(), 0);
            return;
        }
        // Paused at once, resumed once the file is open: only the second after it is recorded.
        engine.pauseRecording();
        QTest::qWait(300);
        target.release();
        QVERIFY(started.wait(5000));
        QCOMPARE(started.first().at(1).toBool(), true);
        QTest::qWait(300);
        engine.resumeRecording();
        call.start();
        QTest::qWait(1000);
        engine.stopRecording();
        const double seconds = call.elapsed() / 1000.0;
        QVERIFY(finished.wait(5000));
        target.waitCopied();
        const Decoded d = decodeFile(copy);
        QVERIFY2(std::abs(d.videoSeconds() - seconds) <= 0.15,
                 qPrintable(QStringLiteral("%1 s of video for %2 s recorded").arg(d.videoSeconds()).arg(seconds)));
    }

    void finishedRecordingsAreFreed()
    {
        CaptureEngine engine;
        QString error;
        QVERIFY(previewRuns(engine));
        QSignalSpy finished(&engine, &CaptureEngine::recordingFinished);
        std::vector<std::weak_ptr<Recorder>> recorders;
        for (int i = 0; i < 3; ++i) {
            TRecordingError type = re_None;
            QVERIFY2(engine.startRecording(settingsFor(m_dir.filePath(QStringLiteral("freed%1.avi").arg(i))), &error,
                                           &type),
                     qPrintable(error));
            recorders.push_back(engine.lastRecorder());
            QTest::qWait(300);
            engine.stopRecording();
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), i + 1, 5000);
        }
        QCoreApplication::processEvents();
        // Every finished recording is gone but the last, whose counters the engine still shows.
        for (size_t i = 0; i + 1 < recorders.size(); ++i)
            QVERIFY2(recorders[i].expired(), qPrintable(QStringLiteral("recorder %1 still alive").arg(i)));
        QVERIFY(!recorders.back().expired());
        QVERIFY(engine.lastRecorder()->stats().framesWritten > 0);
    }

    // The camera's pictures: one held is never handed out again, one let go is, and pictures
    // outlive the pool that made them (a recording still encoding when the camera closes).
    void picturesUsedAgain()
    {
        auto pool = std::make_unique<ff::FramePool>();
        ff::SharedFrame a = pool->get(642, 362, AV_PIX_FMT_YUV420P);
        ff::SharedFrame b = pool->get(642, 362, AV_PIX_FMT_YUV420P);
        QVERIFY(a && b);
        QVERIFY(a->data[0] != b->data[0]);
        QVERIFY(av_frame_is_writable(a.get()));
        for (int i = 0; i < 3; ++i) {
            const int w = AV_CEIL_RSHIFT(642, i ? 1 : 0), h = AV_CEIL_RSHIFT(362, i ? 1 : 0);
            QVERIFY(a->linesize[i] >= w && a->linesize[i] % 64 == 0);
            memset(a->data[i], 0x80, size_t(a->linesize[i]) * size_t(h)); // every byte of every row
        }
        const uint8_t *pixels = a->data[0];
        a.reset();
        ff::SharedFrame c = pool->get(642, 362, AV_PIX_FMT_YUV420P);
        QCOMPARE(c->data[0], pixels);
        ff::SharedFrame other = pool->get(320, 180, AV_PIX_FMT_YUV420P);
        QVERIFY(other && other->width == 320 && other->data[0] != b->data[0]);
        pool.reset();
        memset(b->data[0], 0x10, size_t(b->linesize[0]) * 362);
        QCOMPARE(b->data[0][b->linesize[0] * 361 + 641], uint8_t(0x10));
    }

    // The preview pictures come at the size the window asked for, only the newest waits, and a
    // hidden window (no size) gets none.
    void previewPicturesAtTheAskedSize()
    {
        CaptureEngine engine;
        QSignalSpy ready(&engine, &CaptureEngine::frameReady);
        engine.setPreviewSize(QSize(214, 120));
        QVERIFY(previewRuns(engine, testCamera(QSize(640, 360))));
        // The first picture may be announced before the start is: wait() would wait for another.
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 2000);
        QTest::qWait(300); // pictures keep coming while nobody takes them; one signal says so
        QCOMPARE(ready.count(), 1);
        const QImage picture = engine.takeLatestPicture();
        QCOMPARE(picture.size(), QSize(214, 120));
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 2, 1000); // taken, the next one is announced again

        engine.setPreviewSize(QSize());
        QTest::qWait(100);
        engine.takeLatestPicture();
        ready.clear();
        QTest::qWait(400);
        QCOMPARE(ready.count(), 0);
        QVERIFY(engine.framesCaptured() > 0 && engine.previewing());
    }

    void stalledCameraHoldsNoCaller()
    {
        // After a second the camera's read hangs for seconds and ignores interruption.
        VideoDeviceInfo stalling = testCamera();
        stalling.stallsForSeconds = 4;
        auto engine = std::make_unique<CaptureEngine>();
        QVERIFY(previewRuns(*engine, stalling));
        QTest::qWait(1300);
        const qint64 frames = engine->framesCaptured();
        QTest::qWait(200);
        QCOMPARE(engine->framesCaptured(), frames); // it hangs now

        // The caller's event loop keeps turning: a timer is never late by more than its interval.
        constexpr int interval = 100;
        TickWatch ticks(interval);
        QTest::qWait(3 * interval);
        QElapsedTimer call;
        call.start();
        engine->stopPreview();
        const qint64 stopMs = call.elapsed();
        QVERIFY(!engine->previewing());
        // A new start is taken at once, and so is the end of the engine.
        call.restart();
        QVERIFY(engine->startPreview(testCamera(), testCamera().sizes[0], 20));
        engine.reset();
        const qint64 restartAndEndMs = call.elapsed();
        QTest::qWait(3 * interval);
        const qint64 worstGap = ticks.worstGapMs();
        QVERIFY2(stopMs < 100, qPrintable(QStringLiteral("stop took %1 ms").arg(stopMs)));
        QVERIFY2(restartAndEndMs < 100, qPrintable(QStringLiteral("restart and end took %1 ms").arg(restartAndEndMs)));
        QVERIFY2(worstGap <= 2 * interval, qPrintable(QStringLiteral("a tick came %1 ms after the one before").arg(worstGap)));
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
