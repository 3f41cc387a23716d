#include "engine/CameraDecoder.h"

#include "engine/YuvConvert.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <turbojpeg.h>

namespace engine {

Q_LOGGING_CATEGORY(lcCamera, "orvinta.camera")

CameraDecoder::CameraDecoder() = default;

CameraDecoder::~CameraDecoder()
{
    if (m_jpeg)
        tjDestroy(m_jpeg);
}

bool CameraDecoder::open(const AVCodecParameters *par, QString *error)
{
    const AVCodec *dec = avcodec_find_decoder(par->codec_id);
    if (!dec) {
        *error = QCoreApplication::translate("engine", "No decoder for the camera's format.");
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
        *error = r < 0 ? ff::errorText(r) : QCoreApplication::translate("engine", "out of memory");
        return false;
    }
    // 4:2:0 needs even sizes; an odd camera size loses its last row/column.
    m_size = QSize(par->width & ~1, par->height & ~1);
    m_decoded = ff::makeFrame();
    if (!m_decoded) {
        *error = QCoreApplication::translate("engine", "out of memory");
        return false;
    }
    m_mjpeg = par->codec_id == AV_CODEC_ID_MJPEG;
    // Without libjpeg-turbo's decompressor every picture goes to libavcodec, whole.
    if (m_mjpeg && !m_jpeg)
        m_jpeg = tjInitDecompress();
    return true;
}

int CameraDecoder::scaleEighths(QSize full, QSize covering)
{
    if (covering.isEmpty())
        return 8;
    // Only an eighth, a quarter and a half: their reduced transforms are vectorised, the other
    // eighths' are not and cost more (measured on 1080p webcam pictures of 210 KB: 1/8 2.8 ms,
    // 1/4 4.0, 3/8 4.7, 1/2 4.1, whole 5.7, 5/8..7/8 6.8..11.7 ms).
    for (int n = 1; n <= 4; n *= 2) {
        const QSize scaled = scaledSize(full, n);
        if (scaled.width() >= covering.width() && scaled.height() >= covering.height())
            return n;
    }
    return 8;
}

// libjpeg-turbo's scaled sizes: the side times n/8, rounded up.
QSize CameraDecoder::scaledSize(QSize full, int eighths)
{
    return QSize((full.width() * eighths + 7) / 8, (full.height() * eighths + 7) / 8);
}

// Whether the size to cover is two thirds of a scaled picture whose sides the conversion to two
// thirds takes (multiples of 6).
static bool coveredByTwoThirds(QSize scaled, QSize covering)
{
    return scaled.width() % 6 == 0 && scaled.height() % 6 == 0 &&
           covering == QSize(scaled.width() / 3 * 2, scaled.height() / 3 * 2);
}

QSize CameraDecoder::reducedSize(QSize full, QSize covering)
{
    const QSize scaled = scaledSize(full, scaleEighths(full, covering));
    return coveredByTwoThirds(scaled, covering) ? covering : scaled;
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

ff::SharedFrame CameraDecoder::decode(AVPacket *packet, QSize covering)
{
    if (m_mjpeg && (packet->size < 4 || !endsAsJpeg(packet))) {
        damaged(packet->size < 4 ? Empty : CutShort);
        av_packet_unref(packet);
        return {};
    }
    if (m_jpeg) {
        bool handled = false;
        ff::SharedFrame out = decodeJpeg(packet, covering, &handled);
        if (handled) {
            av_packet_unref(packet);
            if (!out)
                damaged(Undecodable);
            return out;
        }
    }
    return decodeWithCodec(packet);
}

// libjpeg-turbo decodes straight to the JPEG's own planes (no colour conversion, no upsampling)
// and, at a reduced scale, computes only the coarser picture from each block. *handled is false
// for what it leaves to libavcodec: another subsampling or colour space, a picture of another
// size than the camera's.
ff::SharedFrame CameraDecoder::decodeJpeg(const AVPacket *packet, QSize covering, bool *handled)
{
    *handled = true;
    int width = 0, height = 0, subsampling = -1, colorspace = -1;
    if (tjDecompressHeader3(m_jpeg, packet->data, int(packet->size), &width, &height, &subsampling, &colorspace) < 0)
        return {}; // no picture in it: damaged
    if ((subsampling != TJSAMP_422 && subsampling != TJSAMP_420) || colorspace != TJCS_YCbCr ||
        (!m_size.isEmpty() && QSize(width & ~1, height & ~1) != m_size)) {
        *handled = false;
        return {};
    }
    if (m_size.isEmpty())
        m_size = QSize(width & ~1, height & ~1);
    const QSize full(width, height);
    const int eighths = scaleEighths(full, covering);
    const QSize scaled = scaledSize(full, eighths);
    const bool is422 = subsampling == TJSAMP_422;
    // A reduced picture serves the preview only. Where that is two thirds of it (a 1920x1080
    // camera decoded at half size, shown at 640x360, or whole, shown at 1280x720 on a screen of
    // scale 2), it gets the preview's size in the range conversion's own pass, strip by strip as
    // the picture is decoded, and the preview has no shrink of its own left to do.
    const QSize reduced = reducedSize(full, covering);
    if (reduced != scaled) {
        ff::SharedFrame out = m_pictures.get(reduced.width(), reduced.height(), AV_PIX_FMT_YUV420P);
        if (!out)
            return {};
        const JpegStrips::Outcome outcome = m_strips.decode(
            packet->data, size_t(packet->size), eighths, scaled, is422, 6, [&](const JpegStrips::Strip &strip) {
                return fullRangeTwoThirdsRows(strip.data, strip.linesize, scaled.width(), strip.top, strip.rows,
                                              is422, out.get());
            });
        if (outcome != JpegStrips::Outcome::NotHandled)
            return outcome == JpegStrips::Outcome::Decoded ? out : ff::SharedFrame();
    }
    const AVPixelFormat format = is422 ? AV_PIX_FMT_YUVJ422P : AV_PIX_FMT_YUVJ420P;
    if (!m_planes || m_planes->width != scaled.width() || m_planes->height != scaled.height() ||
        m_planes->format != format)
        m_planes = ff::allocVideoFrame(scaled.width(), scaled.height(), format);
    if (!m_planes)
        return {};
    unsigned char *planes[3] = {m_planes->data[0], m_planes->data[1], m_planes->data[2]};
    int strides[3] = {m_planes->linesize[0], m_planes->linesize[1], m_planes->linesize[2]};
    // A warning is a damaged picture (cut short, corrupt data): it is skipped like one the decoder
    // refuses, rather than shown with a grey or smeared part.
    if (tjDecompressToYUVPlanes(m_jpeg, packet->data, packet->size, planes, scaled.width(), strides, scaled.height(),
                                TJFLAG_STOPONWARNING) < 0)
        return {};
    if (reduced != scaled) { // a layout the strips leave out
        ff::SharedFrame out = m_pictures.get(reduced.width(), reduced.height(), AV_PIX_FMT_YUV420P);
        return out && fullRangeTwoThirdsToYuv420p(m_planes.get(), out.get()) ? out : ff::SharedFrame();
    }
    return toYuv420p(m_planes.get(), scaled == full ? m_size : scaled);
}

ff::SharedFrame CameraDecoder::decodeWithCodec(AVPacket *packet)
{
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
    return toYuv420p(d, m_size);
}

ff::SharedFrame CameraDecoder::toYuv420p(const AVFrame *d, QSize outSize)
{
    ff::SharedFrame out = m_pictures.get(outSize.width(), outSize.height(), AV_PIX_FMT_YUV420P);
    if (!out)
        return {};
    if (fullRangeToYuv420p(d, out.get()))
        return out;
    // Kept while the input stays the same. sws_getCachedContext cannot be used: it compares the
    // full-range formats MJPEG decodes to (yuvj422p) after swscale has replaced them with their
    // plain twins, so it would build a new context for every picture.
    const QSize inSize(d->width, d->height);
    if (!m_sws || inSize != m_swsInSize || d->format != m_swsInFormat || outSize != m_swsOutSize) {
        m_sws.reset(sws_getContext(d->width, d->height, AVPixelFormat(d->format), outSize.width(), outSize.height(),
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        m_swsInSize = inSize;
        m_swsInFormat = d->format;
        m_swsOutSize = outSize;
    }
    if (!m_sws || sws_scale(m_sws.get(), d->data, d->linesize, 0, d->height, out->data, out->linesize) <= 0)
        return {};
    return out;
}

} // namespace engine
