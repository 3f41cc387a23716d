/*
 * Puts cameras, sound sources, preview and recording behind one widget by passing its selections
 * to the capture engine and the audio link. Cameras are held as an index into a device list that
 * is replaced on refresh and hot-plug, so the selection is carried over by key. A preview start is
 * answered later through a queued signal, and a recording asked for before the camera runs waits
 * in m_pending for that answer. Sound is started only after the engine accepts a recording, and it
 * is stopped once a finished or failed recording leaves none running. Most results go out as
 * signals, with the failure text stored first for LastErrorText.
 */
#include "grabber/TVideoGrabber.h"

#include "engine/AudioLink.h"
#include "engine/CaptureEngine.h"
#include "engine/Compressors.h"
#include "engine/MediaInfo.h"
#include "grabber/PreviewWidget.h"

#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileInfo>
#include <QImageReader>
#include <QVBoxLayout>
#include <utility>

using namespace engine;

// One overlay slot. The header only declares this type, so code that builds, indexes or destroys
// the vector of slots has to stay below this definition.
struct TVideoGrabber::OverlayState {
    OverlaySettings settings;
};

// The members are initialised in the order the class declares them, so m_engine exists when the
// preview widget receives it. Keep m_engine declared before m_preview.
TVideoGrabber::TVideoGrabber(QWidget *parent, config::Settings &settings)
    : QWidget(parent), m_settings(settings), m_engine(new CaptureEngine(this)),
      m_preview(new PreviewWidget(m_engine, this)), m_audio(std::make_unique<AudioLink>()),
      m_overlays(CaptureEngine::kOverlayCount)
{
    setMinimumSize(32, 24);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    // One entry per compressor, in the order of videoCompressors(), so m_videoCompressor indexes
    // both lists. The audio bit rates below follow the same rule with m_audioCompressor.
    for (const Compressor &c : videoCompressors())
        m_videoQuality.append(c.defaultValue);
    for (const Compressor &c : audioCompressors())
        m_audioBitRate.append(c.defaultValue);
    // Queued connections run the handler from the event loop, after the call that caused the
    // signal has returned. StartRecording depends on this: it stores its request only after
    // StartPreview returns.
    connect(m_engine, &CaptureEngine::previewStarted, this, &TVideoGrabber::onPreviewStarted, Qt::QueuedConnection);
    connect(m_engine, &CaptureEngine::deviceLost, this, &TVideoGrabber::onDeviceLost, Qt::QueuedConnection);
    // The picture argument is an empty QImage and the time is 0: receivers get the file name, size
    // and number. The number goes out twice, in full as FrameNumber and narrowed to int as
    // FrameId.
    connect(m_engine, &CaptureEngine::frameCaptured, this,
            [this](const QString &file, bool ok, int w, int h, qint64 number, int dest) {
                Q_EMIT OnFrameCaptureCompleted(QImage(), w, h, quint64(number), 0, TFrameCaptureDest(dest), file, ok,
                                               int(number));
            }, Qt::QueuedConnection);
    connect(m_engine, &CaptureEngine::recordingStarted, this,
            [this](const QString &file, bool ok, const QString &message) {
                // The message is stored before the signal goes out, so a handler that reads
                // LastErrorText finds the reason for this failure.
                if (!ok) {
                    m_lastError = message;
                    if (!m_engine->recording())
                        m_audio->stop();
                }
                Q_EMIT OnRecordingStarted(file, ok);
            });
    connect(m_engine, &CaptureEngine::recordingFinished, this,
            [this](const QString &file, int error, const QString &message) {
                // The sound keeps running for a recording started since this one stopped.
                if (!m_engine->recording())
                    m_audio->stop();
                // An error or a notice is emitted before the completion. A lost camera gives both:
                // OnRecordingError with re_DeviceLost, then OnRecordingCompleted with Success
                // true, because the file up to the loss counts as a result.
                if (error != re_None) {
                    m_lastError = message;
                    Q_EMIT OnRecordingError(TRecordingError(error), message);
                } else if (!message.isEmpty()) {
                    Q_EMIT OnRecordingNotice(file, message);
                }
                Q_EMIT OnRecordingCompleted(file, error == re_None || error == re_DeviceLost);
            });
    connect(m_audio.get(), &AudioLink::lost, this, [this](const QString &message) {
        qWarning("sound source lost: %s (the recording goes on with silence)", qPrintable(message));
        Q_EMIT OnAudioError(message);
    });
    connect(m_audio.get(), &AudioLink::devicesChanged, this, [this] {
        const QStringList names = m_audio->devices();
        // A device gone takes the first; so does the first device where there was none (a sound
        // server that answered only after the start).
        if (m_audioDevice >= names.size() || m_audioDevice < 0)
            m_audioDevice = names.isEmpty() ? -1 : 0;
        // This only queues OnAudioDeviceSelected, so a directly connected receiver gets the
        // OnDeviceArrivalOrRemoval below first. m_audioDevice is already settled for both.
        reportAudioDevice();
        Q_EMIT OnDeviceArrivalOrRemoval(ak_Arrival, m_audioDevice, m_audioDevice >= 0 ? names[m_audioDevice] : QString(),
                                        dk_AudioDevice);
    });
    m_devices = enumerateVideoDevices();
    if (!m_devices.isEmpty())
        selectVideoDevice(0);
    // Set without a report. m_lastAudioReported still holds -2, which matches no index, not even
    // -1 for no device, so the next reportAudioDevice call will announce it.
    if (!m_audio->devices().isEmpty())
        m_audioDevice = 0;
    m_monitor = new VideoDeviceMonitor(this);
    connect(m_monitor, &VideoDeviceMonitor::changed, this, &TVideoGrabber::onVideoDeviceChange);
}

