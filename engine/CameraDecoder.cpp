#include "engine/CameraDecoder.h"

#include "engine/YuvConvert.h"

#include <QLoggingCategory>
#include <algorithm>

namespace engine {

Q_LOGGING_CATEGORY(lcCamera, "orvinta.camera")

bool CameraDecoder::open(const AVCodecParameters *par, QString *error)
{
    const AVCodec *dec = avcodec_find_decoder(par->codec_id);
    if (!dec) {
        *error = QStringLiteral("No decoder for the camera's format.");
        return false;
    }
    int r = 0;
    m_dec.reset(avcodec_alloc_context3(dec));
    // The decoder's own complaints about a damaged picture would come for every one; decode()
    // says once what it leaves out.
    if (m_dec)
        m_dec->log_level_offset = AV_LOG_DEBUG - AV_LOG_ERROR;
    if (!m_dec || (r = avcodec_parameters_to_context(m_dec.get(), par)) < 0 ||
        (r = avcodec_open2(m_dec.get(), dec, nullptr)) < 0) {
        *error = r < 0 ? ff::errorText(r) : QStringLiteral("out of memory");
        return false;
    }
    // 4:2:0 needs even sizes; an odd camera size loses its last row/column.
    m_size = QSize(par->width & ~1, par->height & ~1);
    m_decoded = ff::makeFrame();
    if (!m_decoded) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    return true;
}

// Whether an MJPEG picture ends as a JPEG does (some cameras pad a few bytes after the end).
static bool endsAsJpeg(const AVPacket *packet)
{
    const int from = std::max(0, packet->size - 64);
    for (int i = packet->size - 2; i >= from; --i)
        if (packet->data[i] == 0xff && packet->data[i + 1] == 0xd9)
            return true;
    return false;
}

void CameraDecoder::damaged(Damage kind)
{
    static const char *const what[] = {"an empty picture", "a picture cut short", "a picture that does not decode"};
    // Cameras send these now and then, some all the time: said once per kind, not per picture.
    if (!(m_damageSeen & (1u << kind)))
        qCWarning(lcCamera, "The camera sent %s; such pictures are left out (the one before stands in).", what[kind]);
    m_damageSeen |= 1u << kind;
}

ff::SharedFrame CameraDecoder::decode(AVPacket *packet)
{
    const bool mjpeg = m_dec->codec_id == AV_CODEC_ID_MJPEG;
    if (mjpeg && packet->size < 4) {
        av_packet_unref(packet);
        damaged(Empty);
        return {};
    }
    if (mjpeg && !endsAsJpeg(packet)) {
        av_packet_unref(packet);
        damaged(CutShort);
        return {};
    }
    int r = avcodec_send_packet(m_dec.get(), packet);
    av_packet_unref(packet);
    if (r >= 0 || r == AVERROR(EAGAIN))
        r = avcodec_receive_frame(m_dec.get(), m_decoded.get());
    if (r < 0) {
        if (r != AVERROR(EAGAIN))
            damaged(Undecodable);
        return {};
    }
    if (m_decoded->decode_error_flags || (m_decoded->flags & AV_FRAME_FLAG_CORRUPT)) {
        av_frame_unref(m_decoded.get());
        damaged(Undecodable);
        return {};
    }
    struct Unref {
        AVFrame *f;
        ~Unref() { av_frame_unref(f); }
    } unref{m_decoded.get()};
    const AVFrame *d = m_decoded.get();
    if (m_size.isEmpty())
        m_size = QSize(d->width & ~1, d->height & ~1);
    ff::SharedFrame out = ff::allocVideoFrame(m_size.width(), m_size.height(), AV_PIX_FMT_YUV420P);
    if (!out)
        return {};
    if (fullRangeToYuv420p(d, out.get()))
        return out;
    // Kept while the input stays the same. sws_getCachedContext cannot be used: it compares the
    // full-range formats MJPEG decodes to (yuvj422p) after swscale has replaced them with their
    // plain twins, so it would build a new context for every picture.
    const QSize inSize(d->width, d->height);
    if (!m_sws || inSize != m_swsInSize || d->format != m_swsInFormat) {
        m_sws.reset(sws_getContext(d->width, d->height, AVPixelFormat(d->format), m_size.width(), m_size.height(),
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        m_swsInSize = inSize;
        m_swsInFormat = d->format;
    }
    if (!m_sws || sws_scale(m_sws.get(), d->data, d->linesize, 0, d->height, out->data, out->linesize) <= 0)
        return {};
    return out;
}

} // namespace engine
