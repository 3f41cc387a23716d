#include "platform/audio/Audio.h"
#include "platform/audio/PulseSupport.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace audio {

namespace {

// One source as the server describes it, with what the setters need beyond SourceInfo.
struct SourceRecord {
    SourceInfo info;
    QList<QByteArray> portNames;
    pa_channel_map map{};
    pa_cvolume volume{};
    bool monitor = false;
};

// One request in flight. It lives on the caller's stack: the callbacks fill it on the main loop
// thread (with the loop's lock held) and the caller reads it only after taking that lock back,
// so an operation cancelled under the lock can never write into a gone frame.
struct Request : Completion {
    std::vector<SourceRecord> sources;
    QByteArray defaultSource;
};

SourceRecord recordOf(const pa_source_info *i)
{
    SourceRecord r;
    r.info.name = QString::fromUtf8(i->name);
    r.info.description = QString::fromUtf8(i->description ? i->description : i->name);
    for (uint32_t p = 0; p < i->n_ports; ++p) {
        const pa_source_port_info *port = i->ports[p];
        r.info.ports << QString::fromUtf8(port->description ? port->description : port->name);
        r.portNames << QByteArray(port->name);
        if (port == i->active_port)
            r.info.activePort = int(p);
    }
    r.info.sampleRate = int(i->sample_spec.rate);
    r.info.channels = int(i->sample_spec.channels);
    r.map = i->channel_map;
    r.volume = i->volume;
    r.monitor = i->monitor_of_sink != PA_INVALID_INDEX;
    return r;
}

void onSourceInfo(pa_context *, const pa_source_info *i, int eol, void *userdata)
{
    auto *req = static_cast<Request *>(userdata);
    if (eol < 0)
        req->finish(false);
    else if (eol > 0)
        req->finish(true);
    else if (i)
        req->sources.push_back(recordOf(i));
}

void onServerInfo(pa_context *, const pa_server_info *i, void *userdata)
{
    auto *req = static_cast<Request *>(userdata);
    if (i && i->default_source_name)
        req->defaultSource = i->default_source_name;
    req->finish(i != nullptr);
}

void onSuccess(pa_context *, int success, void *userdata)
{
    static_cast<Request *>(userdata)->finish(success != 0);
}

} // namespace

struct PulseClient::Private {
    PulseClient *q;
    Loop loop;                  // its thread runs every callback below
    pa_context *context = nullptr;
    std::atomic<int> contextState{PA_CONTEXT_UNCONNECTED};
    Completion connected;       // the connection attempt in progress
    Clock::time_point lastFailure{};
    Clock::time_point lastTimeout{}; // a query on a working connection went unanswered (a hung server)
    bool timedOutBefore = false;
    bool failedBefore = false;
    std::atomic<bool> changePending{false};
    bool reconnecting = false;          // no working connection (lost, or none at the start): retrying in the background
    // Only the first connection (at start-up) is waited for. Later attempts run while the calls
    // that start them answer at once; the one that succeeds is announced with sourcesChanged.
    bool firstAttemptDone = false;
    bool unwatchedAttempt = false;
    Clock::time_point attemptStart{};
    pa_time_event *retry = nullptr;
    QMutex calls;               // one public call at a time talks to the server
    // The level meter's stream; its read callback runs on the loop thread and keeps the peaks.
    pa_stream *levelStream = nullptr;
    int levelChannels = 2;
    size_t levelCarry = 0;              // bytes of the current frame already read
    std::atomic<quint32> levelPeaks{0}; // left low 16 bits, right high 16 bits

    explicit Private(PulseClient *owner) : q(owner) {}

    ~Private()
    {
        if (!loop.valid())
            return;
        LoopLock lock(loop);
        if (retry)
            loop.api()->time_free(retry);
        dropContext();
    }

    // With the loop locked.
    void dropLevelStream()
    {
        if (!levelStream)
            return;
        pa_stream_set_read_callback(levelStream, nullptr, nullptr);
        pa_stream_disconnect(levelStream);
        pa_stream_unref(levelStream);
        levelStream = nullptr;
        levelPeaks = 0;
    }

