#pragma once
// The sound side of the capture engine: PulseAudio sources (the "audio devices"), their ports
// (the "inputs"), source volume and balance, the format list, and recording of a source or of a
// built-in test tone. No widgets here; the grabber and the settings dialog sit on top.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace audio {

struct SourceInfo {
    QString name;           // PulseAudio source name: the stable id
    QString description;    // what the user sees in the device list
    QStringList ports;      // the source's ports' descriptions = the "inputs"; may be empty
    int activePort = -1;
    int sampleRate = 0;     // the device's own format
    int channels = 0;
};

// Always interleaved signed 16-bit.
struct AudioFormat {
    int sampleRate = 44100;
    int channels = 2;
    friend bool operator==(const AudioFormat &, const AudioFormat &) = default;
};

// One connection to the PulseAudio server, kept by a pa_threaded_mainloop on its own thread.
// Only the first connection is waited for (at most about one second, at start-up); when it fails,
// the client tries again every two seconds by itself, and when a call finds no connection later,
// it starts one and fails at once; sourcesChanged follows when the connection is up. A query on a working connection blocks its caller for at most about one
// second and fails cleanly when the server does not answer; after a failed attempt the next
// attempts within two seconds fail at once, so a dead or hung server cannot stall the user
// interface call after call. When a working connection is lost the client tries again every two
// seconds by itself and raises sourcesChanged when the server is back. The server is the one
// libpulse picks (PULSE_SERVER, client.conf, the session's socket); it is never spawned.
class PulseClient : public QObject {
    Q_OBJECT
public:
    static PulseClient &instance();

    // Tests make their own clients (for example with PULSE_SERVER pointing nowhere); the program
    // uses instance().
    PulseClient();
    ~PulseClient() override;

    bool available();                                  // a server answers
    QList<SourceInfo> sources();                       // capture sources, no ".monitor" sources;
                                                       // the server's default source comes first
    QString defaultSource();                           // empty when unknown
    bool setActivePort(const QString &source, int port);
    int volume(const QString &source);                 // 0..65535 (65535 = 100 %), -1 on failure
    bool setVolume(const QString &source, int level);  // keeps the balance
    int balance(const QString &source);                // -32768..32767 (0 for a mono source)
    bool setBalance(const QString &source, int balance); // false for a source that cannot balance

    // The level meter's stream on this same connection: it records the source only to measure
    // it, at rate and channels as given. One at a time; starting another ends the previous one.
    // Returns whether the server took the request (the stream then opens on its own).
    bool startLevelStream(const QString &source, int rate, int channels);
    void stopLevelStream();
    // The highest left and right sample magnitudes since the last call: left in the low 16 bits,
    // right in the high 16 bits, each 0..32768 (a mono stream reports the same on both). 0 when
    // no level stream runs.
    quint32 takePeakLevel();

Q_SIGNALS:
    // A source came or went, the default source changed, or the server went away. Raised from
    // the server's subscription and always queued to this object's thread; bursts are merged.
    void sourcesChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
    void notifySourcesChanged();
};

// The format list the settings offer: index 0 = the device's own format, then fixed entries
// (8000 to 48000 Hz, mono and stereo).
QList<AudioFormat> formatsFor(const SourceInfo &source);
QString formatText(const AudioFormat &f);              // e.g. "44100 Hz, 16 bit, Stereo"

// Volume scale conversions between the program's 0..65535 level and PulseAudio's volume
// (PA_VOLUME_NORM = 100 %); exact inverses of each other for every level.
uint32_t levelToPulseVolume(int level);
int pulseVolumeToLevel(uint32_t volume);

// Records one source, or the built-in test tone (440 Hz sine generated in real time) when
// sourceName is empty. Delivers blocks on its own thread.
class AudioCapture {
public:
    // samples: interleaved S16; captureTimeNs: CLOCK_MONOTONIC (std::chrono::steady_clock) time
    // of the block's first sample, with the server's latency taken off.
    using Sink = std::function<void(const int16_t *samples, int frames, qint64 captureTimeNs)>;
    // Called at most once, on the capture thread, when a running recording ends by itself (the
    // source was removed, the server went away); no sink call follows it. Neither the sink nor
    // this handler may call stop() (it joins the thread they run on): queue it instead.
    using ErrorHandler = std::function<void(const QString &message)>;

    AudioCapture();
    ~AudioCapture();                                   // stops
    AudioCapture(const AudioCapture &) = delete;
    AudioCapture &operator=(const AudioCapture &) = delete;

    void setErrorHandler(ErrorHandler handler);        // before start()
    bool start(const QString &sourceName, AudioFormat format, Sink sink);  // false + errorString()
    void stop();                                       // joins; no sink call after it returns
    bool running() const;                              // started and not ended by a fault
    int takePeak();                                    // highest |sample| (0..32767) since last call; thread-safe
    QString errorString() const;

    // Amplitude of the test tone (full scale 32767).
    static constexpr int TestToneAmplitude = 8192;
    static constexpr double TestToneFrequency = 440.0;

    struct Backend;  // the tone generator or a record stream; defined in AudioCapture.cpp

private:
    std::unique_ptr<Backend> m_backend;
    std::atomic<int> m_peak{0};
    ErrorHandler m_onError;
    QString m_error;
};

} // namespace audio
