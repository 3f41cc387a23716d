// Times the per-frame picture conversions of the engine against plain swscale doing the same job:
// the window's preview (FrameScaler: a YUV shrink by a whole factor, then swscale to 32-bit
// pixels) against one direct swscale call at the same size and filter as the test's reference,
// the shrink alone, and the MJPEG camera's full-range 4:2:2 to 4:2:0 conversion against
// swscale's. Each figure is the median of this thread's CPU time per frame, with frames that are
// already in the cache ("hot", one frame over and over) and with frames that are not ("cold", a
// ring of frames larger than the cache, as a frame the capture thread wrote a while ago).
//   bench-convert [--size WxH] [--preview WxH] [--runs N]
#include "bench/BenchStats.h"
#include "engine/CaptureEngine.h"
#include "engine/YuvConvert.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace engine;

namespace {

double threadCpuUs() { return bench::threadCpuSeconds() * 1e6; }

using bench::median;

// A picture with detail everywhere (so no branch or cache luck), different in each frame.
ff::SharedFrame pattern(QSize size, AVPixelFormat format, int seed)
{
    ff::SharedFrame f = ff::allocVideoFrame(size.width(), size.height(), format);
    if (!f)
        return f;
    const int chromaRows = format == AV_PIX_FMT_YUVJ422P ? size.height() : size.height() / 2;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            f->data[0][y * f->linesize[0] + x] = uint8_t(x * 3 + y * 5 + seed * 17 + ((x * y) >> 7));
    for (int p = 1; p <= 2; ++p)
        for (int y = 0; y < chromaRows; ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                f->data[p][y * f->linesize[p] + x] = uint8_t(p * 60 + x - y + seed * 11);
    return f;
}

// Median CPU microseconds per call of work(frame), over runs passes of the frames given.
double perFrameUs(const std::vector<ff::SharedFrame> &frames, int runs, const std::function<void(const AVFrame *)> &work)
{
    for (const auto &f : frames)
        work(f.get()); // first calls build contexts and buffers
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        for (const auto &f : frames) {
            const double t0 = threadCpuUs();
            work(f.get());
            samples.push_back(threadCpuUs() - t0);
        }
    }
    return median(samples);
}

QSize parseSize(const QString &text)
{
    const QStringList wh = text.split(QLatin1Char('x'));
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QSize size(1920, 1080), preview(640, 360);
    int runs = 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--size"))
            size = parseSize(args[i + 1]);
        else if (args[i] == QLatin1String("--preview"))
            preview = parseSize(args[i + 1]);
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else
            size = QSize();
    }
    if (size.isEmpty() || preview.isEmpty() || runs < 1 || (size.width() & 1) || (size.height() & 1)) {
        std::fprintf(stderr, "usage: bench-convert [--size WxH] [--preview WxH] [--runs N]\n");
        return 2;
    }
    // 64 MB of frames is more than any cache of this machine class.
    const int ring = std::max(2, int(64LL * 1024 * 1024 / (size.width() * size.height() * 3 / 2)));
    std::vector<ff::SharedFrame> cold, cold422;
    for (int i = 0; i < ring; ++i) {
        cold.push_back(pattern(size, AV_PIX_FMT_YUV420P, i));
        cold422.push_back(pattern(size, AV_PIX_FMT_YUVJ422P, i));
        if (!cold.back() || !cold422.back())
            return 2;
    }
    const std::vector<ff::SharedFrame> hot{cold[0]}, hot422{cold422[0]};

    FrameScaler scaler;
    QImage keep;
    auto ours = [&](const AVFrame *f) { keep = scaler.toImage(f, preview); };
    ff::SwsPtr direct(sws_getContext(size.width(), size.height(), AV_PIX_FMT_YUV420P, preview.width(),
                                     preview.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    QImage refImage(preview, QImage::Format_RGB32);
    auto reference = [&](const AVFrame *f) {
        uint8_t *dst[4] = {refImage.bits()};
        int stride[4] = {int(refImage.bytesPerLine())};
        sws_scale(direct.get(), f->data, f->linesize, 0, f->height, dst, stride);
    };
    // The preview's first step: the whole factor the frame is larger than the picture.
    const int k = std::clamp(std::min(size.width() / preview.width(), size.height() / preview.height()), 2,
                             kMaxShrinkFactor);
    ff::SharedFrame small = ff::allocVideoFrame(size.width() / k, size.height() / k, AV_PIX_FMT_YUV420P);
    auto shrink = [&](const AVFrame *f) { shrinkYuv420p(f, small.get(), k); };
    ff::SharedFrame out = ff::allocVideoFrame(size.width(), size.height(), AV_PIX_FMT_YUV420P);
    auto fullRange = [&](const AVFrame *f) { fullRangeToYuv420p(f, out.get()); };
    ff::SwsPtr rangeSws(sws_getContext(size.width(), size.height(), AV_PIX_FMT_YUVJ422P, size.width(), size.height(),
                                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    auto fullRangeSws = [&](const AVFrame *f) {
        sws_scale(rangeSws.get(), f->data, f->linesize, 0, f->height, out->data, out->linesize);
    };
    // The reduced camera picture made the preview's size in the range conversion's own pass.
    ff::SharedFrame twoThirds = ff::allocVideoFrame(size.width() / 3 * 2, size.height() / 3 * 2, AV_PIX_FMT_YUV420P);
    auto fullRangeTwoThirds = [&](const AVFrame *f) { fullRangeTwoThirdsToYuv420p(f, twoThirds.get()); };
    if (!direct || !small || !out || !rangeSws || !twoThirds)
        return 2;

    struct Row {
        const char *name;
        double hot, cold;
    };
    const int coldRuns = std::max(1, runs * 4 / ring);
    const Row rows[] = {
        {"preview", perFrameUs(hot, runs * 4, ours), perFrameUs(cold, coldRuns, ours)},
        {"preview_sws_direct", perFrameUs(hot, runs * 4, reference), perFrameUs(cold, coldRuns, reference)},
        {"shrink", perFrameUs(hot, runs * 4, shrink), perFrameUs(cold, coldRuns, shrink)},
        {"full_range_420", perFrameUs(hot422, runs * 4, fullRange), perFrameUs(cold422, coldRuns, fullRange)},
        {"full_range_420_sws", perFrameUs(hot422, runs * 4, fullRangeSws), perFrameUs(cold422, coldRuns, fullRangeSws)},
        {"full_range_two_thirds", perFrameUs(hot422, runs * 4, fullRangeTwoThirds),
         perFrameUs(cold422, coldRuns, fullRangeTwoThirds)},
    };
    std::printf("{\"size\": \"%dx%d\", \"preview_size\": \"%dx%d\", \"unit\": \"cpu us per frame\"", size.width(),
                size.height(), preview.width(), preview.height());
    for (const Row &r : rows)
        std::printf(", \"%s\": {\"hot\": %.0f, \"cold\": %.0f}", r.name, r.hot, r.cold);
    std::printf(", \"preview_ratio_cold\": %.2f, \"full_range_ratio_cold\": %.2f}\n", rows[0].cold / rows[1].cold,
                rows[3].cold / rows[4].cold);
    return 0;
}
