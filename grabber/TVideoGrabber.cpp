#include "grabber/TVideoGrabber.h"

#include "engine/AudioLink.h"
#include "engine/CaptureEngine.h"
#include "engine/Compressors.h"
#include "engine/MediaInfo.h"
#include "grabber/X11Presenter.h"

#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <utility>

using namespace engine;

struct TVideoGrabber::OverlayState {
    OverlaySettings settings;
};

static QString lines(const QStringList &items) { return items.join(QLatin1Char('\n')); }

TVideoGrabber::TVideoGrabber(QWidget *parent)
    : QWidget(parent), m_engine(new CaptureEngine(this)), m_audio(std::make_unique<AudioLink>()),
      m_overlays(CaptureEngine::kOverlayCount)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(32, 24);
    for (const Compressor &c : videoCompressors())
        m_videoQuality.append(c.defaultValue);
    for (const Compressor &c : audioCompressors())
        m_audioBitRate.append(c.defaultValue);
    connect(m_engine, &CaptureEngine::previewStarted, this, &TVideoGrabber::onPreviewStarted, Qt::QueuedConnection);
    connect(m_engine, &CaptureEngine::frameReady, this, &TVideoGrabber::onFrameReady, Qt::QueuedConnection);
    connect(m_engine, &CaptureEngine::deviceLost, this, &TVideoGrabber::onDeviceLost, Qt::QueuedConnection);
    connect(m_engine, &CaptureEngine::frameCaptured, this,
            [this](const QString &file, bool ok, int w, int h, qint64 number, int dest) {
                Q_EMIT OnFrameCaptureCompleted(QImage(), w, h, quint64(number), 0, TFrameCaptureDest(dest), file, ok,
                                               int(number));
            }, Qt::QueuedConnection);
    connect(m_engine, &CaptureEngine::recordingStarted, this,
            [this](const QString &file, bool ok, const QString &message) {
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
                if (error != re_None) {
                    m_lastError = message;
                    Q_EMIT OnRecordingError(TRecordingError(error), message);
                }
                Q_EMIT OnRecordingCompleted(file, error == re_None || error == re_DeviceLost);
            });
    connect(m_audio.get(), &AudioLink::lost, this, [this](const QString &message) {
        qWarning("sound source lost: %s (the recording goes on with silence)", qPrintable(message));
        Q_EMIT OnAudioError(message);
    });
    connect(m_audio.get(), &AudioLink::devicesChanged, this, [this] {
        const QStringList names = m_audio->devices();
        if (m_audioDevice >= names.size())
            m_audioDevice = names.isEmpty() ? -1 : 0;
        reportAudioDevice();
        Q_EMIT OnDeviceArrivalOrRemoval(ak_Arrival, m_audioDevice, m_audioDevice >= 0 ? names[m_audioDevice] : QString(),
                                        dk_AudioDevice);
    });
    m_devices = enumerateVideoDevices();
    if (!m_devices.isEmpty())
        selectVideoDevice(0);
    if (!m_audio->devices().isEmpty())
        m_audioDevice = 0;
    m_monitor = new VideoDeviceMonitor(this);
    connect(m_monitor, &VideoDeviceMonitor::changed, this, &TVideoGrabber::onVideoDeviceChange);
}

TVideoGrabber::~TVideoGrabber()
{
    m_engine->setPresenter(nullptr);
    m_audio->stop();
    // the engine (a child) finishes any recording in its destructor
}

// ---- devices --------------------------------------------------------------------------------

void TVideoGrabber::refreshVideoDevices() { useVideoDevices(enumerateVideoDevices()); }

// Takes a new device list, keeping the selected camera selected when it is still there.
void TVideoGrabber::useVideoDevices(const QList<VideoDeviceInfo> &devices)
{
    const QString current = (m_videoDevice >= 0 && m_videoDevice < m_devices.size()) ? m_devices[m_videoDevice].key()
                                                                                      : QString();
    m_devices = devices;
    if (const int same = indexOfVideoDevice(current); same >= 0 || current.isEmpty())
        m_videoDevice = same; // the same camera, perhaps at another place in the list
    else
        selectVideoDevice(m_devices.isEmpty() ? -1 : 0); // the selected camera has gone
}

