/*
 * Wraps libav's manually freed objects in owning types and turns its failures into empty results,
 * error codes or text. Frames come either from a single allocation or from a pool that recycles
 * the memory of equally sized pictures, and both end in shareFrame, which ties the free call to
 * the last holder. The rest keeps a reusable sound buffer, passes libav's log on to Qt's logging
 * and opens finished recordings for reading.
 */
#include "engine/FFmpeg.h"
#include "engine/Container.h"

extern "C" {
#include <libavutil/imgutils.h>
}
#include <QFile>
#include <QLoggingCategory>
#include <mutex>

Q_LOGGING_CATEGORY(lcFFmpeg, "orvinta.ffmpeg")

namespace engine::ff {

// Takes ownership of the frame: the caller must not free it afterwards.
SharedFrame shareFrame(AVFrame *frame)
{
    return SharedFrame(frame, [](AVFrame *f) { av_frame_free(&f); });
}

SharedFrame allocVideoFrame(int width, int height, AVPixelFormat format)
{
    AVFrame *f = av_frame_alloc();
    if (!f)
        return {};
    // av_frame_get_buffer reads the size and format from the frame, so they are set first.
    f->width = width;
    f->height = height;
    f->format = format;
    if (av_frame_get_buffer(f, 0) < 0) {
        av_frame_free(&f);
        return {};
    }
    return shareFrame(f);
}

SharedFrame FramePool::get(int width, int height, AVPixelFormat format)
{
    // The pool serves one picture layout at a time. A change of size or format drops it, and a
    // failure below leaves it null, so the next call tries again.
    if (!m_pool || width != m_width || height != m_height || format != m_format) {
        m_pool.reset();
        // Rows a multiple of 64 bytes and 64 bytes to spare at the end, as av_frame_get_buffer
        // lays a picture out: SIMD code reads and writes whole blocks past a row's last pixel.
        constexpr int kAlign = 64;
        // Example for YUV420P at 650x480: the width is rounded up to 704, giving rows of 704 and
        // 352 bytes, and the second is rounded up to 384. The planes take 337920, 92160 and 92160
        // bytes and so start at 0, 337920 and 430080.
        int linesize[4] = {};
        if (width <= 0 || height <= 0 || av_image_fill_linesizes(linesize, format, FFALIGN(width, kAlign)) < 0)
            return {};
        ptrdiff_t strides[4] = {};
        for (int i = 0; i < 4; ++i)
            strides[i] = linesize[i] = FFALIGN(linesize[i], kAlign);
        size_t sizes[4] = {};
        if (av_image_fill_plane_sizes(sizes, format, height, strides) < 0)
            return {};
        size_t total = 0;
        for (int i = 0; i < 4; ++i) {
            m_offset[i] = total;
            total += sizes[i];
        }
        m_pool.reset(av_buffer_pool_init(total + kAlign, av_buffer_alloc));
        if (!m_pool)
            return {};
        std::copy(std::begin(linesize), std::end(linesize), m_linesize);
        m_width = width;
        m_height = height;
        m_format = format;
    }
    AVFrame *f = av_frame_alloc();
    if (!f)
        return {};
    // All planes lie in this one buffer. Freeing the frame drops its reference, and with the last
    // reference the buffer goes back to the pool for a later picture, still holding old pixels.
    f->buf[0] = av_buffer_pool_get(m_pool.get());
    if (!f->buf[0]) {
        av_frame_free(&f);
        return {};
    }
    f->width = width;
    f->height = height;
    f->format = format;
    for (int i = 0; i < 4; ++i) {
        f->linesize[i] = m_linesize[i];
        // Planes the format does not have keep a row size of 0 and get a null pointer.
        f->data[i] = m_linesize[i] ? f->buf[0]->data + m_offset[i] : nullptr;
    }
    f->extended_data = f->data;
    return shareFrame(f);
}

FramePtr makeFrame() { return FramePtr(av_frame_alloc()); }
PacketPtr makePacket() { return PacketPtr(av_packet_alloc()); }

int SampleBuffer::reserve(int channels, int samples, AVSampleFormat format)
{
    // A buffer that is large enough is kept: after 1152 samples, a request for 960 allocates
    // nothing. Growing discards the old contents.
    if (m_data && channels == m_channels && format == m_format && samples <= m_samples)
        return 0;
    release();
    const int r = av_samples_alloc_array_and_samples(&m_data, nullptr, channels, samples, format, 0);
    if (r < 0) {
        // Leaves the buffer empty, so that release and the next reserve do not touch a stale
        // pointer.
        m_data = nullptr;
        return r;
    }
    m_channels = channels;
    m_samples = samples;
    m_format = format;
    return 0;
}

void SampleBuffer::release()
{
    // The samples of all channels are one block that the first pointer owns; the pointer array is
    // a second allocation and must go after it.
    if (m_data)
        av_freep(&m_data[0]);
    av_freep(&m_data);
    m_channels = m_samples = 0;
    m_format = AV_SAMPLE_FMT_NONE;
}

QString errorText(int errnum)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(errnum, buf, sizeof buf);
    return QString::fromLocal8Bit(buf);
}

static void logCallback(void *avcl, int level, const char *fmt, va_list vl)
{
    // Lower numbers are more severe in libav, so a greater level means less important than asked
    // for.
    if (level > av_log_get_level())
        return;
    char line[1024];
    // libav may deliver one line in several calls and remembers here whether the next piece starts
    // a new line. Kept per thread, so that threads logging at once do not disturb each other's
    // state.
    static thread_local int printPrefix = 1;
    av_log_format_line2(avcl, level, fmt, vl, line, sizeof line, &printPrefix);
    QByteArray text(line);
    while (text.endsWith('\n'))
        text.chop(1);
    if (text.isEmpty())
        return;
    if (level <= AV_LOG_ERROR)
        qCWarning(lcFFmpeg).noquote() << text;
    else if (level <= AV_LOG_WARNING)
        qCInfo(lcFFmpeg).noquote() << text;
    else
        qCDebug(lcFFmpeg).noquote() << text;
}

void installLogBridge()
{
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_WARNING);
        av_log_set_callback(logCallback);
    });
}

// Returns an opened input whose streams have been probed, or null with the reason in error, which
// may itself be null.
InputPtr openOwnRecording(const QString &path, QString *error)
{
    installLogBridge();
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return InputPtr();
    };
    AVDictionary *raw = nullptr;
    // Holds the address of raw, not its value, because avformat_open_input replaces the dictionary
    // with the options it did not use; whatever is there at the end is freed on every return.
    std::unique_ptr<AVDictionary *, void (*)(AVDictionary **)> opts(&raw, av_dict_free);
    // Limits opening to the demuxers of the container table and to local files, whatever the
    // file's content claims to be.
    if (av_dict_set(&raw, "format_whitelist", containerDemuxers().toLatin1().constData(), 0) < 0 || av_dict_set(&raw, "protocol_whitelist", "file", 0) < 0)
        return fail(QStringLiteral("out of memory"));
    AVFormatContext *ctx = nullptr;
    // The explicit prefix keeps a colon in a file name from being read as the end of a protocol
    // name.
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(path);
    if (const int r = avformat_open_input(&ctx, url.constData(), nullptr, &raw); r < 0)
        return fail(errorText(r));
    // Owned from here on, so a failed probe closes the file too. A failed open needs no such care,
    // as libavformat frees the context itself.
    InputPtr input(ctx);
    if (const int r = avformat_find_stream_info(ctx, nullptr); r < 0)
        return fail(errorText(r));
    return input;
}

} // namespace engine::ff
