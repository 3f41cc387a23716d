#pragma once
#include "config/Settings.h"
#include "engine/CaptureEngine.h"
#include "engine/CaptureEnums.h"
#include "engine/VideoDevices.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class PreviewWidget;

namespace engine {
class CaptureEngine;
class AudioLink;
class VideoDeviceMonitor;
}

// The capture component: device, size, compressor and audio lists and selections, preview,
// recording with pause and resume, frame capture to a file, image overlays, video file
// information, its own property dialogs and device events. The plural list properties are
// lists, the singular ones indexes into them. The frame rate is the settings' own. The preview
// is shown by a widget of its own (PreviewWidget) that fills this one. Events arrive on the UI
// thread.
class TVideoGrabber : public QWidget {
    Q_OBJECT
public:
    explicit TVideoGrabber(QWidget *parent = nullptr, config::Settings &settings = config::settings());
    ~TVideoGrabber() override;

    // devices
    TVideoSource VideoSource() const { return m_videoSource; }
    void setVideoSource(TVideoSource v) { m_videoSource = v; }
    QStringList VideoDevices() const;
    int VideoDevicesCount() const;
    int VideoDevice() const { return m_videoDevice; }
    void setVideoDevice(int index);
    QStringList VideoSizes() const;
    int VideoSize() const { return m_videoSize; }
    void setVideoSize(int index);
    // The settings' frame rate, which the preview and the recordings run at.
    double FrameRate() const { return m_settings.value(config::Key::FrameRate); }
    void RefreshDevicesAndCompressorsLists();

    QStringList AudioDevices() const;
    int AudioDevicesCount() const;
    int AudioDevice() const { return m_audioDevice; }
    void setAudioDevice(int index);
    // The sound server's source behind an entry of AudioDevices (empty when none).
    QString AudioDeviceSource(int index) const;
    QStringList AudioInputs() const;
    int AudioInput() const;
    void setAudioInput(int index);
    int AudioInputLevel() const;          // 0..65535
    void setAudioInputLevel(int level);
    int AudioInputBalance() const;        // -32768..32767
    void setAudioInputBalance(int balance);
    QStringList AudioFormats() const;
    int AudioFormat() const { return m_audioFormat; } // 0 = the device's own format (af_default)
    void setAudioFormat(int index);
    bool AudioRecording() const { return m_audioRecording; }
    void setAudioRecording(bool on) { m_audioRecording = on; }

    QStringList VideoCompressors() const;
    int VideoCompressor() const { return m_videoCompressor; }
    void setVideoCompressor(int index);
    QStringList AudioCompressors() const;
    int AudioCompressor() const { return m_audioCompressor; }
    void setAudioCompressor(int index);

    // preview: false at once when there is nothing to open; otherwise the outcome arrives as
    // OnPreviewStarted
    bool StartPreview();
    void StopPreview();
    bool VideoVisibleWhenStopped() const;
    void setVideoVisibleWhenStopped(bool on);
    int VideoWidth() const;
    int VideoHeight() const;
    bool IsPreviewStarted() const;

    // recording
    bool RecordingCanPause() const { return m_canPause; }
    void setRecordingCanPause(bool on) { m_canPause = on; }
    TCompressionMode CompressionMode() const { return m_compressionMode; }
    void setCompressionMode(TCompressionMode m) { m_compressionMode = m; }
    TCompressionType CompressionType() const { return m_compressionType; }
    void setCompressionType(TCompressionType t) { m_compressionType = t; }
    bool HoldRecording() const { return m_hold; }
    void setHoldRecording(bool on);
    // The request for a recording into fileName in the container: the encoders chosen here with
    // their settings, the frame rate, the hold, and the sound source with its format when sound
    // is recorded.
    engine::RecordingSettings recordingRequest(const QString &fileName, engine::Container container) const;
    // false at once for a request that cannot start; otherwise the outcome arrives as
    // OnRecordingStarted. A request made while the camera is still opening waits for it.
    bool StartRecording(const engine::RecordingSettings &request);
    bool PauseRecording();
    bool ResumeRecording();
    bool StopRecording(); // returns at once; the file is finished on a worker thread
    bool IsRecording() const;
    quint32 RecordingKBytesWrittenToDisk() const;
    QString LastErrorText() const { return m_lastError; }

    // image overlays, addressed by ImageOverlaySelector
    int ImageOverlaySelector() const { return m_overlaySelector; }
    void setImageOverlaySelector(int index);
    bool ImageOverlay_AlphaBlend() const;
    void setImageOverlay_AlphaBlend(bool on);
    int ImageOverlay_AlphaBlendValue() const;
    void setImageOverlay_AlphaBlendValue(int value);
    bool ImageOverlay_Transparent() const;
    void setImageOverlay_Transparent(bool on);
    bool ImageOverlay_UseTransparentColor() const;
    void setImageOverlay_UseTransparentColor(bool on);
    qint64 ImageOverlay_TransparentColor() const;
    void setImageOverlay_TransparentColor(qint64 colour); // 0x00BBGGRR, -1 none
    int ImageOverlay_LeftLocation() const;
    void setImageOverlay_LeftLocation(int x);
    int ImageOverlay_TopLocation() const;
    void setImageOverlay_TopLocation(int y);
    int ImageOverlay_Width() const;
    void setImageOverlay_Width(int w);   // -1: the picture's own width
    int ImageOverlay_Height() const;
    void setImageOverlay_Height(int h);  // -1: the picture's own height
    bool ImageOverlayFromImageFile(const QString &path); // false when the picture cannot be read
    bool ImageOverlayEnabled() const;
    void setImageOverlayEnabled(bool on);

