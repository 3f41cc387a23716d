#include "engine/CaptureEngine.h"

#include "engine/MediaInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <malloc.h>

Q_LOGGING_CATEGORY(lcEngine, "orvinta.capture")

namespace engine {

// One capture thread's life: open the device, read it until stopped or lost, close it. The
// thread touches the engine only while holding gate and seeing stop unset; stopPreview sets stop
// under gate, so from then on the thread keeps to its own session (which it co-owns) and the
// engine neither waits for it nor may be touched by it.
struct CaptureEngine::Session {
    std::mutex gate;
    bool stop = false;             // under gate
    VideoSource *source = nullptr; // under gate; the capture thread owns it
    FrameScaler previewScaler;     // the capture thread's
    std::shared_ptr<Session> previous; // stopped before this one; its device may still be closing

    std::mutex endMutex;
    std::condition_variable endCv;
    bool ended = false; // the device is closed (and so is every earlier session's)

    void markEnded()
    {
        std::lock_guard lock(endMutex);
        ended = true;
        endCv.notify_all();
    }
    void waitEnded(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(endMutex);
        endCv.wait_for(lock, limit, [this] { return ended; });
    }
};

namespace {
// A camera is opened once its previous user has closed it; a hung close is not waited for longer.
constexpr std::chrono::milliseconds kDeviceReleaseWait{3000};
} // namespace

CaptureEngine::CaptureEngine(QObject *parent) : QObject(parent)
{
    ff::installLogBridge();
    m_savePool.setMaxThreadCount(1);
}

CaptureEngine::~CaptureEngine()
{
    stopPreview();
    // At exit the files are finished at once, without waiting for sound still on its way.
    endRecording(re_None, false);
    {
        // A file still opening may never open (a share that stopped answering): its recorder is
        // left to its thread, which removes what it opened if the open ever returns. It is
        // never freed, since freeing would wait for the thread.
        std::lock_guard lock(m_mutex);
        std::erase_if(m_finishing, [](const std::shared_ptr<Active> &a) {
            if (!a->recorder->abandonIfOpening())
                return false;
            qCWarning(lcEngine).noquote() << "the file" << a->recorder->settings().fileName
                                          << "is still opening; the program does not wait for it";
            (void)new std::shared_ptr<Recorder>(a->recorder);
            return true;
        });
    }
    waitForRecordings();
    m_savePool.waitForDone();
}

std::shared_ptr<CaptureEngine::Session> &CaptureEngine::lastStopped()
{
    // One for the process, not per engine: an engine that goes away does not wait for its
    // capture thread, and the next engine's camera may be the one that thread is still closing.
    static std::shared_ptr<Session> session;
    return session;
}

QSize CaptureEngine::frameSize() const
{
    std::lock_guard lock(m_mutex);
    return m_size;
}

bool CaptureEngine::startPreview(const VideoDeviceInfo &device, const FrameSize &size, double fps)
{
    const bool same = m_deviceKey == device.key() && m_requestedSize == size.size && qFuzzyCompare(m_fps, fps);
    // The settings cannot change under a running recording: the current preview is kept.
    if (m_previewing && (same || recording())) {
        QMetaObject::invokeMethod(this, [this] { Q_EMIT previewStarted(true, QString()); }, Qt::QueuedConnection);
        return true;
    }
    if (m_opening && same)
        return true; // its outcome is on the way
    stopPreview();
    auto session = std::make_shared<Session>();
    session->previous = lastStopped();
    m_session = session;
    m_deviceKey = device.key();
    m_requestedSize = size.size;
    m_fps = fps;
    m_opening = true;
    std::thread([this, session, device, size, fps] { captureThread(session, device, size, fps); }).detach();
    return true;
}

void CaptureEngine::stopPreview()
{
    if (std::shared_ptr<Session> session = std::exchange(m_session, nullptr)) {
        std::lock_guard gate(session->gate);
        session->stop = true;
        if (session->source)
            session->source->interrupt();
        lastStopped() = session;
    }
    endRecording(re_None);
    std::vector<CaptureRequest> unanswered;
    {
        std::lock_guard lock(m_mutex);
        m_size = QSize();
        m_latestPicture = QImage();
        unanswered.swap(m_requests);
    }
    for (const CaptureRequest &r : unanswered)
        Q_EMIT frameCaptured(r.path, false, 0, 0, 0, r.dest);
    m_previewing = false;
    m_opening = false;
    m_deviceKey.clear();
}

void CaptureEngine::captureThread(const std::shared_ptr<Session> &session, const VideoDeviceInfo &device,
                                  const FrameSize &size, double fps)
{
    if (std::shared_ptr<Session> previous = std::exchange(session->previous, nullptr))
        previous->waitEnded(kDeviceReleaseWait);
    std::unique_ptr<VideoSource> src;
    QString error;
    bool stopped;
    {
        std::lock_guard gate(session->gate);
        stopped = session->stop;
    }
    if (!stopped)
        src = VideoSource::open(device, size, fps, &error);
    {
        std::lock_guard gate(session->gate);
        if (!session->stop) {
            if (src) {
                session->source = src.get();
                {
                    std::lock_guard lock(m_mutex);
                    m_size = src->size();
                    m_latestPicture = QImage();
                    src->setCoverSize(coverSizeLocked());
                }
                m_previewing = true;
            } else {
                qCWarning(lcEngine).noquote() << "cannot open" << device.name << error;
            }
            m_opening = false;
            Q_EMIT previewStarted(src != nullptr, error);
        }
    }
    if (src)
        captureLoop(*session, src.get());
    {
        std::lock_guard gate(session->gate);
        session->source = nullptr;
    }
    src.reset(); // closes the device
    session->markEnded();
}

void CaptureEngine::setPreviewSize(QSize size)
{
    std::lock_guard lock(m_mutex);
    m_previewSize = size.isValid() && !size.isEmpty() ? size : QSize();
}

QImage CaptureEngine::takeLatestPicture()
{
    std::lock_guard lock(m_mutex);
    m_notifyPending = false;
    return m_latestPicture;
}

QImage CaptureEngine::latestPicture() const
{
    std::lock_guard lock(m_mutex);
    return m_latestPicture;
}

void CaptureEngine::setPresenter(std::shared_ptr<PicturePresenter> presenter)
{
    std::lock_guard lock(m_presenterMutex);
    m_presenter = std::move(presenter);
}

QImage CaptureEngine::toImage(const AVFrame *f, QSize target)
{
    FrameScaler scaler;
    return scaler.toImage(f, target);
}

void CaptureEngine::setOverlay(int index, const OverlaySettings &settings)
{
    if (index < 0 || index >= kOverlayCount)
        return;
    std::lock_guard lock(m_mutex);
    m_overlays[size_t(index)] = settings;
    ++m_overlayVersion;
}

OverlaySettings CaptureEngine::overlay(int index) const
{
    std::lock_guard lock(m_mutex);
    return (index >= 0 && index < kOverlayCount) ? m_overlays[size_t(index)] : OverlaySettings();
}

bool CaptureEngine::captureFrameTo(TFrameCaptureDest dest, const QString &path, bool withoutOverlay)
{
    if (!m_previewing || (dest != fc_BmpFile && dest != fc_JpegFile) || path.isEmpty())
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({dest, path, withoutOverlay});
    }
    applyCoverSizeNow();
    return true;
}

