/*
 * Opens finished recordings, measures what is in them and hands the result back as plain values,
 * with some further helpers that drive the live engine and recorder. The libav readers share one
 * pattern: open the input, send packets to a decoder, drain it, then send a null packet to get the
 * pictures it still holds. Failures come back as an unset ok, a false, an empty list or a line of
 * text, not as exceptions. The box and chunk walkers read the raw bytes themselves, so their
 * answers do not depend on a media library. The slow target runs a copying thread that has to be
 * joined before the object goes away.
 */
#include "tests/support/MediaCheck.h"

#include "engine/CaptureEngine.h"
#include "engine/FFmpeg.h"

#include <QColor>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <QSignalSpy>
#include <functional>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

// Decodes both streams in one pass over the file. An early return hands back the fields filled so
// far with ok still false, so callers must test ok before they trust the rest.
Decoded decodeFile(const QString &path, bool keepFrames)
{
    Decoded d;
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, path.toLocal8Bit().constData(), nullptr, nullptr) < 0)
        return d;
    // The context is handed over after the open has succeeded; a failed open leaves nothing to
    // own.
    ff::InputPtr in(raw);
    if (avformat_find_stream_info(in.get(), nullptr) < 0)
        return d;
    // A missing stream gives a negative error code rather than an index, which is why the later
    // tests are for >= 0.
    const int vi = av_find_best_stream(in.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int ai = av_find_best_stream(in.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    ff::CodecContextPtr vdec, adec;
    // The conditions short-circuit, so a context that could not be allocated is not passed on to
    // the calls after it.
    auto openDec = [&](int index, ff::CodecContextPtr &ctx) {
        const AVCodecParameters *par = in->streams[index]->codecpar;
        const AVCodec *codec = avcodec_find_decoder(par->codec_id);
        ctx.reset(avcodec_alloc_context3(codec));
        return ctx && avcodec_parameters_to_context(ctx.get(), par) >= 0 && avcodec_open2(ctx.get(), codec, nullptr) >= 0;
    };
    if (vi >= 0) {
        if (!openDec(vi, vdec))
            return d;
        const AVStream *st = in->streams[vi];
        d.videoCodec = QString::fromLatin1(avcodec_get_name(st->codecpar->codec_id));
        // The tag is stored with its first character in the lowest byte: 0x31637661 becomes
        // "avc1". It can differ between files of the same codec, hence a field of its own beside
        // videoCodec.
        char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
        av_fourcc_make_string(tag, st->codecpar->codec_tag);
        d.videoTag = QString::fromLatin1(tag);
        d.width = st->codecpar->width;
        d.height = st->codecpar->height;
        // An unknown average rate has a numerator of 0, and the stream's base rate then stands in.
        // A rate of 30000/1001 gives about 29.97.
        d.fps = av_q2d(st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate);
    }
    if (ai >= 0) {
        if (!openDec(ai, adec))
            return d;
        d.audioCodec = QString::fromLatin1(avcodec_get_name(in->streams[ai]->codecpar->codec_id));
        d.sampleRate = in->streams[ai]->codecpar->sample_rate;
    }
    ff::PacketPtr pkt = ff::makePacket();
    ff::FramePtr frame = ff::makeFrame();
    // One packet may give no frame, one or several, so this reads until the decoder reports that
    // it wants more input or has reached its end. Both are negative codes and end the loop alike.
    auto drain = [&](AVCodecContext *ctx, bool video) {
        while (avcodec_receive_frame(ctx, frame.get()) >= 0) {
            if (video) {
                ++d.videoFrames;
                if (keepFrames) {
                    // Source and target sizes are equal, so the scaler just converts the pixel
                    // format. QImage pads its rows to 4 bytes, so the stride has to come from
                    // bytesPerLine(): a row 162 pixels wide holds 486 bytes but takes 488.
                    QImage img(frame->width, frame->height, QImage::Format_RGB888);
                    ff::SwsPtr sws(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
                                                  frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr,
                                                  nullptr, nullptr));
                    uint8_t *dst[4] = {img.bits()};
                    int stride[4] = {int(img.bytesPerLine())};
                    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, stride);
                    d.frames.append(img);
                }
            } else {
                const int ch = frame->ch_layout.nb_channels;
                for (int i = 0; i < frame->nb_samples; ++i) {
                    float sum = 0;
                    for (int c = 0; c < ch; ++c) {
                        // Planar audio has a buffer per channel, indexed by sample; packed audio
                        // interleaves the channels in the first buffer. In packed stereo, sample 3
                        // of channel 1 is at index 3 * 2 + 1 = 7.
                        const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame->format));
                        const uint8_t *base = planar ? frame->extended_data[c] : frame->extended_data[0];
                        const int idx = planar ? i : i * ch + c;
                        // Asking for the packed form lets a planar format share the case of its
                        // packed twin. A format without a case adds 0, so the number of samples,
                        // and with it the length, still holds.
                        switch (av_get_packed_sample_fmt(AVSampleFormat(frame->format))) {
                        case AV_SAMPLE_FMT_S16: sum += reinterpret_cast<const int16_t *>(base)[idx] / 32768.f; break;
                        case AV_SAMPLE_FMT_S32: sum += reinterpret_cast<const int32_t *>(base)[idx] / 2147483648.f; break;
                        case AV_SAMPLE_FMT_FLT: sum += reinterpret_cast<const float *>(base)[idx]; break;
                        default: break;
                        }
                    }
                    // The mean over the channels keeps the mix within the range of a single
                    // channel: 0.5 and -0.1 give 0.2.
                    d.audio.push_back(sum / ch);
                }
            }
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(in.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == vi && vdec) {
            avcodec_send_packet(vdec.get(), pkt.get());
            drain(vdec.get(), true);
        } else if (pkt->stream_index == ai && adec) {
            avcodec_send_packet(adec.get(), pkt.get());
            drain(adec.get(), false);
        }
        av_packet_unref(pkt.get());
    }
    // A null packet starts the flush. Without it, pictures held back for reordering would be
    // missing from videoFrames and frames.
    if (vdec) {
        avcodec_send_packet(vdec.get(), nullptr);
        drain(vdec.get(), true);
    }
    if (adec) {
        avcodec_send_packet(adec.get(), nullptr);
        drain(adec.get(), false);
    }
    // True means that a video stream was found and the streams present could be opened. It does
    // not promise a decoded picture; videoFrames tells that.
    d.ok = vi >= 0;
    return d;
}