    // frame capture
    bool FrameCaptureWithoutOverlay() const { return m_captureWithoutOverlay; }
    void setFrameCaptureWithoutOverlay(bool on) { m_captureWithoutOverlay = on; }
    bool CaptureFrameTo(TFrameCaptureDest dest, const QString &fileName);

    // video file information; zeros when the file cannot be read
    bool AVIInfo(const QString &fileName, qint64 &duration, qint64 &frameCount, int &videoWidth,
                 int &videoHeight, double &frameRate);
    bool AVIInfo(const QString &fileName, qint64 &duration, int &videoWidth, int &videoHeight);

    // the component's own dialogs (modal)
    bool ShowDialog(TDialog dialog);
    int VideoCompressorQuality() const;            // current value of the chosen video encoder
    void setVideoCompressorQuality(int value);
    int H264Quality() const { return m_h264Crf; }  // x264's CRF for MP4 and MKV
    void setH264Quality(int crf);
    int AudioCompressorBitRate() const;            // kbit/s of the chosen audio encoder
    void setAudioCompressorBitRate(int kbps);

    engine::CaptureEngine *engine() const { return m_engine; }

Q_SIGNALS:
    void OnVideoDeviceSelected();
    void OnAudioDeviceSelected();
    void OnDeviceLost();
    void OnDeviceArrivalOrRemoval(TArrivalKind kind, int deviceIndex, const QString &deviceName, TDeviceKind deviceKind);
    void OnFrameCaptureCompleted(const QImage &FrameBitmap, int BitmapWidth, int BitmapHeight, quint64 FrameNumber,
                                 qint64 FrameTime, TFrameCaptureDest DestType, const QString &FileName,
                                 bool Success, int FrameId);
    // The outcome of a StartPreview that returned true: the camera runs, or it could not be
    // opened (LastErrorText says why). Callers wait for this before treating the preview as on.
    void OnPreviewStarted(bool Success);
    // The outcome of a StartRecording that returned true: the file and its encoders are open, or
    // they could not be (LastErrorText says why) and nothing was left on disk.
    void OnRecordingStarted(const QString &FileName, bool Success);
    // A recording's file is complete (after StopRecording or after an error ended it).
    void OnRecordingCompleted(const QString &FileName, bool Success);
    // A recording ended early; the file up to that point is finished and playable.
    void OnRecordingError(TRecordingError error, const QString &message);
    // A recording was finished without an error, but not as well as it should have been.
    void OnRecordingNotice(const QString &FileName, const QString &message);
    // The sound source was lost while recording; the recording goes on with silence.
    void OnAudioError(const QString &message);

private:
    void refreshVideoDevices();
    void useVideoDevices(const QList<engine::VideoDeviceInfo> &devices);
    void selectVideoDevice(int index);
    int indexOfVideoDevice(const QString &key) const; // -1 when not listed
    void onVideoDeviceChange(bool arrival, const QString &key);
    void enumerateInBackground();
    void reportAudioDevice();
    QSize currentFrameSize() const;
    void onPreviewStarted(bool success, const QString &error);
    void startEngineRecording(const engine::RecordingSettings &request);
    void cancelPendingRecording();
    void onDeviceLost();
    void updateOverlay();
    bool showDeviceDialog();
    bool showStreamConfigDialog();
    bool showCompressorDialog(bool video);
    bool showH264Dialog();
    struct OverlayState;
    OverlayState &current();
    const OverlayState &current() const;

    config::Settings &m_settings;
    engine::CaptureEngine *m_engine;
    PreviewWidget *m_preview;
    std::unique_ptr<engine::AudioLink> m_audio;
    engine::VideoDeviceMonitor *m_monitor = nullptr;
    QList<engine::VideoDeviceInfo> m_devices;
    // Hot-plug changes waiting for the device list that follows them. Querying cameras can take
    // seconds (a USB camera that is still settling), so the list is read on a pool thread, one
    // read at a time; the events go out once the list they describe is in place.
    struct DeviceChange {
        bool arrival = false;
        QString key;
        int index = -1; // in the list before the change (a removal names the device that went)
        QString name;
    };
    QList<DeviceChange> m_deviceChanges;
    bool m_enumerating = false;
    TVideoSource m_videoSource = vs_VideoCaptureDevice;
    int m_videoDevice = -1;
    int m_videoSize = -1;
    int m_audioDevice = -1;
    int m_audioFormat = 0;
    bool m_audioRecording = false;
    int m_videoCompressor = 0;
    int m_audioCompressor = 0;
    QList<int> m_videoQuality, m_audioBitRate;
    int m_h264Crf = engine::kH264DefaultCrf;
    bool m_canPause = true;
    TCompressionMode m_compressionMode = cm_CompressOnTheFly;
    TCompressionType m_compressionType = ct_AudioVideo;
    bool m_hold = false;
    std::optional<engine::RecordingSettings> m_pending; // accepted while the camera was still opening
    bool m_captureWithoutOverlay = false;
    bool m_lostReported = false;
    int m_overlaySelector = 0;
    std::vector<OverlayState> m_overlays;
    QString m_lastError;
    int m_lastAudioReported = -2;
};