TVideoGrabber::~TVideoGrabber()
{
    // The engine outlives the preview widget, so it lets go of its presenter while the widget is
    // still whole.
    m_engine->setPresenter(nullptr);
    // Gone before the engine it shows (both are children, the engine made first).
    delete m_preview;
    // The callback given to the audio link in startEngineRecording pushes samples through a plain
    // engine pointer. The sound therefore has to end here, before the QWidget destructor deletes
    // the engine.
    m_audio->stop();
    // the engine (a child) finishes any recording in its destructor
}

// ---- devices --------------------------------------------------------------------------------

void TVideoGrabber::refreshVideoDevices() { useVideoDevices(enumerateVideoDevices()); }

// Takes a new device list, keeping the selected camera selected when it is still there.
void TVideoGrabber::useVideoDevices(const QList<VideoDeviceInfo> &devices)
{
    // The key is read before m_devices is replaced, because m_videoDevice is an index into the old
    // list. A key finds the camera again after the order changes: index 1 in A, B becomes 0 in B,
    // A.
    const QString current = (m_videoDevice >= 0 && m_videoDevice < m_devices.size()) ? m_devices[m_videoDevice].key()
                                                                                      : QString();
    m_devices = devices;
    // With no earlier selection the key is empty and the search gives -1, so nothing becomes
    // selected even if cameras are now listed. In this branch m_videoSize is kept and no selection
    // signal is sent.
    if (const int same = indexOfVideoDevice(current); same >= 0 || current.isEmpty())
        m_videoDevice = same; // the same camera, perhaps at another place in the list
    else
        selectVideoDevice(m_devices.isEmpty() ? -1 : 0); // the selected camera has gone
}

// Selects a camera at its default size and reports it, queued: whoever connects right after
// the grabber is made hears of its first selection too.
void TVideoGrabber::selectVideoDevice(int index)
{
    // The index must be -1 or valid in m_devices; it is not checked here. Because the signal is
    // queued, both device and size are set by the time a handler reads them.
    m_videoDevice = index;
    m_videoSize = index >= 0 ? m_devices[index].defaultSize : -1;
    QMetaObject::invokeMethod(this, &TVideoGrabber::OnVideoDeviceSelected, Qt::QueuedConnection);
}

