#include "Recorder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <chrono>
#include <csignal>
#include <cmath>

Q_LOGGING_CATEGORY(lcRecorder, "orvinta.recorder")

QString recordingErrorText(TRecordingError error)
{
    switch (error) {
    case re_None: return {};
    case re_DeviceLost: return QStringLiteral("The video device was lost; the recording was stopped.");
    case re_CannotOpenOutput: return QStringLiteral("The video file could not be created.");
    case re_WriteFailed: return QStringLiteral("Writing the video file failed; the recording was stopped.");
    case re_DiskFull: return QStringLiteral("The disk is full; the recording was stopped.");
    }
    return {};
}

namespace grabber {

namespace {
constexpr size_t kVideoQueueLimit = 8;          // frames waiting for the encoder
constexpr qint64 kAudioQueueLimitNs = 5000000000LL;
// Sources deliver in blocks; some (virtual sources, busy servers) hold up to about two seconds.
constexpr qint64 kAudioWaitAfterStopNs = 2500000000LL; // late audio blocks still welcome at stop
constexpr qint64 kAudioStallNs = 2500000000LL;  // nothing arrived this long: fill with silence
constexpr double kAudioDriftSeconds = 0.04;     // beyond this, audio is re-placed on its grid

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

TRecordingError classifyWriteError(int averr)
{
    if (averr == AVERROR(ENOSPC) || averr == AVERROR(EDQUOT))
        return re_DiskFull;
    return re_WriteFailed;
}

std::unique_ptr<Recorder> Recorder::create(const RecordingSettings &settings, QString *error, TRecordingError *type)
{
    ff::installLogBridge();
    // A file size limit must end the recording with an error, not kill the program.
    static std::once_flag ignoreXfsz;
    std::call_once(ignoreXfsz, [] { std::signal(SIGXFSZ, SIG_IGN); });
    std::unique_ptr<Recorder> r(new Recorder);
    r->m_set = settings;
    r->m_mark = InProgressMark(settings.fileName);
    QString err;
    TRecordingError t = re_CannotOpenOutput;
    if (!r->openAll(&err, &t)) {
        const bool created = r->m_createdFile;
        r->m_out.reset();
        if (created)
            QFile::remove(settings.fileName);
        r->m_mark.clear();
        if (error)
            *error = err;
        if (type)
            *type = t;
        return {};
    }
    return r;
}

Recorder::~Recorder()
{
    if (m_thread.joinable()) {
        stop(nowNs());
        m_thread.join();
    }
}

static AVPixelFormat chooseEncoderFormat(const AVCodec *codec)
{
    if (!codec->pix_fmts)
        return AV_PIX_FMT_YUV420P;
    if (strcmp(codec->name, "mjpeg") != 0)
        for (const AVPixelFormat *p = codec->pix_fmts; *p != AV_PIX_FMT_NONE; ++p)
            if (*p == AV_PIX_FMT_YUV420P)
                return *p;
    return codec->pix_fmts[0];
}

static int chooseSampleRate(const AVCodec *codec, int wanted)
{
    if (!codec->supported_samplerates)
        return wanted;
    int best = 0;
    for (const int *r = codec->supported_samplerates; *r; ++r) {
        if (*r == wanted)
            return wanted;
        if (!best || std::abs(*r - wanted) < std::abs(best - wanted))
            best = *r;
    }
    return best ? best : wanted;
}

bool Recorder::openAll(QString *error, TRecordingError *type)
{
    *type = re_CannotOpenOutput;
    const QByteArray path = m_set.fileName.toLocal8Bit();
    if (m_set.size.width() <= 0 || m_set.size.height() <= 0 || m_set.frameRate.num <= 0) {
        *error = QStringLiteral("No picture size or frame rate to record.");
        return false;
    }
    m_intervalNs = qint64(1e9 * m_set.frameRate.den / m_set.frameRate.num);
    AVFormatContext *oc = nullptr;
    int r = avformat_alloc_output_context2(&oc, nullptr, m_set.wmv ? "asf" : "avi", path.constData());
    if (r < 0 || !oc) {
        *error = ff::errorText(r);
        return false;
    }
    m_out.reset(oc);
    // Packets reach the kernel one by one and the interleaver holds little, so a killed program
    // leaves a file that plays up to the last second or two.
    oc->flags |= AVFMT_FLAG_FLUSH_PACKETS;
    oc->max_interleave_delta = 1000000;

    const QByteArray vname = (m_set.wmv ? QStringLiteral("wmv2") : m_set.videoEncoder).toLatin1();
    const AVCodec *vcodec = avcodec_find_encoder_by_name(vname.constData());
    if (!vcodec) {
        *error = QStringLiteral("The video encoder %1 is not available.").arg(QString::fromLatin1(vname));
        return false;
    }
    m_venc.reset(avcodec_alloc_context3(vcodec));
    if (!m_venc) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    AVCodecContext *v = m_venc.get();
    v->width = m_set.size.width();
    v->height = m_set.size.height();
    v->pix_fmt = chooseEncoderFormat(vcodec);
    v->time_base = av_inv_q(m_set.frameRate);
    v->framerate = m_set.frameRate;
    v->sample_aspect_ratio = AVRational{1, 1};
    v->max_b_frames = 0; // AVI has no room for reordered timestamps
    if (!m_set.wmv && m_set.videoBitRateKbps > 0) {
        v->bit_rate = qint64(m_set.videoBitRateKbps) * 1000;
    } else {
        v->flags |= AV_CODEC_FLAG_QSCALE;
        v->global_quality = FF_QP2LAMBDA * std::clamp(m_set.videoQuality, 1, 31);
    }
    if (strcmp(vcodec->name, "libx264") == 0)
        av_opt_set(v->priv_data, "preset", "veryfast", 0);
    if (oc->oformat->flags & AVFMT_GLOBALHEADER)
        v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(v, vcodec, nullptr)) < 0) {
        *error = QStringLiteral("The video encoder could not be opened: %1").arg(ff::errorText(r));
        return false;
    }
    m_vst = avformat_new_stream(oc, nullptr);
    if (!m_vst || (r = avcodec_parameters_from_context(m_vst->codecpar, v)) < 0) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    m_vst->time_base = v->time_base;
    m_vst->avg_frame_rate = m_set.frameRate;
    if (v->pix_fmt != AV_PIX_FMT_YUV420P) {
        m_sws.reset(sws_getContext(v->width, v->height, AV_PIX_FMT_YUV420P, v->width, v->height, v->pix_fmt,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr));
        m_converted = ff::allocVideoFrame(v->width, v->height, v->pix_fmt);
        if (!m_sws || !m_converted) {
            *error = QStringLiteral("The picture format conversion could not be set up.");
            return false;
        }
    }