    // Loop thread: raises the stored peaks to those of what arrived.
    static void onLevelRead(pa_stream *s, size_t, void *userdata)
    {
        auto *self = static_cast<Private *>(userdata);
        const size_t frameBytes = size_t(self->levelChannels) * sizeof(int16_t);
        while (pa_stream_readable_size(s) > 0) {
            const void *data = nullptr;
            size_t bytes = 0;
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0)
                break;
            quint32 left = 0, right = 0;
            if (data) {
                const auto *p = static_cast<const unsigned char *>(data);
                // Samples are whole in practice; the carry keeps left and right apart if a
                // fragment ever ends inside a frame.
                size_t pos = self->levelCarry;
                for (size_t i = 0; i + 1 < bytes; i += 2, pos += 2) {
                    int16_t v;
                    std::memcpy(&v, p + i, sizeof v);
                    const quint32 mag = quint32(std::abs(int(v)));
                    if ((pos % frameBytes) < sizeof(int16_t))
                        left = std::max(left, mag);
                    if (self->levelChannels == 1 || (pos % frameBytes) >= sizeof(int16_t))
                        right = std::max(right, mag);
                }
                self->levelCarry = (self->levelCarry + bytes) % frameBytes;
            }
            pa_stream_drop(s);
            quint32 seen = self->levelPeaks.load();
            for (;;) {
                const quint32 merged = std::max(seen & 0xffff, left) | (std::max(seen >> 16, right) << 16);
                if (merged == seen || self->levelPeaks.compare_exchange_weak(seen, merged))
                    break;
            }
        }
    }

    // With the loop locked.
    void dropContext()
    {
        if (!context)
            return;
        dropLevelStream();
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
        contextState = PA_CONTEXT_UNCONNECTED;
    }

    static void onState(pa_context *c, void *userdata)
    {
        auto *self = static_cast<Private *>(userdata);
        const pa_context_state_t state = pa_context_get_state(c);
        const int before = self->contextState.exchange(state);
        switch (state) {
        case PA_CONTEXT_READY:
            self->subscribe();
            if (self->reconnecting || self->unwatchedAttempt) {
                self->reconnecting = false;
                self->unwatchedAttempt = false;
                self->postChange();  // the server is (back) there: its sources may be others now
            }
            self->connected.finish(true);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->connected.finish(false);
            if (self->unwatchedAttempt) {
                self->unwatchedAttempt = false;
                self->failedBefore = true;
                self->lastFailure = Clock::now();
            }
            if (before == PA_CONTEXT_READY) {
                // The server went away under a working connection: the device lists are stale,
                // and it may come back (a restarted sound server), so keep trying.
                self->reconnecting = true;
                self->postChange();
            }
            if (self->reconnecting)
                self->scheduleRetry();
            break;
        default:
            break;
        }
    }

    // Main loop thread.
    void subscribe()
    {
        pa_context_set_subscribe_callback(context, &Private::onEvent, this);
        if (pa_operation *op = pa_context_subscribe(
                context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER),
                nullptr, nullptr))
            pa_operation_unref(op);
    }

    // With the loop locked: one more connection attempt in two seconds.
    void scheduleRetry()
    {
        timeval when;
        pa_timeval_add(pa_gettimeofday(&when), 2 * PA_USEC_PER_SEC);
        if (retry)
            loop.api()->time_restart(retry, &when);
        else
            retry = loop.api()->time_new(loop.api(), &when, &Private::onRetry, this);
    }

    static void onRetry(pa_mainloop_api *, pa_time_event *, const timeval *, void *userdata)
    {
        auto *self = static_cast<Private *>(userdata);
        if (!self->reconnecting || (self->context && self->contextState == PA_CONTEXT_READY))
            return;
        if (!self->startConnect())
            self->scheduleRetry();
    }

    // With the loop locked: starts a connection; onState reports how it ends.
    bool startConnect()
    {
        dropContext();
        connected.reset();
        pa_proplist *props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Vantorel Orvinta");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "com.vantorel.orvinta");
        context = pa_context_new_with_proplist(loop.api(), "Vantorel Orvinta", props);
        pa_proplist_free(props);
        if (!context)
            return false;
        pa_context_set_state_callback(context, &Private::onState, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            dropContext();
            return false;
        }
        return true;
    }

    static void onEvent(pa_context *, pa_subscription_event_type_t t, uint32_t, void *userdata)
    {
        auto *self = static_cast<Private *>(userdata);
        const unsigned facility = t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const unsigned kind = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        // Volume and port changes arrive as "change" of the source; only arrivals, removals and a
        // new default source change the list.
        if ((facility == PA_SUBSCRIPTION_EVENT_SOURCE && kind != PA_SUBSCRIPTION_EVENT_CHANGE)
            || facility == PA_SUBSCRIPTION_EVENT_SERVER)
            self->postChange();
    }

    // Main loop thread. Coalesces a burst of events into one queued signal.
    void postChange()
    {
        if (changePending.exchange(true))
            return;
        QMetaObject::invokeMethod(q, &PulseClient::notifySourcesChanged, Qt::QueuedConnection);
    }

    // With the loop locked; gives up at the deadline.
    bool ensureConnected(Clock::time_point deadline)
    {
        if (!loop.valid())
            return false;
        const int state = contextState;
        if (context && state == PA_CONTEXT_READY)
            return true;
        const bool underWay = context
            && (state == PA_CONTEXT_CONNECTING || state == PA_CONTEXT_AUTHORIZING || state == PA_CONTEXT_SETTING_NAME);
        if (underWay && firstAttemptDone) {
            if (Clock::now() - attemptStart < kQueryTimeout)
                return false;
            // A server that takes the connection and never answers: given up as a waited attempt is.
            dropContext();
            unwatchedAttempt = false;
            failedBefore = true;
            lastFailure = Clock::now();
            if (reconnecting)
                scheduleRetry();
            return false;
        }
        if (!underWay) {
            if (failedBefore && Clock::now() - lastFailure < std::chrono::seconds(2))
                return false;
            if (!startConnect()) {
                failedBefore = true;
                lastFailure = Clock::now();
                return false;
            }
            attemptStart = Clock::now();
            if (firstAttemptDone) {
                unwatchedAttempt = true;
                return false;
            }
        }
        firstAttemptDone = true;
        loop.unlock();
        bool ok = connected.waitUntil(deadline);
        loop.lock();
        ok = ok && context && contextState == PA_CONTEXT_READY;
        if (!ok) {
            // No server at the start, or one too slow to answer yet (a session's server still
            // starting): looked for in the background from now on, as one that went away is.
            dropContext();
            failedBefore = true;
            lastFailure = Clock::now();
            reconnecting = true;
            scheduleRetry();
            return false;
        }
        failedBefore = false;
        return true;
    }

    // With the loop locked: waits for an operation's callback, or cancels it at the deadline.
    bool await(pa_operation *op, Request &req, Clock::time_point deadline)
    {
        if (!op)
            return false;
        pa_operation_set_state_callback(op, &onOperationState, &req);
        loop.unlock();
        req.waitUntil(deadline);
        loop.lock();
        // Under the lock no callback runs; a cancelled operation never calls back.
        const bool done = req.isDone();
        if (!done) {
            pa_operation_cancel(op);
            timedOutBefore = true;
            lastTimeout = Clock::now();
        }
        pa_operation_set_state_callback(op, nullptr, nullptr);
        pa_operation_unref(op);
        return done && req.succeeded();
    }

    static void onOperationState(pa_operation *op, void *userdata)
    {
        // The connection died with the request pending: fail now instead of at the deadline.
        if (pa_operation_get_state(op) == PA_OPERATION_CANCELLED)
            static_cast<Request *>(userdata)->finish(false);
    }

    // With the loop locked.
    bool listSources(Request &req, Clock::time_point deadline)
    {
        return await(pa_context_get_source_info_list(context, &onSourceInfo, &req), req, deadline);
    }

    bool findSource(const QString &name, SourceRecord &out, Clock::time_point deadline)
    {
        Request req;
        const QByteArray n = name.toUtf8();
        if (n.isEmpty()
            || !await(pa_context_get_source_info_by_name(context, n.constData(), &onSourceInfo, &req), req,
                      deadline)
            || req.sources.empty())
            return false;
        out = req.sources.front();
        return true;
    }

    // One public call: serialised with the others, connected, within one deadline; `failed` when
    // no server answers.
    template <class T, class Work>
    T call(T failed, Work &&work)
    {
        QMutexLocker guard(&calls);
        if (!loop.valid())
            return failed;
        const auto deadline = deadlineIn(kQueryTimeout);
        LoopLock lock(loop);
        // A server that left a query unanswered is not asked again for two seconds.
        if (timedOutBefore && Clock::now() - lastTimeout < std::chrono::seconds(2))
            return failed;
        if (!ensureConnected(deadline))
            return failed;
        return work(deadline);
    }

    // A call about one source, which must exist.
    template <class T, class Work>
    T onSource(const QString &name, T failed, Work &&work)
    {
        return call(failed, [&](Clock::time_point deadline) {
            SourceRecord r;
            if (!findSource(name, r, deadline))
                return failed;
            return T(work(r, deadline));
        });
    }

    bool setSourceVolume(const QString &name, const pa_cvolume &v, Clock::time_point deadline)
    {
        Request req;
        const QByteArray n = name.toUtf8();
        return await(pa_context_set_source_volume_by_name(context, n.constData(), &v, &onSuccess, &req), req,
                     deadline);
    }
};