// Whole pictures while a recording runs or starts and while a snapshot waits; otherwise the
// preview's size, and for a hidden preview the smallest picture. Under m_mutex.
QSize CaptureEngine::coverSizeLocked() const
{
    if (m_active || m_recordingStarts || !m_requests.empty())
        return {};
    return m_previewSize.isEmpty() ? QSize(1, 1) : m_previewSize;
}

// The lock makes the reading of the state and the telling of the source one step: a later change
// (a recording starting) cannot be overwritten by an earlier reading.
void CaptureEngine::applyCoverSize(VideoSource *src)
{
    std::lock_guard lock(m_mutex);
    src->setCoverSize(coverSizeLocked());
}

// From the UI thread, for a change that must reach the camera's next picture, not the one after.
void CaptureEngine::applyCoverSizeNow()
{
    if (!m_session)
        return;
    std::lock_guard gate(m_session->gate);
    if (m_session->source && !m_session->stop)
        applyCoverSize(m_session->source);
}

void CaptureEngine::saveCapture(const CaptureRequest &req, ff::SharedFrame frame, qint64 frameNumber)
{
    m_savePool.start([this, req, frame, frameNumber] {
        const QImage img = toImage(frame.get());
        const bool ok = !img.isNull() && img.save(req.path, req.dest == fc_JpegFile ? "JPG" : "BMP");
        if (!ok)
            qCWarning(lcEngine).noquote() << "frame capture not written:" << req.path;
        Q_EMIT frameCaptured(req.path, ok, frame->width, frame->height, frameNumber, req.dest);
    });
}

