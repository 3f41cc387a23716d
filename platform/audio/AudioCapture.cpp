#include "platform/audio/Audio.h"
#include "platform/audio/PulseSupport.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace audio {

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

qint64 framesToNs(qint64 frames, int rate) { return qint64(double(frames) * 1e9 / rate); }

// Raises the stored peak to the block's highest |sample|; the meter's reader resets it.
void notePeak(std::atomic<int> &peak, const int16_t *samples, size_t count)
{
    int high = 0;
    for (size_t i = 0; i < count; ++i)
        high = std::max(high, std::abs(int(samples[i])));
    high = std::min(high, 32767);
    int seen = peak.load(std::memory_order_relaxed);
    while (high > seen && !peak.compare_exchange_weak(seen, high, std::memory_order_relaxed)) {
    }
}

} // namespace

struct AudioCapture::Backend {
    virtual ~Backend() = default;
    // Ends delivery; after it returns no sink or error handler call is made.
    virtual void stop() = 0;
    std::atomic<bool> alive{true};
};

namespace {

// The test tone: a 440 Hz sine produced at the pace of a real device, one 10 ms block at a time,
// stamped from the sample count on the monotonic clock (a device without latency or drift).
class ToneBackend final : public AudioCapture::Backend {
public:
    ToneBackend(AudioFormat format, AudioCapture::Sink sink, std::atomic<int> &peak)
        : m_format(format), m_sink(std::move(sink)), m_peak(peak)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~ToneBackend() override { stop(); }

    void stop() override
    {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_stopping = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run()
    {
        const int rate = m_format.sampleRate;
        const int channels = m_format.channels;
        const int block = std::max(1, rate / 100);
        std::vector<int16_t> buffer(size_t(block) * channels);
        const auto start = Clock::now();
        const qint64 startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
        qint64 frames = 0;
        // One second of the tone, computed once: the phase restarts exactly every second (440
        // whole periods), so the tone repeats it for as long as it runs, without drift.
        std::vector<int16_t> second(static_cast<size_t>(rate));
        const double step = 2.0 * M_PI * AudioCapture::TestToneFrequency / rate;
        for (int i = 0; i < rate; ++i)
            second[size_t(i)] = int16_t(std::lround(AudioCapture::TestToneAmplitude * std::sin(step * i)));
        for (;;) {
            const auto due = start + std::chrono::nanoseconds(framesToNs(frames + block, rate));
            {
                std::unique_lock<std::mutex> g(m_mutex);
                if (m_cv.wait_until(g, due, [this] { return m_stopping; }))
                    return;
            }
            for (int i = 0; i < block; ++i) {
                const int16_t s = second[size_t((frames + i) % rate)];
                for (int c = 0; c < channels; ++c)
                    buffer[size_t(i) * channels + c] = s;
            }
            notePeak(m_peak, buffer.data(), buffer.size());
            m_sink(buffer.data(), block, startNs + framesToNs(frames, rate));
            frames += block;
        }
    }

    AudioFormat m_format;
    AudioCapture::Sink m_sink;
    std::atomic<int> &m_peak;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopping = false;
};

// A PulseAudio record stream on its own threaded main loop; that loop's thread calls the sink.
class PulseBackend final : public AudioCapture::Backend {
public:
    PulseBackend(AudioFormat format, AudioCapture::Sink sink, AudioCapture::ErrorHandler onError,
                 std::atomic<int> &peak)
        : m_format(format), m_sink(std::move(sink)), m_onError(std::move(onError)), m_peak(peak)
    {
    }
    ~PulseBackend() override { stop(); }

    // Connects and starts recording; false with a message when the server or the source is not
    // there. Gives up at the deadline.
    bool open(const QString &sourceName, Clock::time_point deadline, QString &error)
    {
        if (!m_loop.valid()) {
            error = QCoreApplication::translate("audio", "Cannot start the sound server connection.");
            return false;
        }
        const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(m_format.sampleRate), uint8_t(m_format.channels)};
        m_frameBytes = int(pa_frame_size(&spec));
        LoopLock lock(m_loop);
        m_context = pa_context_new(m_loop.api(), "Vantorel Orvinta recording");
        if (!m_context) {
            error = QCoreApplication::translate("audio", "Cannot start the sound server connection.");
            return false;
        }
        pa_context_set_state_callback(m_context, &PulseBackend::onContextState, this);
        bool ok = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
        if (ok) {
            m_loop.unlock();
            ok = m_contextReady.waitUntil(deadline);
            m_loop.lock();
        }
        if (!ok) {
            error = QCoreApplication::translate("audio", "No sound server answers (%1).").arg(QString::fromUtf8(pa_strerror(
                pa_context_errno(m_context) ? pa_context_errno(m_context) : PA_ERR_TIMEOUT)));
            return false;
        }