namespace {
// An input with its video decoder. The stream index stays -1 until the last step of opening has
// worked, so callers need to test nothing else.
struct OpenedVideo {
    ff::InputPtr in;
    ff::CodecContextPtr dec;
    int stream = -1;
};

OpenedVideo openVideo(const QString &path)
{
    OpenedVideo v;
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return v;
    v.in.reset(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return v;
    const int vi = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (vi < 0)
        return v;
    const AVCodec *codec = avcodec_find_decoder(raw->streams[vi]->codecpar->codec_id);
    v.dec.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!v.dec || avcodec_parameters_to_context(v.dec.get(), raw->streams[vi]->codecpar) < 0)
        return v;
    // A single thread avoids the extra delay of frame threading, where pictures come out several
    // packets late.
    v.dec->thread_count = 1;
    if (avcodec_open2(v.dec.get(), codec, nullptr) < 0) {
        v.dec.reset();
        return v;
    }
    v.stream = vi;
    return v;
}
} // namespace

// Numbers the video packets from 0 and uses that number as the timestamp, so a decoded picture can
// be matched to its packet even when pictures come out in another order than they went in.
KeyframeCheck checkKeyframes(const QString &path)
{
    KeyframeCheck c;
    OpenedVideo v = openVideo(path);
    if (v.stream < 0)
        return c;
    std::vector<bool> flags;
    std::vector<bool> keys;
    ff::PacketPtr pkt = ff::makePacket();
    ff::FramePtr frame = ff::makeFrame();
    auto collect = [&] {
        while (avcodec_receive_frame(v.dec.get(), frame.get()) >= 0) {
            // The range test also drops a picture without a timestamp, since AV_NOPTS_VALUE is
            // negative.
            if (frame->pts >= 0 && frame->pts < qint64(keys.size()))
                keys[size_t(frame->pts)] = frame->key_frame != 0;
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(v.in.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == v.stream) {
            flags.push_back(pkt->flags & AV_PKT_FLAG_KEY);
            // The entry must exist before the packet is decoded, because collect() writes into it
            // by index. If no picture comes back it stays false, and a packet flagged as a
            // keyframe then counts as a mismatch.
            keys.push_back(false);
            // Each picture carries the number of its packet.
            pkt->pts = qint64(flags.size()) - 1;
            // The file's decoding time is on another scale than the packet number just set, so it
            // is cleared rather than left to contradict it.
            pkt->dts = AV_NOPTS_VALUE;
            avcodec_send_packet(v.dec.get(), pkt.get());
            collect();
        }
        av_packet_unref(pkt.get());
    }
    // The last pictures come out here; their keys would otherwise stay false.
    avcodec_send_packet(v.dec.get(), nullptr);
    collect();
    c.ok = !flags.empty();
    c.pictures = int(flags.size());
    // The booleans add up as 0 or 1. Flags 1,0,0,1 against decoded keys 1,0,0,0 give flagged 2,
    // decodedKeys 1 and mismatched 1.
    for (size_t i = 0; i < flags.size(); ++i) {
        c.flagged += flags[i];
        c.decodedKeys += keys[i];
        c.mismatched += flags[i] != keys[i];
    }
    return c;
}

// Judges the first video packet after the seek and looks no further, so a picture that needs
// earlier ones fails even if a keyframe follows soon after.
bool seekLandsOnKeyframe(const QString &path, double seconds, double *landedAt)
{
    OpenedVideo v = openVideo(path);
    if (v.stream < 0)
        return false;
    const AVStream *st = v.in->streams[v.stream];
    // The target is counted in the stream's time base: 3 s at 1/90000 is 270000. The backward flag
    // asks for a position at or before it.
    if (av_seek_frame(v.in.get(), v.stream, qint64(seconds / av_q2d(st->time_base)), AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    ff::PacketPtr pkt = ff::makePacket();
    ff::FramePtr frame = ff::makeFrame();
    while (av_read_frame(v.in.get(), pkt.get()) >= 0) {
        if (pkt->stream_index != v.stream) {
            av_packet_unref(pkt.get());
            continue;
        }
        // The decoding time stands in where the packet has no presentation time. The value is
        // written before decoding, so the caller gets the landing time even when the result is
        // false.
        if (landedAt)
            *landedAt = (pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts) * av_q2d(st->time_base);
        const bool sent = avcodec_send_packet(v.dec.get(), pkt.get()) >= 0;
        av_packet_unref(pkt.get());
        // Ending the input right after one packet makes the decoder give up its picture without
        // waiting for more, and proves that the picture needs no other.
        avcodec_send_packet(v.dec.get(), nullptr);
        return sent && avcodec_receive_frame(v.dec.get(), frame.get()) >= 0 && frame->key_frame;
    }
    return false;
}

namespace {
struct ToolRun {
    bool ok = false; // ran and ended with 0
    QString out, err;
};

// Runs a program to its end, blocking the caller for at most ms before it is killed. QProcess
// collects the output during the wait, so a talkative program does not stall on a full pipe.
ToolRun runTool(const QString &program, const QStringList &args, int ms = 120000)
{
    QProcess p;
    p.start(program, args);
    ToolRun r;
    // A program that could not be started also makes the wait fail and is reported with the same
    // text.
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("%1 did not end").arg(program);
        return r;
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return r;
}

// "0:00:06.250000000" as seconds.
double clockSeconds(const QString &text)
{
    // "1:02:03.5" gives 3600 + 120 + 3.5 = 3723.5. Text without exactly three parts gives -1,
    // which a length check against a real duration then reports.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    return parts.size() == 3 ? parts[0].toDouble() * 3600 + parts[1].toDouble() * 60 + parts[2].toDouble() : -1;
}
} // namespace

// Faults are gathered without stopping at the first, so one run shows how the readers differ. The
// programs named below must be found on PATH; one that is missing shows up as a fault.
QStringList readerFaults(const QString &path, double expectedSeconds, const QString &videoCodec,
                         const QString &audioCodec, bool discovererLength)
{
    QStringList faults;
    const double tolerance = 0.35;
    // The tolerance applies both ways: for 6 s expected, 5.65 to 6.35 s passes.
    const auto checkLength = [&](const char *reader, double seconds) {
        if (std::abs(seconds - expectedSeconds) > tolerance)
            faults << QStringLiteral("%1: %2 s long, not %3 s").arg(QLatin1String(reader)).arg(seconds).arg(expectedSeconds);
    };

    // FFmpeg: the header's length and streams, and every packet read and decoded.
    const ToolRun probe = runTool(QStringLiteral("ffprobe"),
                                  {"-v", "error", "-count_frames", "-count_packets", "-show_entries",
                                   "format=duration:stream=codec_type,codec_name,start_time,nb_read_frames,nb_read_packets",
                                   "-of", "compact=p=0", path});
    // At this log level the tool prints errors alone, so text on its error output counts as a
    // fault even when it ended with 0.
    if (!probe.ok || !probe.err.trimmed().isEmpty())
        faults << QStringLiteral("ffprobe: %1").arg(probe.err.trimmed());
    QStringList streams;
    QList<double> starts;
    // A line is a row of key=value fields split by '|', such as codec_name=h264|codec_type=video.
    // The rows carry no section name, so the keys present tell a stream from the container's line.
    for (const QString &line : probe.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QHash<QString, QString> f;
        for (const QString &field : line.split(QLatin1Char('|')))
            f.insert(field.section(QLatin1Char('='), 0, 0), field.section(QLatin1Char('='), 1));
        if (f.contains(QStringLiteral("codec_type"))) {
            const QString type = f.value(QStringLiteral("codec_type"));
            streams << type + QLatin1Char(' ') + f.value(QStringLiteral("codec_name"));
            starts << f.value(QStringLiteral("start_time")).toDouble();
            const QString frames = f.value(QStringLiteral("nb_read_frames")), packets = f.value(QStringLiteral("nb_read_packets"));
            // A count that is not a number converts to 0 and is caught by the first test. The
            // second demands one frame per packet, so 120 packets with 119 frames is a fault.
            if (frames.toInt() <= 0 || frames != packets)
                faults << QStringLiteral("ffprobe: %1 of %2 %3 packets decoded").arg(frames, packets, type);
        } else if (f.contains(QStringLiteral("duration"))) {
            checkLength("ffprobe", f.value(QStringLiteral("duration")).toDouble());
        }
    }
    // The pictures and the sound start together (a reorder delay the file does not take back
    // would show every picture late).
    if (starts.size() == 2 && std::abs(starts[0] - starts[1]) > 0.03)
        faults << QStringLiteral("ffprobe: the streams start at %1 and %2 s").arg(starts[0]).arg(starts[1]);
    // The lists are compared with their order, so the video stream has to come before the sound.
    QStringList wanted{QStringLiteral("video ") + videoCodec};
    if (!audioCodec.isEmpty())
        wanted << QStringLiteral("audio ") + audioCodec;
    if (streams != wanted)
        faults << QStringLiteral("ffprobe: streams %1").arg(streams.join(QLatin1String(", ")));
    // The "explode" setting turns decoding errors that would be passed over into failures; the
    // null output throws the decoded data away.
    const ToolRun decode = runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-err_detect", "explode", "-i",
                                                              path, "-map", "0", "-f", "null", "-"});
    if (!decode.ok || !decode.err.trimmed().isEmpty())
        faults << QStringLiteral("ffmpeg decode: %1").arg(decode.err.trimmed());
    double landed = -1;
    const double middle = expectedSeconds / 2;
    // For a 6 s recording the middle is 3 s, and a landing from 0.95 to 3.05 s passes. The small
    // margin above the middle allows for rounding to a picture's time.
    if (!seekLandsOnKeyframe(path, middle, &landed) || landed > middle + 0.05 || landed < middle - 2.05)
        faults << QStringLiteral("seek to %1 s landed at %2 s, not on a keyframe up to 2 s before").arg(middle).arg(landed);

    // GStreamer: what its discoverer finds, and a decode of everything to the end.
    const ToolRun discover = runTool(QStringLiteral("gst-discoverer-1.0"), {path});
    if (!discover.ok)
        faults << QStringLiteral("gst-discoverer-1.0: %1%2").arg(discover.out, discover.err);
    const QRegularExpressionMatch duration = QRegularExpression(QStringLiteral("Duration: ([0-9:.]+)")).match(discover.out);
    // Output without a duration counts as -1, so it is reported as a wrong length instead of being
    // skipped.
    if (discovererLength)
        checkLength("gst-discoverer-1.0", duration.hasMatch() ? clockSeconds(duration.captured(1)) : -1);
    const int videos = int(discover.out.count(QRegularExpression(QStringLiteral("\\bvideo #\\d+:"))));
    const int sounds = int(discover.out.count(QRegularExpression(QStringLiteral("\\baudio #\\d+:"))));
    if (videos != 1 || sounds != (audioCodec.isEmpty() ? 0 : 1))
        faults << QStringLiteral("gst-discoverer-1.0: %1 video and %2 audio streams").arg(videos).arg(sounds);
    const ToolRun play = runTool(QStringLiteral("gst-launch-1.0"),
                                 {"-q", "filesrc", "location=" + path, "!", "decodebin", "!", "fakesink"});
    // The output is searched for errors as well, so a pipeline that reports one is caught whatever
    // its exit code.
    if (!play.ok || play.out.contains(QLatin1String("ERROR")) || play.err.contains(QLatin1String("ERROR")))
        faults << QStringLiteral("gst-launch-1.0: %1%2").arg(play.out, play.err);
    return faults;
}

// Jumps from header to header without reading the contents, so a large media box costs no more
// than a small one.
QStringList mp4Boxes(const QString &path)
{
    QStringList boxes;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return boxes;
    qint64 at = 0;
    while (at + 8 <= f.size() && f.seek(at)) {
        // Sixteen bytes cover the 4-byte size, the 4-byte type and a possible 64-bit size. A short
        // last box may leave fewer, so just the first 8 are required.
        const QByteArray head = f.read(16);
        if (head.size() < 8)
            break;
        quint64 size = qFromBigEndian<quint32>(head.constData());
        // A size of 1 says that the real size is in the 8 bytes after the type.
        if (size == 1 && head.size() == 16)
            size = qFromBigEndian<quint64>(head.constData() + 8);
        boxes << QString::fromLatin1(head.mid(4, 4));
        // A size of 0 means that the box runs to the end of the file. Stopping below 8 also keeps
        // the loop from standing still; the box has been listed by then.
        if (size < 8)
            break;
        at += qint64(size);
    }
    return boxes;
}

QList<AviStreamHeader> aviStreamHeaders(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The header list comes first; a megabyte holds it with room to spare.
    const QByteArray bytes = file.read(1 << 20);
    // This does no bounds check of its own: callers must make sure that four bytes follow the
    // offset.
    const auto u32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    QList<AviStreamHeader> headers;
    // Walks the chunks in [from, to): into the lists that hold stream headers, reading each 'strh'.
    std::function<void(qsizetype, qsizetype)> walk = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at + 8 <= to;) {
            const QByteArray id = bytes.mid(at, 4);
            const qsizetype size = u32(at + 4), body = at + 8;
            // A chunk reaching past the bytes read ends this level of the walk. That is the usual
            // end for a long recording, whose picture data exceeds the megabyte; headers found
            // before it are kept.
            if (body + size > bytes.size())
                return;
            // A list's body starts with its 4-byte type, so its chunks begin 4 bytes in. For a
            // stream header, the size test covers the last field read, at offset 44 and 4 bytes
            // long.
            if (id == "LIST" && size >= 4 && (bytes.mid(body, 4) == "hdrl" || bytes.mid(body, 4) == "strl"))
                walk(body + 4, body + size);
            else if (id == "strh" && size >= 48)
                headers.append({bytes.mid(body, 4), u32(body + 20), u32(body + 24), u32(body + 28), u32(body + 32),
                                u32(body + 44)});
            // Chunks start at even offsets, so an odd size is followed by a padding byte: a body
            // of 5 bytes puts the next chunk 14 bytes after this one.
            at = body + size + (size & 1);
        }
    };
    // The first chunk follows the 12 bytes of "RIFF", the size and the form type.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "AVI ")
        walk(12, bytes.size());
    return headers;
}