// The first match wins. An empty key means no camera was selected, so it is answered with -1
// before it can be compared with any entry.
int TVideoGrabber::indexOfVideoDevice(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].key() == key)
            return i;
    return -1;
}

// Notes the camera's place and name while the old list is still in place, since a removed camera
// will be missing from the next one. A new arrival normally has index -1 and no name until the
// list is read. If a read is already running, the change just waits for the next.
void TVideoGrabber::onVideoDeviceChange(bool arrival, const QString &key)
{
    DeviceChange change;
    change.arrival = arrival;
    change.key = key;
    change.index = indexOfVideoDevice(key);
    if (change.index >= 0)
        change.name = m_devices[change.index].name;
    m_deviceChanges.append(change);
    if (!m_enumerating)
        enumerateInBackground();
}

// Reads the camera list on a pool thread and reports the waiting changes once it is in place. The
// watcher is a child of the grabber and the finished handler has the grabber as its context, so
// nothing is called back after the grabber is gone.
void TVideoGrabber::enumerateInBackground()
{
    m_enumerating = true;
    // Only changes queued before the read starts may be reported from its result. If 2 are waiting
    // and a third arrives meanwhile, covered stays 2: those two are taken off the queue and the
    // third causes another read.
    const qsizetype covered = m_deviceChanges.size();
    auto *watcher = new QFutureWatcher<QList<VideoDeviceInfo>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, covered] {
        // The watcher is the sender of the signal being handled, so its deletion is deferred; its
        // result is still needed below.
        watcher->deleteLater();
        m_enumerating = false;
        useVideoDevices(watcher->result());
        // The reported changes are copied and removed from the queue before any signal goes out,
        // so a handler that leads back into this class finds the queue already up to date.
        const QList<DeviceChange> changes = m_deviceChanges.mid(0, covered);
        m_deviceChanges.remove(0, covered);
        // Changes that came during the read get a fresh list of their own.
        if (!m_deviceChanges.isEmpty())
            enumerateInBackground();
        for (DeviceChange c : changes) {
            // an arrival is named in the new list; a removal keeps its place in the old one
            if (const int i = indexOfVideoDevice(c.key); i >= 0) {
                c.index = i;
                c.name = m_devices[i].name;
            }
            Q_EMIT OnDeviceArrivalOrRemoval(c.arrival ? ak_Arrival : ak_Removal, c.index, c.name, dk_VideoDevice);
        }
    });
    // The future is set after finished is connected, so even a read that ends at once is noticed.
    watcher->setFuture(QtConcurrent::run(enumerateVideoDevices));
}

// Reads the cameras on the calling thread, unlike the hot-plug path, so the call lasts until the
// enumeration is done.
void TVideoGrabber::RefreshDevicesAndCompressorsLists() { refreshVideoDevices(); }

QStringList TVideoGrabber::VideoDevices() const
{
    QStringList names;
    for (const VideoDeviceInfo &d : m_devices)
        names << d.name;
    return names;
}

int TVideoGrabber::VideoDevicesCount() const { return int(m_devices.size()); }

// An index outside the list means no camera: with 2 cameras, 2 becomes -1. Choosing the camera
// already selected does nothing, which keeps its chosen size and sends no signal.
void TVideoGrabber::setVideoDevice(int index)
{
    if (index < -1 || index >= m_devices.size())
        index = -1;
    if (index != m_videoDevice)
        selectVideoDevice(index);
}

// The entries keep the order of the camera's sizes, so a position in this list is the index
// setVideoSize takes. Without a selected camera the list is empty.
QStringList TVideoGrabber::VideoSizes() const
{
    if (m_videoDevice < 0 || m_videoDevice >= m_devices.size())
        return {};
    QStringList out;
    for (const FrameSize &s : m_devices[m_videoDevice].sizes)
        out << QStringLiteral("%1x%2").arg(s.size.width()).arg(s.size.height());
    return out;
}

