#pragma once
#include "engine/CameraDecoder.h"
#include "engine/VideoSource.h"

namespace engine {

// A recorded MJPEG stream (AVI or raw .mjpeg) played as a USB webcam plays: one undecoded
// picture per frame interval, paced by the steady clock, through the same decoder as a V4L2
// MJPEG camera's buffers. At the end it starts again, so it runs as long as a camera. Like a
// camera's driver it keeps a few pictures when the reader is late and skips older ones.
class MjpegFileSource : public VideoSource {
public:
    // fps is used when the file does not say its rate (a raw stream).
    static std::unique_ptr<VideoSource> open(const QString &path, double fps, QString *error);
    Result read() override;

private:
    bool readPacket(QString *error);

    static constexpr qint64 kBuffers = 4;
    ff::InputPtr m_input;
    ff::PacketPtr m_pkt;
    CameraDecoder m_decoder;
    int m_stream = 0;
    qint64 m_interval = 0, m_start = 0, m_index = 0;
};

} // namespace engine
