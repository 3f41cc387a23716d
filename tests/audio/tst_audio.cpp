// Runs against the private PulseAudio server of scripts/run-tests.sh: its default source
// "sine440" is a 440 Hz sine at 44100 Hz mono. Sources these tests add are removed again.

#include "platform/audio/Audio.h"
#include "tests/support/PrivateSoundServer.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <csignal>
#include <cmath>
#include <mutex>

using namespace audio;

namespace {

const QString kSine = QStringLiteral("sine440");

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString pactl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning() << "pactl" << args << "failed:" << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool hasSource(const QList<SourceInfo> &list, const QString &name)
{
    return std::any_of(list.begin(), list.end(), [&](const SourceInfo &s) { return s.name == name; });
}

SourceInfo findSource(const QString &name)
{
    for (const SourceInfo &s : PulseClient::instance().sources())
        if (s.name == name)
            return s;
    return {};
}

// Everything a recording delivered, as seen from the sink's thread.
struct Recorded {
    struct Block {
        qint64 stampNs;
        qint64 arrivedNs;
        int frames;
    };
    std::mutex mutex;
    std::vector<int16_t> firstChannel;
    std::vector<Block> blocks;
    bool channelsEqual = true;
    std::atomic<bool> stopped{false};
    std::atomic<int> callsAfterStop{0};

    AudioCapture::Sink sink(int channels)
    {
        return [this, channels](const int16_t *samples, int frames, qint64 stamp) {
            if (stopped)
                ++callsAfterStop;
            std::lock_guard<std::mutex> g(mutex);
            blocks.push_back({stamp, steadyNs(), frames});
            for (int i = 0; i < frames; ++i) {
                firstChannel.push_back(samples[i * channels]);
                for (int c = 1; c < channels; ++c)
                    channelsEqual = channelsEqual && samples[i * channels + c] == samples[i * channels];
            }
        };
    }
    double frequency(int rate)
    {
        int crossings = 0;
        for (size_t i = 1; i < firstChannel.size(); ++i)
            crossings += (firstChannel[i - 1] < 0) != (firstChannel[i] < 0);
        return crossings / 2.0 / (double(firstChannel.size()) / rate);
    }
};

// Points libpulse at another server for the lifetime of the object.
class PulseServerOverride {
public:
    explicit PulseServerOverride(const QByteArray &server) : m_old(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", server);
    }
    ~PulseServerOverride() { qputenv("PULSE_SERVER", m_old); }

private:
    QByteArray m_old;
};

} // namespace

class TestAudio : public QObject {
    Q_OBJECT
    QString m_silenceModule;  // a source that delivers silence in real time, in small blocks

    // What a recorded source is like, which decides what its recording can be held to.
    enum Kind {
        Tone,       // the built-in test tone
        SineSource, // the server's sine source: 440 Hz, but made in 2-second blocks (2 s latency)
        Silence,    // a null source: silence in real time with a small latency
    };

private Q_SLOTS:
    void initTestCase()
    {
        if (!PulseClient::instance().available())
            QFAIL("No PulseAudio server answers: run the tests through scripts/run-tests.sh");
        if (!hasSource(PulseClient::instance().sources(), kSine))
            QFAIL("The server has no sine440 source: run the tests through scripts/run-tests.sh");
        m_silenceModule = pactl({"load-module", "module-null-source", "source_name=orv_silence", "channels=2"});
        QVERIFY(!m_silenceModule.isEmpty());
    }
    void cleanupTestCase()
    {
        if (!m_silenceModule.isEmpty())
            pactl({"unload-module", m_silenceModule});
    }

    void sourceList()
    {
        const QList<SourceInfo> list = PulseClient::instance().sources();
        QVERIFY(!list.isEmpty());
        // The test server's default source is the sine; the default comes first.
        QCOMPARE(list.first().name, kSine);
        QCOMPARE(list.first().sampleRate, 44100);
        QCOMPARE(list.first().channels, 1);
        QVERIFY(!list.first().description.isEmpty());
        QCOMPARE(PulseClient::instance().defaultSource(), kSine);
        // The null sink's monitor is a source on the server but not a microphone.
        QVERIFY(pactl({"list", "short", "sources"}).contains(".monitor"));
        for (const SourceInfo &s : list)
            QVERIFY2(!s.name.endsWith(".monitor"), qPrintable(s.name));
    }

