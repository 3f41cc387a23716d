#include "engine/FrameScaler.h"

#include "engine/YuvConvert.h"

#include <algorithm>

namespace engine {

namespace {

// A picture whose rows swscale may write whole: its unscaled 32-bit conversion stores 16 pixels
// at a time, past the end of a row whose width is not a multiple of that, and past the end of an
// exactly sized buffer (a QImage's own) on the last row; with too short a row it leaves the last
// pixels unwritten instead.
QImage paddedPicture(QSize size, display::PicturePresenter *presenter)
{
    const qsizetype stride = FFALIGN(qsizetype(size.width()) * 4, 64);
    const size_t bytes = size_t(stride) * size_t(size.height() + 1);
    if (presenter) {
        if (QImage canvas = presenter->canvas(size, stride, bytes); !canvas.isNull())
            return canvas;
    }
    auto *buffer = static_cast<uchar *>(av_malloc(bytes));
    if (!buffer)
        return {};
    return QImage(buffer, size.width(), size.height(), stride, QImage::Format_RGB32, [](void *p) { av_free(p); },
                  buffer);
}

} // namespace

// Brings the frame to the target's size in 4:2:0, where a picture has half the samples of its
// 32-bit form: shrunk in YUV by a whole factor it is larger than the target (one pass, and a
// true mean of the samples it drops), then what is left, less than 2:1, by swscale's fast
// bilinear filter (which looks the same as the exact one at such ratios). Returns f itself when
// nothing needs doing, or when the target has an odd side, which 4:2:0 cannot hold: the 32-bit
// conversion then scales.
const AVFrame *FrameScaler::shrink(const AVFrame *f, QSize target)
{
    for (size_t level = 0;; ++level) {
        const int most = std::min({f->width / target.width(), f->height / target.height(), kMaxShrinkFactor});
        if (most < 2)
            break;
        // A factor that divides both sides keeps the picture's geometry exact; otherwise the
        // columns and rows past the last whole block are left out, which stretches the picture
        // by a fraction of a pixel.
        int k = most;
        while (k > 2 && (f->width % k || f->height % k))
            --k;
        if (f->width % k || f->height % k)
            k = most;
        if (m_shrunk.size() <= level)
            m_shrunk.emplace_back();
        ff::SharedFrame &small = m_shrunk[level];
        if (!small || small->width != f->width / k || small->height != f->height / k)
            small = ff::allocVideoFrame(f->width / k, f->height / k, AV_PIX_FMT_YUV420P);
        if (!small || !shrinkYuv420p(f, small.get(), k))
            break;
        f = small.get();
    }
    if (target == QSize(f->width, f->height) || (target.width() & 1) || (target.height() & 1))
        return f;
    if (!m_resized || m_resized->width != target.width() || m_resized->height != target.height())
        m_resized = ff::allocVideoFrame(target.width(), target.height(), AV_PIX_FMT_YUV420P);
    m_resize.reset(sws_getCachedContext(m_resize.release(), f->width, f->height, AV_PIX_FMT_YUV420P, target.width(),
                                        target.height(), AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr,
                                        nullptr));
    if (!m_resized || !m_resize ||
        sws_scale(m_resize.get(), f->data, f->linesize, 0, f->height, m_resized->data, m_resized->linesize) <= 0)
        return f;
    return m_resized.get();
}

QImage FrameScaler::toImage(const AVFrame *f, QSize target, display::PicturePresenter *presenter)
{
    if (!f || f->format != AV_PIX_FMT_YUV420P)
        return {};
    if (!target.isValid() || target.isEmpty())
        target = QSize(f->width, f->height);
    f = shrink(f, target);
    // 32-bit pixels: swscale converts to them about twice as fast as to 24-bit RGB, and they are
    // what the painter draws without another conversion. At the same size swscale takes its
    // unscaled path, several times faster than its scaler.
    QImage fresh, *slot = &fresh;
    for (QImage &p : m_pictures) {
        if (p.isNull() || p.isDetached()) {
            slot = &p;
            break;
        }
    }
    // A picture made because all of them are held is used once: not worth a canvas.
    QImage &img = *slot;
    if (img.size() != target)
        img = paddedPicture(target, slot == &fresh ? nullptr : presenter);
    const bool same = target == QSize(f->width, f->height);
    m_toRgb.reset(sws_getCachedContext(m_toRgb.release(), f->width, f->height, AV_PIX_FMT_YUV420P, target.width(),
                                       target.height(), AV_PIX_FMT_RGB32, same ? SWS_POINT : SWS_FAST_BILINEAR,
                                       nullptr, nullptr, nullptr));
    if (img.isNull() || !m_toRgb)
        return {};
    uint8_t *dst[4] = {img.bits(), nullptr, nullptr, nullptr};
    int stride[4] = {int(img.bytesPerLine()), 0, 0, 0};
    if (sws_scale(m_toRgb.get(), f->data, f->linesize, 0, f->height, dst, stride) <= 0)
        return {};
    return img;
}

} // namespace engine