void CaptureEngine::captureLoop(Session &session, VideoSource *src)
{
    for (;;) {
        VideoSource::Result res = src->read();
        std::lock_guard gate(session.gate);
        if (session.stop)
            return;
        if (res.status == VideoSource::Status::Again)
            continue;
        if (res.status == VideoSource::Status::Ended) {
            qCWarning(lcEngine).noquote() << "device lost:" << res.error;
            // From now on nothing is accepted as if the camera ran.
            m_previewing = false;
            endRecording(re_DeviceLost);
            Q_EMIT deviceLost(res.error);
            return;
        }
        handleFrame(res, session.previewScaler);
        // whatever changed since (the preview's size, a recording that ended) from the next picture on
        applyCoverSize(src);
    }
}

// Overlays, snapshot requests, the preview mailbox and the recorder for one frame; capture thread.
bool CaptureEngine::handleFrame(VideoSource::Result &res, FrameScaler &previewScaler)
{
    AVFrame *f = res.frame.get();
    if (av_frame_make_writable(f) < 0)
        return false;
    const qint64 number = ++m_frameNumber;
    std::vector<CaptureRequest> requests;
    std::array<std::shared_ptr<const PreparedOverlay>, kOverlayCount> overlays;
    std::array<OverlaySettings, kOverlayCount> settings;
    std::shared_ptr<Active> active;
    quint64 version = 0;
    bool prepare = false;
    QSize previewSize, whole;
    const QSize frameSize(f->width, f->height);
    bool isWhole = false;
    {
        std::lock_guard lock(m_mutex);
        whole = m_size;
        isWhole = frameSize == whole;
        // A reduced picture serves the preview only: snapshots wait for the next whole one (the
        // camera decodes it whole as soon as they are asked for) and the recorder takes none.
        if (isWhole) {
            requests.swap(m_requests);
            active = m_active;
        }
        previewSize = m_previewSize;
        const PreparedSet &set = m_prepared[isWhole ? 0 : 1];
        prepare = set.version != m_overlayVersion || set.frame != frameSize;
        if (prepare) {
            settings = m_overlays;
            version = m_overlayVersion;
        }
        overlays = set.overlays;
    }
    if (prepare) {
        // Converted here once per change, not per frame, and outside the lock: a large picture
        // takes milliseconds that the UI thread must not wait for.
        for (int i = 0; i < kOverlayCount; ++i)
            overlays[size_t(i)] =
                PreparedOverlay::prepare(scaledOverlay(settings[size_t(i)], whole, frameSize), f->width, f->height);
        std::lock_guard lock(m_mutex);
        if (m_overlayVersion == version)
            m_prepared[isWhole ? 0 : 1] = PreparedSet{frameSize, version, overlays};
    }
    bool anyOverlay = false;
    for (const auto &o : overlays)
        anyOverlay = anyOverlay || o;
    // Captures that must not show the overlays take the picture before blending.
    ff::SharedFrame clean;
    bool cleanFailed = false;
    for (const CaptureRequest &r : requests) {
        if (r.withoutOverlay && anyOverlay) {
            if (!clean && !cleanFailed) {
                clean = ff::allocVideoFrame(f->width, f->height, AVPixelFormat(f->format));
                if (clean && av_frame_copy(clean.get(), f) < 0)
                    clean.reset();
                cleanFailed = !clean;
            }
            if (clean) {
                saveCapture(r, clean, number);
            } else {
                qCWarning(lcEngine).noquote() << "no clean copy of the frame for" << r.path;
                Q_EMIT frameCaptured(r.path, false, f->width, f->height, number, r.dest);
            }
            continue;
        }
        if (!anyOverlay)
            saveCapture(r, res.frame, number);
    }
    for (const auto &o : overlays)
        if (o)
            o->blend(f);
    if (anyOverlay)
        for (const CaptureRequest &r : requests)
            if (!r.withoutOverlay)
                saveCapture(r, res.frame, number);
    // The preview picture is made here, while the frame is still in this core's cache. Made on
    // the window's thread, reading the whole frame again from memory cost several times as much
    // CPU, most of it in the other threads whose caches it pushed out.
    if (previewSize.isValid()) {
        std::unique_lock presenting(m_presenterMutex);
        const QImage picture = previewScaler.toImage(f, previewSize, m_presenter.get());
        if (!picture.isNull()) {
            {
                std::lock_guard lock(m_mutex);
                m_latestPicture = picture;
            }
            const bool shown = m_presenter && m_presenter->present(picture);
            presenting.unlock();
            if (!shown && !m_notifyPending.exchange(true))
                Q_EMIT frameReady();
        }
    }
    if (active)
        active->recorder->pushVideo(res.frame, res.captureNs);
    return true;
}