// An invalid index leaves the size as it was, unlike setVideoDevice, which falls back to none. The
// size is handed to the engine by StartPreview, so a running preview is not changed here.
void TVideoGrabber::setVideoSize(int index)
{
    if (m_videoDevice < 0 || m_videoDevice >= m_devices.size() || index < 0 ||
        index >= m_devices[m_videoDevice].sizes.size())
        return;
    m_videoSize = index;
}

QStringList TVideoGrabber::AudioDevices() const { return m_audio->devices(); }
int TVideoGrabber::AudioDevicesCount() const { return int(m_audio->devices().size()); }

// The format index refers to the chosen device's own list, so it goes back to 0 with each call,
// even when the same device is set again.
void TVideoGrabber::setAudioDevice(int index)
{
    if (index < -1 || index >= AudioDevicesCount())
        index = -1;
    m_audioDevice = index;
    m_audioFormat = 0;
    reportAudioDevice();
}

QString TVideoGrabber::AudioDeviceSource(int index) const { return m_audio->sourceName(index); }

// Whoever shows the audio lists learns of every change of the device, whatever changed it.
void TVideoGrabber::reportAudioDevice()
{
    // Setting the same device twice signals once. As the signal is queued, handlers see the value
    // current when they run: quick changes to 1 and then 2 give two signals, and both can read 2.
    if (m_lastAudioReported == m_audioDevice)
        return;
    m_lastAudioReported = m_audioDevice;
    QMetaObject::invokeMethod(this, &TVideoGrabber::OnAudioDeviceSelected, Qt::QueuedConnection);
}

QStringList TVideoGrabber::AudioInputs() const { return m_audio->inputs(m_audioDevice); }
int TVideoGrabber::AudioInput() const { return m_audio->activeInput(m_audioDevice); }
void TVideoGrabber::setAudioInput(int index) { m_audio->setActiveInput(m_audioDevice, index); }

// A negative volume from the audio link is shown as full level, and larger values are capped: -1
// and 70000 both give 65535.
int TVideoGrabber::AudioInputLevel() const
{
    const int v = m_audio->volume(m_audioDevice);
    return v < 0 ? 65535 : std::min(v, 65535);
}

void TVideoGrabber::setAudioInputLevel(int level) { m_audio->setVolume(m_audioDevice, level); }
int TVideoGrabber::AudioInputBalance() const { return m_audio->balance(m_audioDevice); }
void TVideoGrabber::setAudioInputBalance(int balance) { m_audio->setBalance(m_audioDevice, balance); }
QStringList TVideoGrabber::AudioFormats() const { return m_audio->formats(m_audioDevice); }

void TVideoGrabber::setAudioFormat(int index)
{
    const int n = int(m_audio->formats(m_audioDevice).size());
    m_audioFormat = (index >= 0 && index < n) ? index : 0;
}

QStringList TVideoGrabber::VideoCompressors() const
{
    QStringList out;
    for (const Compressor &c : videoCompressors())
        out << c.name;
    return out;
}

// Invalid indexes are ignored, so m_videoCompressor stays usable as an index into the compressor
// list and m_videoQuality alike.
void TVideoGrabber::setVideoCompressor(int index)
{
    if (index >= 0 && index < videoCompressors().size())
        m_videoCompressor = index;
}

QStringList TVideoGrabber::AudioCompressors() const
{
    QStringList out;
    for (const Compressor &c : audioCompressors())
        out << c.name;
    return out;
}

void TVideoGrabber::setAudioCompressor(int index)
{
    if (index >= 0 && index < audioCompressors().size())
        m_audioCompressor = index;
}

// QList::value gives 0 for a missing entry, so this also works when there are no video
// compressors.
int TVideoGrabber::VideoCompressorQuality() const { return m_videoQuality.value(m_videoCompressor); }
// The value belongs to the chosen encoder alone: switching to another and back brings it back. It
// is stored as given, without a range check.
void TVideoGrabber::setVideoCompressorQuality(int value)
{
    if (m_videoCompressor < m_videoQuality.size())
        m_videoQuality[m_videoCompressor] = value;
}
void TVideoGrabber::setH264Quality(int crf) { m_h264Crf = std::clamp(crf, 0, kH264MaxCrf); }
int TVideoGrabber::AudioCompressorBitRate() const { return m_audioBitRate.value(m_audioCompressor); }
void TVideoGrabber::setAudioCompressorBitRate(int kbps)
{
    if (m_audioCompressor < m_audioBitRate.size())
        m_audioBitRate[m_audioCompressor] = kbps;
}