    if (m_set.audio) {
        const QByteArray aname = (m_set.wmv ? QStringLiteral("wmav2") : m_set.audioEncoder).toLatin1();
        const AVCodec *acodec = avcodec_find_encoder_by_name(aname.constData());
        if (!acodec) {
            *error = QStringLiteral("The audio encoder %1 is not available.").arg(QString::fromLatin1(aname));
            return false;
        }
        m_aenc.reset(avcodec_alloc_context3(acodec));
        if (!m_aenc) {
            *error = QStringLiteral("out of memory");
            return false;
        }
        AVCodecContext *a = m_aenc.get();
        a->sample_fmt = acodec->sample_fmts ? acodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        a->sample_rate = chooseSampleRate(acodec, m_set.sampleRate);
        const int outChannels = std::clamp(m_set.channels, 1, 2);
        av_channel_layout_default(&a->ch_layout, outChannels);
        if (m_set.audioBitRateKbps > 0 && !(acodec->capabilities & AV_CODEC_CAP_LOSSLESS) &&
            strncmp(acodec->name, "pcm_", 4) != 0 && strncmp(acodec->name, "adpcm_", 6) != 0)
            a->bit_rate = qint64(m_set.audioBitRateKbps) * 1000;
        a->time_base = AVRational{1, a->sample_rate};
        if (oc->oformat->flags & AVFMT_GLOBALHEADER)
            a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((r = avcodec_open2(a, acodec, nullptr)) < 0) {
            *error = QStringLiteral("The audio encoder could not be opened: %1").arg(ff::errorText(r));
            return false;
        }
        m_audioFrameSize = (a->frame_size > 0 && !(acodec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
                               ? a->frame_size : 1024;
        m_ast = avformat_new_stream(oc, nullptr);
        if (!m_ast || (r = avcodec_parameters_from_context(m_ast->codecpar, a)) < 0) {
            *error = QStringLiteral("out of memory");
            return false;
        }
        m_ast->time_base = a->time_base;
        AVChannelLayout inLayout;
        av_channel_layout_default(&inLayout, std::max(1, m_set.channels));
        SwrContext *swr = nullptr;
        r = swr_alloc_set_opts2(&swr, &a->ch_layout, a->sample_fmt, a->sample_rate, &inLayout, AV_SAMPLE_FMT_S16,
                                m_set.sampleRate, 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        m_swr.reset(swr);
        if (r < 0 || (r = swr_init(swr)) < 0) {
            *error = QStringLiteral("The audio conversion could not be set up: %1").arg(ff::errorText(r));
            return false;
        }
        m_skipInput = qint64(a->initial_padding) * m_set.sampleRate / a->sample_rate;
        // Packets then start at 0 like the video's: the muxer shifts nothing.
        m_audioPts = a->initial_padding;
        m_fifo.reset(av_audio_fifo_alloc(a->sample_fmt, outChannels, m_audioFrameSize * 4));
        if (!m_fifo) {
            *error = QStringLiteral("out of memory");
            return false;
        }
    }
    m_pkt = ff::makePacket();
    if (!m_pkt) {
        *error = QStringLiteral("out of memory");
        return false;
    }

    if (!(oc->oformat->flags & AVFMT_NOFILE)) {
        if ((r = avio_open(&oc->pb, path.constData(), AVIO_FLAG_WRITE)) < 0) {
            *error = QStringLiteral("%1: %2").arg(m_set.fileName, ff::errorText(r));
            return false;
        }
        m_createdFile = true;
    }
    if ((r = avformat_write_header(oc, nullptr)) < 0) {
        *error = QStringLiteral("The file header could not be written: %1").arg(ff::errorText(r));
        *type = classifyWriteError(r);
        return false;
    }
    m_stats.bytesWritten = avio_tell(oc->pb);
    return true;
}

void Recorder::start(qint64 startNs, Done done)
{
    {
        std::lock_guard lock(m_mutex);
        m_startNs = startNs;
        m_done = std::move(done);
        if (m_set.startHeld)
            m_spans.push_back({startNs, INT64_MAX, 0});
    }
    m_thread = std::thread([this] { run(); });
}

void Recorder::pushVideo(ff::SharedFrame frame, qint64 captureNs)
{
    std::lock_guard lock(m_mutex);
    // Frames a camera captured before the start (still in its buffers) are not part of this
    // recording; nor are those after the stop.
    if (m_ended || captureNs < m_startNs || (m_stopRequested && captureNs >= m_stopNs))
        return;
    if (!m_spans.empty() && m_spans.back().end == INT64_MAX && captureNs >= m_spans.back().start)
        return; // paused
    ++m_stats.framesCaptured;
    if (m_videoQueue.size() >= kVideoQueueLimit) {
        ++m_stats.framesDropped;
        return;
    }
    m_videoQueue.push_back({std::move(frame), captureNs});
    m_cv.notify_one();
}

void Recorder::pushAudio(const int16_t *samples, int frames, qint64 captureNs)
{
    if (!m_ast || frames <= 0)
        return;
    std::lock_guard lock(m_mutex);
    const qint64 endNs = captureNs + qint64(frames) * 1000000000LL / m_set.sampleRate;
    m_lastAudioNs = std::max(m_lastAudioNs, endNs);
    m_lastAudioArrivalNs = nowNs();
    if (m_ended || (m_stopRequested && captureNs >= m_stopNs))
        return;
    if (!m_audioQueue.empty() && captureNs - m_audioQueue.front().ns > kAudioQueueLimitNs)
        return; // the encoder is far behind: the grid fills this with silence later
    m_audioQueue.push_back({std::vector<int16_t>(samples, samples + size_t(frames) * m_set.channels), captureNs});
    m_cv.notify_one();
}

void Recorder::pause(qint64 atNs)
{
    std::lock_guard lock(m_mutex);
    if (m_stopRequested || (!m_spans.empty() && m_spans.back().end == INT64_MAX))
        return;
    m_spans.push_back({atNs, INT64_MAX, 0});
}

void Recorder::resume(qint64 atNs)
{
    std::lock_guard lock(m_mutex);
    if (m_stopRequested || m_spans.empty() || m_spans.back().end != INT64_MAX)
        return;
    PauseSpan &s = m_spans.back();
    s.end = std::max(atNs, s.start);
    // The skipped span is a whole number of frame intervals, so the camera's frames keep their
    // phase on the output grid after the pause.
    s.snapped = qint64(std::llround(double(s.end - s.start) / m_intervalNs)) * m_intervalNs;
    m_cv.notify_one();
}

bool Recorder::paused() const
{
    std::lock_guard lock(m_mutex);
    return !m_spans.empty() && m_spans.back().end == INT64_MAX;
}

void Recorder::stop(qint64 atNs, bool waitForLateAudio)
{
    std::lock_guard lock(m_mutex);
    m_waitForLateAudio = m_waitForLateAudio && waitForLateAudio;
    if (m_stopRequested) {
        m_cv.notify_one();
        return;
    }
    m_stopRequested = true;
    m_stopNs = atNs;
    m_plannedHns = endIndexFor(atNs, m_spans) * 10000000LL * m_set.frameRate.den / m_set.frameRate.num;
    m_cv.notify_one();
}

qint64 Recorder::plannedDurationHns() const
{
    std::lock_guard lock(m_mutex);
    return m_plannedHns;
}

// The number of frames a file stopped at stopNs has: the stop moment on the frame grid; a stop
// while paused ends the file where the pause began.
qint64 Recorder::endIndexFor(qint64 stopNs, const std::vector<PauseSpan> &spans) const
{
    qint64 endOut = 0, resumeAt = 0;
    if (!mapTime(stopNs, spans, &endOut, &resumeAt) && !mapTime(spans.back().start - 1, spans, &endOut, &resumeAt))
        return 0;
    return std::max<qint64>(0, std::llround(double(endOut) / m_intervalNs));
}

void Recorder::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

qint64 Recorder::durationHns() const { return m_durationHns; }

// Output time of a capture moment: the time since the start less every skipped (paused) span.
// False while inside a paused span; *resumeAtNs then says where that span ends (INT64_MAX: open).
bool Recorder::mapTime(qint64 ns, const std::vector<PauseSpan> &spans, qint64 *outNs, qint64 *resumeAtNs) const
{
    qint64 skipped = 0;
    for (const PauseSpan &s : spans) {
        if (ns >= s.end) {
            skipped += s.snapped;
            continue;
        }
        if (ns >= s.start) {
            *resumeAtNs = s.end;
            return false;
        }
        break;
    }
    *outNs = ns - m_startNs - skipped;
    return true;
}

void Recorder::fail(int averr, const QString &what)
{
    if (m_error != re_None)
        return;
    m_error = classifyWriteError(averr);
    m_errorText = QStringLiteral("%1: %2").arg(what, ff::errorText(averr));
    qCWarning(lcRecorder).noquote() << m_set.fileName << m_errorText;
}

bool Recorder::sendAndWrite(AVCodecContext *enc, AVStream *st, AVFrame *frame)
{
    int r = avcodec_send_frame(enc, frame);
    if (r < 0 && r != AVERROR_EOF) {
        fail(r, QStringLiteral("encoding"));
        return false;
    }
    for (;;) {
        r = avcodec_receive_packet(enc, m_pkt.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0) {
            fail(r, QStringLiteral("encoding"));
            return false;
        }
        av_packet_rescale_ts(m_pkt.get(), enc->time_base, st->time_base);
        m_pkt->stream_index = st->index;
        r = av_interleaved_write_frame(m_out.get(), m_pkt.get());
        m_stats.bytesWritten = avio_tell(m_out->pb);
        if (r < 0) {
            fail(r, QStringLiteral("writing"));
            return false;
        }
    }
}

bool Recorder::encodeVideo(const ff::SharedFrame &frame, qint64 index)
{
    ff::FramePtr f = ff::makeFrame();
    if (!f)
        return false;
    const AVFrame *src = frame.get();
    if (m_sws) {
        if (sws_scale(m_sws.get(), src->data, src->linesize, 0, src->height, m_converted->data,
                      m_converted->linesize) <= 0)
            return true; // skip this picture; the grid repeats the previous one
        src = m_converted.get();
    }
    if (av_frame_ref(f.get(), src) < 0)
        return false;
    f->pts = index;
    f->pict_type = AV_PICTURE_TYPE_NONE;
    if (m_venc->flags & AV_CODEC_FLAG_QSCALE)
        f->quality = m_venc->global_quality;
    if (!sendAndWrite(m_venc.get(), m_vst, f.get()))
        return false;
    ++m_stats.framesWritten;
    return true;
}

void Recorder::handleVideo(const VideoItem &item, const std::vector<PauseSpan> &spans)
{
    qint64 out = 0, resumeAt = 0;
    if (!mapTime(item.ns, spans, &out, &resumeAt))
        return;
    if (m_phaseNs < 0) {
        // The grid takes the camera's phase from its first frame, so capture jitter does not sit
        // at a rounding boundary.
        m_phaseNs = std::max<qint64>(0, out) % m_intervalNs;
    }
    // Where this frame falls against the next free slot, in frame intervals. Jitter of about one
    // interval either way is absorbed; beyond it surplus frames are dropped and gaps are filled
    // by repeating the previous picture (or this one at the very start).
    const double d = double(out - m_phaseNs) / m_intervalNs - double(m_nextIndex);
    if (d < -1.1) {
        ++m_stats.framesDropped;
        return;
    }
    const qint64 repeats = d > 1.1 ? std::llround(d) : 0;
    const ff::SharedFrame &filler = m_lastFrame ? m_lastFrame : item.frame;
    for (qint64 i = 0; i < repeats && m_error == re_None; ++i) {
        if (!encodeVideo(filler, m_nextIndex))
            return;
        ++m_stats.framesDuplicated;
        ++m_nextIndex;
    }
    if (m_error != re_None || !encodeVideo(item.frame, m_nextIndex))
        return;
    ++m_nextIndex;
    m_lastFrame = item.frame;
}

// Places input samples (S16, the capture's channels and rate) on the audio grid at outNs.
void Recorder::appendAudio(const int16_t *samples, int frames, qint64 outNs, qint64 capSamples)
{
    const qint64 expected = qint64(std::llround(double(outNs) * m_set.sampleRate / 1e9));
    const qint64 drift = qint64(kAudioDriftSeconds * m_set.sampleRate);
    if (expected - m_audioWritten > drift) {
        padAudioTo(expected);
    } else if (m_audioWritten - expected > drift) {
        const qint64 skip = std::min<qint64>(frames, m_audioWritten - expected);
        samples += skip * m_set.channels;
        frames -= int(skip);
    }
    if (capSamples >= 0)
        frames = int(std::clamp<qint64>(capSamples - m_audioWritten, 0, frames));
    if (frames <= 0)
        return;
    // Decoders put the encoder's priming samples in front of the sound: leave out as many real
    // samples at the start so the sound stays on the pictures and the lengths agree.
    if (m_skipInput > 0) {
        const int skip = int(std::min<qint64>(m_skipInput, frames));
        m_skipInput -= skip;
        m_audioWritten += skip;
        samples += skip * m_set.channels;
        frames -= skip;
        if (frames <= 0)
            return;
    }
    const uint8_t *in[1] = {reinterpret_cast<const uint8_t *>(samples)};
    const int maxOut = swr_get_out_samples(m_swr.get(), frames);
    if (maxOut <= 0)
        return;
    std::vector<uint8_t *> planes(AV_NUM_DATA_POINTERS, nullptr);
    uint8_t **buf = nullptr;
    if (av_samples_alloc_array_and_samples(&buf, nullptr, m_aenc->ch_layout.nb_channels, maxOut,
                                           m_aenc->sample_fmt, 0) < 0)
        return;
    const int got = swr_convert(m_swr.get(), buf, maxOut, in, frames);
    if (got > 0)
        av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(buf), got);
    av_freep(&buf[0]);
    av_freep(&buf);
    m_audioWritten += frames;
}

void Recorder::padAudioTo(qint64 samplePos)
{
    static const std::vector<int16_t> silence(4096 * 2, 0);
    while (m_audioWritten < samplePos && m_error == re_None) {
        const int n = int(std::min<qint64>(samplePos - m_audioWritten, 4096 * 2 / m_set.channels));
        const qint64 before = m_audioWritten;
        appendAudio(silence.data(), n, qint64(double(m_audioWritten) * 1e9 / m_set.sampleRate), -1);
        if (m_audioWritten == before)
            break;
        if (!drainAudio(false))
            break;
    }
}

void Recorder::handleAudio(const AudioItem &item, const std::vector<PauseSpan> &spans, qint64 capSamples)
{
    const int ch = m_set.channels;
    const int total = int(item.samples.size() / size_t(ch));
    int cur = 0;
    while (cur < total && m_error == re_None) {
        const qint64 t = item.ns + qint64(cur) * 1000000000LL / m_set.sampleRate;
        qint64 out = 0, resumeAt = 0;
        if (!mapTime(t, spans, &out, &resumeAt)) {
            if (resumeAt == INT64_MAX)
                return;
            cur = int(std::min<qint64>(total, (resumeAt - item.ns) * m_set.sampleRate / 1000000000LL + 1));
            continue;
        }
        // Up to the next pause that starts inside this block.
        int count = total - cur;
        for (const PauseSpan &s : spans)
            if (s.start > t) {
                const qint64 n = (s.start - t) * m_set.sampleRate / 1000000000LL + 1;
                count = int(std::min<qint64>(count, n));
                break;
            }
        appendAudio(item.samples.data() + size_t(cur) * ch, count, out, capSamples);
        cur += count;
        drainAudio(false);
    }
}

bool Recorder::drainAudio(bool final)
{
    if (!m_aenc)
        return true;
    while (m_error == re_None) {
        const int avail = av_audio_fifo_size(m_fifo.get());
        if (avail <= 0 || (avail < m_audioFrameSize && !final))
            return true;
        const int n = std::min(avail, m_audioFrameSize);
        ff::FramePtr f = ff::makeFrame();
        if (!f)
            return false;
        f->format = m_aenc->sample_fmt;
        f->sample_rate = m_aenc->sample_rate;
        av_channel_layout_copy(&f->ch_layout, &m_aenc->ch_layout);
        // A short last frame is padded with silence for encoders that need whole frames.
        const bool small = m_aenc->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
        f->nb_samples = (n < m_audioFrameSize && !small) ? m_audioFrameSize : n;
        if (av_frame_get_buffer(f.get(), 0) < 0)
            return false;
        if (f->nb_samples > n)
            av_samples_set_silence(f->data, 0, f->nb_samples, m_aenc->ch_layout.nb_channels, m_aenc->sample_fmt);
        if (av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(f->data), n) != n)
            return false;
        f->pts = m_audioPts;
        m_audioPts += f->nb_samples;
        if (!sendAndWrite(m_aenc.get(), m_ast, f.get()))
            return false;
        m_stats.audioSamplesWritten = m_audioPts;
    }
    return false;
}

void Recorder::run()
{
    std::vector<PauseSpan> spans;
    std::deque<VideoItem> video;
    std::deque<AudioItem> audio;
    bool stopSeen = false;
    for (;;) {
        bool stopping = false;
        qint64 stopNs = 0, lastAudioNs = -1, lastArrivalNs = -1;
        bool waitForLateAudio = true;
        {
            std::unique_lock lock(m_mutex);
            // Once the stop is seen, only new data (or the timeout) wakes the loop while it waits
            // for the last audio blocks.
            m_cv.wait_for(lock, std::chrono::milliseconds(100), [this, &stopSeen] {
                return !m_videoQueue.empty() || !m_audioQueue.empty() || (m_stopRequested && !stopSeen);
            });
            stopSeen = m_stopRequested;
            video.swap(m_videoQueue);
            audio.swap(m_audioQueue);
            spans = m_spans;
            stopping = m_stopRequested;
            stopNs = m_stopNs;
            lastAudioNs = m_lastAudioNs;
            lastArrivalNs = m_lastAudioArrivalNs;
            waitForLateAudio = m_waitForLateAudio;
        }
        // Audio past the stop moment stays out of the file.
        qint64 capSamples = -1;
        if (stopping)
            capSamples = endIndexFor(stopNs, spans) * m_set.sampleRate * m_set.frameRate.den / m_set.frameRate.num;
        // Handle frames and audio in capture order so the interleaver holds little.
        while ((!video.empty() || !audio.empty()) && m_error == re_None) {
            if (!audio.empty() && (video.empty() || audio.front().ns <= video.front().ns)) {
                handleAudio(audio.front(), spans, capSamples);
                audio.pop_front();
            } else {
                handleVideo(video.front(), spans);
                video.pop_front();
            }
        }
        video.clear();
        audio.clear();
        if (m_error != re_None)
            break;
        const qint64 now = nowNs();
        if (m_ast) {
            // A stalled audio source must not stall the file: when nothing has arrived for a
            // while, place silence up to a little before now. (Arrival, not the blocks' stamps:
            // a source may deliver a burst of older samples when it starts.)
            qint64 out = 0, resumeAt = 0;
            if (now - std::max(lastArrivalNs, m_startNs) > kAudioStallNs &&
                mapTime(now - kAudioStallNs, spans, &out, &resumeAt) && out > 0)
                padAudioTo(qint64(double(out) * m_set.sampleRate / 1e9));
        }
        if (stopping) {
            const bool audioDone = !m_ast || !waitForLateAudio || lastAudioNs >= stopNs ||
                                   now - stopNs > kAudioWaitAfterStopNs;
            std::lock_guard lock(m_mutex);
            if (audioDone && m_videoQueue.empty() && m_audioQueue.empty())
                break;
        }
    }
    {
        // From here on nothing more is taken or counted: the file is being finished.
        std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    finish();
}

void Recorder::finish()
{
    std::vector<PauseSpan> spans;
    qint64 stopNs;
    {
        std::lock_guard lock(m_mutex);
        spans = m_spans;
        stopNs = m_stopNs >= 0 ? m_stopNs : nowNs();
    }
    if (m_error == re_None) {
        // The file ends at the stop moment: video repeats its last picture up to it, audio gets
        // silence up to the same length.
        const qint64 endIndex = endIndexFor(stopNs, spans);
        while (m_lastFrame && m_nextIndex < endIndex && m_error == re_None) {
            if (!encodeVideo(m_lastFrame, m_nextIndex))
                break;
            ++m_stats.framesDuplicated;
            ++m_nextIndex;
        }
        if (m_ast && m_error == re_None) {
            const qint64 target = m_nextIndex * m_set.sampleRate * m_set.frameRate.den / m_set.frameRate.num;
            padAudioTo(target + (m_set.wmv ? qint64(m_aenc->initial_padding) * m_set.sampleRate / m_aenc->sample_rate : 0));
            // what the resampler still holds
            if (m_error == re_None) {
                const int maxOut = swr_get_out_samples(m_swr.get(), 0);
                if (maxOut > 0) {
                    uint8_t **buf = nullptr;
                    if (av_samples_alloc_array_and_samples(&buf, nullptr, m_aenc->ch_layout.nb_channels, maxOut,
                                                           m_aenc->sample_fmt, 0) >= 0) {
                        const int got = swr_convert(m_swr.get(), buf, maxOut, nullptr, 0);
                        if (got > 0)
                            av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(buf), got);
                        av_freep(&buf[0]);
                        av_freep(&buf);
                    }
                }
            }
            // Trim to the video's length in the encoder's own rate.
            // An ASF decoder swallows the priming frame on its own: the stream carries one more.
            const qint64 encTarget = m_nextIndex * m_aenc->sample_rate * m_set.frameRate.den / m_set.frameRate.num +
                                     (m_set.wmv ? m_aenc->initial_padding : 0);
            const qint64 inFifo = av_audio_fifo_size(m_fifo.get());
            if (m_audioPts + inFifo > encTarget && encTarget >= m_audioPts)
                av_audio_fifo_drain(m_fifo.get(), int(m_audioPts + inFifo - encTarget));
            drainAudio(true);
        }
        // flush the encoders
        if (m_error == re_None)
            sendAndWrite(m_venc.get(), m_vst, nullptr);
        if (m_ast && m_error == re_None)
            sendAndWrite(m_aenc.get(), m_ast, nullptr);
    }
    // The trailer makes the file complete; after a write error it is still attempted (the
    // index may fit), and the file stays readable without it.
    int r = av_write_trailer(m_out.get());
    bool complete = r >= 0;
    if (r < 0 && m_error == re_None)
        fail(r, QStringLiteral("finishing the file"));
    if (m_out->pb) {
        avio_flush(m_out->pb);
        m_stats.bytesWritten = avio_tell(m_out->pb);
        if (m_out->pb->error < 0 && m_error == re_None)
            fail(m_out->pb->error, QStringLiteral("writing"));
        complete = complete && m_out->pb->error >= 0;
        r = avio_closep(&m_out->pb);
        complete = complete && r >= 0;
        if (r < 0 && m_error == re_None)
            fail(r, QStringLiteral("closing the file"));
    }
    // A file without its trailer keeps its mark and is repaired at the next start.
    if (complete)
        m_mark.clear();
    m_durationHns = m_nextIndex * 10000000LL * m_set.frameRate.den / m_set.frameRate.num;
    // A finished recorder is kept only for its counters: the encoders, buffers and pictures go now.
    m_lastFrame.reset();
    m_converted.reset();
    m_sws.reset();
    m_swr.reset();
    m_fifo.reset();
    m_pkt.reset();
    m_venc.reset();
    m_aenc.reset();
    m_out.reset();
    m_finished = true;
    if (m_done)
        m_done(m_error, m_errorText);
}

} // namespace grabber
