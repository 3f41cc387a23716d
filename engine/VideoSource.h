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
    QSize size() const { return m_size; }

    // Opens the device at the size and rate (the nearest the device offers). Null + error.
    static std::unique_ptr<VideoSource> open(const VideoDeviceInfo &device, const FrameSize &size, double fps,
                                             QString *error);

protected:
    // Sleeps until the steady clock reaches dueNs, without waking before it; returns false at
    // once when interrupt() comes first (or came already). Paced sources wait here for their
    // next frame's moment.
    bool waitUntil(qint64 dueNs);

    QSize m_size;
    // Also read without the lock, by libavformat's interrupt callback.
    std::atomic<bool> m_interrupted{false};

private:
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
};

qint64 steadyNowNs();

} // namespace engine
