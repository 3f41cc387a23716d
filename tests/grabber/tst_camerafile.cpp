// A recorded MJPEG stream played as a webcam: the same decode path as a V4L2 MJPEG camera's
// buffers, paced like a camera, looping at the end. Fixtures are made here with libavformat.
#include "engine/CaptureEngine.h"
#include "engine/FFmpeg.h"
#include "tests/support/MediaCheck.h"
#include "engine/VideoSource.h"
#include "engine/YuvConvert.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

using namespace engine;

namespace {

// Left half red, right half blue, in full-range 4:2:2.
ff::SharedFrame allocVideoFrameForTest(QSize size)
{
    ff::SharedFrame f = ff::allocVideoFrame(size.width(), size.height(), AV_PIX_FMT_YUVJ422P);
    if (!f)
        return f;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            f->data[0][y * f->linesize[0] + x] = x < size.width() / 2 ? 76 : 29;
        for (int x = 0; x < size.width() / 2; ++x) {
            const bool red = x < size.width() / 4;
            f->data[1][y * f->linesize[1] + x] = red ? 85 : 255;
            f->data[2][y * f->linesize[2] + x] = red ? 255 : 107;
        }
    }
    return f;
}

// Writes frames pictures of size, left half red and right half blue, as 4:2:2 full-range MJPEG
// (what USB webcams send) in the given container ("avi" or the raw "mjpeg" stream).
bool writeMjpeg(const QString &path, const char *container, QSize size, int fps, int frames)
{
    AVFormatContext *raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, container, nullptr) < 0)
        return false;
    ff::OutputPtr out(raw);
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    ff::CodecContextPtr enc(avcodec_alloc_context3(codec));
    if (!enc)
        return false;
    enc->width = size.width();
    enc->height = size.height();
    enc->pix_fmt = AV_PIX_FMT_YUVJ422P;
    enc->time_base = {1, fps};
    enc->flags |= AV_CODEC_FLAG_QSCALE;
    enc->global_quality = FF_QP2LAMBDA * 3;
    AVStream *st = avformat_new_stream(out.get(), nullptr);
    if (!st || avcodec_open2(enc.get(), codec, nullptr) < 0 ||
        avcodec_parameters_from_context(st->codecpar, enc.get()) < 0)
        return false;
    st->time_base = enc->time_base;
    st->avg_frame_rate = {fps, 1};
    if (avio_open(&out->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(out.get(), nullptr) < 0)
        return false;
    ff::SharedFrame f = allocVideoFrameForTest(size);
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
        VideoDeviceInfo dev;
        dev.name = QStringLiteral("MJPEG file");
        dev.file = true;
        dev.path = path;
        QString error;
        std::unique_ptr<VideoSource> src = VideoSource::open(dev, FrameSize{QSize(320, 240), PixelFormat::Mjpeg}, 20, &error);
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
