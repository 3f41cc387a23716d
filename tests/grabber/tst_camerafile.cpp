// A recorded MJPEG stream played as a webcam: the same decode path as a V4L2 MJPEG camera's
// buffers, paced like a camera, looping at the end. Fixtures are made here with libavformat.
#include "engine/CameraDecoder.h"
#include "engine/CaptureEngine.h"
#include "engine/FFmpeg.h"
#include "tests/support/MediaCheck.h"
#include "engine/VideoSource.h"
#include "engine/YuvConvert.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

using namespace engine;

namespace {

// Left half red, right half blue; or, detailed, a picture with fine detail everywhere (gradients,
// a one-pixel grid, noise) whose every shift or blur shows. Full range, in the given 4:2:x format.
ff::SharedFrame testPicture(QSize size, AVPixelFormat format = AV_PIX_FMT_YUVJ422P, bool detailed = false)
{
    ff::SharedFrame f = ff::allocVideoFrame(size.width(), size.height(), format);
    if (!f)
        return f;
    const int chromaW = (size.width() + 1) / 2;
    const int chromaH = format == AV_PIX_FMT_YUVJ422P ? size.height() : (size.height() + 1) / 2;
    const int rowScale = format == AV_PIX_FMT_YUVJ422P ? 1 : 2;
    quint32 seed = 4711;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            f->data[0][y * f->linesize[0] + x] =
                detailed ? uint8_t(std::clamp(40 + x * 150 / size.width() + ((x / 3 + y / 3) % 2) * 40 +
                                                  int(seed >> 28) - 8, 0, 255))
                         : (x < size.width() / 2 ? 76 : 29);
        }
    for (int y = 0; y < chromaH; ++y)
        for (int x = 0; x < chromaW; ++x) {
            const bool red = x < size.width() / 4;
            const int yy = y * rowScale;
            f->data[1][y * f->linesize[1] + x] = detailed ? uint8_t(60 + yy * 120 / size.height()) : (red ? 85 : 255);
            f->data[2][y * f->linesize[2] + x] =
                detailed ? uint8_t(200 - 2 * x * 120 / size.width() + ((x / 4) % 2) * 30) : (red ? 255 : 107);
        }
    return f;
}

// libavcodec's MJPEG encoder at quantiser 3, as a webcam's pictures; with standardTables it
// writes the JPEG standard's Huffman tables, which webcams leave out of their pictures.
ff::CodecContextPtr jpegEncoder(QSize size, AVPixelFormat format, int fps, bool standardTables = false)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    ff::CodecContextPtr enc(avcodec_alloc_context3(codec));
    if (!enc)
        return enc;
    enc->width = size.width();
    enc->height = size.height();
    enc->pix_fmt = format;
    enc->time_base = {1, fps};
    enc->flags |= AV_CODEC_FLAG_QSCALE;
    enc->global_quality = FF_QP2LAMBDA * 3;
    AVDictionary *opts = nullptr;
    if (standardTables)
        av_dict_set(&opts, "huffman", "default", 0);
    const int r = avcodec_open2(enc.get(), codec, &opts);
    av_dict_free(&opts);
    if (r < 0)
        enc.reset();
    return enc;
}

// One picture as a JPEG in a packet (null on failure).
ff::PacketPtr encodeJpeg(const AVFrame *picture, bool standardTables = false)
{
    ff::CodecContextPtr enc = jpegEncoder(QSize(picture->width, picture->height), AVPixelFormat(picture->format), 25,
                                          standardTables);
    ff::PacketPtr pkt = ff::makePacket();
    if (!enc || !pkt || avcodec_send_frame(enc.get(), picture) < 0 || avcodec_receive_packet(enc.get(), pkt.get()) < 0)
        return {};
    return pkt;
}

// A packet holding the given bytes.
ff::PacketPtr packetOf(const QByteArray &bytes)
{
    ff::PacketPtr pkt = ff::makePacket();
    if (!pkt || av_new_packet(pkt.get(), int(bytes.size())) < 0)
        return {};
    memcpy(pkt->data, bytes.constData(), size_t(bytes.size()));
    return pkt;
}

// Writes frames pictures of size (testPicture, halves or detailed) as 4:2:2 full-range MJPEG
// (what USB webcams send) in the given container ("avi" or the raw "mjpeg" stream).
bool writeMjpeg(const QString &path, const char *container, QSize size, int fps, int frames, bool detailed = false)
{
    AVFormatContext *raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, container, nullptr) < 0)
        return false;
    ff::OutputPtr out(raw);
    ff::CodecContextPtr enc = jpegEncoder(size, AV_PIX_FMT_YUVJ422P, fps);
    AVStream *st = avformat_new_stream(out.get(), nullptr);
    if (!enc || !st || avcodec_parameters_from_context(st->codecpar, enc.get()) < 0)
        return false;
    st->time_base = enc->time_base;
    st->avg_frame_rate = {fps, 1};
    if (avio_open(&out->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(out.get(), nullptr) < 0)
        return false;
    ff::SharedFrame f = testPicture(size, AV_PIX_FMT_YUVJ422P, detailed);
    ff::PacketPtr pkt = ff::makePacket();
    if (!f || !pkt)
        return false;
    for (int i = 0; i <= frames; ++i) {
        if (i < frames)
            f->pts = i;
        if (avcodec_send_frame(enc.get(), i < frames ? f.get() : nullptr) < 0)
            return false;
        while (avcodec_receive_packet(enc.get(), pkt.get()) >= 0) {
            av_packet_rescale_ts(pkt.get(), enc->time_base, st->time_base);
            pkt->stream_index = st->index;
            if (av_interleaved_write_frame(out.get(), pkt.get()) < 0)
                return false;
        }
    }
    return av_write_trailer(out.get()) >= 0 && avio_closep(&out->pb) >= 0;
}