// A tone crosses zero twice per period: 880 crossings in 48000 samples at 48000 Hz give 880 / 2 /
// 1 s = 440 Hz. The range is cut to the audio there is, and an empty one gives 0.
double toneFrequency(const std::vector<float> &audio, int sampleRate, size_t from, size_t count)
{
    const size_t to = std::min(audio.size(), from + count);
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((audio[i - 1] < 0) != (audio[i] < 0))
            ++crossings;
    return to > from ? crossings / 2.0 / (double(to - from) / sampleRate) : 0;
}

double longestSilence(const std::vector<float> &audio, int sampleRate, float threshold, size_t from, size_t to)
{
    size_t run = 0, best = 0;
    to = std::min(to, audio.size());
    for (size_t i = from; i < to; ++i) {
        // A single sample at or above the threshold, of either sign, starts the count afresh. With
        // 4800 quiet samples in a row at 48000 Hz the result is 0.1 s.
        run = std::abs(audio[i]) < threshold ? run + 1 : 0;
        best = std::max(best, run);
    }
    return double(best) / sampleRate;
}

QColor meanColour(const QImage &img, const QRect &r)
{
    qint64 rs = 0, gs = 0, bs = 0, n = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=. The rectangle must
    // lie within the image; an empty one leaves n at 0 and gives an invalid colour.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            rs += qRed(p);
            gs += qGreen(p);
            bs += qBlue(p);
            ++n;
        }
    return n ? QColor(int(rs / n), int(gs / n), int(bs / n)) : QColor();
}

