/*
 * Builds the two encoder lists offered for AVI from fixed tables, keeping the rows whose encoder
 * libavcodec can find by name. The lookup runs on the first call of each public function, and
 * later calls return the same list by reference.
 */
#include "engine/Compressors.h"

#include "engine/FFmpeg.h"

namespace engine {

static QList<Compressor> available(std::initializer_list<Compressor> all)
{
    QList<Compressor> list;
    // The order is kept but gaps close: without libmp3lame, PCM moves from index 1 to index 0.
    for (const Compressor &c : all)
        if (avcodec_find_encoder_by_name(c.encoder.toUtf8().constData()))
            list.append(c);
    return list;
}

const QList<Compressor> &videoCompressors()
{
    // The last value is a quality where the flag before it is false (4) and kbit/s where it is
    // true (2000).
    static const QList<Compressor> list = available({
        {QStringLiteral("Microsoft MPEG-4 Video Codec V2"), QStringLiteral("msmpeg4v2"), false, 4},
        {QStringLiteral("Microsoft MPEG-4 Video Codec V3"), QStringLiteral("msmpeg4"), false, 4},
        {QStringLiteral("MPEG-4 Part 2 Video"), QStringLiteral("mpeg4"), false, 4},
        {QStringLiteral("Motion JPEG"), QStringLiteral("mjpeg"), false, 4},
        {QStringLiteral("H.264 (x264)"), QStringLiteral("libx264"), true, 2000},
    });
    return list;
}

const QList<Compressor> &audioCompressors()
{
    static const QList<Compressor> list = available({
        {QStringLiteral("LAME Audio Encoder"), QStringLiteral("libmp3lame"), true, 128},
        {QStringLiteral("PCM 16-bit"), QStringLiteral("pcm_s16le"), false, 0},
        {QStringLiteral("IMA ADPCM"), QStringLiteral("adpcm_ima_wav"), false, 0},
        {QStringLiteral("AC-3"), QStringLiteral("ac3"), true, 192},
    });
    return list;
}

} // namespace engine
