#pragma once
#include "engine/FFmpeg.h"

#include <QSize>
#include <QString>

namespace engine {

// Turns a camera's buffers (MJPEG pictures, packed YUYV) into the engine's frames: decoded by
// libavcodec and converted once to AV_PIX_FMT_YUV420P at an even size. Every source of camera
// packets (a V4L2 device, a recorded MJPEG stream) goes through this one path. Capture thread
// only.
class CameraDecoder {
public:
    bool open(const AVCodecParameters *par, QString *error);
    QSize size() const { return m_size; }
    // One buffer in (the packet is left empty); the picture out, or null for a damaged one.
    ff::SharedFrame decode(AVPacket *packet);

private:
    enum Damage { Empty, CutShort, Undecodable };
    void damaged(Damage kind);

    QSize m_size;
    unsigned m_damageSeen = 0;
    ff::CodecContextPtr m_dec;
    ff::FramePtr m_decoded;
    ff::SwsPtr m_sws;
    QSize m_swsInSize;
    int m_swsInFormat = -1;
};

} // namespace engine