        pa_channel_map map;
        pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
        m_stream = pa_stream_new(m_context, "Recording", &spec, &map);
        if (!m_stream) {
            error = QCoreApplication::translate("audio", "Cannot record in the format %1.").arg(formatText(m_format));
            return false;
        }
        pa_stream_set_state_callback(m_stream, &PulseBackend::onStreamState, this);
        pa_stream_set_read_callback(m_stream, &PulseBackend::onRead, this);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = attr.prebuf = attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(pa_usec_to_bytes(20000, &spec));  // 20 ms blocks keep the meter lively
        // DONT_MOVE: when the chosen source goes, the recording ends with an error instead of
        // quietly continuing from another microphone.
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING
                                             | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_DONT_MOVE);
        const QByteArray name = sourceName.toUtf8();
        ok = pa_stream_connect_record(m_stream, name.constData(), &attr, flags) >= 0;
        if (ok) {
            m_loop.unlock();
            ok = m_streamReady.waitUntil(deadline);
            m_loop.lock();
        }
        if (!ok) {
            const int err = pa_context_errno(m_context);
            error = QCoreApplication::translate("audio", "Cannot record from \"%1\" (%2).")
                        .arg(sourceName, QString::fromUtf8(pa_strerror(err ? err : PA_ERR_TIMEOUT)));
            return false;
        }
        // Sound is handed out only once the stream's timing is known: the first blocks need the
        // latency as much as the later ones. Until then it waits in the stream's buffer.
        if (pa_operation *op = pa_stream_update_timing_info(m_stream, &PulseBackend::onTiming, this))
            pa_operation_unref(op);
        else
            m_timingKnown = true;
        m_open = true;
        return true;
    }

