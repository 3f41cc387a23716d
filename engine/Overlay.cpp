#include "engine/Overlay.h"

#include <QPainter>

#include <algorithm>

namespace engine {

static inline uint8_t mix(uint8_t dst, uint8_t src, unsigned a)
{
    // dst + (src - dst) * a / 255, rounded; exact for a = 0 and a = 255
    const int d = dst, s = src;
    return uint8_t(d + (((s - d) * int(a) * 257 + 32768) >> 16));
}

OverlaySettings scaledOverlay(const OverlaySettings &settings, QSize whole, QSize reduced)
{
    if (whole == reduced || whole.isEmpty() || !settings.enabled || settings.image.isNull())
        return settings;
    // The picture is drawn where it lies on the reduced frame to a fraction of a pixel (its edges
    // shared with the pixels they cross), so the preview shows it exactly where the whole frame
    // has it: a whole-pixel place would move it by up to half a pixel when a recording starts.
    QImage source = settings.image.convertToFormat(QImage::Format_ARGB32);
    if (settings.transparent && settings.useTransparentColor && settings.transparentColor >= 0) {
        // the colour key works on the picture's own pixels, before scaling blends them
        const QRgb key = qRgb(int(settings.transparentColor & 0xff), int((settings.transparentColor >> 8) & 0xff),
                              int((settings.transparentColor >> 16) & 0xff));
        for (int y = 0; y < source.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(source.scanLine(y));
            for (int x = 0; x < source.width(); ++x)
                if ((line[x] & 0xffffff) == (key & 0xffffff))
                    line[x] = 0;
        }
    }
    const double sx = double(reduced.width()) / whole.width(), sy = double(reduced.height()) / whole.height();
    const int w = settings.width > 0 ? settings.width : source.width();
    const int h = settings.height > 0 ? settings.height : source.height();
    const QRectF place(settings.left * sx, settings.top * sy, w * sx, h * sy);
    const QRect covered = place.toAlignedRect();
    // shrunk by the mean of what each pixel covers first: the painter's own filter looks at a few
    // source pixels only, which a fine picture shrunk several times shows as noise
    source = source.scaled(std::max(1, qRound(place.width())), std::max(1, qRound(place.height())),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage drawn(covered.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        painter.drawImage(place.translated(-covered.topLeft()), source);
    }
    OverlaySettings s = settings;
    s.image = drawn.convertToFormat(QImage::Format_ARGB32);
    s.useTransparentColor = false;
    s.left = covered.x();
    s.top = covered.y();
    s.width = s.height = -1;
    return s;
}

std::shared_ptr<const PreparedOverlay> PreparedOverlay::prepare(const OverlaySettings &settings, int frameW,
                                                                int frameH)
{
    if (!settings.enabled || settings.image.isNull() || frameW <= 0 || frameH <= 0)
        return {};
    QImage img = settings.image.convertToFormat(QImage::Format_RGBA8888);
    const int w = settings.width > 0 ? settings.width : img.width();
    const int h = settings.height > 0 ? settings.height : img.height();
    if (w != img.width() || h != img.height())
        img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const bool keyColour = settings.transparent && settings.useTransparentColor && settings.transparentColor >= 0;
    const int keyR = int(settings.transparentColor & 0xff), keyG = int((settings.transparentColor >> 8) & 0xff),
              keyB = int((settings.transparentColor >> 16) & 0xff);
    const int scale = (settings.alphaBlend && settings.alphaBlendValue > 0 && settings.alphaBlendValue < 255)
                          ? settings.alphaBlendValue : 255;

    // Final alpha per picture pixel, and the bounding box of the visible ones in frame coordinates.
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height(); ++y) {
        uchar *p = img.scanLine(y);
        const int fy = settings.top + y;
        for (int x = 0; x < img.width(); ++x, p += 4) {
            unsigned a = p[3];
            if (keyColour && p[0] == keyR && p[1] == keyG && p[2] == keyB)
                a = 0;
            a = (a * unsigned(scale) + 127) / 255;
            p[3] = uchar(a);
            const int fx = settings.left + x;
            if (a && fx >= 0 && fy >= 0 && fx < frameW && fy < frameH) {
                minX = std::min(minX, fx); maxX = std::max(maxX, fx);
                minY = std::min(minY, fy); maxY = std::max(maxY, fy);
            }
        }
    }
    if (maxX < 0)
        return {};
    // Even-aligned box so the chroma planes line up; the frame has even dimensions (4:2:0).
    minX &= ~1; minY &= ~1;
    maxX = std::min(frameW - 1, maxX | 1); maxY = std::min(frameH - 1, maxY | 1);
    const QRect box(minX, minY, maxX - minX + 1, maxY - minY + 1);

    // The box's pixels as RGBA (transparent outside the picture), converted once with swscale.
    QImage boxImg(box.size(), QImage::Format_RGBA8888);
    boxImg.fill(Qt::transparent);
    for (int y = 0; y < box.height(); ++y) {
        const int iy = box.y() + y - settings.top;
        if (iy < 0 || iy >= img.height())
            continue;
        uchar *dst = boxImg.scanLine(y);
        const uchar *src = img.constScanLine(iy);
        for (int x = 0; x < box.width(); ++x) {
            const int ix = box.x() + x - settings.left;
            if (ix >= 0 && ix < img.width())
                memcpy(dst + 4 * x, src + 4 * ix, 4);
        }
    }
    ff::SwsPtr sws(sws_getContext(box.width(), box.height(), AV_PIX_FMT_RGBA, box.width(), box.height(),
                                  AV_PIX_FMT_YUVA420P, SWS_POINT, nullptr, nullptr, nullptr));
    if (!sws)
        return {};
    auto out = std::make_shared<PreparedOverlay>();
    out->m_frameW = frameW;
    out->m_frameH = frameH;
    out->m_box = box;
    const int bw = box.width(), bh = box.height(), cw = bw / 2, ch = bh / 2;
    out->m_y.resize(size_t(bw) * bh);
    out->m_a.resize(size_t(bw) * bh);
    out->m_u.resize(size_t(cw) * ch);
    out->m_v.resize(size_t(cw) * ch);
    out->m_ac.resize(size_t(cw) * ch);
    const uint8_t *srcData[1] = {boxImg.constBits()};
    const int srcStride[1] = {int(boxImg.bytesPerLine())};
    uint8_t *dstData[4] = {out->m_y.data(), out->m_u.data(), out->m_v.data(), out->m_a.data()};
    const int dstStride[4] = {bw, cw, cw, bw};
    if (sws_scale(sws.get(), srcData, srcStride, 0, bh, dstData, dstStride) != bh)
        return {};
    // swscale does not carry alpha exactly through every path: take it from the picture itself.
    for (int y = 0; y < bh; ++y) {
        const uchar *src = boxImg.constScanLine(y);
        for (int x = 0; x < bw; ++x)
            out->m_a[size_t(y) * bw + x] = src[4 * x + 3];
    }
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const uint8_t *a0 = &out->m_a[size_t(2 * y) * bw + 2 * x];
            out->m_ac[size_t(y) * cw + x] = uint8_t((a0[0] + a0[1] + a0[bw] + a0[bw + 1] + 2) / 4);
        }
    return out;
}