// Selects a camera at its default size and reports it, queued: whoever connects right after
// the grabber is made hears of its first selection too.
void TVideoGrabber::selectVideoDevice(int index)
{
    m_videoDevice = index;
    m_videoSize = index >= 0 ? m_devices[index].defaultSize : -1;
    QMetaObject::invokeMethod(this, &TVideoGrabber::OnVideoDeviceSelected, Qt::QueuedConnection);
}

int TVideoGrabber::indexOfVideoDevice(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].key() == key)
            return i;
    return -1;
}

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

void TVideoGrabber::enumerateInBackground()
{
    m_enumerating = true;
    const qsizetype covered = m_deviceChanges.size();
    auto *watcher = new QFutureWatcher<QList<VideoDeviceInfo>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, covered] {
        watcher->deleteLater();
        m_enumerating = false;
        useVideoDevices(watcher->result());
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
    watcher->setFuture(QtConcurrent::run(enumerateVideoDevices));
}

void TVideoGrabber::RefreshDevicesAndCompressorsLists() { refreshVideoDevices(); }

QString TVideoGrabber::VideoDevices() const
{
    QStringList names;
    for (const VideoDeviceInfo &d : m_devices)
        names << d.name;
    return lines(names);
}

int TVideoGrabber::VideoDevicesCount() const { return int(m_devices.size()); }

void TVideoGrabber::setVideoDevice(int index)
{
    if (index < -1 || index >= m_devices.size())
        index = -1;
    if (index != m_videoDevice)
        selectVideoDevice(index);
}

QString TVideoGrabber::VideoSizes() const
{
    if (m_videoDevice < 0 || m_videoDevice >= m_devices.size())
        return {};
    QStringList out;
    for (const FrameSize &s : m_devices[m_videoDevice].sizes)
        out << QStringLiteral("%1x%2").arg(s.size.width()).arg(s.size.height());
    return lines(out);
}

void TVideoGrabber::setVideoSize(int index)
{
    if (m_videoDevice < 0 || m_videoDevice >= m_devices.size() || index < 0 ||
        index >= m_devices[m_videoDevice].sizes.size())
        return;
    m_videoSize = index;
}

void TVideoGrabber::setFrameRate(double fps)
{
    m_frameRate = std::clamp(fps, double(m_minFrameRate), double(m_maxFrameRate));
}

void TVideoGrabber::setFrameRateRange(int minimum, int maximum)
{
    m_minFrameRate = minimum;
    m_maxFrameRate = std::max(minimum, maximum);
    setFrameRate(m_frameRate);
}

QString TVideoGrabber::AudioDevices() const { return lines(m_audio->devices()); }
int TVideoGrabber::AudioDevicesCount() const { return int(m_audio->devices().size()); }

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
    if (m_lastAudioReported == m_audioDevice)
        return;
    m_lastAudioReported = m_audioDevice;
    QMetaObject::invokeMethod(this, &TVideoGrabber::OnAudioDeviceSelected, Qt::QueuedConnection);
}

QString TVideoGrabber::AudioInputs() const { return lines(m_audio->inputs(m_audioDevice)); }
int TVideoGrabber::AudioInput() const { return m_audio->activeInput(m_audioDevice); }
void TVideoGrabber::setAudioInput(int index) { m_audio->setActiveInput(m_audioDevice, index); }

int TVideoGrabber::AudioInputLevel() const
{
    const int v = m_audio->volume(m_audioDevice);
    return v < 0 ? 65535 : std::min(v, 65535);
}

void TVideoGrabber::setAudioInputLevel(int level) { m_audio->setVolume(m_audioDevice, level); }
int TVideoGrabber::AudioInputBalance() const { return m_audio->balance(m_audioDevice); }
void TVideoGrabber::setAudioInputBalance(int balance) { m_audio->setBalance(m_audioDevice, balance); }
QString TVideoGrabber::AudioFormats() const { return lines(m_audio->formats(m_audioDevice)); }

