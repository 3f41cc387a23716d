#include "engine/Recorder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}
#include <QCoreApplication>
#include <QDir>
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
    case re_DeviceLost: return QCoreApplication::translate("engine", "The video device was lost; the recording was stopped.");
    case re_CannotOpenOutput: return QCoreApplication::translate("engine", "The video file could not be created.");
    case re_WriteFailed: return QCoreApplication::translate("engine", "Writing the video file failed; the recording was stopped.");
    case re_DiskFull: return QCoreApplication::translate("engine", "The disk is full; the recording was stopped.");
    }
    return {};
}

namespace engine {

namespace {
constexpr size_t kVideoQueueLimit = 8;          // frames waiting for the encoder
constexpr double kOpeningQueueSeconds = 1.0;    // frames kept while the file opens
constexpr qint64 kAudioQueueLimitNs = 5000000000LL;
// Sources deliver in blocks; some (virtual sources, busy servers) hold up to about two seconds.
constexpr qint64 kAudioWaitAfterStopNs = 2500000000LL; // late audio blocks still welcome at stop
constexpr qint64 kAudioStallNs = 2500000000LL;  // nothing arrived this long: fill with silence
constexpr double kAudioDriftSeconds = 0.04;     // beyond this, audio is re-placed on its grid
constexpr qint64 kStopDelayNs = 1000000000LL;   // a stop's moment is at most this old when it arrives

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

AVPixelFormat chooseEncoderFormat(const AVCodec *codec)
{
    if (!codec->pix_fmts)
        return AV_PIX_FMT_YUV420P;
    if (strcmp(codec->name, "mjpeg") != 0)
        for (const AVPixelFormat *p = codec->pix_fmts; *p != AV_PIX_FMT_NONE; ++p)
            if (*p == AV_PIX_FMT_YUV420P)
                return *p;
    return codec->pix_fmts[0];
}

int chooseSampleRate(const AVCodec *codec, int wanted)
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
} // namespace

TRecordingError classifyWriteError(int averr)
{
    if (averr == AVERROR(ENOSPC) || averr == AVERROR(EDQUOT))
        return re_DiskFull;
    return re_WriteFailed;
}

Recorder::Recorder(const RecordingSettings &settings) : m_set(settings)
{
    if (m_set.frameRate.num > 0 && m_set.frameRate.den > 0)
        m_intervalNs = qint64(1e9 * m_set.frameRate.den / m_set.frameRate.num);
}

Recorder::~Recorder()
{
    if (m_thread.joinable()) {
        stop(nowNs(), false);
        m_thread.join();
    }
}

void Recorder::start(qint64 startNs, Opened opened, Done done)
{
    ff::installLogBridge();
    // A file size limit must end the recording with an error, not kill the program.
    static std::once_flag ignoreXfsz;
    std::call_once(ignoreXfsz, [] { std::signal(SIGXFSZ, SIG_IGN); });
    {
        std::lock_guard lock(m_mutex);
        m_timeline = Timeline(startNs, m_intervalNs);
        if (m_set.startHeld)
            m_timeline.pause(startNs);
    }
    m_opened = std::move(opened);
    m_done = std::move(done);
    m_thread = std::thread([this] {
        if (open())
            run();
    });
}

// ---- opening: the streams and their encoders first, then the file and its header --------------

bool Recorder::openFailed(const QString &message, TRecordingError type)
{
    if (m_error == re_None) {
        m_error = type;
        m_errorText = message;
    }
    return false;
}

bool Recorder::open()
{
    bool stopped;
    {
        std::lock_guard lock(m_mutex);
        stopped = m_stopRequested;
    }
    bool ok = false;
    if (!stopped) {
        m_mark = InProgressMark(m_set.fileName);
        const QByteArray path = m_set.fileName.toLocal8Bit();
        AVFormatContext *oc = nullptr;
        const int r = avformat_alloc_output_context2(&oc, nullptr, containerSpec(m_set.container).muxer,
                                                     path.constData());
        m_out.reset(oc);
        if (r < 0 || !oc) {
            openFailed(ff::errorText(r));
        } else {
            // Packets reach the kernel one by one and the interleaver holds little, so a killed
            // program leaves a file that plays up to the last second or two.
            oc->flags |= AVFMT_FLAG_FLUSH_PACKETS;
            oc->max_interleave_delta = 1000000;
            ok = openVideo() && (!m_set.audio || openAudio()) && openFile();
        }
    }
    {
        std::lock_guard lock(m_mutex);
        // A stop that came while the file opened: it was never a recording.
        stopped = m_stopRequested;
        m_open = ok && !stopped;
        m_ended = !m_open;
        if (!m_open) {
            m_videoQueue.clear();
            m_audioQueue.clear();
        }
    }
    if (m_open) {
        std::lock_guard callback(m_callbackMutex);
        if (m_opened)
            m_opened(true, re_None, QString());
        return true;
    }
    if (stopped) {
        m_error = re_None;
        m_errorText = QCoreApplication::translate("engine", "The recording was stopped before its file was open.");
    }
    discardFile();
    release();
    m_finished = true;
    std::lock_guard callback(m_callbackMutex);
    if (m_opened)
        m_opened(false, m_error, m_errorText);
    return false;
}

bool Recorder::abandonIfOpening()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_open || m_ended || !m_thread.joinable())
            return false;
    }
    std::lock_guard callback(m_callbackMutex);
    m_opened = nullptr;
    m_done = nullptr;
    return true;
}

