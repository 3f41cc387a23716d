/*
 * Plays an MJPEG file in an endless loop at its own frame rate. open() finds the video stream,
 * sets up the decoder and works out the frame interval. Each read() then waits for the moment its
 * picture is due, start plus index times interval, fetches a packet through readPacket() and
 * decodes it. The index keeps counting when the file starts over, so the time stamps go on rising
 * across the loop.
 */
#include "engine/MjpegFileSource.h"

#include <QCoreApplication>
#include <QFile>

namespace engine {

std::unique_ptr<VideoSource> MjpegFileSource::open(const QString &path, double fps, QString *error)
{
    std::unique_ptr<MjpegFileSource> src(new MjpegFileSource);
    AVDictionary *opts = nullptr;
    // Only these demuxers and plain files are accepted, so a file's content cannot lead FFmpeg to
    // another format or protocol.
    if (av_dict_set(&opts, "format_whitelist", "avi,mjpeg", 0) < 0 ||
        av_dict_set(&opts, "protocol_whitelist", "file", 0) < 0) {
        av_dict_free(&opts);
        *error = QCoreApplication::translate("engine", "out of memory");
        return {};
    }
    AVFormatContext *raw = nullptr;
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(path);
    int r = avformat_open_input(&raw, url.constData(), nullptr, &opts);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike. The context itself is freed by FFmpeg when opening fails.
    av_dict_free(&opts);
    if (r < 0) {
        *error = QStringLiteral("%1: %2").arg(path, ff::errorText(r));
        return {};
    }
    src->m_input.reset(raw);
    if ((r = avformat_find_stream_info(raw, nullptr)) < 0) {
        *error = ff::errorText(r);
        return {};
    }
    src->m_stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (src->m_stream < 0 || raw->streams[src->m_stream]->codecpar->codec_id != AV_CODEC_ID_MJPEG) {
        *error = QCoreApplication::translate("engine", "%1 holds no MJPEG video.").arg(path);
        return {};
    }
    const AVStream *st = raw->streams[src->m_stream];
    if (!src->m_decoder.open(st->codecpar, error))
        return {};
    src->m_size = src->m_decoder.size();
    const AVRational rate = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate
                                                                                     : av_d2q(fps, 1001000);
    // Nanoseconds per picture: 25/1 gives 40000000.
    src->m_interval = av_rescale(1000000000LL, rate.den, rate.num);
    src->m_pkt = ff::makePacket();
    if (!src->m_pkt || src->m_interval <= 0) {
        *error = QCoreApplication::translate("engine", "out of memory");
        return {};
    }
    return src;
}

// The next picture of the stream, from the start again after the last one.
bool MjpegFileSource::readPacket(QString *error)
{
    // The first pass may hit the end of the file and rewind; the second reads from the start. A
    // file with no packet for this stream therefore ends in an error and not in an endless loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int r;
        while ((r = av_read_frame(m_input.get(), m_pkt.get())) >= 0) {
            if (m_pkt->stream_index == m_stream)
                return true;
            av_packet_unref(m_pkt.get());
        }
        if (r != AVERROR_EOF) {
            *error = ff::errorText(r);
            return false;
        }
        // If seeking by time stamp fails, the second try goes to byte 0.
        if ((r = avformat_seek_file(m_input.get(), m_stream, INT64_MIN, 0, 0, AVSEEK_FLAG_BACKWARD)) < 0 &&
            (r = av_seek_frame(m_input.get(), m_stream, 0, AVSEEK_FLAG_BYTE)) < 0) {
            *error = ff::errorText(r);
            return false;
        }
    }
    *error = QCoreApplication::translate("engine", "The MJPEG stream holds no picture.");
    return false;
}

VideoSource::Result MjpegFileSource::read()
{
    Result res;
    // The clock starts at the first read, not at open(), so time spent in between does not count
    // as lateness.
    if (!m_start)
        m_start = steadyNowNs();
    const qint64 due = m_start + m_index * m_interval;
    if (!waitUntil(due))
        return res;
    QString error;
    // A reader more than the driver's buffers behind loses the oldest pictures, undecoded.
    const qint64 behind = (steadyNowNs() - due) / m_interval;
    // Seven intervals late with four buffers: three pictures are dropped, and the one then read is
    // four intervals old. The index moves with each dropped packet, which keeps file position and
    // schedule in step.
    for (qint64 skip = behind - kBuffers; skip > 0; --skip, ++m_index) {
        if (!readPacket(&error)) {
            res.status = Status::Ended;
            res.error = error;
            return res;
        }
        av_packet_unref(m_pkt.get());
    }
    // The stamp is the moment the picture was due, so a late reader still gets evenly spaced
    // times.
    const qint64 stamp = m_start + m_index * m_interval;
    ++m_index;
    if (!readPacket(&error)) {
        res.status = Status::Ended;
        res.error = error;
        return res;
    }
    res.frame = m_decoder.decode(m_pkt.get(), coverSize());
    if (!res.frame)
        return res; // a damaged picture, as a camera sends now and then
    res.status = Status::Frame;
    res.captureNs = stamp;
    return res;
}

} // namespace engine