// ---- preview --------------------------------------------------------------------------------

bool TVideoGrabber::StartPreview()
{
    // Only the capture device source can be previewed; any other source is refused before the
    // engine is asked.
    if (m_videoSource != vs_VideoCaptureDevice || m_devices.isEmpty())
        return false;
    // No device chosen while devices exist: the first one.
    const int dev = (m_videoDevice >= 0 && m_videoDevice < m_devices.size()) ? m_videoDevice : 0;
    // The fallback to the first camera applies to this start only. m_videoDevice is not changed
    // and no selection is reported.
    const VideoDeviceInfo &info = m_devices[dev];
    if (info.sizes.isEmpty())
        return false;
    // The stored size can be out of range, as it is kept when a refresh finds the same camera
    // again. Index 5 against 3 sizes, or -1, gives the camera's default.
    const int sizeIndex = (m_videoSize >= 0 && m_videoSize < info.sizes.size()) ? m_videoSize : info.defaultSize;
    return m_engine->startPreview(info, info.sizes[sizeIndex], FrameRate());
}

// The engine's answer to a start: the camera runs (or could not be opened).
void TVideoGrabber::onPreviewStarted(bool success, const QString &error)
{
    if (success) {
        // A new run of the camera may report its own loss again; onDeviceLost lets one through per
        // successful start.
        m_lostReported = false;
        m_preview->updatePreviewSize();
        updateOverlay();
        reportAudioDevice();
    } else {
        m_lastError = error;
    }
    // Sent before the waiting recording is looked at, so listeners hear of the camera first. A
    // direct handler that calls StopRecording or StopPreview empties m_pending, and the recording
    // is then not started.
    Q_EMIT OnPreviewStarted(success);
    if (m_pending) {
        // m_pending is emptied before the request is acted on. Otherwise a handler of
        // OnRecordingStarted that asks for a new recording would be refused because one still
        // seems to be waiting.
        const RecordingSettings request = *std::exchange(m_pending, std::nullopt);
        if (success)
            startEngineRecording(request);
        else
            Q_EMIT OnRecordingStarted(request.fileName, false);
    }
}

void TVideoGrabber::StopPreview()
{
    // A request still waiting for the camera is given up here, or it would begin with a later
    // preview start that nobody made for it.
    cancelPendingRecording();
    // The widget has to keep or drop its last picture while the engine's preview is still there,
    // so this comes before stopPreview.
    m_preview->stopping();
    m_engine->stopPreview();
    // Nothing it put before the stop is drawn over what is painted now.
    m_preview->updatePreviewSize();
    m_preview->update();
}

bool TVideoGrabber::IsPreviewStarted() const { return m_engine->previewing(); }

bool TVideoGrabber::VideoVisibleWhenStopped() const { return m_preview->visibleWhenStopped(); }
void TVideoGrabber::setVideoVisibleWhenStopped(bool on) { m_preview->setVisibleWhenStopped(on); }

// The running capture's frame size, else the size selected for the next start.
QSize TVideoGrabber::currentFrameSize() const
{
    const QSize s = m_engine->frameSize();
    if (s.isValid())
        return s;
    if (m_videoDevice >= 0 && m_videoDevice < m_devices.size() && m_videoSize >= 0 &&
        m_videoSize < m_devices[m_videoDevice].sizes.size())
        return m_devices[m_videoDevice].sizes[m_videoSize].size;
    // Zeros rather than a default QSize, whose width and height are -1 and would show through
    // VideoWidth and VideoHeight.
    return QSize(0, 0);
}

int TVideoGrabber::VideoWidth() const { return currentFrameSize().width(); }
int TVideoGrabber::VideoHeight() const { return currentFrameSize().height(); }

