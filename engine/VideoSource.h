#pragma once
#include "engine/FFmpeg.h"
#include "engine/VideoDevices.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace engine {

// Where the capture thread gets its pictures. read() runs on the capture thread only; it blocks
// for about one frame interval at most and hands back frames in AV_PIX_FMT_YUV420P at size().
class VideoSource {
public:
    enum class Status { Frame, Again, Ended };
    struct Result {
        Status status = Status::Again;
        ff::SharedFrame frame;
        qint64 captureNs = 0; // steady clock at capture
        QString error;        // Ended: why
    };
    virtual ~VideoSource() = default;
    virtual Result read() = 0;
    // Makes a blocked read() return soon; any thread.
    void interrupt();
    // The size of a whole picture.
    QSize size() const { return m_size; }
    // The size the pictures must cover while nothing needs them whole (only the preview shows
    // them); empty, the default, for whole pictures. A source that can decode at a reduced scale
    // (an MJPEG camera) reads it right before decoding each picture, so a change applies from the
    // next picture on; the others always hand out whole pictures. Any thread.
    void setCoverSize(QSize size);

    // Opens the device at the size and rate (the nearest the device offers). Null + error.
    static std::unique_ptr<VideoSource> open(const VideoDeviceInfo &device, const FrameSize &size, double fps,
                                             QString *error);

protected:
    // Sleeps until the steady clock reaches dueNs, without waking before it; returns false at
    // once when interrupt() comes first (or came already). Paced sources wait here for their
    // next frame's moment.
    bool waitUntil(qint64 dueNs);
    QSize coverSize() const;
    // Called by interrupt(), after the waits of waitUntil are woken: a source that waits in
    // another way wakes that wait here.
    virtual void wake() {}

    QSize m_size;
    // Also read without the lock, by libavformat's interrupt callback.
    std::atomic<bool> m_interrupted{false};

private:
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::atomic<quint64> m_coverSize{0}; // width in the high half, height in the low
};

qint64 steadyNowNs();

} // namespace engine
