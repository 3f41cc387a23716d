#pragma once
#include "engine/FFmpeg.h"
#include "engine/FrameScaler.h"
#include "engine/CaptureEnums.h"
#include "engine/Overlay.h"
#include "platform/display/PicturePresenter.h"
#include "engine/Recorder.h"
#include "engine/VideoDevices.h"
#include "engine/VideoSource.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// The capture pipeline without any widget: a capture thread opens and reads the camera, blends
// the overlays, leaves the newest frame in the preview mailbox and hands frames to the recorder.
// Public methods are called on the owner's (UI) thread and return within about a frame interval:
// opening and closing the camera happen on the capture thread. Signals come from worker threads
// and reach UI-thread receivers queued.
class CaptureEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kOverlayCount = 10;

    explicit CaptureEngine(QObject *parent = nullptr);
    // Stops the preview without waiting for the camera, finishes recordings (without waiting for
    // late sound) and waits for their files.
    ~CaptureEngine() override;

    // Starts opening the device on a new capture thread; the outcome arrives as previewStarted.
    // An already running preview of the same device, size and rate is left running (and
    // previewStarted(true) comes again). False only when there is nothing to open.
    bool startPreview(const VideoDeviceInfo &device, const FrameSize &size, double fps);
    // Returns at once: the capture thread closes the camera on its own, however long its last
    // read takes. Also ends a running recording.
    void stopPreview();
    // True while the camera is open and delivering (not while opening, not after a loss).
    bool previewing() const { return m_previewing; }
    bool opening() const { return m_opening; }
    QSize frameSize() const;
    qint64 framesCaptured() const { return m_frameNumber; }

    // The window's preview: every new frame (blended) becomes a picture of this size, made on the
    // capture thread; an empty size (a hidden window) makes none. While nothing else needs the
    // camera's pictures whole (no recording, no snapshot waiting), an MJPEG camera's are decoded
    // only as large as the preview needs; the preview picture keeps its size either way. Any
    // thread.
    void setPreviewSize(QSize size);
    // The newest preview picture, or null; clears the "new picture" mark so frameReady comes again.
    QImage takeLatestPicture();
    // The newest preview picture, or null, leaving the mark as it is.
    QImage latestPicture() const;
    // Shows the preview pictures from the capture thread; frameReady then comes only for those it
    // did not show. Null: every picture is announced. Any thread; once it returns, the presenter
    // before is no longer called.
    void setPresenter(std::shared_ptr<display::PicturePresenter> presenter);
    static QImage toImage(const AVFrame *yuv420p, QSize target = QSize());

    void setOverlay(int index, const OverlaySettings &settings);
    OverlaySettings overlay(int index) const;

    // Queues a capture of the next frame; false when no frames flow or dest is not a file.
    bool captureFrameTo(TFrameCaptureDest dest, const QString &path, bool withoutOverlay);

    // False at once when a recording runs or no frames flow. Otherwise the recorder's thread
    // opens the file and its encoders, and recordingStarted tells the outcome; the recording
    // starts now (frames and sound of the time it takes to open are kept). Pause and stop work
    // while it opens; a stop then leaves no file and recordingStarted(false) follows.
    bool startRecording(const RecordingSettings &settings, QString *error, TRecordingError *type);
    void pauseRecording();
    void resumeRecording();
    void stopRecording(); // returns at once; recordingFinished follows (after a successful start)
    // From startRecording until the file is finished (opening included).
    bool recording() const;
    bool recordingPaused() const;
    qint64 recordingBytes() const;
    QString recordingFileName() const;
    // Counters of the running or last recording (null before the first).
    std::shared_ptr<Recorder> lastRecorder() const;
    // Audio of the running recording; any thread.
    void pushAudio(const int16_t *samples, int frames, qint64 captureNs);
    // Waits until every stopped recording is finished (for programs without an event loop).
    void waitForRecordings();

Q_SIGNALS:
    void previewStarted(bool success, const QString &error);
    void frameReady();
    void deviceLost(const QString &message);
    void frameCaptured(const QString &fileName, bool success, int width, int height, qint64 frameNumber,
                       int dest);
    // The file and its encoders are open (or could not be opened, or a stop came first: nothing
    // is left on disk and recordingFinished does not follow).
    void recordingStarted(const QString &fileName, bool success, const QString &message);
    // message, with no error: what the user should know of the finished file.
    void recordingFinished(const QString &fileName, int error, const QString &message);

private:
    struct CaptureRequest {
        TFrameCaptureDest dest;
        QString path;
        bool withoutOverlay;
    };
    struct Active {
        std::shared_ptr<Recorder> recorder;
        std::atomic<bool> deviceLost{false};
    };
    struct Session;
    void captureThread(const std::shared_ptr<Session> &session, const VideoDeviceInfo &device,
                       const FrameSize &size, double fps);
    void captureLoop(Session &session, VideoSource *src);
    bool handleFrame(VideoSource::Result &res, FrameScaler &previewScaler);
    QSize coverSizeLocked() const;
    void applyCoverSize(VideoSource *src);
    void applyCoverSizeNow();
    void endRecording(TRecordingError reason, bool waitForLateAudio = true);
    void onRecorderOpened(const std::shared_ptr<Active> &active, bool ok, const QString &message);
    void onRecorderDone(const std::shared_ptr<Active> &active, TRecordingError error, const QString &message);
    void forget(const std::shared_ptr<Active> &active);
    void saveCapture(const CaptureRequest &req, ff::SharedFrame frame, qint64 frameNumber);
    // The last capture stopped in this process, by whichever engine: its device may still be
    // closing. UI thread only.
    static std::shared_ptr<Session> &lastStopped();

    // UI thread only
    std::shared_ptr<Session> m_session; // the current capture thread's, opening or running
    QString m_deviceKey;
    QSize m_requestedSize;
    double m_fps = 0;

    std::atomic<bool> m_previewing{false};
    std::atomic<bool> m_opening{false};
    mutable std::mutex m_mutex; // guards everything below
    QSize m_size;
    QSize m_previewSize;
    QImage m_latestPicture;
    std::atomic<bool> m_notifyPending{false};
    std::mutex m_presenterMutex; // held while a preview picture is made and shown
    std::shared_ptr<display::PicturePresenter> m_presenter;
    std::atomic<qint64> m_frameNumber{0};
    std::array<OverlaySettings, kOverlayCount> m_overlays;
    quint64 m_overlayVersion = 1; // bumped by every change
    // The overlays prepared for one frame size, from one version of the settings. Two are kept,
    // for whole frames and for the preview's reduced ones, so that starting or ending a recording
    // prepares nothing.
    struct PreparedSet {
        QSize frame;
        quint64 version = 0;
        std::array<std::shared_ptr<const PreparedOverlay>, kOverlayCount> overlays;
    };
    std::array<PreparedSet, 2> m_prepared; // whole, reduced
    std::vector<CaptureRequest> m_requests;
    std::shared_ptr<Active> m_active;
    bool m_recordingStarts = false; // startRecording has asked for whole pictures
    std::shared_ptr<Recorder> m_last;
    std::vector<std::shared_ptr<Active>> m_finishing;

    QThreadPool m_savePool; // frame captures, one at a time, in request order
};

} // namespace engine