void TVideoGrabber::onDeviceLost()
{
    // The loss may be signalled more than once in a run; only the first stops the preview and
    // reaches the listeners.
    if (m_lostReported)
        return;
    m_lostReported = true;
    // The sound runs on until the recording the camera's loss ended is finished (its last
    // blocks arrive late); recordingFinished stops it.
    m_engine->stopPreview();
    m_preview->updatePreviewSize();
    Q_EMIT OnDeviceLost();
}

// ---- recording ------------------------------------------------------------------------------

RecordingSettings TVideoGrabber::recordingRequest(const QString &fileName, Container container) const
{
    RecordingSettings s;
    // The path is made absolute when the request is built, so a later change of the working
    // directory does not move the file. An empty name stays empty, and StartRecording refuses it.
    s.fileName = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    s.container = container;
    s.h264Crf = m_h264Crf;
    const auto &vlist = videoCompressors();
    const auto &alist = audioCompressors();
    if (!vlist.isEmpty()) {
        const Compressor &vc = vlist[std::clamp(m_videoCompressor, 0, int(vlist.size()) - 1)];
        s.videoEncoder = vc.encoder;
        // One stored number per encoder serves as bit rate or as quality, depending on the
        // encoder. The field not chosen keeps its default.
        if (vc.usesBitRate)
            s.videoBitRateKbps = VideoCompressorQuality();
        else
            s.videoQuality = VideoCompressorQuality();
    }
    // Replaces the quality for this container with that of the first compressor in the list,
    // whichever is chosen. If the third is chosen with 7 and the first holds 5, the request
    // carries 5; with no entry it carries 4.
    if (container == Container::Wmv)
        s.videoQuality = vlist.isEmpty() ? 4 : m_videoQuality.value(0, 4);
    if (!alist.isEmpty()) {
        const Compressor &ac = alist[std::clamp(m_audioCompressor, 0, int(alist.size()) - 1)];
        s.audioEncoder = ac.encoder;
        s.audioBitRateKbps = ac.usesBitRate ? AudioCompressorBitRate() : 0;
    }
    // Turns the rate into a fraction whose terms are at most 1001000, large enough for NTSC rates:
    // 25 becomes 25/1, and 30000/1001 held as a double comes back as 30000/1001.
    s.frameRate = av_d2q(FrameRate(), 1001000);
    s.startHeld = m_hold;
    // Sound needs all three: recording of sound switched on, a compression type other than video
    // only, and a selected device. Otherwise the sound fields keep their defaults.
    if (m_audioRecording && m_compressionType != ct_Video && m_audioDevice >= 0) {
        const AudioLink::Format fmt = m_audio->format(m_audioDevice, m_audioFormat);
        s.audio = true;
        s.audioDevice = m_audioDevice;
        s.audioFormat = m_audioFormat;
        s.sampleRate = fmt.sampleRate;
        s.channels = fmt.channels;
    }
    return s;
}

bool TVideoGrabber::StartRecording(const RecordingSettings &request)
{
    m_lastError.clear();
    // A request waiting for the camera counts as a recording, so a second one is refused until the
    // first has started, failed or been cancelled.
    if (request.fileName.isEmpty() || m_engine->recording() || m_pending) {
        m_lastError = tr("No file name, or a recording is running.");
        return false;
    }
    const QFileInfo fi(request.fileName);
    if (!fi.absoluteDir().exists()) {
        m_lastError = tr("The folder %1 does not exist.").arg(fi.absolutePath());
        return false;
    }
    if (!m_engine->previewing()) {
        // The recording follows once the camera runs (onPreviewStarted).
        if (!StartPreview())
            return false;
        // Stored only once StartPreview has accepted, so a refused start leaves nothing waiting.
        // The engine's answer is queued and cannot reach onPreviewStarted before this line.
        m_pending = request;
        return true;
    }
    startEngineRecording(request);
    return true;
}