// Finds the encoder and adds its context and stream to the file.
bool Recorder::addStream(OutputStream &os, const QString &encoderName, const char *what)
{
    os.codec = avcodec_find_encoder_by_name(encoderName.toLatin1().constData());
    if (!os.codec)
        //: %1 is "video" or "audio", %2 the encoder's name
        return openFailed(QCoreApplication::translate("engine", "The %1 encoder %2 is not available.").arg(QCoreApplication::translate("engine", what), encoderName));
    os.enc.reset(avcodec_alloc_context3(os.codec));
    os.st = avformat_new_stream(m_out.get(), nullptr);
    if (!os.enc || !os.st)
        return openFailed(ff::errorText(AVERROR(ENOMEM)));
    return true;
}

// Opens a configured encoder and gives its stream the parameters it settled on.
bool Recorder::openEncoder(OutputStream &os, const char *what)
{
    if (m_out->oformat->flags & AVFMT_GLOBALHEADER)
        os.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(os.enc.get(), os.codec, nullptr);
    if (r < 0)
        //: %1 is "video" or "audio"
        return openFailed(QCoreApplication::translate("engine", "The %1 encoder could not be opened: %2").arg(QCoreApplication::translate("engine", what), ff::errorText(r)));
    if ((r = avcodec_parameters_from_context(os.st->codecpar, os.enc.get())) < 0)
        return openFailed(ff::errorText(r));
    os.st->time_base = os.enc->time_base;
    return true;
}