bool CaptureEngine::startRecording(const RecordingSettings &settings, QString *error, TRecordingError *type)
{
    if (recording()) {
        if (error)
            *error = QCoreApplication::translate("engine", "A recording is already running.");
        if (type)
            *type = re_CannotOpenOutput;
        return false;
    }
    if (!m_previewing) {
        if (error)
            *error = QCoreApplication::translate("engine", "The camera is not connected.");
        if (type)
            *type = re_DeviceLost;
        return false;
    }
    {
        // Whole pictures from the camera's next one on, asked for before the start moment is
        // taken: every picture captured after it is decoded whole.
        std::lock_guard lock(m_mutex);
        m_recordingStarts = true;
    }
    applyCoverSizeNow();
    RecordingSettings s = settings;
    s.size = frameSize();
    auto rec = std::make_shared<Recorder>(s);
    auto active = std::make_shared<Active>();
    active->recorder = rec;
    // The recorder keeps its callbacks: a strong reference in them would keep the recording (and
    // its recorder) alive for good. m_active or m_finishing holds it until it is done.
    std::weak_ptr<Active> weak = active;
    rec->start(
        steadyNowNs(),
        [this, weak](bool ok, TRecordingError, const QString &msg) {
            QMetaObject::invokeMethod(this, [this, weak, ok, msg] {
                if (const std::shared_ptr<Active> a = weak.lock())
                    onRecorderOpened(a, ok, msg);
            }, Qt::QueuedConnection);
        },
        [this, weak](TRecordingError err, const QString &msg) {
            QMetaObject::invokeMethod(this, [this, weak, err, msg] {
                if (const std::shared_ptr<Active> a = weak.lock())
                    onRecorderDone(a, err, msg);
            }, Qt::QueuedConnection);
        });
    std::lock_guard lock(m_mutex);
    m_active = active;
    m_last = rec;
    m_recordingStarts = false;
    return true;
}