PulseClient &PulseClient::instance()
{
    static PulseClient client;
    return client;
}

PulseClient::PulseClient() : d(std::make_unique<Private>(this)) {}

PulseClient::~PulseClient() = default;

void PulseClient::notifySourcesChanged()
{
    d->changePending = false;
    Q_EMIT sourcesChanged();
}

bool PulseClient::available()
{
    return d->call(false, [](Clock::time_point) { return true; });
}

QList<SourceInfo> PulseClient::sources()
{
    return d->call(QList<SourceInfo>(), [this](Clock::time_point deadline) {
        QList<SourceInfo> out;
        Request server;
        d->await(pa_context_get_server_info(d->context, &onServerInfo, &server), server, deadline);
        Request list;
        if (!d->listSources(list, deadline))
            return out;
        const QString def = QString::fromUtf8(server.defaultSource);
        for (const SourceRecord &r : list.sources) {
            if (r.monitor)
                continue;
            if (r.info.name == def)
                out.prepend(r.info);
            else
                out.append(r.info);
        }
        return out;
    });
}

QString PulseClient::defaultSource()
{
    return d->call(QString(), [this](Clock::time_point deadline) {
        Request server;
        if (!d->await(pa_context_get_server_info(d->context, &onServerInfo, &server), server, deadline))
            return QString();
        return QString::fromUtf8(server.defaultSource);
    });
}

