// Times the ways to decode a camera's MJPEG pictures, per picture: libavcodec whole and at its
// reduced resolutions (lowres 1..3: 1/2, 1/4, 1/8), libjpeg-turbo whole and at each scale in
// eighths (to the JPEG's own planes, as both decoders hand them out; whole also with its faster
// inverse transform), and the engine's camera
// decoder (libjpeg-turbo plus the conversion to the engine's 4:2:0) whole and reduced to cover a
// preview size, and where that is two thirds of a scale, the decoder's shrinking strip by strip
// against decoding whole and shrinking after. Medians of this thread's CPU time per picture, in
// milliseconds, as one JSON line.
//   bench-decode --file MJPEG [--preview WxH] [--runs N]
// MJPEG is an AVI or a raw MJPEG stream (the first 30 pictures are used).
#include "bench/BenchStats.h"
#include "engine/CameraDecoder.h"
#include "engine/YuvConvert.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <turbojpeg.h>
#include <vector>

using namespace engine;

namespace {

double threadCpuMs() { return bench::threadCpuSeconds() * 1e3; }

// Median CPU milliseconds per picture of work(packet), over runs passes of the pictures.
double perPictureMs(const std::vector<ff::PacketPtr> &pictures, int runs, const std::function<bool(AVPacket *)> &work)
{
    for (const auto &p : pictures)
        if (!work(p.get()))
            return -1; // first calls build contexts and buffers
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        for (const auto &p : pictures) {
            const double t0 = threadCpuMs();
            work(p.get());
            samples.push_back(threadCpuMs() - t0);
        }
    }
    return bench::median(samples);
}

