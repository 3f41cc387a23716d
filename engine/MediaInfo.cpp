/*
 * Answers what size, rate, length and frame count a recording has, from one of two sources. A path
 * in the shared table gets the figures registered for it, and the file is not opened. Otherwise
 * the stream header is read, and the packets are walked only if neither the stream nor the
 * container gives a length. The table is guarded by one mutex, held for the lookup but not for the
 * file reading.
 */
#include "engine/MediaInfo.h"

#include "engine/FFmpeg.h"

#include <QFileInfo>
#include <QHash>
#include <mutex>

namespace engine {

static std::mutex s_mutex;
static QHash<QString, MediaInfo> s_finishing;

void registerFinishingRecording(const QString &path, const MediaInfo &info)
{
    std::lock_guard lock(s_mutex);
    // Keyed by absolute path, so a relative and an absolute spelling of the same file meet in one
    // entry. Registering a path again replaces its figures.
    s_finishing.insert(QFileInfo(path).absoluteFilePath(), info);
}

void unregisterFinishingRecording(const QString &path)
{
    std::lock_guard lock(s_mutex);
    s_finishing.remove(QFileInfo(path).absoluteFilePath());
}

bool probeMediaFile(const QString &path, MediaInfo *info, qint64 scanLimitBytes)
{
    *info = MediaInfo();
    {
        std::lock_guard lock(s_mutex);
        auto it = s_finishing.constFind(QFileInfo(path).absoluteFilePath());
        if (it != s_finishing.constEnd()) {
            *info = *it;
            return true;
        }
    }
    if (!QFileInfo(path).isFile())
        return false;
    const ff::InputPtr ctx = ff::openOwnRecording(path);
    if (!ctx)
        return false;
    const int vi = av_find_best_stream(ctx.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (vi < 0)
        return false;
    const AVStream *vs = ctx->streams[vi];
    info->width = vs->codecpar->width;
    info->height = vs->codecpar->height;
    if (vs->avg_frame_rate.num > 0 && vs->avg_frame_rate.den > 0)
        info->frameRate = av_q2d(vs->avg_frame_rate);
    qint64 us = 0;
    // The video stream's own length comes first; the container's, already in microseconds, is the
    // fallback.
    if (vs->duration > 0 && vs->duration != AV_NOPTS_VALUE)
        us = av_rescale_q(vs->duration, vs->time_base, AVRational{1, 1000000});
    else if (ctx->duration > 0 && ctx->duration != AV_NOPTS_VALUE)
        us = ctx->duration;
    info->frameCount = vs->nb_frames > 0 ? vs->nb_frames : 0;
    if (us <= 0) {
        // A file whose header was never completed (the program ended while recording): find
        // the end of the video from its packets.
        ff::PacketPtr pkt = ff::makePacket();
        qint64 endPts = -1, frames = 0;
        bool wholeFile = true;
        while (pkt && av_read_frame(ctx.get(), pkt.get()) >= 0) {
            if (pkt->stream_index == vi && pkt->pts != AV_NOPTS_VALUE) {
                // The furthest end seen is kept, as packets need not arrive in pts order. A packet
                // without a duration counts as one tick, so even a lone picture at pts 0 gives a
                // length above zero.
                endPts = std::max<qint64>(endPts, pkt->pts + std::max<qint64>(pkt->duration, 1));
                ++frames;
            }
            av_packet_unref(pkt.get());
            if (avio_tell(ctx->pb) > scanLimitBytes) {
                wholeFile = false;
                break;
            }
        }
        if (endPts > 0)
            us = av_rescale_q(endPts, vs->time_base, AVRational{1, 1000000});
        const qint64 read = avio_tell(ctx->pb), size = avio_size(ctx->pb);
        if (!wholeFile && read > 0 && size > read) {
            // Assumes an even data rate: 60 s found in the first 32 MiB of a 96 MiB file becomes
            // 180 s, and the frame count grows by the same ratio.
            us = av_rescale(us, size, read);
            frames = av_rescale(frames, size, read);
        }
        if (!info->frameCount)
            info->frameCount = frames;
    }
    info->durationHns = us * 10;
    return info->width > 0 && info->height > 0;
}

} // namespace engine
