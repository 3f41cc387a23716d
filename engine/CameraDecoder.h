#pragma once
#include "engine/FFmpeg.h"
#include "engine/JpegStrips.h"

#include <QSize>
#include <QString>

namespace engine {

// Turns a camera's buffers (MJPEG pictures, packed YUYV) into the engine's frames in
// AV_PIX_FMT_YUV420P (limited range). Every source of camera packets (a V4L2 device, a recorded
// MJPEG stream) goes through this one path. MJPEG pictures in 4:2:2 or 4:2:0, what webcams send,
// are decoded by libjpeg-turbo (faster than libavcodec on them, and able to decode at a reduced
// scale); everything else by libavcodec. Capture thread only.
class CameraDecoder {
public:
    CameraDecoder();
    ~CameraDecoder();
    CameraDecoder(const CameraDecoder &) = delete;
    CameraDecoder &operator=(const CameraDecoder &) = delete;

    bool open(const AVCodecParameters *par, QString *error);
    // The size of a whole picture (even: 4:2:0 loses an odd last row or column).
    QSize size() const { return m_size; }
    // One buffer in (the packet is left empty); the picture out, or null for a damaged one.
    // With a size to cover, an MJPEG picture is decoded at the smallest of an eighth, a quarter
    // and a half whose picture still covers it (its sides may then be odd), and shrunk on to the
    // size to cover where that is two thirds of it; without one, or when none covers it, or for
    // other formats, the picture is whole. Each MJPEG picture stands alone, so the scale may
    // change from one call to the next.
    ff::SharedFrame decode(AVPacket *packet, QSize covering = QSize());

    // The picture size decode() gives for a whole picture of `full` and a size to cover (full
    // itself when no scale below one covers it).
    static QSize reducedSize(QSize full, QSize covering);

private:
    // libjpeg-turbo's scale for a size to cover, in eighths, and the size it decodes to
    static int scaleEighths(QSize full, QSize covering);
    static QSize scaledSize(QSize full, int eighths);
    enum Damage { Empty, CutShort, Undecodable };
    void damaged(Damage kind);
    ff::SharedFrame decodeJpeg(const AVPacket *packet, QSize covering, bool *handled);
    ff::SharedFrame decodeWithCodec(AVPacket *packet);
    ff::SharedFrame toYuv420p(const AVFrame *decoded, QSize outSize);

    QSize m_size;
    unsigned m_damageSeen = 0;
    bool m_mjpeg = false;
    void *m_jpeg = nullptr; // libjpeg-turbo's decompressor to whole planes
    JpegStrips m_strips; // the same library's, for a picture shrunk strip by strip as it is decoded
    ff::SharedFrame m_planes; // the picture as libjpeg-turbo writes it: full-range, the JPEG's subsampling
    ff::CodecContextPtr m_dec;
    ff::FramePtr m_decoded;
    ff::FramePool m_pictures; // what decode() hands out
    ff::SwsPtr m_sws;
    QSize m_swsInSize, m_swsOutSize;
    int m_swsInFormat = -1;
};

} // namespace engine