QSize parseSize(const QString &text)
{
    const QStringList wh = text.split(QLatin1Char('x'));
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

int fail(const char *text)
{
    std::fprintf(stderr, "bench-decode: %s\n", text);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString file;
    QSize preview(640, 360);
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--file"))
            file = args[i + 1];
        else if (args[i] == QLatin1String("--preview"))
            preview = parseSize(args[i + 1]);
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else
            return fail("usage: bench-decode --file MJPEG [--preview WxH] [--runs N]");
    }
    if (file.isEmpty() || preview.isEmpty() || runs < 1)
        return fail("usage: bench-decode --file MJPEG [--preview WxH] [--runs N]");

    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(file).constData(), nullptr, nullptr) < 0)
        return fail("cannot open the file");
    ff::InputPtr input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return fail("no stream information");
    const int stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0 || raw->streams[stream]->codecpar->codec_id != AV_CODEC_ID_MJPEG)
        return fail("no MJPEG video in the file");
    const AVCodecParameters *par = raw->streams[stream]->codecpar;
    std::vector<ff::PacketPtr> pictures;
    qint64 bytes = 0;
    while (pictures.size() < 30) {
        ff::PacketPtr p = ff::makePacket();
        if (av_read_frame(raw, p.get()) < 0)
            break;
        if (p->stream_index != stream)
            continue;
        bytes += p->size;
        pictures.push_back(std::move(p));
    }
    if (pictures.empty())
        return fail("no pictures");

    // libavcodec, to its own frames (yuvj422p for a webcam's pictures), at lowres 0..3.
    std::vector<double> lavc;
    for (int lowres = 0; lowres <= 3; ++lowres) {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
        ff::CodecContextPtr dec(avcodec_alloc_context3(codec));
        ff::FramePtr frame = ff::makeFrame();
        if (!dec || !frame || avcodec_parameters_to_context(dec.get(), par) < 0)
            return fail("out of memory");
        dec->lowres = lowres;
        if (avcodec_open2(dec.get(), codec, nullptr) < 0)
            return fail("cannot open libavcodec's MJPEG decoder");
        lavc.push_back(perPictureMs(pictures, runs, [&](AVPacket *p) {
            ff::PacketPtr ref = ff::makePacket();
            if (!ref || av_packet_ref(ref.get(), p) < 0 || avcodec_send_packet(dec.get(), ref.get()) < 0)
                return false;
            const bool ok = avcodec_receive_frame(dec.get(), frame.get()) >= 0;
            av_frame_unref(frame.get());
            return ok;
        }));
    }

    // libjpeg-turbo, to the JPEG's own planes, at n/8 for n = 1..8.
    tjhandle tj = tjInitDecompress();
    if (!tj)
        return fail("no libjpeg-turbo decompressor");
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, pictures[0]->data, pictures[0]->size, &width, &height, &subsampling, &colorspace) < 0)
        return fail("libjpeg-turbo cannot read the first picture");
    std::vector<double> turbo;
    double turboFast = 0;
    std::vector<unsigned char> buffer;
    for (int n = 1; n <= 8; ++n) {
        const int w = (width * n + 7) / 8, h = (height * n + 7) / 8;
        int strides[3];
        unsigned char *planes[3];
        size_t total = 0;
        for (int c = 0; c < 3; ++c) {
            strides[c] = tjPlaneWidth(c, w, subsampling);
            total += tjPlaneSizeYUV(c, w, strides[c], h, subsampling);
        }
        buffer.resize(total);
        planes[0] = buffer.data();
        planes[1] = planes[0] + tjPlaneSizeYUV(0, w, strides[0], h, subsampling);
        planes[2] = planes[1] + tjPlaneSizeYUV(1, w, strides[1], h, subsampling);
        turbo.push_back(perPictureMs(pictures, runs, [&](AVPacket *p) {
            return tjDecompressToYUVPlanes(tj, p->data, p->size, planes, w, strides, h, 0) == 0;
        }));
        if (n == 8) // whole, with the faster, less exact inverse transform
            turboFast = perPictureMs(pictures, runs, [&](AVPacket *p) {
                return tjDecompressToYUVPlanes(tj, p->data, p->size, planes, w, strides, h, TJFLAG_FASTDCT) == 0;
            });
    }
    tjDestroy(tj);

    // The engine's decoder: to its 4:2:0 frames, whole and covering the preview.
    CameraDecoder decoder;
    QString error;
    if (!decoder.open(par, &error))
        return fail("the engine's decoder does not open");
    const auto engineDecode = [&](QSize covering) {
        return perPictureMs(pictures, runs, [&](AVPacket *p) {
            ff::PacketPtr ref = ff::makePacket();
            return ref && av_packet_ref(ref.get(), p) >= 0 && decoder.decode(ref.get(), covering) != nullptr;
        });
    };
    const double engineWhole = engineDecode(QSize());
    const double engineReduced = engineDecode(preview);
    const QSize reduced = CameraDecoder::reducedSize(QSize(width, height), preview);

    // Where the preview is two thirds of a scale: the engine's decoder, which shrinks each strip
    // of rows as it is decoded, against the whole picture decoded at that scale and shrunk after,
    // picture by picture one after the other (a shared machine's speed drifts over a pass).
    double strips = -1, afterwards = -1;
    for (int n = 1; n <= 8 && strips < 0; n *= 2) {
        const int w = (width * n + 7) / 8, h = (height * n + 7) / 8;
        if (reduced != QSize(w / 3 * 2, h / 3 * 2) || w % 6 || h % 6)
            continue;
        const AVPixelFormat format = subsampling == TJSAMP_422 ? AV_PIX_FMT_YUVJ422P : AV_PIX_FMT_YUVJ420P;
        ff::SharedFrame planes = ff::allocVideoFrame(w, h, format);
        ff::SharedFrame out = ff::allocVideoFrame(reduced.width(), reduced.height(), AV_PIX_FMT_YUV420P);
        tjhandle whole = tjInitDecompress();
        if (!planes || !out || !whole)
            return fail("out of memory");
        std::vector<double> a, b;
        for (int r = 0; r <= runs; ++r) {
            for (const auto &p : pictures) {
                double t0 = threadCpuMs();
                ff::PacketPtr ref = ff::makePacket();
                if (!ref || av_packet_ref(ref.get(), p.get()) < 0 || !decoder.decode(ref.get(), preview))
                    return fail("the engine's decoder refused a picture");
                const double t1 = threadCpuMs();
                unsigned char *dst[3] = {planes->data[0], planes->data[1], planes->data[2]};
                int strides[3] = {planes->linesize[0], planes->linesize[1], planes->linesize[2]};
                if (tjDecompressToYUVPlanes(whole, p->data, p->size, dst, w, strides, h, 0) != 0 ||
                    !fullRangeTwoThirdsToYuv420p(planes.get(), out.get()))
                    return fail("libjpeg-turbo refused a picture");
                const double t2 = threadCpuMs();
                if (r > 0) { // the first pass builds the buffers
                    a.push_back(t1 - t0);
                    b.push_back(t2 - t1);
                }
            }
        }
        tjDestroy(whole);
        strips = bench::median(a);
        afterwards = bench::median(b);
    }

    std::printf("{\"size\": \"%dx%d\", \"picture_kb\": %.0f, \"preview\": \"%dx%d\", \"reduced\": \"%dx%d\", "
                "\"lavc_ms\": {\"1/1\": %.2f, \"1/2\": %.2f, \"1/4\": %.2f, \"1/8\": %.2f}, \"turbo_ms\": {",
                width, height, double(bytes) / double(pictures.size()) / 1024.0, preview.width(), preview.height(),
                reduced.width(), reduced.height(), lavc[0], lavc[1], lavc[2], lavc[3]);
    for (int n = 1; n <= 8; ++n)
        std::printf("%s\"%d/8\": %.2f", n > 1 ? ", " : "", n, turbo[size_t(n - 1)]);
    std::printf("}, \"turbo_fast_dct_8/8_ms\": %.2f, \"engine_whole_ms\": %.2f, \"engine_reduced_ms\": %.2f",
                turboFast, engineWhole, engineReduced);
    if (strips >= 0)
        std::printf(", \"two_thirds_ms\": {\"in_strips\": %.2f, \"whole_then_shrunk\": %.2f}", strips, afterwards);
    std::printf("}\n");
    return 0;
}
