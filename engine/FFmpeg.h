#pragma once
// RAII holders and error texts for the FFmpeg objects the engine uses. Every object that FFmpeg
// hands out lives in one of these, so no error path frees anything by hand.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#include <QString>
#include <memory>

namespace engine::ff {

struct FrameDeleter { void operator()(AVFrame *f) const { av_frame_free(&f); } };
struct PacketDeleter { void operator()(AVPacket *p) const { av_packet_free(&p); } };
struct CodecContextDeleter { void operator()(AVCodecContext *c) const { avcodec_free_context(&c); } };
struct SwsDeleter { void operator()(SwsContext *s) const { sws_freeContext(s); } };
struct SwrDeleter { void operator()(SwrContext *s) const { swr_free(&s); } };
struct FifoDeleter { void operator()(AVAudioFifo *f) const { av_audio_fifo_free(f); } };
struct FilterGraphDeleter { void operator()(AVFilterGraph *g) const { avfilter_graph_free(&g); } };
struct InputDeleter { void operator()(AVFormatContext *c) const { avformat_close_input(&c); } };
struct DictDeleter { void operator()(AVDictionary *d) const { av_dict_free(&d); } };

using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using SwsPtr = std::unique_ptr<SwsContext, SwsDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;
using FifoPtr = std::unique_ptr<AVAudioFifo, FifoDeleter>;
using FilterGraphPtr = std::unique_ptr<AVFilterGraph, FilterGraphDeleter>;
using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;

// An output file: the muxer context and its AVIO; closing the AVIO is the owner's job because
// the trailer must be written first. The deleter only releases what is still open.
struct OutputDeleter {
    void operator()(AVFormatContext *c) const
    {
        if (!c)
            return;
        if (c->pb && !(c->oformat->flags & AVFMT_NOFILE))
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputDeleter>;

// Sample memory for a number of samples of one format and channel count (every plane), kept and
// grown between uses: the resampler writes into it, the FIFO reads from it.
class SampleBuffer {
public:
    SampleBuffer() = default;
    SampleBuffer(const SampleBuffer &) = delete;
    SampleBuffer &operator=(const SampleBuffer &) = delete;
    ~SampleBuffer() { release(); }

    // Room for at least samples samples; the contents are not kept. A negative FFmpeg error when
    // the memory cannot be had.
    int reserve(int channels, int samples, AVSampleFormat format);
    uint8_t **data() const { return m_data; }
    void release();

private:
    uint8_t **m_data = nullptr;
    int m_channels = 0, m_samples = 0;
    AVSampleFormat m_format = AV_SAMPLE_FMT_NONE;
};

// A shared, reference-counted frame: the preview mailbox, the recorder queue and snapshot
// requests hold the same pixels without copying.
using SharedFrame = std::shared_ptr<AVFrame>;
SharedFrame shareFrame(AVFrame *frame); // takes ownership
SharedFrame allocVideoFrame(int width, int height, AVPixelFormat format); // null on failure
FramePtr makeFrame();
PacketPtr makePacket();

// Pictures of one size and format whose pixels are used again once every holder has let go of
// them. A camera delivers a picture every few tens of milliseconds; each allocated anew and freed
// on another thread (the recorder's) left the heaps growing and shrinking by megabytes. The pool
// keeps as many as were ever in use at once and may be destroyed while pictures are still held.
class FramePool {
public:
    SharedFrame get(int width, int height, AVPixelFormat format); // null on failure

private:
    struct PoolFree {
        void operator()(AVBufferPool *pool) const { av_buffer_pool_uninit(&pool); }
    };
    std::unique_ptr<AVBufferPool, PoolFree> m_pool;
    int m_width = 0, m_height = 0;
    AVPixelFormat m_format = AV_PIX_FMT_NONE;
    int m_linesize[4] = {};
    size_t m_offset[4] = {};
};

// Opens a recording for reading, with its stream information found: only a local file in one of
// the formats this program writes (engine/Container.h), so that a file name never reaches another
// protocol or demuxer (a playlist or a concat list that names other files or addresses). Null,
// with the reason in *error, when it cannot be read.
InputPtr openOwnRecording(const QString &path, QString *error = nullptr);

QString errorText(int errnum);
// Routes FFmpeg's own log lines to Qt logging (category "orvinta.ffmpeg"). Idempotent.
void installLogBridge();

} // namespace engine::ff