engine::VideoDeviceInfo testCamera(QSize size)
{
    engine::VideoDeviceInfo cam;
    cam.name = QStringLiteral("Test Camera");
    cam.test = true;
    cam.sizes = {{size, engine::PixelFormat::Yuyv}};
    return cam;
}

bool previewRuns(engine::CaptureEngine &engine, const engine::VideoDeviceInfo &camera, double fps)
{
    // The spy has to exist before the preview starts, or a signal sent during the call would be
    // missed. For the same reason the wait below is skipped when one has already arrived.
    QSignalSpy started(&engine, &engine::CaptureEngine::previewStarted);
    if (!engine.startPreview(camera, camera.sizes.value(0), fps))
        return false;
    if (started.isEmpty() && !started.wait(5000))
        return false;
    return started.first().at(0).toBool();
}

bool startAndWaitOpen(engine::Recorder &rec, qint64 startNs, engine::Recorder::Done done, QString *error)
{
    // The promise is shared with the callback, so a callback that comes after the timeout still
    // finds it alive.
    auto outcome = std::make_shared<std::promise<std::pair<bool, QString>>>();
    rec.start(startNs, [outcome](bool ok, TRecordingError, const QString &why) { outcome->set_value({ok, why}); },
              std::move(done));
    auto future = outcome->get_future();
    // This wait runs no event loop, so the outcome has to be delivered inside start() or from
    // another thread. On a timeout *error is left as it was.
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return false;
    const auto [ok, why] = future.get();
    if (error)
        *error = why;
    return ok;
}