void TVideoGrabber::setAudioFormat(int index)
{
    const int n = int(m_audio->formats(m_audioDevice).size());
    m_audioFormat = (index >= 0 && index < n) ? index : 0;
}

QString TVideoGrabber::VideoCompressors() const
{
    QStringList out;
    for (const Compressor &c : videoCompressors())
        out << c.name;
    return lines(out);
}

void TVideoGrabber::setVideoCompressor(int index)
{
    if (index >= 0 && index < videoCompressors().size())
        m_videoCompressor = index;
}

QString TVideoGrabber::AudioCompressors() const
{
    QStringList out;
    for (const Compressor &c : audioCompressors())
        out << c.name;
    return lines(out);
}

void TVideoGrabber::setAudioCompressor(int index)
{
    if (index >= 0 && index < audioCompressors().size())
        m_audioCompressor = index;
}

int TVideoGrabber::VideoCompressorQuality() const { return m_videoQuality.value(m_videoCompressor); }
void TVideoGrabber::setVideoCompressorQuality(int value)
{
    if (m_videoCompressor < m_videoQuality.size())
        m_videoQuality[m_videoCompressor] = value;
}
int TVideoGrabber::AudioCompressorBitRate() const { return m_audioBitRate.value(m_audioCompressor); }
void TVideoGrabber::setAudioCompressorBitRate(int kbps)
{
    if (m_audioCompressor < m_audioBitRate.size())
        m_audioBitRate[m_audioCompressor] = kbps;
}

// ---- preview --------------------------------------------------------------------------------

bool TVideoGrabber::StartPreview()
{
    if (m_videoSource != vs_VideoCaptureDevice || m_devices.isEmpty())
        return false;
    // No device chosen while devices exist: the first one.
    const int dev = (m_videoDevice >= 0 && m_videoDevice < m_devices.size()) ? m_videoDevice : 0;
    const VideoDeviceInfo &info = m_devices[dev];
    if (info.sizes.isEmpty())
        return false;
    const int sizeIndex = (m_videoSize >= 0 && m_videoSize < info.sizes.size()) ? m_videoSize : info.defaultSize;
    return m_engine->startPreview(info, info.sizes[sizeIndex], m_frameRate);
}

// The engine's answer to a start: the camera runs (or could not be opened).
void TVideoGrabber::onPreviewStarted(bool success, const QString &error)
{
    if (success) {
        m_lostReported = false;
        updatePreviewSize();
        updateOverlay();
        reportAudioDevice();
    } else {
        m_lastError = error;
    }
    Q_EMIT OnPreviewStarted(success);
    if (m_pending) {
        const RecordingSettings request = *std::exchange(m_pending, std::nullopt);
        if (success)
            startEngineRecording(request);
        else
            Q_EMIT OnRecordingStarted(request.fileName, false);
    }
}

void TVideoGrabber::StopPreview()
{
    cancelPendingRecording();
    // Kept: the newest picture, which a presenter may have shown without this widget painting it.
    if (!m_visibleWhenStopped)
        m_picture = QImage();
    else if (QImage latest = m_engine->latestPicture(); !latest.isNull())
        m_picture = std::move(latest);
    m_engine->stopPreview();
    // Nothing it put before the stop is drawn over what is painted now.
    updatePreviewSize();
    update();
}

bool TVideoGrabber::IsPreviewStarted() const { return m_engine->previewing(); }

void TVideoGrabber::setVideoVisibleWhenStopped(bool on)
{
    m_visibleWhenStopped = on;
    update();
}

// The running capture's frame size, else the size selected for the next start.
QSize TVideoGrabber::currentFrameSize() const
{
    const QSize s = m_engine->frameSize();
    if (s.isValid())
        return s;
    if (m_videoDevice >= 0 && m_videoDevice < m_devices.size() && m_videoSize >= 0 &&
        m_videoSize < m_devices[m_videoDevice].sizes.size())
        return m_devices[m_videoDevice].sizes[m_videoSize].size;
    return QSize(0, 0);
}

int TVideoGrabber::VideoWidth() const { return currentFrameSize().width(); }
int TVideoGrabber::VideoHeight() const { return currentFrameSize().height(); }