void PreparedOverlay::blend(AVFrame *frame) const
{
    if (!frame || frame->format != AV_PIX_FMT_YUV420P || frame->width != m_frameW || frame->height != m_frameH)
        return;
    const int bw = m_box.width(), bh = m_box.height(), cw = bw / 2, ch = bh / 2;
    for (int y = 0; y < bh; ++y) {
        uint8_t *dst = frame->data[0] + size_t(m_box.y() + y) * frame->linesize[0] + m_box.x();
        const uint8_t *src = &m_y[size_t(y) * bw];
        const uint8_t *a = &m_a[size_t(y) * bw];
        for (int x = 0; x < bw; ++x)
            if (a[x])
                dst[x] = mix(dst[x], src[x], a[x]);
    }
    for (int plane = 1; plane <= 2; ++plane) {
        const std::vector<uint8_t> &pl = plane == 1 ? m_u : m_v;
        for (int y = 0; y < ch; ++y) {
            uint8_t *dst = frame->data[plane] + size_t(m_box.y() / 2 + y) * frame->linesize[plane] + m_box.x() / 2;
            const uint8_t *src = &pl[size_t(y) * cw];
            const uint8_t *a = &m_ac[size_t(y) * cw];
            for (int x = 0; x < cw; ++x)
                if (a[x])
                    dst[x] = mix(dst[x], src[x], a[x]);
        }
    }
}

} // namespace engine