SlowTarget::SlowTarget(const QString &fifo, const QString &copy) : m_fifo(fifo), m_copy(copy)
{
    // Creating the pipe fails if the path already exists; m_ok then stays false and release() does
    // nothing.
    m_ok = ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0;
}

SlowTarget::~SlowTarget()
{
    // The reading end is opened first so that a writer still blocked in its open can go on. The
    // thread is then ended and joined, since destroying a joinable std::thread terminates the
    // program.
    release();
    endCopy();
}

void SlowTarget::release()
{
    // Assigning over a thread that has not been joined would terminate the program, so a copy
    // still held there rules out a new one.
    if (!m_ok || m_thread.joinable())
        return;
    // Opening the reading end lets the writer's open return.
    const int in = ::open(QFile::encodeName(m_fifo).constData(), O_RDONLY | O_NONBLOCK);
    if (in < 0)
        return;
    m_thread = std::thread([this, in] {
        QFile out(m_copy);
        out.open(QIODevice::WriteOnly);
        char buf[65536];
        qint64 copied = 0;
        for (;;) {
            const ssize_t n = ::read(in, buf, sizeof buf);
            // A read of 0 means that no writer has the pipe open, either before it came or after
            // it left; bytes already copied tell the two apart. A negative result can just mean
            // that no data is waiting. The quit flag is looked at only when a read brings nothing,
            // so waiting data is copied first.
            if (n > 0) {
                out.write(buf, n);
                copied += n;
            } else if ((n == 0 && copied > 0) || m_quit) {
                break; // the writer closed its end, or the test is over and the pipe empty
            } else {
                // no data yet, or no writer yet
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        ::close(in);
    });
}

void SlowTarget::waitCopied()
{
    // Returns at once if no copy is running. Otherwise it blocks until the writer has written
    // something and closed its end, or endCopy() has set the flag.
    if (m_thread.joinable())
        m_thread.join();
}

void SlowTarget::endCopy()
{
    // The flag must be set before the join, or a copy whose writer never came would be waited for
    // without end.
    m_quit = true;
    waitCopied();
}