    void stop() override
    {
        if (!m_loop.valid())
            return;
        {
            LoopLock lock(m_loop);
            m_ended = true;
            if (m_stream) {
                pa_stream_set_state_callback(m_stream, nullptr, nullptr);
                pa_stream_set_read_callback(m_stream, nullptr, nullptr);
                pa_stream_disconnect(m_stream);
                pa_stream_unref(m_stream);
                m_stream = nullptr;
            }
            if (m_context) {
                pa_context_set_state_callback(m_context, nullptr, nullptr);
                pa_context_disconnect(m_context);
                pa_context_unref(m_context);
                m_context = nullptr;
            }
        }
        alive = false;
    }

private:
    // Main loop thread, lock held.
    void fail(const char *what)
    {
        m_contextReady.finish(false);
        m_streamReady.finish(false);
        if (!m_open || m_ended)
            return;
        m_ended = true;
        alive = false;
        if (m_onError) {
            const int err = m_context ? pa_context_errno(m_context) : 0;
            m_onError(QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("audio", what), QString::fromUtf8(pa_strerror(err))));
        }
    }

    static void onContextState(pa_context *c, void *userdata)
    {
        auto *self = static_cast<PulseBackend *>(userdata);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY: self->m_contextReady.finish(true); break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: self->fail(QT_TRANSLATE_NOOP("audio", "The connection to the sound server was lost.")); break;
        default: break;
        }
    }

    static void onStreamState(pa_stream *s, void *userdata)
    {
        auto *self = static_cast<PulseBackend *>(userdata);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY: self->m_streamReady.finish(true); break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED: self->fail(QT_TRANSLATE_NOOP("audio", "The audio device was removed.")); break;
        default: break;
        }
    }

    static void onRead(pa_stream *s, size_t, void *userdata) { static_cast<PulseBackend *>(userdata)->read(s); }

    static void onTiming(pa_stream *s, int, void *userdata)
    {
        auto *self = static_cast<PulseBackend *>(userdata);
        self->m_timingKnown = true;
        self->read(s);  // what arrived meanwhile; no new data may come to call us for it soon
    }

    // Main loop thread, lock held.
    void read(pa_stream *s)
    {
        if (m_ended || !m_timingKnown)
            return;
        // The latency of a record stream is the age of the oldest unread sample: source latency
        // plus what waits in the buffers. That sample is the next one we take.
        pa_usec_t latency = 0;
        int negative = 0;
        const qint64 now = nowNs();
        const bool haveLatency = pa_stream_get_latency(s, &latency, &negative) == 0;
        const qint64 readable = qint64(pa_stream_readable_size(s) + m_pending.size()) / m_frameBytes;
        noteClock(now, readable, haveLatency ? now - (negative ? 0 : qint64(latency) * 1000) : -1);

        while (pa_stream_readable_size(s) > 0) {
            const void *data = nullptr;
            size_t bytes = 0;
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0)
                break;
            if (!data) {
                // A hole: the samples are gone, their time has passed all the same.
                m_position += qint64(m_pending.size() + bytes) / m_frameBytes;
                m_pending.clear();
            } else {
                const auto *p = static_cast<const char *>(data);
                m_pending.insert(m_pending.end(), p, p + bytes);
            }
            pa_stream_drop(s);
            deliverPending();
        }
    }

    // Keeps one offset between the sample count and the monotonic clock, so that stamps advance
    // exactly with the samples. Two measures steer it: the server's latency (the capture time of
    // the next unread sample; accurate in steady state, but a source that is just changing its
    // latency reports nonsense for a moment) and arrival (what has arrived was captured by now at
    // the latest: a hard bound). The offset starts at the latency measure when both agree, else
    // at the bound; it follows the latency measure by at most 1 ms a read and never goes past
    // the bound. A loss of samples (an overflow) shows in both measures and is taken at once.
    void noteClock(qint64 now, qint64 readableFrames, qint64 firstUnreadNs)
    {
        const int rate = m_format.sampleRate;
        const qint64 bound = now - framesToNs(m_position + readableFrames, rate);
        const qint64 measured = firstUnreadNs >= 0 ? std::min(firstUnreadNs - framesToNs(m_position, rate), bound)
                                                   : bound;
        constexpr qint64 kAgree = 100'000'000;
        if (!m_haveOffset) {
            m_offset = bound - measured < kAgree ? measured : bound;
            m_haveOffset = true;
            return;
        }
        if (measured - m_offset > kAgree && bound - m_offset > kAgree)
            m_offset = measured;
        else
            m_offset += std::clamp((measured - m_offset) / 8, qint64(-1'000'000), qint64(1'000'000));
        m_offset = std::min(m_offset, bound);
    }

    void deliverPending()
    {
        const int frames = int(m_pending.size() / size_t(m_frameBytes));
        if (frames == 0)
            return;
        const size_t bytes = size_t(frames) * m_frameBytes;
        m_samples.resize(bytes / sizeof(int16_t));
        std::memcpy(m_samples.data(), m_pending.data(), bytes);  // also aligns the samples
        m_pending.erase(m_pending.begin(), m_pending.begin() + qptrdiff(bytes));
        notePeak(m_peak, m_samples.data(), m_samples.size());
        m_sink(m_samples.data(), frames, m_offset + framesToNs(m_position, m_format.sampleRate));
        m_position += frames;
    }

    Loop m_loop;
    AudioFormat m_format;
    AudioCapture::Sink m_sink;
    AudioCapture::ErrorHandler m_onError;
    std::atomic<int> &m_peak;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    Completion m_contextReady;
    Completion m_streamReady;
    int m_frameBytes = 2;
    // Owned by the main loop thread (or by whoever holds its lock):
    bool m_open = false;
    bool m_ended = false;
    bool m_timingKnown = false;
    std::vector<char> m_pending;        // bytes of a frame split across fragments
    std::vector<int16_t> m_samples;
    qint64 m_position = 0;              // frames taken from the stream, holes included
    qint64 m_offset = 0;                // stamp of frame 0 on the monotonic clock
    bool m_haveOffset = false;
};

} // namespace

AudioCapture::AudioCapture() = default;

AudioCapture::~AudioCapture() { stop(); }

void AudioCapture::setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }

bool AudioCapture::start(const QString &sourceName, AudioFormat format, Sink sink)
{
    stop();
    m_error.clear();
    if (format.sampleRate < 1000 || format.sampleRate > 192000 || format.channels < 1
        || format.channels > int(PA_CHANNELS_MAX)) {
        m_error = QCoreApplication::translate("audio", "The audio format %1 is not supported.").arg(formatText(format));
        return false;
    }
    if (!sink) {
        m_error = QCoreApplication::translate("audio", "Nothing receives the recorded sound.");
        return false;
    }
    m_peak = 0;
    if (sourceName.isEmpty()) {
        m_backend = std::make_unique<ToneBackend>(format, std::move(sink), m_peak);
        return true;
    }
    auto pulse = std::make_unique<PulseBackend>(format, std::move(sink), m_onError, m_peak);
    if (!pulse->open(sourceName, deadlineIn(kQueryTimeout), m_error))
        return false;  // the backend's destructor closes what was opened
    m_backend = std::move(pulse);
    return true;
}

void AudioCapture::stop()
{
    if (!m_backend)
        return;
    m_backend->stop();
    m_backend.reset();
}

bool AudioCapture::running() const { return m_backend && m_backend->alive; }

int AudioCapture::takePeak() { return m_peak.exchange(0); }

QString AudioCapture::errorString() const { return m_error; }

} // namespace audio
