#pragma once
#include "FFmpeg.h"
#include "GrabberTypes.h"
#include "Repair.h"

#include <QSize>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace grabber {

struct RecordingSettings {
    QString fileName;
    bool wmv = false;             // ASF with wmv2 + wmav2; else AVI with the encoders below
    QString videoEncoder = QStringLiteral("msmpeg4v2");
    QString audioEncoder = QStringLiteral("libmp3lame");
    int videoQuality = 4;         // fixed quantiser 1..31 (encoders without a bit rate setting)
    int videoBitRateKbps = 0;     // > 0: bit rate mode
    int audioBitRateKbps = 128;   // 0: the encoder's own
    QSize size;                   // even width and height, the frames' size
    AVRational frameRate{20, 1};
    bool audio = false;
    int sampleRate = 44100;       // of the blocks pushed
    int channels = 2;
    bool startHeld = false;       // nothing is written until resume()
};

// Counters of one recording; any thread may read them.
struct RecorderStats {
    std::atomic<qint64> framesCaptured{0};   // frames handed in while writing (not paused)
    std::atomic<qint64> framesWritten{0};    // frames encoded, duplicates included
    std::atomic<qint64> framesDropped{0};    // surplus frames and frames refused by a full queue
    std::atomic<qint64> framesDuplicated{0}; // repeats that filled gaps in the frame grid
    std::atomic<qint64> bytesWritten{0};
    std::atomic<qint64> audioSamplesWritten{0};
};

// One recording: the file, its encoders and the thread that encodes and muxes. Frames and audio
// blocks are stamped with the steady clock at capture; the thread puts frames on the constant
// frame-rate grid (duplicating into gaps, dropping surplus) and audio on the sample grid (silence
// into gaps), leaves out paused spans, and finishes the file itself when stopped or when a write
// fails, so the caller's thread never waits for encoding, flushing or the trailer.
class Recorder {
public:
    using Done = std::function<void(TRecordingError error, const QString &message)>;

    // Creates the file, opens the encoders and writes the header. On failure nothing is left on
    // disk and *error / *type say why.
    static std::unique_ptr<Recorder> create(const RecordingSettings &settings, QString *error,
                                            TRecordingError *type);
    ~Recorder(); // joins

    // Starts the thread; times are mapped relative to startNs. done runs on the recorder thread
    // once the file is complete (after stop() or after an error ended the recording).
    void start(qint64 startNs, Done done);
    void pushVideo(ff::SharedFrame frame, qint64 captureNs);               // any thread; never blocks
    void pushAudio(const int16_t *samples, int frames, qint64 captureNs);  // any thread; never blocks
    void pause(qint64 atNs);
    void resume(qint64 atNs);
    // Returns at once; the thread finishes the file. Sound captured before the stop moment but
    // still on its way is waited for a little, unless the program is ending.
    void stop(qint64 atNs, bool waitForLateAudio = true);
    bool paused() const;
    bool finished() const { return m_finished; }
    void join();

    const RecorderStats &stats() const { return m_stats; }
    const RecordingSettings &settings() const { return m_set; }
    // Length of the finished file's video in 100 ns units.
    qint64 durationHns() const;
    // After stop(): the length the file will have once finished, in 100 ns units.
    qint64 plannedDurationHns() const;

private:
    Recorder() = default;
    struct Stream;
    struct VideoItem { ff::SharedFrame frame; qint64 ns; };
    struct AudioItem { std::vector<int16_t> samples; qint64 ns; };
    struct PauseSpan { qint64 start; qint64 end; qint64 snapped; };

    void run();
    qint64 endIndexFor(qint64 stopNs, const std::vector<PauseSpan> &spans) const;
    bool openAll(QString *error, TRecordingError *type);
    bool mapTime(qint64 ns, const std::vector<PauseSpan> &spans, qint64 *outNs, qint64 *resumeAtNs) const;
    void handleVideo(const VideoItem &item, const std::vector<PauseSpan> &spans);
    void handleAudio(const AudioItem &item, const std::vector<PauseSpan> &spans, qint64 capSamples);
    void appendAudio(const int16_t *samples, int frames, qint64 outNs, qint64 capSamples);
    void padAudioTo(qint64 samplePos);
    bool encodeVideo(const ff::SharedFrame &frame, qint64 index);
    bool drainAudio(bool final);
    bool sendAndWrite(AVCodecContext *enc, AVStream *st, AVFrame *frame);
    void fail(int averr, const QString &what);
    void finish();

    RecordingSettings m_set;
    ff::OutputPtr m_out;
    ff::CodecContextPtr m_venc, m_aenc;
    AVStream *m_vst = nullptr, *m_ast = nullptr;
    ff::SwsPtr m_sws;            // only when the encoder wants another pixel format
    ff::SharedFrame m_converted;
    ff::SwrPtr m_swr;
    ff::FifoPtr m_fifo;
    ff::PacketPtr m_pkt;
    int m_audioFrameSize = 1024;
    qint64 m_intervalNs = 50000000;

    // recorder-thread state
    ff::SharedFrame m_lastFrame;
    qint64 m_nextIndex = 0;       // next grid slot
    qint64 m_phaseNs = -1;        // offset of the camera's frames against the grid
    qint64 m_audioWritten = 0;    // input samples placed on the grid
    qint64 m_audioPts = 0;        // encoder samples sent
    qint64 m_skipInput = 0;       // input samples still to leave out for the encoder's priming
    TRecordingError m_error = re_None;
    QString m_errorText;

    // shared with other threads
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<VideoItem> m_videoQueue;
    std::deque<AudioItem> m_audioQueue;
    std::vector<PauseSpan> m_spans;
    qint64 m_startNs = 0;
    qint64 m_stopNs = -1;
    qint64 m_lastAudioNs = -1;    // capture time of the end of the newest audio block
    qint64 m_lastAudioArrivalNs = -1;
    bool m_stopRequested = false;
    bool m_ended = false;         // the thread left its loop (stopped or failed)
    bool m_waitForLateAudio = true;
    std::atomic<bool> m_finished{false};
    std::atomic<qint64> m_durationHns{0};
    qint64 m_plannedHns = 0;
    Done m_done;
    std::thread m_thread;
    RecorderStats m_stats;
    bool m_createdFile = false;
    InProgressMark m_mark; // until the file is complete
};

TRecordingError classifyWriteError(int averr);

} // namespace grabber
