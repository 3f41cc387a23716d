#pragma once
#include "FFmpeg.h"
#include "GrabberTypes.h"
#include "Overlay.h"
#include "Recorder.h"
#include "VideoDevices.h"
#include "VideoSource.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace grabber {

// Turns frames into pictures; keeps its conversion between calls with the same sizes.
class FrameScaler {
public:
    QImage toImage(const AVFrame *yuv420p, QSize target = QSize());

private:
    ff::SwsPtr m_sws;
    std::vector<ff::SharedFrame> m_halves; // the frame halved once, twice...
};

// The capture pipeline without any widget: a capture thread reads the camera, blends the
// overlays, leaves the newest frame in the preview mailbox and hands frames to the recorder.
// Public methods are called on the owner's (UI) thread; signals come from worker threads and
// reach UI-thread receivers queued.
class CaptureEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kOverlayCount = 10;

    explicit CaptureEngine(QObject *parent = nullptr);
    ~CaptureEngine() override; // stops the preview, finishes recordings (waits for them)

    // Opens the device and starts the capture thread; true when the device opened. An already
    // running preview of the same device, size and rate is left running.
    bool startPreview(const VideoDeviceInfo &device, const FrameSize &size, double fps, QString *error);
    void stopPreview(); // also ends a running recording; waits at most about one frame interval
    bool previewing() const { return m_running; }
    QSize frameSize() const;
    qint64 framesCaptured() const { return m_frameNumber; }

    // The newest frame (blended), or null; clears the "new frame" mark so frameReady comes again.
    ff::SharedFrame takeLatestFrame();
    static QImage toImage(const AVFrame *yuv420p, QSize target = QSize());

    void setOverlay(int index, const OverlaySettings &settings);
    OverlaySettings overlay(int index) const;

    // Queues a capture of the next frame; false when no frames flow or dest is not a file.
    bool captureFrameTo(TFrameCaptureDest dest, const QString &path, bool withoutOverlay);

    bool startRecording(const RecordingSettings &settings, QString *error, TRecordingError *type);
    void pauseRecording();
    void resumeRecording();
    void stopRecording(); // returns at once; recordingFinished follows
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
    void frameReady();
    void deviceLost(const QString &message);
    void frameCaptured(const QString &fileName, bool success, int width, int height, qint64 frameNumber,
                       int dest);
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
    void captureLoop();
    void endRecording(TRecordingError reason);
    void onRecorderDone(const std::shared_ptr<Active> &active, TRecordingError error, const QString &message);
    void saveCapture(const CaptureRequest &req, ff::SharedFrame frame, qint64 frameNumber);

    std::unique_ptr<VideoSource> m_source;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopFlag{false};
    QString m_deviceKey;
    QSize m_requestedSize;
    double m_fps = 0;

    mutable std::mutex m_mutex; // guards everything below
    ff::SharedFrame m_latest;
    std::atomic<bool> m_notifyPending{false};
    std::atomic<qint64> m_frameNumber{0};
    std::array<OverlaySettings, kOverlayCount> m_overlays;
    std::array<std::shared_ptr<const PreparedOverlay>, kOverlayCount> m_prepared;
    bool m_overlaysDirty = true;
    std::vector<CaptureRequest> m_requests;
    std::shared_ptr<Active> m_active;
    std::shared_ptr<Recorder> m_last;
    std::vector<std::shared_ptr<Active>> m_finishing;

    QThreadPool m_savePool; // frame captures, one at a time, in request order
};

} // namespace grabber