bool Recorder::openVideo()
{
    if (m_set.size.width() <= 0 || m_set.size.height() <= 0 || m_set.frameRate.num <= 0 || m_set.frameRate.den <= 0)
        return openFailed(QCoreApplication::translate("engine", "No picture size or frame rate to record."));
    const ContainerSpec &spec = containerSpec(m_set.container);
    const bool chosen = !spec.videoEncoder; // the settings' compressor with its own quality setting
    if (!addStream(m_video, chosen ? m_set.videoEncoder : QString::fromLatin1(spec.videoEncoder),
                  //: Kind of encoder: the %1 of "The %1 encoder..."
                  QT_TRANSLATE_NOOP("engine", "video")))
        return false;
    AVCodecContext *v = m_video.enc.get();
    v->width = m_set.size.width();
    v->height = m_set.size.height();
    v->pix_fmt = chooseEncoderFormat(m_video.codec);
    v->time_base = av_inv_q(m_set.frameRate);
    v->framerate = m_set.frameRate;
    v->sample_aspect_ratio = AVRational{1, 1};
    const bool h264 = strcmp(m_video.codec->name, "libx264") == 0;
    // No reordered pictures: AVI and ASF have no room for their timestamps, and the fragments of
    // an MP4 have no edit list to take their delay back (every picture would show late against
    // the sound).
    v->max_b_frames = 0;
    if (chosen && m_set.videoBitRateKbps > 0) {
        v->bit_rate = qint64(m_set.videoBitRateKbps) * 1000;
    } else if (h264) {
        // Constant quality, and a keyframe at least every kKeyframeSeconds.
        av_opt_set_double(v->priv_data, "crf", std::clamp(m_set.h264Crf, 0, kH264MaxCrf), 0);
        v->gop_size = std::max(1, int(kKeyframeSeconds * av_q2d(m_set.frameRate)));
    } else {
        v->flags |= AV_CODEC_FLAG_QSCALE;
        v->global_quality = FF_QP2LAMBDA * std::clamp(m_set.videoQuality, 1, 31);
    }
    if (h264) {
        // Only the encoder's speed: without it the recording is slower, not wrong.
        if (const int r = av_opt_set(v->priv_data, "preset", kH264Preset, 0); r < 0)
            qCWarning(lcRecorder).noquote() << "the H.264 speed preset was not taken:" << ff::errorText(r);
        const H264Threading t = h264Threading(int(std::thread::hardware_concurrency()), av_q2d(m_set.frameRate));
        v->thread_count = t.threads;
        if (t.lookahead < kH264PresetLookahead)
            av_opt_set_int(v->priv_data, "rc-lookahead", t.lookahead, 0);
    }
    //: Kind of encoder: the %1 of "The %1 encoder..."
    if (!openEncoder(m_video, QT_TRANSLATE_NOOP("engine", "video")))
        return false;
    m_video.st->avg_frame_rate = m_set.frameRate;
    if (v->pix_fmt != AV_PIX_FMT_YUV420P) {
        m_sws.reset(sws_getContext(v->width, v->height, AV_PIX_FMT_YUV420P, v->width, v->height, v->pix_fmt,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!m_sws)
            return openFailed(QCoreApplication::translate("engine", "The picture format conversion could not be set up."));
    }
    return true;
}

bool Recorder::openAudio()
{
    const ContainerSpec &spec = containerSpec(m_set.container);
    const bool chosen = !spec.audioEncoder;
    if (!addStream(m_audio, chosen ? m_set.audioEncoder : QString::fromLatin1(spec.audioEncoder),
                  //: Kind of encoder: the %1 of "The %1 encoder..."
                  QT_TRANSLATE_NOOP("engine", "audio")))
        return false;
    const AVCodec *codec = m_audio.codec;
    AVCodecContext *a = m_audio.enc.get();
    a->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    a->sample_rate = chooseSampleRate(codec, m_set.sampleRate);
    av_channel_layout_default(&a->ch_layout, std::clamp(m_set.channels, 1, 2));
    const int kbps = chosen ? m_set.audioBitRateKbps : spec.audioBitRateKbps;
    if (kbps > 0 && !(codec->capabilities & AV_CODEC_CAP_LOSSLESS) && strncmp(codec->name, "pcm_", 4) != 0 &&
        strncmp(codec->name, "adpcm_", 6) != 0)
        a->bit_rate = qint64(kbps) * 1000;
    a->time_base = AVRational{1, a->sample_rate};
    //: Kind of encoder: the %1 of "The %1 encoder..."
    if (!openEncoder(m_audio, QT_TRANSLATE_NOOP("engine", "audio")))
        return false;
    m_audioFrameSize = (a->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
                           ? a->frame_size : 1024;
    AVChannelLayout inLayout;
    av_channel_layout_default(&inLayout, std::max(1, m_set.channels));
    SwrContext *swr = nullptr;
    int r = swr_alloc_set_opts2(&swr, &a->ch_layout, a->sample_fmt, a->sample_rate, &inLayout, AV_SAMPLE_FMT_S16,
                                m_set.sampleRate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    m_swr.reset(swr);
    if (r < 0 || (r = swr_init(swr)) < 0)
        return openFailed(QCoreApplication::translate("engine", "The audio conversion could not be set up: %1").arg(ff::errorText(r)));
    // How far the decoded sound runs ahead of what the encoder was given: where readers play the
    // encoder's priming in front of the sound it runs behind by as much, where a decoder leaves
    // out its first frame it runs ahead by as much. Input is left out, or silence put in front,
    // so that the sound starts with the pictures.
    switch (containerSpec(m_set.container).priming) {
    case Priming::Played: m_decodedLead = -a->initial_padding; break;
    case Priming::Dropped: m_decodedLead = 0; break;
    case Priming::Swallowed: m_decodedLead = a->initial_padding; break;
    }
    m_skipInput = qint64(std::max(0, -m_decodedLead)) * m_set.sampleRate / a->sample_rate;
    // Packets then start at 0 like the video's: the muxer shifts nothing.
    m_audioPts = a->initial_padding;
    m_fifo.reset(av_audio_fifo_alloc(a->sample_fmt, a->ch_layout.nb_channels, m_audioFrameSize * 4));
    if (!m_fifo)
        return openFailed(ff::errorText(AVERROR(ENOMEM)));
    if (const int lead = m_decodedLead; lead > 0) {
        if ((r = m_resampled.reserve(a->ch_layout.nb_channels, lead, a->sample_fmt)) < 0)
            return openFailed(ff::errorText(r));
        av_samples_set_silence(m_resampled.data(), 0, lead, a->ch_layout.nb_channels, a->sample_fmt);
        if (av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(m_resampled.data()), lead) < lead)
            return openFailed(ff::errorText(AVERROR(ENOMEM)));
    }
    return true;
}

bool Recorder::openFile()
{
    m_pkt = ff::makePacket();
    if (!m_pkt)
        return openFailed(ff::errorText(AVERROR(ENOMEM)));
    AVFormatContext *oc = m_out.get();
    int r;
    if (!(oc->oformat->flags & AVFMT_NOFILE)) {
        if ((r = avio_open(&oc->pb, m_set.fileName.toLocal8Bit().constData(), AVIO_FLAG_WRITE)) < 0)
            return openFailed(QStringLiteral("%1: %2").arg(m_set.fileName, ff::errorText(r)));
        m_createdFile = true;
        m_mark.recordIdentity();
        // Opening may take long (a slow share): a stop that came meanwhile writes nothing.
        std::lock_guard lock(m_mutex);
        if (m_stopRequested)
            return false;
    }
    AVDictionary *options = nullptr;
    av_dict_parse_string(&options, containerSpec(m_set.container).recordingOptions, "=", ":", 0);
    r = avformat_write_header(oc, &options);
    av_dict_free(&options);
    if (r < 0)
        return openFailed(QCoreApplication::translate("engine", "The file header could not be written: %1").arg(ff::errorText(r)),
                          classifyWriteError(r));
    m_stats.bytesWritten = m_headerBytes = avio_tell(oc->pb);
    return true;
}

// What a recording that never opened created goes again.
void Recorder::discardFile()
{
    m_out.reset();
    if (m_createdFile)
        QFile::remove(m_set.fileName);
    m_mark.clear();
}

// ---- the callers' side --------------------------------------------------------------------------

void Recorder::pushVideo(ff::SharedFrame frame, qint64 captureNs)
{
    std::lock_guard lock(m_mutex);
    // Frames a camera captured before the start (still in its buffers) are not part of this
    // recording; nor are those after the stop.
    if (m_ended || captureNs < m_timeline.startNs() || (m_stopRequested && captureNs >= m_stopNs))
        return;
    qint64 out = 0, resumeAt = 0;
    if (!m_timeline.toOutput(captureNs, &out, &resumeAt) && resumeAt == INT64_MAX)
        return; // paused
    ++m_stats.framesCaptured;
    // While the file opens, the frames wait here (up to a second of them): the recording starts
    // at the moment it was asked for.
    const size_t limit = m_open ? kVideoQueueLimit
                                : std::max(kVideoQueueLimit, size_t(std::ceil(kOpeningQueueSeconds * 1e9 / m_intervalNs)));
    if (m_videoQueue.size() >= limit) {
        ++m_stats.framesDropped;
        return;
    }
    m_videoQueue.push_back({std::move(frame), captureNs});
    m_cv.notify_one();
}

void Recorder::pushAudio(const int16_t *samples, int frames, qint64 captureNs)
{
    if (!m_set.audio || frames <= 0)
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
    if (!m_stopRequested)
        m_timeline.pause(atNs);
}

void Recorder::resume(qint64 atNs)
{
    std::lock_guard lock(m_mutex);
    if (m_stopRequested)
        return;
    m_timeline.resume(atNs);
    m_cv.notify_one();
}

bool Recorder::paused() const
{
    std::lock_guard lock(m_mutex);
    return m_timeline.paused();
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
    m_plannedHns = m_timeline.endIndex(atNs) * 10000000LL * m_set.frameRate.den / m_set.frameRate.num;
    m_cv.notify_one();
}

qint64 Recorder::plannedDurationHns() const
{
    std::lock_guard lock(m_mutex);
    return m_plannedHns;
}

void Recorder::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

qint64 Recorder::durationHns() const { return m_durationHns; }

// ---- the recorder's thread ------------------------------------------------------------------------

void Recorder::fail(int averr, const QString &what)
{
    if (m_error != re_None)
        return;
    m_error = classifyWriteError(averr);
    m_errorText = QStringLiteral("%1: %2").arg(what, ff::errorText(averr));
    qCWarning(lcRecorder).noquote() << m_set.fileName << m_errorText;
}

// Sends a frame (null: the end) and writes what the encoder gives back.
bool Recorder::writeFrame(OutputStream &os, AVFrame *frame)
{
    int r = avcodec_send_frame(os.enc.get(), frame);
    if (r < 0 && r != AVERROR_EOF) {
        //: What failed, followed by the reason
        fail(r, QCoreApplication::translate("engine", "encoding"));
        return false;
    }
    for (;;) {
        r = avcodec_receive_packet(os.enc.get(), m_pkt.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0) {
            //: What failed, followed by the reason
            fail(r, QCoreApplication::translate("engine", "encoding"));
            return false;
        }
        // A flush may end with a frame of the encoder's padding alone (LAME's does where the
        // sound ends a few samples short of a frame): it begins where the sound sent ended, by
        // the encoder's own clock, and would only lengthen the sound past the pictures.
        if (!frame && &os == &m_audio && m_pkt->pts != AV_NOPTS_VALUE && m_pkt->pts >= m_audioPts) {
            av_packet_unref(m_pkt.get());
            continue;
        }
        av_packet_rescale_ts(m_pkt.get(), os.enc->time_base, os.st->time_base);
        m_pkt->stream_index = os.st->index;
        r = av_interleaved_write_frame(m_out.get(), m_pkt.get());
        m_stats.bytesWritten = avio_tell(m_out->pb);
        if (r < 0) {
            //: What failed, followed by the reason
            fail(r, QCoreApplication::translate("engine", "writing"));
            return false;
        }
    }
}

// A camera frame as the encoder takes it; null when it cannot be converted (a frame of another
// size or format than the recording's, or a failed conversion).
ff::SharedFrame Recorder::toEncoderPicture(const ff::SharedFrame &frame)
{
    const AVCodecContext *v = m_video.enc.get();
    if (!frame || frame->width != v->width || frame->height != v->height || frame->format != AV_PIX_FMT_YUV420P)
        return {};
    if (!m_sws)
        return frame;
    // Two pictures take turns: the last one encoded stays intact for repeats, and one the
    // encoder still holds is never written over.
    ff::SharedFrame &target = m_converted[0] == m_lastPicture ? m_converted[1] : m_converted[0];
    if (!target || !av_frame_is_writable(target.get()))
        target = ff::allocVideoFrame(v->width, v->height, v->pix_fmt);
    if (!target)
        return {};
    if (sws_scale(m_sws.get(), frame->data, frame->linesize, 0, frame->height, target->data, target->linesize) <= 0)
        return {};
    return target;
}

// Encodes a picture into the next slot of the grid.
bool Recorder::writePicture(const ff::SharedFrame &picture)
{
    ff::FramePtr f = ff::makeFrame();
    const int r = f ? av_frame_ref(f.get(), picture.get()) : AVERROR(ENOMEM);
    if (r < 0) {
        //: What failed, followed by the reason
        fail(r, QCoreApplication::translate("engine", "preparing a picture"));
        return false;
    }
    f->pts = m_grid.next();
    f->pict_type = AV_PICTURE_TYPE_NONE;
    if (m_video.enc->flags & AV_CODEC_FLAG_QSCALE)
        f->quality = m_video.enc->global_quality;
    if (!writeFrame(m_video, f.get()))
        return false;
    m_grid.advance();
    ++m_stats.framesWritten;
    m_lastPicture = picture;
    return true;
}

void Recorder::handleVideo(const VideoItem &item, const Timeline &timeline)
{
    const FrameGrid::Placement place = m_grid.place(item.ns, timeline);
    if (place.action == FrameGrid::Action::Paused)
        return;
    if (place.action == FrameGrid::Action::Drop) {
        ++m_stats.framesDropped;
        return;
    }
    ff::SharedFrame picture = toEncoderPicture(item.frame);
    if (!picture) {
        // The slot still gets a picture, the previous one, so the pictures stay on time against
        // the sound. Before the first picture there is nothing to repeat: the next picture
        // fills these slots too.
        if (m_stats.framesUnconverted++ == 0)
            qCWarning(lcRecorder).noquote() << m_set.fileName << "a" << item.frame->width << "x" << item.frame->height
                                            << "frame could not be converted; the previous picture is repeated";
        picture = m_lastPicture;
        if (!picture) {
            m_unfilled += place.repeats + 1;
            return;
        }
    }
    const ff::SharedFrame filler = m_lastPicture ? m_lastPicture : picture;
    // Slots left unfilled lie in the gap the grid measured: whichever is more.
    const qint64 repeats = std::max(place.repeats, std::exchange(m_unfilled, 0));
    for (qint64 i = 0; i < repeats; ++i) {
        if (!writePicture(filler))
            return;
        ++m_stats.framesDuplicated;
    }
    writePicture(picture);
}

// Resamples input (S16, the capture's channels and rate) into the FIFO; null samples flush what
// the resampler still holds.
void Recorder::convertAudio(const int16_t *samples, int frames)
{
    const AVCodecContext *a = m_audio.enc.get();
    const int maxOut = swr_get_out_samples(m_swr.get(), frames);
    if (maxOut <= 0) {
        if (maxOut < 0)
            //: What failed, followed by the reason
            fail(maxOut, QCoreApplication::translate("engine", "converting the sound"));
        return;
    }
    int r = m_resampled.reserve(a->ch_layout.nb_channels, maxOut, a->sample_fmt);
    if (r < 0) {
        //: What failed, followed by the reason
        fail(r, QCoreApplication::translate("engine", "converting the sound"));
        return;
    }
    const uint8_t *in[1] = {reinterpret_cast<const uint8_t *>(samples)};
    const int got = swr_convert(m_swr.get(), m_resampled.data(), maxOut, samples ? in : nullptr, frames);
    if (got < 0) {
        //: What failed, followed by the reason
        fail(got, QCoreApplication::translate("engine", "converting the sound"));
        return;
    }
    // The FIFO grows as it needs; it fails only when memory runs out, and lost sound would put
    // everything after it early against the pictures.
    if (got > 0 && (r = av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(m_resampled.data()), got)) < got)
        //: What failed, followed by the reason
        fail(r < 0 ? r : AVERROR(ENOMEM), QCoreApplication::translate("engine", "buffering the sound"));
}

// Places input samples on the audio grid at outNs.
void Recorder::appendAudio(const int16_t *samples, int frames, qint64 outNs, qint64 capSamples)
{
    const qint64 expected = qint64(std::llround(double(outNs) * m_set.sampleRate / 1e9));
    // The first sound goes exactly where it belongs (a block begun before the start loses what
    // came before it); later blocks keep their neighbours' place within the drift allowed.
    const qint64 drift = m_audioWritten > 0 ? qint64(kAudioDriftSeconds * m_set.sampleRate) : 0;
    if (expected - m_audioWritten > drift) {
        padAudioTo(expected);
    } else if (m_audioWritten - expected > drift) {
        const qint64 skip = std::min<qint64>(frames, m_audioWritten - expected);
        samples += skip * m_set.channels;
        frames -= int(skip);
    }
    if (capSamples >= 0)
        frames = int(std::clamp<qint64>(capSamples - m_audioWritten, 0, frames));
    if (frames <= 0 || m_error != re_None)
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
    convertAudio(samples, frames);
    if (m_error == re_None)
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

void Recorder::handleAudio(const AudioItem &item, const Timeline &timeline, qint64 capSamples)
{
    const int ch = m_set.channels;
    const int total = int(item.samples.size() / size_t(ch));
    int cur = 0;
    while (cur < total && m_error == re_None) {
        const qint64 t = item.ns + qint64(cur) * 1000000000LL / m_set.sampleRate;
        qint64 out = 0, resumeAt = 0;
        if (!timeline.toOutput(t, &out, &resumeAt)) {
            if (resumeAt == INT64_MAX)
                return;
            cur = int(std::min<qint64>(total, (resumeAt - item.ns) * m_set.sampleRate / 1000000000LL + 1));
            continue;
        }
        // Up to the next pause that starts inside this block.
        int count = total - cur;
        if (const qint64 pause = timeline.nextPauseAfter(t); pause != INT64_MAX)
            count = int(std::min<qint64>(count, (pause - t) * m_set.sampleRate / 1000000000LL + 1));
        appendAudio(item.samples.data() + size_t(cur) * ch, count, out, capSamples);
        cur += count;
        drainAudio(false);
    }
}

// Where the sound of a file of the given number of pictures ends on the encoder's clock, as
// m_audioPts counts: its decoded sound then ends with the last picture.
qint64 Recorder::audioEndFor(qint64 frames) const
{
    const AVCodecContext *a = m_audio.enc.get();
    return a->initial_padding + frames * a->sample_rate * m_set.frameRate.den / m_set.frameRate.num + m_decodedLead;
}

// Encodes what the FIFO holds in whole encoder frames, as far as the file surely reaches (what the
// encoder has taken can no longer be cut at the end); final: the rest as well.
bool Recorder::drainAudio(bool final)
{
    if (!m_audio.enc)
        return true;
    AVCodecContext *a = m_audio.enc.get();
    const qint64 limit = audioEndFor(std::max(m_grid.next(), m_sureFrames));
    while (m_error == re_None) {
        const int avail = av_audio_fifo_size(m_fifo.get());
        if (avail <= 0 || (!final && (avail < m_audioFrameSize || m_audioPts + m_audioFrameSize > limit)))
            return true;
        const int n = std::min(avail, m_audioFrameSize);
        ff::FramePtr f = ff::makeFrame();
        int r = f ? 0 : AVERROR(ENOMEM);
        if (r == 0) {
            f->format = a->sample_fmt;
            f->sample_rate = a->sample_rate;
            r = av_channel_layout_copy(&f->ch_layout, &a->ch_layout);
        }
        if (r == 0) {
            // A short last frame is padded with silence for encoders that need whole frames.
            const bool small = a->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
            f->nb_samples = (n < m_audioFrameSize && !small) ? m_audioFrameSize : n;
            r = av_frame_get_buffer(f.get(), 0);
        }
        if (r < 0) {
            //: What failed, followed by the reason
            fail(r, QCoreApplication::translate("engine", "preparing the sound"));
            return false;
        }
        if (f->nb_samples > n)
            av_samples_set_silence(f->data, 0, f->nb_samples, a->ch_layout.nb_channels, a->sample_fmt);
        if ((r = av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(f->data), n)) != n) {
            //: What failed, followed by the reason
            fail(r < 0 ? r : AVERROR(EIO), QCoreApplication::translate("engine", "reading the sound buffer"));
            return false;
        }
        f->pts = m_audioPts;
        m_audioPts += f->nb_samples;
        if (!writeFrame(m_audio, f.get()))
            return false;
        m_stats.audioSamplesWritten = m_audioPts;
    }
    return false;
}

void Recorder::run()
{
    Timeline timeline;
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
            timeline = m_timeline;
            stopping = m_stopRequested;
            stopNs = m_stopNs;
            lastAudioNs = m_lastAudioNs;
            lastArrivalNs = m_lastAudioArrivalNs;
            waitForLateAudio = m_waitForLateAudio;
            // The file ends at the stop moment on the grid. A stop yet to come is stamped when it
            // is asked for, a moment ago at most: the file surely reaches the slot before that
            // moment's (and the pictures written so far, see drainAudio).
            m_sureFrames = stopping ? timeline.endIndex(stopNs)
                                    : std::max<qint64>(0, timeline.endIndex(nowNs() - kStopDelayNs) - 1);
        }
        // Audio past the stop moment stays out of the file.
        qint64 capSamples = -1;
        if (stopping)
            capSamples = timeline.endIndex(stopNs) * m_set.sampleRate * m_set.frameRate.den / m_set.frameRate.num;
        // Handle frames and audio in capture order so the interleaver holds little.
        while ((!video.empty() || !audio.empty()) && m_error == re_None) {
            if (!audio.empty() && (video.empty() || audio.front().ns <= video.front().ns)) {
                handleAudio(audio.front(), timeline, capSamples);
                audio.pop_front();
            } else {
                handleVideo(video.front(), timeline);
                video.pop_front();
            }
        }
        video.clear();
        audio.clear();
        if (m_error != re_None)
            break;
        const qint64 now = nowNs();
        if (m_audio.st) {
            // A stalled audio source must not stall the file: when nothing has arrived for a
            // while, place silence up to a little before now. (Arrival, not the blocks' stamps:
            // a source may deliver a burst of older samples when it starts.)
            qint64 out = 0, resumeAt = 0;
            // Once stopped, never past the stop moment: the sound would outlast the pictures.
            if (now - std::max(lastArrivalNs, timeline.startNs()) > kAudioStallNs &&
                timeline.toOutput(now - kAudioStallNs, &out, &resumeAt) && out > 0) {
                qint64 target = qint64(double(out) * m_set.sampleRate / 1e9);
                if (capSamples >= 0)
                    target = std::min(target, capSamples);
                padAudioTo(target);
            }
        }
        if (stopping) {
            const bool audioDone = !m_audio.st || !waitForLateAudio || lastAudioNs >= stopNs ||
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
    Timeline timeline;
    qint64 stopNs;
    {
        std::lock_guard lock(m_mutex);
        timeline = m_timeline;
        stopNs = m_stopNs >= 0 ? m_stopNs : nowNs();
    }
    if (m_error == re_None) {
        // The file ends at the stop moment: video repeats its last picture up to it, audio gets
        // silence up to the same length.
        const qint64 endIndex = timeline.endIndex(stopNs);
        while (m_lastPicture && m_grid.next() < endIndex && m_error == re_None) {
            if (!writePicture(m_lastPicture))
                break;
            ++m_stats.framesDuplicated;
        }
        if (m_audio.st && m_error == re_None) {
            const qint64 frames = m_grid.next();
            const qint64 target = frames * m_set.sampleRate * m_set.frameRate.den / m_set.frameRate.num;
            padAudioTo(target);
            if (m_error == re_None)
                convertAudio(nullptr, 0); // what the resampler still holds
            // Trim to the video's length in the encoder's own rate; the encoder has taken nothing
            // beyond it (drainAudio), so the sound ends within its last frame.
            const qint64 inFifo = av_audio_fifo_size(m_fifo.get());
            const qint64 excess = std::min(inFifo, m_audioPts + inFifo - audioEndFor(frames));
            if (excess > 0) {
                if (const int r = av_audio_fifo_drain(m_fifo.get(), int(excess)); r < 0)
                    qCWarning(lcRecorder).noquote() << m_set.fileName << "the sound was not trimmed:" << ff::errorText(r);
            }
            drainAudio(true);
        }
        // flush the encoders
        if (m_error == re_None)
            writeFrame(m_video, nullptr);
        if (m_audio.st && m_error == re_None)
            writeFrame(m_audio, nullptr);
    }
    // The trailer makes the file complete; after a write error it is still attempted (the
    // index may fit), and the file stays readable without it.
    int r = av_write_trailer(m_out.get());
    bool complete = r >= 0;
    if (r < 0 && m_error == re_None)
        //: What failed, followed by the reason
        fail(r, QCoreApplication::translate("engine", "finishing the file"));
    if (m_out->pb) {
        avio_flush(m_out->pb);
        m_stats.bytesWritten = avio_tell(m_out->pb);
        if (m_out->pb->error < 0 && m_error == re_None)
            //: What failed, followed by the reason
            fail(m_out->pb->error, QCoreApplication::translate("engine", "writing"));
        complete = complete && m_out->pb->error >= 0;
        r = avio_closep(&m_out->pb);
        complete = complete && r >= 0;
        if (r < 0 && m_error == re_None)
            //: What failed, followed by the reason
            fail(r, QCoreApplication::translate("engine", "closing the file"));
    }
    // A file that failed before any picture reached the disk (a disk already full) was never a
    // recording: it goes. Any other file without its trailer keeps its mark and is repaired at
    // the next start.
    if (m_error != re_None && QFileInfo(m_set.fileName).size() <= m_headerBytes) {
        qCWarning(lcRecorder).noquote() << "nothing was recorded; removing" << m_set.fileName;
        QFile::remove(m_set.fileName);
        complete = true;
    } else if (complete && m_error == re_None && m_stats.framesWritten > 0 &&
               containerSpec(m_set.container).fragmentedWhileRecording) {
        rewriteFragmented(); // (a file without a picture has nothing to put in front)
    }
    if (complete)
        m_mark.clear();
    m_durationHns = m_grid.next() * 10000000LL * m_set.frameRate.den / m_set.frameRate.num;
    release();
    m_finished = true;
    std::lock_guard callback(m_callbackMutex);
    if (m_done)
        m_done(m_error, m_errorText);
}

// The complete fragmented file becomes one plain file with its index in front, written beside it
// and put in its place as a repair does (a program killed meanwhile leaves the mark, and the
// next start does it). When that cannot be done (no room for the copy), the fragmented file stays:
// it plays as it is, and the user is told.
bool Recorder::rewriteFragmented()
{
    const RepairOutcome o = repairRecording(m_set.fileName, InProgressMark::identityOf(m_set.fileName), nullptr,
                                            m_mark.active() ? InProgressMark::folder() : QString());
    if (o.kind == RepairOutcome::Repaired) {
        m_stats.bytesWritten = QFileInfo(m_set.fileName).size();
        return true;
    }
    qCWarning(lcRecorder).noquote() << m_set.fileName << "stays fragmented:" << o.detail;
    m_errorText = QCoreApplication::translate("engine", "%1 was saved in the fragments it was recorded in: it plays, but "
                                                         "a web browser loads all of it before it starts. It could not "
                                                         "be rewritten with its index at the front (%2).")
                      .arg(QDir::toNativeSeparators(m_set.fileName), o.detail);
    return false;
}

// A finished recorder is kept only for its counters: the encoders, buffers and pictures go.
void Recorder::release()
{
    m_lastPicture.reset();
    m_converted = {};
    m_sws.reset();
    m_swr.reset();
    m_fifo.reset();
    m_resampled.release();
    m_pkt.reset();
    m_video = {};
    m_audio = {};
    m_out.reset();
}

} // namespace engine