static QRect fitted(QSize picture, QRect area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    QSize s = picture.scaled(area.size(), Qt::KeepAspectRatio);
    s = QSize(std::max(2, s.width() & ~1), std::max(2, s.height() & ~1));
    return QRect(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2, s.width(),
                 s.height());
}

void TVideoGrabber::onFrameReady()
{
    // The mailbox holds only the newest picture: a slow paint never builds a backlog.
    QImage picture = m_engine->takeLatestPicture();
    if (picture.isNull())
        return;
    const bool sameSize = picture.size() == m_picture.size();
    m_picture = std::move(picture);
    // A picture of the size before repaints only where it lies: the black bars stay as they are,
    // and less is drawn and sent to the X server thirty times a second.
    if (sameSize)
        update(fitted(m_picture.size(), rect()));
    else
        update();
}

// The engine makes the preview pictures at the size they are shown at, and none while the
// widget is hidden.
void TVideoGrabber::updatePreviewSize()
{
    const QRect target = isVisible() ? fitted(m_engine->frameSize(), rect()) : QRect();
    m_engine->setPreviewSize(target.size());
    if (!m_presenter)
        return;
    // The presenter puts the picture pixel for pixel: on a scaled screen the window paints it.
    if (devicePixelRatioF() != 1.0) {
        m_presenter->setPlace(QRect(), QRegion());
        return;
    }
    // In the window's coordinates, less what the widgets stacked above this one (and above its
    // parents) cover: those paint there, the presenter does not.
    const QRect place = target.translated(mapTo(window(), QPoint()));
    QRegion visible(place);
    for (QWidget *w = this; !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        const QPoint origin = parent->mapTo(window(), QPoint());
        visible &= parent->rect().translated(origin);
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto *sibling = qobject_cast<const QWidget *>(siblings[i]);
            if (sibling && !sibling->isWindow() && sibling->isVisible())
                visible -= sibling->geometry().translated(origin);
        }
    }
    m_presenter->setPlace(place, visible);
}

// Once shown (the window then exists on the X server): the pictures go there from the capture
// thread, where the server allows it.
void TVideoGrabber::usePresenter()
{
    m_presenterTried = true;
    const WId windowId = window()->internalWinId();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !windowId)
        return;
    m_presenter = X11Presenter::create(windowId);
    m_engine->setPresenter(m_presenter);
    if (!m_presenter)
        return;
    for (QWidget *w = this; !w->isWindow(); w = w->parentWidget()) {
        watchPresenterPlace(w->parentWidget());
        for (QObject *sibling : w->parentWidget()->children())
            if (sibling != w)
                watchPresenterPlace(sibling);
    }
    watchPresenterPlace(window());
}

void TVideoGrabber::watchPresenterPlace(QObject *widget)
{
    if (widget && widget->isWidgetType())
        widget->installEventFilter(this);
}

// What moves the picture's place on the window, or covers part of it.
bool TVideoGrabber::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WinIdChange:
        if (watched == window() && m_presenter) {
            // A new window on the server (or none any more): a presenter for it.
            usePresenter();
            updatePreviewSize();
        }
        break;
    case QEvent::ChildAdded:
        // A new sibling of this widget or of one of its parents may cover the picture; what
        // other widgets hold cannot.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isAncestorOf(this)) {
            watchPresenterPlace(static_cast<QChildEvent *>(event)->child());
            updatePreviewSize();
        }
        break;
    case QEvent::ChildRemoved:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        updatePreviewSize();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TVideoGrabber::paintEvent(QPaintEvent *event)
{
    // The newest picture: a presenter shows them without this widget being told.
    if (m_engine->previewing()) {
        if (QImage latest = m_engine->latestPicture(); !latest.isNull())
            m_picture = std::move(latest);
    }
    QPainter p(this);
    const bool shown = !m_picture.isNull() && (m_engine->previewing() || m_visibleWhenStopped);
    const QRect r = shown ? fitted(m_picture.size(), rect()) : QRect();
    // Opaque: every pixel asked for is painted, the picture's own ones once.
    for (const QRect &bar : event->region() - r)
        p.fillRect(bar, Qt::black);
    if (shown)
        p.drawImage(r, m_picture);
}