bool PulseClient::setActivePort(const QString &source, int port)
{
    return d->onSource(source, false, [&](const SourceRecord &r, Clock::time_point deadline) {
        if (port < 0 || port >= r.portNames.size())
            return false;
        if (port == r.info.activePort)
            return true;
        Request req;
        const QByteArray n = source.toUtf8();
        return d->await(pa_context_set_source_port_by_name(d->context, n.constData(),
                                                           r.portNames[port].constData(), &onSuccess, &req),
                        req, deadline);
    });
}

int PulseClient::volume(const QString &source)
{
    return d->onSource(source, -1, [](const SourceRecord &r, Clock::time_point) {
        return pulseVolumeToLevel(pa_cvolume_max(&r.volume));
    });
}

bool PulseClient::setVolume(const QString &source, int level)
{
    return d->onSource(source, false, [&](const SourceRecord &r, Clock::time_point deadline) {
        pa_cvolume v = r.volume;
        // Scaling keeps the ratio between the channels, which is the balance.
        pa_cvolume_scale(&v, levelToPulseVolume(level));
        return d->setSourceVolume(source, v, deadline);
    });
}

int PulseClient::balance(const QString &source)
{
    return d->onSource(source, 0, [](const SourceRecord &r, Clock::time_point) {
        const double b = pa_cvolume_get_balance(&r.volume, &r.map);  // -1 (left) .. 1 (right)
        return int(std::clamp(std::lround(b * 32768.0), -32768L, 32767L));
    });
}