void CaptureEngine::endRecording(TRecordingError reason, bool waitForLateAudio)
{
    std::shared_ptr<Active> active;
    {
        std::lock_guard lock(m_mutex);
        active.swap(m_active);
        if (!active)
            return;
        m_finishing.push_back(active);
    }
    if (reason == re_DeviceLost)
        active->deviceLost = true;
    active->recorder->stop(steadyNowNs(), waitForLateAudio);
    // Until the recorder has finished, probes of this path report the length it will have.
    const RecordingSettings &s = active->recorder->settings();
    MediaInfo info;
    info.width = s.size.width();
    info.height = s.size.height();
    info.frameRate = av_q2d(s.frameRate);
    info.durationHns = active->recorder->plannedDurationHns();
    info.frameCount = info.durationHns * s.frameRate.num / (10000000LL * s.frameRate.den);
    registerFinishingRecording(s.fileName, info);
}

// The recorder's thread has ended: the recording is no longer running nor being finished.
void CaptureEngine::forget(const std::shared_ptr<Active> &active)
{
    active->recorder->join();
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_finishing, active);
        if (m_active == active)
            m_active.reset(); // ended by an error, or never opened
    }
    unregisterFinishingRecording(active->recorder->settings().fileName);
}

void CaptureEngine::onRecorderOpened(const std::shared_ptr<Active> &active, bool ok, const QString &message)
{
    if (!ok)
        forget(active);
    Q_EMIT recordingStarted(active->recorder->settings().fileName, ok, message);
}

void CaptureEngine::onRecorderDone(const std::shared_ptr<Active> &active, TRecordingError error,
                                   const QString &message)
{
    forget(active);
    const QString path = active->recorder->settings().fileName;
    // The recorder thread's allocator arena keeps what the encoders freed; a program that records
    // all day hands it back after each recording instead of holding every arena's high mark.
    malloc_trim(0);
    TRecordingError e = error;
    QString msg = message;
    if (e == re_None && active->deviceLost) {
        e = re_DeviceLost;
        msg = recordingErrorText(e);
    }
    Q_EMIT recordingFinished(path, e, msg);
}

void CaptureEngine::pauseRecording()
{
    std::lock_guard lock(m_mutex);
    if (m_active)
        m_active->recorder->pause(steadyNowNs());
}

void CaptureEngine::resumeRecording()
{
    std::lock_guard lock(m_mutex);
    if (m_active)
        m_active->recorder->resume(steadyNowNs());
}

void CaptureEngine::stopRecording() { endRecording(re_None); }

bool CaptureEngine::recording() const
{
    std::lock_guard lock(m_mutex);
    return m_active && !m_active->recorder->finished();
}

bool CaptureEngine::recordingPaused() const
{
    std::lock_guard lock(m_mutex);
    return m_active && m_active->recorder->paused();
}

qint64 CaptureEngine::recordingBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_last ? m_last->stats().bytesWritten.load() : 0;
}

QString CaptureEngine::recordingFileName() const
{
    std::lock_guard lock(m_mutex);
    return m_active ? m_active->recorder->settings().fileName : QString();
}

std::shared_ptr<Recorder> CaptureEngine::lastRecorder() const
{
    std::lock_guard lock(m_mutex);
    return m_last;
}

void CaptureEngine::pushAudio(const int16_t *samples, int frames, qint64 captureNs)
{
    // Sound arrives late (a source hands over its blocks after its latency): recordings being
    // finished still take what was captured before their stop moment.
    std::vector<std::shared_ptr<Active>> targets;
    {
        std::lock_guard lock(m_mutex);
        targets = m_finishing;
        if (m_active)
            targets.push_back(m_active);
    }
    for (const auto &a : targets)
        a->recorder->pushAudio(samples, frames, captureNs);
}

void CaptureEngine::waitForRecordings()
{
    std::vector<std::shared_ptr<Active>> all;
    {
        std::lock_guard lock(m_mutex);
        all = m_finishing;
    }
    for (const auto &a : all)
        a->recorder->join();
}

} // namespace engine