    void volumeScaleIsExact()
    {
        for (int level = 0; level <= 65535; ++level)
            if (pulseVolumeToLevel(levelToPulseVolume(level)) != level)
                QFAIL(qPrintable(QStringLiteral("level %1 does not survive the round trip").arg(level)));
        QCOMPARE(levelToPulseVolume(65535), 65536u);  // 100 %
        QCOMPARE(pulseVolumeToLevel(2 * 65536), 65535);  // boosted above 100 % reads as full
        QCOMPARE(levelToPulseVolume(-5), 0u);
        QCOMPARE(levelToPulseVolume(70000), 65536u);
    }

    void volumeRoundTrip_data()
    {
        QTest::addColumn<int>("level");
        for (int level : {0, 1, 6553, 32768, 65534, 65535})
            QTest::newRow(qPrintable(QString::number(level))) << level;
    }
    void volumeRoundTrip()
    {
        QFETCH(int, level);
        PulseClient &pulse = PulseClient::instance();
        QVERIFY(pulse.setVolume(kSine, level));
        QCOMPARE(pulse.volume(kSine), level);
        // What the server itself reports, on its own scale (65536 = 100 %).
        const QString out = pactl({"get-source-volume", kSine});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(":\\s*(\\d+)\\s*/")).match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out));
        QCOMPARE(m.captured(1).toLongLong(), std::llround(level * 65536.0 / 65535.0));
        pulse.setVolume(kSine, 65535);
    }

    void unknownSource()
    {
        PulseClient &pulse = PulseClient::instance();
        QCOMPARE(pulse.volume("no_such_source"), -1);
        QVERIFY(!pulse.setVolume("no_such_source", 100));
        QVERIFY(!pulse.setBalance("no_such_source", 100));
        QVERIFY(!pulse.setActivePort("no_such_source", 0));
        // A source without ports has no input to choose.
        QVERIFY(!pulse.setActivePort(kSine, 0));
        // Mono cannot be balanced.
        QVERIFY(!pulse.setBalance(kSine, -16384));
        QCOMPARE(pulse.balance(kSine), 0);
    }

    // A stereo source plugged in and out: the list follows, and balance works on it.
    void hotPlugAndBalance()
    {
        PulseClient &pulse = PulseClient::instance();
        QVERIFY(pulse.available());  // subscribed before the change happens
        QSignalSpy changed(&pulse, &PulseClient::sourcesChanged);
        const QString module = pactl({"load-module", "module-null-source", "source_name=orv_stereo", "channels=2",
                                      "rate=48000", "description=OrvStereo"});
        QVERIFY2(!module.isEmpty(), "could not add a source to the test server");
        auto unload = qScopeGuard([&] { pactl({"unload-module", module}); });
        QVERIFY(changed.wait(5000));

        const SourceInfo stereo = findSource("orv_stereo");
        QCOMPARE(stereo.name, QString("orv_stereo"));
        QCOMPARE(stereo.description, QString("OrvStereo"));
        QCOMPARE(stereo.channels, 2);
        QCOMPARE(stereo.sampleRate, 48000);
        QCOMPARE(formatsFor(stereo).first(), (AudioFormat{48000, 2}));

        for (int balance : {-32768, -16384, 0, 12000, 32767}) {
            QVERIFY(pulse.setBalance("orv_stereo", balance));
            QVERIFY2(std::abs(pulse.balance("orv_stereo") - balance) <= 2,
                     qPrintable(QStringLiteral("%1 read back as %2").arg(balance).arg(pulse.balance("orv_stereo"))));
        }
        // The volume is the louder channel; changing it keeps the balance.
        QVERIFY(pulse.setBalance("orv_stereo", -16384));
        QVERIFY(pulse.setVolume("orv_stereo", 32768));
        QCOMPARE(pulse.volume("orv_stereo"), 32768);
        QVERIFY(std::abs(pulse.balance("orv_stereo") + 16384) <= 2);

        changed.clear();
        unload.dismiss();
        pactl({"unload-module", module});
        QVERIFY(changed.wait(5000));
        QVERIFY(!hasSource(pulse.sources(), "orv_stereo"));
    }

    void formats_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("firstText");
        QTest::newRow("device mono") << 44100 << 1 << "44100 Hz, 16 bit, Mono";
        QTest::newRow("device 5.1") << 48000 << 6 << "48000 Hz, 16 bit, 6 Channels";
        QTest::newRow("unknown device") << 0 << 0 << "44100 Hz, 16 bit, Stereo";
    }
    void formats()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QString, firstText);
        SourceInfo s;
        s.sampleRate = rate;
        s.channels = channels;
        const QList<AudioFormat> list = formatsFor(s);
        QCOMPARE(formatText(list.first()), firstText);
        // The fixed part does not depend on the device.
        QCOMPARE(list.mid(1), formatsFor(SourceInfo{}).mid(1));
        QVERIFY(list.mid(1).contains(AudioFormat{44100, 2}));
        QVERIFY(list.mid(1).contains(AudioFormat{8000, 1}));
        for (const AudioFormat &f : list.mid(1))
            QVERIFY(f.channels == 1 || f.channels == 2);
    }

    void records_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("kind");
        QTest::newRow("test tone, 44100 mono") << QString() << 44100 << 1 << int(Tone);
        QTest::newRow("test tone, 48000 stereo") << QString() << 48000 << 2 << int(Tone);
        QTest::newRow("sine440, its own format") << kSine << 44100 << 1 << int(SineSource);
        QTest::newRow("sine440, resampled to 48000 stereo") << kSine << 48000 << 2 << int(SineSource);
        QTest::newRow("null source, 22050 stereo") << "orv_silence" << 22050 << 2 << int(Silence);
    }
    // About a second of sound: the rate, the pitch, the stamps and the end.
    void records()
    {
        QFETCH(QString, source);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, kind);
        Recorded rec;
        AudioCapture capture;
        QElapsedTimer recording;
        recording.start();
        QVERIFY2(capture.start(source, {rate, channels}, rec.sink(channels)), qPrintable(capture.errorString()));
        QVERIFY(capture.running());
        QThread::msleep(1100);
        QElapsedTimer stopping;
        stopping.start();
        capture.stop();
        const qint64 recordedMs = recording.elapsed();
        rec.stopped = true;
        QVERIFY2(stopping.elapsed() < 1000, "stop() hangs");
        QVERIFY(!capture.running());
        QThread::msleep(100);
        QCOMPARE(rec.callsAfterStop.load(), 0);
        const int peak = capture.takePeak();  // the highest since the start
        QCOMPARE(capture.takePeak(), 0);      // taking it resets it

        std::lock_guard<std::mutex> g(rec.mutex);
        QVERIFY(!rec.blocks.empty());
        QVERIFY(rec.channelsEqual);
        const qint64 frames = qint64(rec.firstChannel.size());
        QVERIFY2(frames > rate * 0.8, qPrintable(QString::number(frames)));
        if (kind == Silence) {
            QCOMPARE(peak, 0);
        } else {
            QVERIFY(peak > 0);
            const double hz = rec.frequency(rate);  // only right if the samples come at that rate
            QVERIFY2(std::abs(hz - 440.0) < 5.0, qPrintable(QStringLiteral("%1 Hz").arg(hz)));
        }
        if (kind == Tone)
            QVERIFY(std::abs(peak - AudioCapture::TestToneAmplitude) <= 2);
        // A server source hands over what it already holds when a recording starts (up to its
        // latency, 2 s on this test server); after that, sound made in real time arrives at the
        // rate asked for. A block can come late (a busy machine) but never early, so the blocks
        // that came on time show the rate: how far delivery is behind the sound may not grow.
        const qint64 settledNs = rec.blocks.front().arrivedNs + 300'000'000;
        if (kind != SineSource) {
            size_t k = 0;
            while (k < rec.blocks.size() && rec.blocks[k].arrivedNs < settledNs)
                ++k;
            QVERIFY(rec.blocks.size() - k > 10);
            const qint64 midNs = (rec.blocks[k].arrivedNs + rec.blocks.back().arrivedNs) / 2;
            double sound = 0, behindEarly = 1e9, behindLate = 1e9;
            for (size_t i = k; i < rec.blocks.size(); ++i) {
                sound += double(rec.blocks[i].frames) / rate;
                const double behind = (rec.blocks[i].arrivedNs - rec.blocks[k].arrivedNs) / 1e9 - sound;
                double &least = rec.blocks[i].arrivedNs < midNs ? behindEarly : behindLate;
                least = std::min(least, behind);
            }
            QVERIFY2(std::abs(behindLate - behindEarly) < 0.025,
                     qPrintable(QStringLiteral("delivery drifts by %1 s in %2 s of sound")
                                    .arg(behindLate - behindEarly)
                                    .arg(sound)));
        }
        if (kind == Tone)  // made in real time, never ahead of the clock
            QVERIFY2(frames <= rate * recordedMs / 1000 + rate / 100,
                     qPrintable(QStringLiteral("%1 frames in %2 ms").arg(frames).arg(recordedMs)));

        // Stamps: each block was captured before it arrived and not longer before than the
        // source's latency; consecutive stamps are as far apart as the sound between them.
        for (size_t i = 0; i < rec.blocks.size(); ++i) {
            const auto &b = rec.blocks[i];
            const qint64 latencyNs = kind == SineSource || b.arrivedNs < settledNs ? 2'250'000'000 : 500'000'000;
            const qint64 endNs = b.stampNs + qint64(b.frames * 1e9 / rate);
            QVERIFY2(endNs <= b.arrivedNs + 2'000'000, qPrintable(QStringLiteral("block %1 from the future").arg(i)));
            QVERIFY2(b.arrivedNs - endNs < latencyNs, qPrintable(QStringLiteral("block %1 too old").arg(i)));
            if (i > 0) {
                // The tone is exact. A server source settles in its first moments (it may leave
                // holes, and the first stamps are only as good as the first measurements); after
                // that a stamp may be pulled back by a block's length when sound arrives sooner
                // than the stamps said it could, and gaps appear only where the server dropped.
                const auto &prev = rec.blocks[i - 1];
                const double gapMs = (b.stampNs - prev.stampNs) / 1e6 - prev.frames * 1000.0 / rate;
                double overlap = 30.0, hole = 5.0;
                if (kind == Tone)
                    overlap = hole = 1.0;
                else if (b.arrivedNs < settledNs)
                    overlap = hole = 2500.0;
                QVERIFY2(gapMs > -overlap && gapMs < hole,
                         qPrintable(QStringLiteral("block %1 off by %2 ms").arg(i).arg(gapMs)));
            }
        }
    }

    void badStarts_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("withSink");
        QTest::newRow("unknown source") << "no_such_source" << 44100 << 2 << true;
        QTest::newRow("monitor is refused too") << "no_such_source.monitor" << 44100 << 2 << true;
        QTest::newRow("zero rate") << kSine << 0 << 2 << true;
        QTest::newRow("no channels, tone") << QString() << 44100 << 0 << true;
        QTest::newRow("no sink") << QString() << 44100 << 2 << false;
    }
    void badStarts()
    {
        QFETCH(QString, source);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(bool, withSink);
        AudioCapture capture;
        AudioCapture::Sink sink;
        if (withSink)
            sink = [](const int16_t *, int, qint64) {};
        QVERIFY(!capture.start(source, {rate, channels}, sink));
        QVERIFY(!capture.errorString().isEmpty());
        QVERIFY(!capture.running());
        // The same object records once it is given something it can record.
        QVERIFY(capture.start(QString(), {44100, 2}, [](const int16_t *, int, qint64) {}));
        QVERIFY(capture.errorString().isEmpty());
        QVERIFY(capture.running());
    }

    // The source goes while it records: one error, no more sound, and the recording does not
    // wander off to another microphone.
    void sourceRemovedWhileRecording()
    {
        const QString module = pactl({"load-module", "module-null-source", "source_name=orv_unplug", "channels=1"});
        QVERIFY(!module.isEmpty());
        auto unload = qScopeGuard([&] { pactl({"unload-module", module}); });
        Recorded rec;
        AudioCapture capture;
        std::atomic<int> errors{0};
        capture.setErrorHandler([&](const QString &message) {
            QVERIFY(!message.isEmpty());
            ++errors;
        });
        QVERIFY2(capture.start("orv_unplug", {44100, 1}, rec.sink(1)), qPrintable(capture.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT([&] { std::lock_guard<std::mutex> g(rec.mutex); return !rec.blocks.empty(); }(), 3000);
        unload.dismiss();
        pactl({"unload-module", module});
        QTRY_COMPARE_WITH_TIMEOUT(errors.load(), 1, 3000);
        QVERIFY(!capture.running());
        size_t blocks;
        {
            std::lock_guard<std::mutex> g(rec.mutex);
            blocks = rec.blocks.size();
        }
        QThread::msleep(200);
        {
            std::lock_guard<std::mutex> g(rec.mutex);
            QCOMPARE(rec.blocks.size(), blocks);
        }
        capture.stop();
        QCOMPARE(errors.load(), 1);
    }

    // A sound server that dies and comes back (a restarted session's server): recordings from it
    // end with one error, the device list is told twice, and the client finds the server again
    // without being asked.
    void serverRestart()
    {
        PrivateSoundServer server("orv_private");
        QVERIFY2(server.start(), "a private sound server did not start");
        PulseServerOverride env(server.address());
        PulseClient pulse;
        QVERIFY(hasSource(pulse.sources(), "orv_private"));
        QSignalSpy changed(&pulse, &PulseClient::sourcesChanged);

        AudioCapture capture;
        std::atomic<int> errors{0};
        capture.setErrorHandler([&](const QString &) { ++errors; });
        Recorded rec;
        QVERIFY2(capture.start("orv_private", {44100, 1}, rec.sink(1)), qPrintable(capture.errorString()));

        server.stop();
        QTRY_COMPARE_WITH_TIMEOUT(errors.load(), 1, 5000);
        QVERIFY(!capture.running());
        QVERIFY(changed.wait(5000) || changed.count() > 0);
        QVERIFY(pulse.sources().isEmpty());

        changed.clear();
        QVERIFY2(server.start(), "the private sound server did not start again");
        QVERIFY(changed.wait(10000));
        QVERIFY(hasSource(pulse.sources(), "orv_private"));
        capture.stop();
        QCOMPARE(errors.load(), 1);
    }

    // A working server that stops answering (stopped, swapping): one query waits for it, the
    // calls right after it do not.
    void serverStopsAnswering()
    {
        PrivateSoundServer server("orv_stopped");
        QVERIFY2(server.start(), "a private sound server did not start");
        PulseServerOverride over(server.address());
        PulseClient pulse;
        QTRY_VERIFY_WITH_TIMEOUT(hasSource(pulse.sources(), "orv_stopped"), 10000);

        QCOMPARE(::kill(server.pid(), SIGSTOP), 0);
        QElapsedTimer t;
        t.start();
        QCOMPARE(pulse.volume("orv_stopped"), -1);
        QVERIFY2(t.elapsed() < 1500, qPrintable(QStringLiteral("the first query took %1 ms").arg(t.elapsed())));
        t.restart();
        QVERIFY(pulse.sources().isEmpty());
        QCOMPARE(pulse.volume("orv_stopped"), -1);
        QVERIFY2(t.elapsed() < 100, qPrintable(QStringLiteral("the next queries took %1 ms").arg(t.elapsed())));

        // It answers again: so do the queries, once the pause is over.
        QCOMPARE(::kill(server.pid(), SIGCONT), 0);
        QTRY_VERIFY_WITH_TIMEOUT(hasSource(pulse.sources(), "orv_stopped"), 5000);
    }

    void noServer()
    {
        QTemporaryDir dir;
        PulseServerOverride env("unix:" + dir.filePath("missing.sock").toUtf8());
        QElapsedTimer t;
        t.start();
        PulseClient pulse;
        QVERIFY(!pulse.available());
        QVERIFY(pulse.sources().isEmpty());
        QCOMPARE(pulse.volume(kSine), -1);
        QVERIFY(!pulse.setVolume(kSine, 1000));
        QCOMPARE(pulse.defaultSource(), QString());
        AudioCapture capture;
        QVERIFY(!capture.start(kSine, {44100, 1}, [](const int16_t *, int, qint64) {}));
        QVERIFY(!capture.errorString().isEmpty());
        QVERIFY2(t.elapsed() < 2000, "refused connections must fail at once, not at a timeout");

        // The test tone needs no server.
        Recorded rec;
        QVERIFY(capture.start(QString(), {44100, 1}, rec.sink(1)));
        QThread::msleep(300);
        QVERIFY(capture.takePeak() > 0);
        capture.stop();
        std::lock_guard<std::mutex> g(rec.mutex);
        QVERIFY(rec.firstChannel.size() > 44100 / 10);
    }

    // A socket that takes the connection and never answers: queries give up instead of hanging.
    void hungServer()
    {
        QTemporaryDir dir;
        QLocalServer silent;
        QVERIFY(silent.listen(dir.filePath("hung.sock")));
        PulseServerOverride env("unix:" + dir.filePath("hung.sock").toUtf8());
        PulseClient pulse;
        QElapsedTimer t;
        t.start();
        QVERIFY(!pulse.available());
        QVERIFY2(t.elapsed() < 3000, "a silent server stalls the caller");
        // Right after a failed attempt the next calls do not wait again.
        t.restart();
        QVERIFY(pulse.sources().isEmpty());
        QCOMPARE(pulse.volume(kSine), -1);
        QVERIFY2(t.elapsed() < 500, "a silent server stalls every call");
        // Later attempts are not waited for at all: the call that starts one answers at once, and
        // so do the calls while it hangs and the one that gives it up.
        QTest::qWait(2100);
        for (int i = 0; i < 3; ++i) {
            t.restart();
            QVERIFY(pulse.sources().isEmpty());
            QVERIFY2(t.elapsed() < 100, qPrintable(QStringLiteral("call %1 took %2 ms").arg(i).arg(t.elapsed())));
            QTest::qWait(600);
        }
        AudioCapture capture;
        t.restart();
        QVERIFY(!capture.start(kSine, {44100, 1}, [](const int16_t *, int, qint64) {}));
        QVERIFY2(t.elapsed() < 3000, "recording from a silent server stalls the caller");
    }
};

QTEST_GUILESS_MAIN(TestAudio)
#include "tst_audio.moc"