// Ends a waiting request with a failed OnRecordingStarted, since StartRecording returned true for
// it and its caller expects an outcome. The signal is queued, so it arrives after the stopping
// call has returned.
void TVideoGrabber::cancelPendingRecording()
{
    if (!m_pending)
        return;
    const QString file = std::exchange(m_pending, std::nullopt)->fileName;
    m_lastError = tr("The recording was stopped before the camera ran.");
    QMetaObject::invokeMethod(this, [this, file] { Q_EMIT OnRecordingStarted(file, false); }, Qt::QueuedConnection);
}

// The recording StartRecording accepted, once the camera runs: the engine opens the file and its
// encoders, the sound starts.
void TVideoGrabber::startEngineRecording(const RecordingSettings &s)
{
    QString error;
    TRecordingError type = re_None;
    if (!m_engine->startRecording(s, &error, &type)) {
        m_lastError = error;
        // The name is copied because the lambda runs later, when the request that s refers to may
        // be gone. Queuing also lets StartRecording return true before the failure is reported.
        const QString file = s.fileName;
        QMetaObject::invokeMethod(this, [this, file] { Q_EMIT OnRecordingStarted(file, false); },
                                  Qt::QueuedConnection);
        return;
    }
    // The engine opens the file on its own thread and its answer becomes OnRecordingStarted; the
    // sound starts now, so the recording has it from the moment it was asked for.
    if (s.audio) {
        CaptureEngine *engine = m_engine;
        QString audioError;
        // A sound source that fails to start does not fail the recording. The engine has already
        // accepted the request with its sound track, so only a warning is logged.
        if (!m_audio->start(s.audioDevice, s.audioFormat,
                            [engine](const int16_t *samples, int frames, qint64 ns) {
                                engine->pushAudio(samples, frames, ns);
                            },
                            &audioError))
            qWarning("audio not recorded: %s (the track is silent)", qPrintable(audioError));
    }
}

bool TVideoGrabber::PauseRecording()
{
    if (!m_engine->recording() || !m_canPause)
        return false;
    m_engine->pauseRecording();
    return true;
}

// RecordingCanPause is not asked here, so a recording paused before pausing was disallowed can
// still be resumed.
bool TVideoGrabber::ResumeRecording()
{
    if (!m_engine->recording())
        return false;
    m_engine->resumeRecording();
    return true;
}

// The hold outlasts a recording: recordingRequest copies it into startHeld, so later recordings
// begin held too. A running one is paused or resumed at once, whatever RecordingCanPause says.
void TVideoGrabber::setHoldRecording(bool on)
{
    if (m_hold == on)
        return;
    m_hold = on;
    if (m_engine->recording())
        on ? m_engine->pauseRecording() : m_engine->resumeRecording();
}

bool TVideoGrabber::StopRecording()
{
    // Nothing was opened for a waiting request, so stopping it brings a failed OnRecordingStarted
    // and no OnRecordingCompleted.
    if (m_pending) {
        cancelPendingRecording();
        return true;
    }
    if (!m_engine->recording())
        return false;
    m_engine->stopRecording();
    // Blocks written after the stop moment are left out by the recorder; the audio stream
    // itself is closed once the file is complete.
    return true;
}

bool TVideoGrabber::IsRecording() const { return m_engine->recording(); }

quint32 TVideoGrabber::RecordingKBytesWrittenToDisk() const
{
    // Whole units of 1024 bytes, rounded down: 1023 bytes give 0 and 1536 give 1. The cap is
    // applied in 64 bits before narrowing, so a huge count stays at the maximum instead of
    // wrapping round.
    return quint32(std::min<qint64>(m_engine->recordingBytes() / 1024, UINT32_MAX));
}

// ---- overlays -------------------------------------------------------------------------------

TVideoGrabber::OverlayState &TVideoGrabber::current() { return m_overlays[size_t(m_overlaySelector)]; }
// No range check is needed: the selector starts at 0, and setImageOverlaySelector ignores indexes
// outside the vector.
const TVideoGrabber::OverlayState &TVideoGrabber::current() const { return m_overlays[size_t(m_overlaySelector)]; }