// The mean absolute difference of two 4:2:0 frames of one size, on the plane p.
double planeDifference(const AVFrame *a, const AVFrame *b, int p)
{
    const int w = p ? (a->width + 1) / 2 : a->width, h = p ? (a->height + 1) / 2 : a->height;
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum += std::abs(a->data[p][y * a->linesize[p] + x] - b->data[p][y * b->linesize[p] + x]);
    return sum / (double(w) * h);
}

// The mean absolute difference of two pictures of one size, over the three colours.
double pictureDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Where a colour channel of a picture steps from one level to another, to a fraction of a pixel:
// along x over the rows [from.y, to.y) when horizontal, else along y over the columns
// [from.x, to.x); the step is searched between from and to (the levels at both ends).
double edgeAt(const QImage &img, QPoint from, QPoint to, bool horizontal, int (*channel)(QRgb))
{
    std::vector<double> profile;
    const int first = horizontal ? from.x() : from.y(), last = horizontal ? to.x() : to.y();
    for (int i = first; i < last; ++i) {
        double sum = 0;
        int n = 0;
        for (int j = horizontal ? from.y() : from.x(); j < (horizontal ? to.y() : to.x()); ++j, ++n)
            sum += channel(horizontal ? img.pixel(i, j) : img.pixel(j, i));
        profile.push_back(sum / n);
    }
    const double mid = (profile.front() + profile.back()) / 2;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const double a = profile[i] - mid, b = profile[i + 1] - mid;
        if ((a <= 0) != (b <= 0))
            return first + i + a / (a - b);
    }
    return -1;
}

// Opens the camera decoder as a V4L2 MJPEG camera of that size does.
bool openMjpegDecoder(CameraDecoder &decoder, QSize size)
{
    std::unique_ptr<AVCodecParameters, void (*)(AVCodecParameters *)> par(
        avcodec_parameters_alloc(), [](AVCodecParameters *p) { avcodec_parameters_free(&p); });
    if (!par)
        return false;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_MJPEG;
    par->width = size.width();
    par->height = size.height();
    QString error;
    return decoder.open(par.get(), &error);
}

VideoDeviceInfo mjpegFileCamera(const QString &path)
{
    VideoDeviceInfo dev;
    dev.name = QStringLiteral("MJPEG file");
    dev.file = true;
    dev.path = path;
    return dev;
}

} // namespace

class TestCameraFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void playsAsACamera_data()
    {
        QTest::addColumn<QString>("container");
        QTest::newRow("AVI") << "avi";
        QTest::newRow("raw stream") << "mjpeg";
    }
    // Pictures arrive one per frame interval, decoded to the engine's format with their colours,
    // and the stream starts again after its last picture.
    void playsAsACamera()
    {
        QFETCH(QString, container);
        const QString path = m_dir.filePath("camera." + container);
        QVERIFY(writeMjpeg(path, container.toLatin1().constData(), QSize(320, 240), 20, 10));
        QString error;
        std::unique_ptr<VideoSource> src =
            VideoSource::open(mjpegFileCamera(path), FrameSize{QSize(320, 240), PixelFormat::Mjpeg}, 20, &error);
        QVERIFY2(src, qPrintable(error));
        QCOMPARE(src->size(), QSize(320, 240));
        QElapsedTimer clock;
        clock.start();
        int frames = 0;
        qint64 firstStamp = 0, lastStamp = 0;
        while (frames < 25 && clock.elapsed() < 5000) {
            const VideoSource::Result r = src->read();
            QVERIFY2(r.status != VideoSource::Status::Ended, qPrintable(r.error));
            if (r.status != VideoSource::Status::Frame)
                continue;
            QCOMPARE(r.frame->format, int(AV_PIX_FMT_YUV420P));
            if (!frames++)
                firstStamp = r.captureNs;
            lastStamp = r.captureNs;
            if (frames == 1 || frames == 25) {
                const QImage img = CaptureEngine::toImage(r.frame.get());
                const QColor left = meanColour(img, QRect(20, 20, 100, 200));
                const QColor right = meanColour(img, QRect(200, 20, 100, 200));
                QVERIFY2(left.red() > 200 && left.blue() < 50, qPrintable(left.name()));
                QVERIFY2(right.blue() > 200 && right.red() < 50, qPrintable(right.name()));
            }
        }
        QCOMPARE(frames, 25); // 10 pictures in the file: it went round twice
        QVERIFY2(std::abs((lastStamp - firstStamp) / 1e6 - 24 * 50) < 5, qPrintable(QString::number(lastStamp - firstStamp)));
        QVERIFY(clock.elapsed() >= 24 * 50 - 20);
    }

    // The camera pictures' own conversion agrees with swscale's to within rounding, on every
    // level of luma and chroma, for both chroma layouts a webcam's JPEG uses.
    void fullRangeConversionMatchesSwscale_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("4:2:2") << int(AV_PIX_FMT_YUVJ422P);
        QTest::newRow("4:2:0") << int(AV_PIX_FMT_YUVJ420P);
    }
    void fullRangeConversionMatchesSwscale()
    {
        QFETCH(int, format);
        const int w = 256, h = 64;
        ff::SharedFrame in = ff::allocVideoFrame(w, h, AVPixelFormat(format));
        QVERIFY(in);
        const int chromaRows = format == AV_PIX_FMT_YUVJ422P ? h : h / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                in->data[0][y * in->linesize[0] + x] = uint8_t(x);
        for (int p = 1; p <= 2; ++p)
            for (int y = 0; y < chromaRows; ++y)
                for (int x = 0; x < w / 2; ++x)
                    in->data[p][y * in->linesize[p] + x] = uint8_t(p == 1 ? 2 * x + (y & 1) : 255 - 2 * x);
        ff::SharedFrame ours = ff::allocVideoFrame(w, h, AV_PIX_FMT_YUV420P);
        ff::SharedFrame ref = ff::allocVideoFrame(w, h, AV_PIX_FMT_YUV420P);
        QVERIFY(fullRangeToYuv420p(in.get(), ours.get()));
        ff::SwsPtr sws(sws_getContext(w, h, AVPixelFormat(format), w, h, AV_PIX_FMT_YUV420P,
                                      SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr));
        QVERIFY(sws);
        QVERIFY(sws_scale(sws.get(), in->data, in->linesize, 0, h, ref->data, ref->linesize) > 0);
        int worst = 0;
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < (p ? h / 2 : h); ++y)
                for (int x = 0; x < (p ? w / 2 : w); ++x)
                    worst = std::max(worst, std::abs(ours->data[p][y * ours->linesize[p] + x] -
                                                     ref->data[p][y * ref->linesize[p] + x]));
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
        // Other formats are left to swscale.
        ff::SharedFrame yuyv = ff::allocVideoFrame(w, h, AV_PIX_FMT_YUYV422);
        QVERIFY(!fullRangeToYuv420p(yuyv.get(), ours.get()));
    }

    // The preview's shrink gives each sample the rounded mean of its k x k block, on every plane,
    // at sizes whose planes end in a short block (edges read no further than the plane) and at
    // widths that leave a tail after the vectorised part of a row.
    void shrinkMatchesBlockMeans_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("1080p halved") << QSize(1920, 1080) << 2;
        QTest::newRow("1080p to a third") << QSize(1920, 1080) << 3;
        QTest::newRow("1080p to a quarter") << QSize(1920, 1080) << 4;
        QTest::newRow("chroma of odd width, halved") << QSize(1366, 770) << 2;
        QTest::newRow("chroma of odd width, a third") << QSize(1366, 770) << 3;
        QTest::newRow("tail after the vectors") << QSize(1318, 742) << 2;
        QTest::newRow("short chroma blocks, a fifth") << QSize(1318, 742) << 5;
        QTest::newRow("odd sides, a quarter") << QSize(37, 23) << 4;
        QTest::newRow("odd sides, halved") << QSize(37, 23) << 2;
        QTest::newRow("smallest") << QSize(2, 2) << 2;
        QTest::newRow("three") << QSize(3, 3) << 2;
        QTest::newRow("largest factor") << QSize(121, 47) << 15;
    }
    void shrinkMatchesBlockMeans()
    {
        QFETCH(QSize, size);
        QFETCH(int, factor);
        const int k = factor;
        ff::SharedFrame in = ff::allocVideoFrame(size.width(), size.height(), AV_PIX_FMT_YUV420P);
        ff::SharedFrame out = ff::allocVideoFrame(size.width() / k, size.height() / k, AV_PIX_FMT_YUV420P);
        QVERIFY(in && out);
        auto planeSize = [](const AVFrame *f, int p) {
            return p ? QSize((f->width + 1) / 2, (f->height + 1) / 2) : QSize(f->width, f->height);
        };
        quint32 seed = 12345;
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < planeSize(in.get(), p).height(); ++y)
                for (int x = 0; x < planeSize(in.get(), p).width(); ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    in->data[p][y * in->linesize[p] + x] = uint8_t(seed >> 24);
                }
        QVERIFY(shrinkYuv420p(in.get(), out.get(), k));
        for (int p = 0; p < 3; ++p) {
            const QSize is = planeSize(in.get(), p), os = planeSize(out.get(), p);
            for (int y = 0; y < os.height(); ++y)
                for (int x = 0; x < os.width(); ++x) {
                    int sum = 0, count = 0;
                    for (int by = k * y; by < std::min(k * y + k, is.height()); ++by)
                        for (int bx = k * x; bx < std::min(k * x + k, is.width()); ++bx, ++count)
                            sum += in->data[p][by * in->linesize[p] + bx];
                    const int want = (sum + count / 2) / count;
                    const int got = out->data[p][y * out->linesize[p] + x];
                    if (got != want)
                        QFAIL(qPrintable(QStringLiteral("plane %1 at %2,%3: %4, not %5").arg(p).arg(x).arg(y).arg(got).arg(want)));
                }
        }
        // Only the shrunk size and the factors it supports are taken.
        ff::SharedFrame wrong = ff::allocVideoFrame(size.width() / k + 1, size.height() / k, AV_PIX_FMT_YUV420P);
        QVERIFY(!shrinkYuv420p(in.get(), wrong.get(), k));
        QVERIFY(!shrinkYuv420p(in.get(), in.get(), 1));
    }

    // Two thirds of a full-range picture: each sample the area-weighted mean of the ones it covers
    // (weights 2:1 and 1:2 along each side; a 4:2:2 chroma plane's three rows equally), in the
    // limited range, to within a rounding step.
    void twoThirdsMatchesAreaMeans_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("4:2:2, 960x540") << int(AV_PIX_FMT_YUVJ422P) << QSize(960, 540);
        QTest::newRow("4:2:0, 960x540") << int(AV_PIX_FMT_YUVJ420P) << QSize(960, 540);
        QTest::newRow("4:2:2, smallest") << int(AV_PIX_FMT_YUVJ422P) << QSize(6, 6);
    }
    void twoThirdsMatchesAreaMeans()
    {
        QFETCH(int, format);
        QFETCH(QSize, size);
        const bool is422 = format == AV_PIX_FMT_YUVJ422P;
        ff::SharedFrame in = ff::allocVideoFrame(size.width(), size.height(), AVPixelFormat(format));
        ff::SharedFrame out = ff::allocVideoFrame(size.width() * 2 / 3, size.height() * 2 / 3, AV_PIX_FMT_YUV420P);
        QVERIFY(in && out);
        auto inPlane = [&](int p) {
            return p ? QSize(size.width() / 2, is422 ? size.height() : size.height() / 2) : size;
        };
        quint32 seed = 777;
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < inPlane(p).height(); ++y)
                for (int x = 0; x < inPlane(p).width(); ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    in->data[p][y * in->linesize[p] + x] = uint8_t(seed >> 24);
                }
        QVERIFY(fullRangeTwoThirdsToYuv420p(in.get(), out.get()));
        // The weights of the input samples an output sample at i covers along a side of ratio 3:2.
        auto twoThirdsWeights = [](int i) {
            const int first = i / 2 * 3;
            return i % 2 ? QList<QPair<int, double>>{{first + 1, 1.0 / 3}, {first + 2, 2.0 / 3}}
                         : QList<QPair<int, double>>{{first, 2.0 / 3}, {first + 1, 1.0 / 3}};
        };
        auto thirdWeights = [](int i) {
            return QList<QPair<int, double>>{{3 * i, 1.0 / 3}, {3 * i + 1, 1.0 / 3}, {3 * i + 2, 1.0 / 3}};
        };
        int worst = 0;
        for (int p = 0; p < 3; ++p) {
            const QSize os = p ? QSize(out->width / 2, out->height / 2) : QSize(out->width, out->height);
            for (int y = 0; y < os.height(); ++y)
                for (int x = 0; x < os.width(); ++x) {
                    double mean = 0;
                    for (const auto &[iy, wy] : (p && is422) ? thirdWeights(y) : twoThirdsWeights(y))
                        for (const auto &[ix, wx] : twoThirdsWeights(x))
                            mean += wy * wx * in->data[p][iy * in->linesize[p] + ix];
                    const double want = p ? (mean - 128) * 224 / 255 + 128 : mean * 219 / 255 + 16;
                    const int got = out->data[p][y * out->linesize[p] + x];
                    worst = std::max(worst, int(std::lround(std::abs(got - want) + 0.49)));
                }
        }
        QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
        // Only sides that are multiples of 6, to two thirds of them, are taken.
        ff::SharedFrame wrong = ff::allocVideoFrame(out->width + 2, out->height, AV_PIX_FMT_YUV420P);
        QVERIFY(wrong && !fullRangeTwoThirdsToYuv420p(in.get(), wrong.get()));
    }

    // A picture decoded at a reduced scale shows what the whole picture shrunk to that size shows
    // (the same place, colours and detail), at the smallest of an eighth, a quarter and a half
    // that still covers the size asked for, then shrunk on to two thirds of that when that is the
    // size asked for; the whole picture is what libavcodec decodes.
    void reducedDecodeMatchesShrunkWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("covering");
        QTest::addColumn<QSize>("scaled"); // the scale decoded at
        QTest::addColumn<QSize>("reduced");
        const int j422 = AV_PIX_FMT_YUVJ422P, j420 = AV_PIX_FMT_YUVJ420P;
        const QSize half1080(960, 540), preview(640, 360);
        QTest::newRow("1080p for 640x360: a half, then two thirds") << QSize(1920, 1080) << j422 << preview << half1080
                                                                    << preview;
        QTest::newRow("4:2:0, 1080p for 640x360: a half, then two thirds")
            << QSize(1920, 1080) << j420 << preview << half1080 << preview;
        QTest::newRow("1080p for 1280x720: whole, then two thirds")
            << QSize(1920, 1080) << j422 << QSize(1280, 720) << QSize(1920, 1080) << QSize(1280, 720);
        QTest::newRow("4:2:0, 1080p for 1280x720: whole, then two thirds")
            << QSize(1920, 1080) << j420 << QSize(1280, 720) << QSize(1920, 1080) << QSize(1280, 720);
        QTest::newRow("one strip and a little: whole, then two thirds")
            << QSize(600, 54) << j422 << QSize(400, 36) << QSize(600, 54) << QSize(400, 36);
        QTest::newRow("1080p for 600x340: a half") << QSize(1920, 1080) << j422 << QSize(600, 340) << half1080
                                                   << half1080;
        QTest::newRow("720p for 640x360: a half") << QSize(1280, 720) << j422 << preview << preview << preview;
        QTest::newRow("720p for 300x170: a quarter")
            << QSize(1280, 720) << j422 << QSize(300, 170) << QSize(320, 180) << QSize(320, 180);
        QTest::newRow("4:2:0, 480p for 150x100: a quarter")
            << QSize(640, 480) << j420 << QSize(150, 100) << QSize(160, 120) << QSize(160, 120);
        QTest::newRow("hidden preview: an eighth, odd height")
            << QSize(1920, 1080) << j422 << QSize(1, 1) << QSize(240, 135) << QSize(240, 135);
        QTest::newRow("4:2:0, odd sides: an eighth")
            << QSize(1000, 600) << j420 << QSize(100, 60) << QSize(125, 75) << QSize(125, 75);
        QTest::newRow("more than a half: whole")
            << QSize(1280, 720) << j422 << QSize(800, 450) << QSize(1280, 720) << QSize(1280, 720);
    }
    void reducedDecodeMatchesShrunkWhole()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(QSize, covering);
        QFETCH(QSize, scaled);
        QFETCH(QSize, reduced);
        ff::SharedFrame picture = testPicture(size, AVPixelFormat(format), true);
        ff::PacketPtr jpeg = encodeJpeg(picture.get());
        QVERIFY(jpeg);
        CameraDecoder decoder;
        QVERIFY(openMjpegDecoder(decoder, size));
        QCOMPARE(CameraDecoder::reducedSize(size, covering), reduced);
        auto decode = [&](QSize cover) {
            ff::PacketPtr copy = ff::makePacket();
            return copy && av_packet_ref(copy.get(), jpeg.get()) >= 0 ? decoder.decode(copy.get(), cover)
                                                                        : ff::SharedFrame();
        };
        const ff::SharedFrame whole = decode(QSize());
        const ff::SharedFrame small = decode(covering);
        QVERIFY(whole && small);
        QCOMPARE(QSize(whole->width, whole->height), size);
        QCOMPARE(QSize(small->width, small->height), reduced);
        QCOMPARE(small->format, int(AV_PIX_FMT_YUV420P));

        // The whole picture as libavcodec decodes it, converted the same way.
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
        ff::CodecContextPtr lavc(avcodec_alloc_context3(codec));
        ff::FramePtr decoded = ff::makeFrame();
        QVERIFY(lavc && decoded && avcodec_open2(lavc.get(), codec, nullptr) >= 0);
        QVERIFY(avcodec_send_packet(lavc.get(), jpeg.get()) >= 0 && avcodec_receive_frame(lavc.get(), decoded.get()) >= 0);
        ff::SharedFrame reference = ff::allocVideoFrame(size.width(), size.height(), AV_PIX_FMT_YUV420P);
        QVERIFY(reference && fullRangeToYuv420p(decoded.get(), reference.get()));
        for (int p = 0; p < 3; ++p) {
            const double d = planeDifference(whole.get(), reference.get(), p);
            QVERIFY2(d < 1.0, qPrintable(QStringLiteral("whole, plane %1: %2").arg(p).arg(d)));
        }

        // The whole picture shrunk by the mean of the samples each reduced one covers, in the
        // same steps: to the scale decoded at, then on to the size handed out.
        ff::SharedFrame shrunk = whole;
        for (const QSize step : {scaled, reduced}) {
            if (step == QSize(shrunk->width, shrunk->height))
                continue;
            ff::SharedFrame next = ff::allocVideoFrame(step.width(), step.height(), AV_PIX_FMT_YUV420P);
            ff::SwsPtr sws(sws_getContext(shrunk->width, shrunk->height, AV_PIX_FMT_YUV420P, step.width(),
                                          step.height(), AV_PIX_FMT_YUV420P, SWS_AREA | SWS_ACCURATE_RND, nullptr,
                                          nullptr, nullptr));
            QVERIFY(next && sws);
            QVERIFY(sws_scale(sws.get(), shrunk->data, shrunk->linesize, 0, shrunk->height, next->data,
                              next->linesize) > 0);
            shrunk = next;
        }
        for (int p = 0; p < 3; ++p) {
            const double d = planeDifference(small.get(), shrunk.get(), p);
            QVERIFY2(d < 3.0, qPrintable(QStringLiteral("reduced, plane %1: %2").arg(p).arg(d)));
        }
    }

    // Webcams leave the JPEG standard's Huffman tables out of their pictures: they decode as if
    // the tables were there, whole and reduced.
    void picturesWithoutHuffmanTables()
    {
        ff::SharedFrame picture = testPicture(QSize(640, 480), AV_PIX_FMT_YUVJ422P, true);
        ff::PacketPtr jpeg = encodeJpeg(picture.get(), true);
        QVERIFY(jpeg);
        const QByteArray full(reinterpret_cast<const char *>(jpeg->data), jpeg->size);
        // the segments before the scan, without the tables (DHT, 0xFFC4)
        QByteArray stripped = full.left(2);
        int at = 2;
        while (at + 4 <= full.size() && uchar(full[at]) == 0xff && uchar(full[at + 1]) != 0xda) {
            const int length = (uchar(full[at + 2]) << 8) | uchar(full[at + 3]);
            if (uchar(full[at + 1]) != 0xc4)
                stripped += full.mid(at, 2 + length);
            at += 2 + length;
        }
        stripped += full.mid(at);
        QVERIFY(stripped.size() < full.size() - 100);
        CameraDecoder decoder;
        QVERIFY(openMjpegDecoder(decoder, QSize(640, 480)));
        for (const QSize covering : {QSize(), QSize(320, 240)}) {
            ff::PacketPtr a = packetOf(full), b = packetOf(stripped);
            const ff::SharedFrame withTables = decoder.decode(a.get(), covering);
            const ff::SharedFrame without = decoder.decode(b.get(), covering);
            QVERIFY(withTables && without);
            QCOMPARE(QSize(without->width, without->height), QSize(withTables->width, withTables->height));
            for (int p = 0; p < 3; ++p)
                QCOMPARE(planeDifference(without.get(), withTables.get(), p), 0.0);
        }
    }

    // A damaged picture (cut short, empty, not a JPEG) gives no frame, whole or reduced, and the
    // next good picture decodes.
    void damagedPicturesAreSkipped_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QSize>("covering");
        // 960x540: an eighth is 120x68, and 640x360 is two thirds of the whole
        for (const char *damage : {"cut short", "cut short, its end marker kept", "empty", "not a JPEG"}) {
            QTest::addRow("%s, whole", damage) << QString::fromLatin1(damage) << QSize();
            QTest::addRow("%s, reduced", damage) << QString::fromLatin1(damage) << QSize(120, 68);
            QTest::addRow("%s, two thirds", damage) << QString::fromLatin1(damage) << QSize(640, 360);
        }
    }
    void damagedPicturesAreSkipped()
    {
        QFETCH(QString, damage);
        QFETCH(QSize, covering);
        const QSize size(960, 540);
        ff::SharedFrame picture = testPicture(size, AV_PIX_FMT_YUVJ422P, true);
        ff::PacketPtr jpeg = encodeJpeg(picture.get());
        QVERIFY(jpeg);
        const QByteArray good(reinterpret_cast<const char *>(jpeg->data), jpeg->size);
        QByteArray bad;
        if (damage == QLatin1String("cut short"))
            bad = good.left(good.size() / 2);
        else if (damage == QLatin1String("cut short, its end marker kept"))
            bad = good.left(good.size() / 2) + QByteArray("\xff\xd9", 2);
        else if (damage == QLatin1String("not a JPEG"))
            bad = QByteArray(20000, '\x5a');
        CameraDecoder decoder;
        QVERIFY(openMjpegDecoder(decoder, size));
        ff::PacketPtr b = packetOf(bad), g = packetOf(good);
        QVERIFY(b && g);
        QVERIFY(!decoder.decode(b.get(), covering));
        const ff::SharedFrame next = decoder.decode(g.get(), covering);
        QVERIFY(next);
        QCOMPARE(QSize(next->width, next->height), CameraDecoder::reducedSize(size, covering));
    }

    // The camera applies the size to cover from its next picture on: whole, reduced and whole
    // again, picture by picture, with none at the wrong size in between.
    void scaleFollowsEachPicture()
    {
        const QString path = m_dir.filePath("switch.avi");
        QVERIFY(writeMjpeg(path, "avi", QSize(1280, 720), 30, 6, true));
        QString error;
        std::unique_ptr<VideoSource> src =
            VideoSource::open(mjpegFileCamera(path), FrameSize{QSize(1280, 720), PixelFormat::Mjpeg}, 30, &error);
        QVERIFY2(src, qPrintable(error));
        const QList<QSize> covers = {QSize(), QSize(640, 360), QSize(640, 360), QSize(), QSize(300, 170), QSize(),
                                     QSize(1, 1), QSize()};
        for (const QSize cover : covers) {
            src->setCoverSize(cover);
            VideoSource::Result r;
            for (int i = 0; i < 20 && r.status != VideoSource::Status::Frame; ++i)
                r = src->read();
            QCOMPARE(r.status, VideoSource::Status::Frame);
            QCOMPARE(QSize(r.frame->width, r.frame->height), CameraDecoder::reducedSize(QSize(1280, 720), cover));
        }
        QCOMPARE(src->size(), QSize(1280, 720));
    }

    // While only previewing, the camera's pictures are decoded just large enough for the
    // preview; a snapshot and a recording get whole pictures, and the window's picture neither
    // changes size nor moves when the decoding switches: the camera shows the same picture
    // throughout, and its edges and the watermark's stay where they were to a fraction of a
    // pixel. The recording has every picture from its start on.
    void previewKeepsItsPictureWhileRecording_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("preview");
        // where to look for the red and blue halves' edge, the watermark's left and its top, and
        // where they are (the watermark is at 500,303 of the camera's picture)
        QTest::addColumn<QList<QRect>>("probes");
        QTest::addColumn<QList<double>>("edges");
        QTest::newRow("720p, a half decoded") << QSize(1280, 720) << QSize(436, 246)
                                              << QList<QRect>{QRect(QPoint(150, 20), QPoint(290, 90)),
                                                              QRect(QPoint(120, 110), QPoint(200, 130)),
                                                              QRect(QPoint(190, 60), QPoint(215, 125))}
                                              << QList<double>{218, 170.3, 103.5};
        QTest::newRow("1080p, a half decoded, then two thirds")
            << QSize(1920, 1080) << QSize(640, 360)
            << QList<QRect>{QRect(QPoint(250, 20), QPoint(390, 90)), QRect(QPoint(120, 110), QPoint(200, 125)),
                            QRect(QPoint(190, 60), QPoint(215, 125))}
            << QList<double>{320, 166.7, 101};
    }
    void previewKeepsItsPictureWhileRecording()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, preview);
        QFETCH(QList<QRect>, probes);
        QFETCH(QList<double>, edges);
        const QString path = m_dir.filePath("steady.avi");
        QVERIFY(writeMjpeg(path, "avi", size, 20, 10));
        VideoDeviceInfo camera = mjpegFileCamera(path);
        camera.sizes = {{size, PixelFormat::Mjpeg}};
        CaptureEngine engine;
        OverlaySettings mark;
        mark.enabled = true;
        mark.image = QImage(200, 100, QImage::Format_ARGB32);
        mark.image.fill(QColor(0, 255, 0));
        mark.left = 500;
        mark.top = 303;
        engine.setOverlay(1, mark);
        engine.setPreviewSize(preview);
        QSignalSpy ready(&engine, &CaptureEngine::frameReady);
        QVERIFY(previewRuns(engine, camera, 20));
        auto nextPicture = [&] {
            // Announced once taken: what the spy holds after the taking is a new picture, even
            // one announced before wait() would start waiting.
            ready.clear();
            engine.takeLatestPicture();
            return ready.size() > 0 || ready.wait(2000) ? engine.takeLatestPicture() : QImage();
        };
        auto edgesIn = [&](const QImage &img) {
            return QList<double>{edgeAt(img, probes[0].topLeft(), probes[0].bottomRight(), true, qBlue),
                                 edgeAt(img, probes[1].topLeft(), probes[1].bottomRight(), true, qGreen),
                                 edgeAt(img, probes[2].topLeft(), probes[2].bottomRight(), false, qGreen)};
        };
        const QImage before = nextPicture();
        QCOMPARE(before.size(), preview);
        const QList<double> where = edgesIn(before);
        for (int i = 0; i < where.size(); ++i)
            QVERIFY2(std::abs(where[i] - edges[i]) < 1,
                     qPrintable(QStringLiteral("edge %1 at %2, not %3").arg(i).arg(where[i]).arg(edges[i])));

        QSignalSpy captured(&engine, &CaptureEngine::frameCaptured);
        const QString snapshot = m_dir.filePath("snapshot.bmp");
        QVERIFY(engine.captureFrameTo(fc_BmpFile, snapshot, false));
        QVERIFY(captured.wait(3000));
        QVERIFY(captured.first().at(1).toBool());
        QCOMPARE(QImage(snapshot).size(), size);

        RecordingSettings s;
        s.fileName = m_dir.filePath("steady-recording.avi");
        s.frameRate = {20, 1};
        QString error;
        TRecordingError type = re_None;
        QSignalSpy finished(&engine, &CaptureEngine::recordingFinished);
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(engine.startRecording(s, &error, &type), qPrintable(error));
        QList<QImage> pictures;
        while (clock.elapsed() < 1500)
            pictures.append(nextPicture());
        engine.stopRecording();
        QVERIFY(finished.wait(5000));
        pictures.append(nextPicture());
        QVERIFY(pictures.size() > 10);
        for (const QImage &picture : std::as_const(pictures)) {
            QCOMPARE(picture.size(), preview);
            const QList<double> now = edgesIn(picture);
            for (int i = 0; i < where.size(); ++i)
                QVERIFY2(std::abs(now[i] - where[i]) < 0.35,
                         qPrintable(QStringLiteral("edge %1 moved from %2 to %3").arg(i).arg(where[i]).arg(now[i])));
            const double d = pictureDifference(before, picture);
            QVERIFY2(d < 1.5, qPrintable(QStringLiteral("the preview changed by %1").arg(d)));
        }

        const Decoded d = decodeFile(s.fileName);
        QVERIFY(d.ok);
        QCOMPARE(QSize(d.width, d.height), size);
        const RecorderStats &st = engine.lastRecorder()->stats();
        QVERIFY2(std::abs(d.videoFrames - 30) <= 3, qPrintable(QString::number(d.videoFrames)));
        QVERIFY2(st.framesDuplicated <= 2, qPrintable(QString::number(st.framesDuplicated.load())));
    }

    // The preview shrinks the frame in YUV before swscale makes the picture: it must show what a
    // direct swscale conversion shows, at any size, and keep a sharp edge where it was.
    void previewPictureMatchesDirectConversion_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("target");
        QTest::newRow("same size") << QSize(640, 480) << QSize(640, 480);
        QTest::newRow("half") << QSize(640, 480) << QSize(320, 240);
        QTest::newRow("quarter, odd") << QSize(640, 480) << QSize(151, 113);
        QTest::newRow("slightly smaller") << QSize(640, 480) << QSize(600, 450);
        QTest::newRow("a third") << QSize(640, 480) << QSize(212, 160);
        QTest::newRow("halved, then 3:2") << QSize(640, 480) << QSize(214, 120);
        QTest::newRow("1080p to a third") << QSize(1920, 1080) << QSize(640, 360);
        // snapshots: the whole frame, at a width that is no multiple of the converter's step
        QTest::newRow("same size, 1366 wide") << QSize(1366, 768) << QSize(1366, 768);
        QTest::newRow("1366 wide, halved") << QSize(1366, 768) << QSize(683, 384);
    }
    void previewPictureMatchesDirectConversion()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, target);
        const int w = source.width(), h = source.height();
        ff::SharedFrame f = ff::allocVideoFrame(w, h, AV_PIX_FMT_YUV420P);
        QVERIFY(f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                f->data[0][y * f->linesize[0] + x] = uint8_t(x < w / 2 ? 16 + x * 219 / (w / 2) : 235 - y * 219 / h);
        for (int p = 1; p <= 2; ++p)
            for (int y = 0; y < h / 2; ++y)
                for (int x = 0; x < w / 2; ++x)
                    f->data[p][y * f->linesize[p] + x] = uint8_t(p == 1 ? 64 + y * 128 / (h / 2) : 192 - x * 128 / (w / 2));
        FrameScaler scaler;
        const QImage ours = scaler.toImage(f.get(), target);
        QCOMPARE(ours.size(), target);
        // swscale's own fast path writes whole blocks of pixels: room for them around the reference
        QImage ref(target + QSize(32, 1), QImage::Format_RGB32);
        ff::SwsPtr sws(sws_getContext(w, h, AV_PIX_FMT_YUV420P, target.width(), target.height(), AV_PIX_FMT_RGB32,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr));
        uint8_t *dst[4] = {ref.bits()};
        int stride[4] = {int(ref.bytesPerLine())};
        QVERIFY(sws && sws_scale(sws.get(), f->data, f->linesize, 0, h, dst, stride) > 0);
        double sum = 0;
        int worst = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const QRgb a = ours.pixel(x, y), b = ref.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                sum += d;
                // the edge in the middle may fall one pixel apart
                if (std::abs(x - target.width() / 2) > 2)
                    worst = std::max(worst, d);
            }
        const double mean = sum / (target.width() * target.height());
        QVERIFY2(mean < 2.0 && worst <= 12, qPrintable(QStringLiteral("mean %1, worst %2").arg(mean).arg(worst)));
    }

    // Both paced cameras sleep until their next picture is due, yet a stop ends the wait at
    // once: at 2 pictures a second the read after the first would otherwise block ~500 ms.
    void waitForTheNextPictureEndsOnInterrupt_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("test camera") << false;
        QTest::newRow("MJPEG file") << true;
    }
    void waitForTheNextPictureEndsOnInterrupt()
    {
        QFETCH(bool, file);
        VideoDeviceInfo dev;
        dev.name = QStringLiteral("paced");
        if (file) {
            dev.file = true;
            dev.path = m_dir.filePath("slow.avi");
            QVERIFY(writeMjpeg(dev.path, "avi", QSize(160, 120), 2, 4));
        } else {
            dev.test = true;
        }
        QString error;
        std::unique_ptr<VideoSource> src = VideoSource::open(dev, FrameSize{QSize(160, 120), PixelFormat::Mjpeg}, 2, &error);
        QVERIFY2(src, qPrintable(error));
        // The first picture is due at once; the second 500 ms later and not before.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(src->read().status, VideoSource::Status::Frame);
        QCOMPARE(src->read().status, VideoSource::Status::Frame);
        QVERIFY2(clock.elapsed() >= 490, qPrintable(QString::number(clock.elapsed())));

        std::atomic<qint64> returnedAfterMs{-1};
        std::atomic<int> status{-1};
        QElapsedTimer sinceInterrupt;
        std::thread reader([&] {
            const VideoSource::Result r = src->read();
            status = int(r.status);
            returnedAfterMs = sinceInterrupt.elapsed();
        });
        QTest::qWait(100);
        QCOMPARE(returnedAfterMs.load(), -1); // still waiting for the third picture
        sinceInterrupt.start();
        src->interrupt();
        reader.join();
        QCOMPARE(status.load(), int(VideoSource::Status::Again));
        QVERIFY2(returnedAfterMs < 50, qPrintable(QString::number(returnedAfterMs.load())));
        // Once interrupted, a read never sleeps again.
        clock.restart();
        QCOMPARE(src->read().status, VideoSource::Status::Again);
        QVERIFY(clock.elapsed() < 50);
    }

    void refusesWhatIsNotMjpeg()
    {
        const QString path = m_dir.filePath("notes.avi");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'z'));
        f.close();
        VideoDeviceInfo dev;
        dev.file = true;
        dev.path = path;
        QString error;
        QVERIFY(!VideoSource::open(dev, FrameSize{QSize(320, 240), PixelFormat::Mjpeg}, 20, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestCameraFile)
#include "tst_camerafile.moc"
