// A recorded MJPEG stream played as a webcam: the same decode path as a V4L2 MJPEG camera's
// buffers, paced like a camera, looping at the end. Fixtures are made here with libavformat.
#include "CaptureEngine.h"
#include "FFmpeg.h"
#include "MediaCheck.h"
#include "VideoSource.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace grabber;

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