void TVideoGrabber::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updatePreviewSize();
    update();
}

void TVideoGrabber::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_presenterTried)
        usePresenter();
    updatePreviewSize();
}

void TVideoGrabber::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    updatePreviewSize();
}

void TVideoGrabber::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updatePreviewSize();
}

void TVideoGrabber::onDeviceLost()
{
    if (m_lostReported)
        return;
    m_lostReported = true;
    // The sound runs on until the recording the camera's loss ended is finished (its last
    // blocks arrive late); recordingFinished stops it.
    m_engine->stopPreview();
    updatePreviewSize();
    Q_EMIT OnDeviceLost();
}

// ---- recording ------------------------------------------------------------------------------

RecordingSettings TVideoGrabber::recordingRequest(const QString &fileName, bool wmv) const
{
    RecordingSettings s;
    s.fileName = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    s.wmv = wmv;
    const auto &vlist = videoCompressors();
    const auto &alist = audioCompressors();
    if (!vlist.isEmpty()) {
        const Compressor &vc = vlist[std::clamp(m_videoCompressor, 0, int(vlist.size()) - 1)];
        s.videoEncoder = vc.encoder;
        if (vc.usesBitRate)
            s.videoBitRateKbps = VideoCompressorQuality();
        else
            s.videoQuality = VideoCompressorQuality();
    }
    if (s.wmv)
        s.videoQuality = vlist.isEmpty() ? 4 : m_videoQuality.value(0, 4);
    if (!alist.isEmpty()) {
        const Compressor &ac = alist[std::clamp(m_audioCompressor, 0, int(alist.size()) - 1)];
        s.audioEncoder = ac.encoder;
        s.audioBitRateKbps = ac.usesBitRate ? AudioCompressorBitRate() : 0;
    }
    if (s.wmv)
        s.audioBitRateKbps = 128;
    s.frameRate = av_d2q(m_frameRate, 1001000);
    s.startHeld = m_hold;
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

// The component's own contract: the file name's extension chooses the container.
bool TVideoGrabber::StartRecording()
{
    const QString suffix = QFileInfo(m_recordingFileName).suffix();
    const bool wmv = suffix.compare(QLatin1String("wmv"), Qt::CaseInsensitive) == 0
                     || suffix.compare(QLatin1String("asf"), Qt::CaseInsensitive) == 0;
    return StartRecording(recordingRequest(m_recordingFileName, wmv));
}

bool TVideoGrabber::StartRecording(const RecordingSettings &request)
{
    m_lastError.clear();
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
        m_pending = request;
        return true;
    }
    startEngineRecording(request);
    return true;
}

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

bool TVideoGrabber::ResumeRecording()
{
    if (!m_engine->recording())
        return false;
    m_engine->resumeRecording();
    return true;
}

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
    return quint32(std::min<qint64>(m_engine->recordingBytes() / 1024, UINT32_MAX));
}

// ---- overlays -------------------------------------------------------------------------------

TVideoGrabber::OverlayState &TVideoGrabber::current() { return m_overlays[size_t(m_overlaySelector)]; }
const TVideoGrabber::OverlayState &TVideoGrabber::current() const { return m_overlays[size_t(m_overlaySelector)]; }

void TVideoGrabber::setImageOverlaySelector(int index)
{
    if (index >= 0 && index < int(m_overlays.size()))
        m_overlaySelector = index;
}

void TVideoGrabber::updateOverlay()
{
    m_engine->setOverlay(m_overlaySelector, current().settings);
}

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
    return m_engine->captureFrameTo(dest, fileName, m_captureWithoutOverlay);
}

bool TVideoGrabber::AVIInfo(const QString &fileName, qint64 &duration, qint64 &frameCount, int &videoWidth,
                            int &videoHeight, double &frameRate)
{
    MediaInfo info;
    const bool ok = probeMediaFile(fileName, &info);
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
    }
    return false;
}