void TVideoGrabber::setImageOverlaySelector(int index)
{
    if (index >= 0 && index < int(m_overlays.size()))
        m_overlaySelector = index;
}

// Sends the selected slot's complete settings, so each single property change passes the whole
// slot to the engine again.
void TVideoGrabber::updateOverlay()
{
    m_engine->setOverlay(m_overlaySelector, current().settings);
}

// Defines a getter and a setter that work on the selected slot, so callers choose the slot before
// using them. Each use also needs matching declarations in the class, and field must be a member
// of OverlaySettings.
#define OVERLAY_PROPERTY(Type, Name, field)                                                                   \
    Type TVideoGrabber::Name() const { return current().settings.field; }                                     \
    void TVideoGrabber::set##Name(Type value)                                                                 \
    {                                                                                                         \
        current().settings.field = value;                                                                     \
        updateOverlay();                                                                                      \
    }
OVERLAY_PROPERTY(bool, ImageOverlay_AlphaBlend, alphaBlend)
OVERLAY_PROPERTY(int, ImageOverlay_AlphaBlendValue, alphaBlendValue)
OVERLAY_PROPERTY(bool, ImageOverlay_Transparent, transparent)
OVERLAY_PROPERTY(bool, ImageOverlay_UseTransparentColor, useTransparentColor)
OVERLAY_PROPERTY(qint64, ImageOverlay_TransparentColor, transparentColor)
OVERLAY_PROPERTY(int, ImageOverlay_LeftLocation, left)
OVERLAY_PROPERTY(int, ImageOverlay_TopLocation, top)
OVERLAY_PROPERTY(int, ImageOverlay_Width, width)
OVERLAY_PROPERTY(int, ImageOverlay_Height, height)
OVERLAY_PROPERTY(bool, ImageOverlayEnabled, enabled)
#undef OVERLAY_PROPERTY

bool TVideoGrabber::ImageOverlayFromImageFile(const QString &path)
{
    QImageReader reader(path);
    const QImage img = reader.read();
    // On failure the slot keeps the picture it had, and the engine is not told anything.
    if (img.isNull()) {
        m_lastError = reader.errorString();
        return false;
    }
    current().settings.image = img;
    updateOverlay();
    return true;
}

// ---- frame capture and file information -----------------------------------------------------

bool TVideoGrabber::CaptureFrameTo(TFrameCaptureDest dest, const QString &fileName)
{
    // The overlay choice is read at the time of the call. The outcome of the capture arrives later
    // through OnFrameCaptureCompleted.
    return m_engine->captureFrameTo(dest, fileName, m_captureWithoutOverlay);
}

bool TVideoGrabber::AVIInfo(const QString &fileName, qint64 &duration, qint64 &frameCount, int &videoWidth,
                            int &videoHeight, double &frameRate)
{
    MediaInfo info;
    const bool ok = probeMediaFile(fileName, &info);
    // The outputs are written whether or not the probe succeeded, so callers must go by the return
    // value, not by whether their variables changed.
    duration = info.durationHns;
    frameCount = info.frameCount;
    videoWidth = info.width;
    videoHeight = info.height;
    frameRate = info.frameRate;
    return ok;
}

bool TVideoGrabber::AVIInfo(const QString &fileName, qint64 &duration, int &videoWidth, int &videoHeight)
{
    qint64 frames = 0;
    double fps = 0;
    return AVIInfo(fileName, duration, frames, videoWidth, videoHeight, fps);
}

bool TVideoGrabber::ShowDialog(TDialog dialog)
{
    switch (dialog) {
    case dlg_VideoDevice: return showDeviceDialog();
    case dlg_StreamConfig: return showStreamConfigDialog();
    case dlg_VideoCompressor: return showCompressorDialog(true);
    case dlg_AudioCompressor: return showCompressorDialog(false);
    case dlg_H264Compressor: return showH264Dialog();
    }
    // Reached for a value that no case handles; the dialogs' own results are returned from the
    // switch.
    return false;
}