bool PulseClient::setBalance(const QString &source, int balance)
{
    return d->onSource(source, false, [&](const SourceRecord &r, Clock::time_point deadline) {
        if (!pa_channel_map_can_balance(&r.map))
            return false;
        pa_cvolume v = r.volume;
        const float b = float(std::clamp(balance, -32768, 32767)) / 32768.0f;
        if (!pa_cvolume_set_balance(&v, &r.map, b))
            return false;
        return d->setSourceVolume(source, v, deadline);
    });
}

bool PulseClient::startLevelStream(const QString &source, int rate, int channels)
{
    return d->call(false, [&](Clock::time_point) {
        d->dropLevelStream();
        const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(std::clamp(rate, 1000, 192000)),
                                  uint8_t(std::clamp(channels, 1, 2))};
        d->levelChannels = spec.channels;
        d->levelCarry = 0;
        pa_channel_map map;
        pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
        d->levelStream = pa_stream_new(d->context, "Level", &spec, &map);
        if (!d->levelStream)
            return false;
        pa_stream_set_read_callback(d->levelStream, &Private::onLevelRead, d.get());
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = attr.prebuf = attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(pa_usec_to_bytes(20000, &spec));
        const QByteArray name = source.toUtf8();
        if (pa_stream_connect_record(d->levelStream, name.isEmpty() ? nullptr : name.constData(), &attr,
                                     pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE))
            < 0) {
            d->dropLevelStream();
            return false;
        }
        return true;
    });
}

void PulseClient::stopLevelStream()
{
    QMutexLocker guard(&d->calls);
    if (!d->loop.valid())
        return;
    LoopLock lock(d->loop);
    d->dropLevelStream();
}

quint32 PulseClient::takePeakLevel() { return d->levelPeaks.exchange(0); }

QList<AudioFormat> formatsFor(const SourceInfo &source)
{
    QList<AudioFormat> out;
    // A source that reports no format (gone, or not yet known) records as the recommended format.
    if (source.sampleRate > 0 && source.channels > 0)
        out << AudioFormat{source.sampleRate, source.channels};
    else
        out << AudioFormat{44100, 2};
    for (int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000})
        for (int channels : {1, 2})
            out << AudioFormat{rate, channels};
    return out;
}

QString formatText(const AudioFormat &f)
{
    QString layout;
    switch (f.channels) {
    //: Sound format: one channel
    case 1: layout = QCoreApplication::translate("audio", "Mono"); break;
    //: Sound format: two channels
    case 2: layout = QCoreApplication::translate("audio", "Stereo"); break;
    default: layout = QCoreApplication::translate("audio", "%1 Channels").arg(f.channels); break;
    }
    //: Sound format, e.g. 44100 Hz, 16 bit, Stereo
    return QCoreApplication::translate("audio", "%1 Hz, 16 bit, %2").arg(f.sampleRate).arg(layout);
}

uint32_t levelToPulseVolume(int level)
{
    const uint64_t l = uint64_t(std::clamp(level, 0, 65535));
    return uint32_t((l * PA_VOLUME_NORM + 65535 / 2) / 65535);
}

int pulseVolumeToLevel(uint32_t volume)
{
    const uint64_t v = std::min<uint64_t>(volume, PA_VOLUME_NORM);  // above 100 % shows as full
    return int((v * 65535 + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
}

} // namespace audio
