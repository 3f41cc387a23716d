#pragma once
#include "engine/FFmpeg.h"
#include "engine/FrameGrid.h"
#include "engine/CaptureEnums.h"
#include "engine/Container.h"
#include "engine/Repair.h"

#include <QSize>
#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// One recording request: everything a recording is made with, chosen by its caller and handed
// down as one value (the recorder never reads a setting from anywhere else).
struct RecordingSettings {
    QString fileName;
    Container container = Container::Avi;
    // The chosen compressors and their settings: only where the container does not fix its own
    // encoders (AVI).
    QString videoEncoder = QStringLiteral("msmpeg4v2");
    QString audioEncoder = QStringLiteral("libmp3lame");
    int videoQuality = 4;         // fixed quantiser 1..31 (encoders without a bit rate setting)
    int videoBitRateKbps = 0;     // > 0: bit rate mode
    int audioBitRateKbps = 128;   // 0: the encoder's own
    int h264Crf = kH264DefaultCrf; // the constant quality of the H.264 of MP4 and MKV
    QSize size;                   // even width and height, the frames' size
    AVRational frameRate{20, 1};
    bool audio = false;
    int audioDevice = -1;         // the sound source (AudioLink's device index) and its format
    int audioFormat = 0;          // index; the blocks pushed have the rate and channels below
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
    std::atomic<qint64> framesUnconverted{0}; // not convertible: the previous picture took the slot
    std::atomic<qint64> bytesWritten{0};
    std::atomic<qint64> audioSamplesWritten{0};
};

// One recording: the file, its encoders and the thread that opens them, encodes and muxes.
// Frames and audio blocks are stamped with the steady clock at capture; the thread puts frames on
// the constant frame-rate grid (duplicating into gaps, dropping surplus) and audio on the sample
// grid (silence into gaps), leaves out paused spans, and finishes the file itself when stopped or
// when a write fails, so the caller's thread never waits for opening, encoding, flushing or the
// trailer.
class Recorder {
public:
    // Both run on the recorder's thread. opened comes once: the file is open and its header
    // written, or it could not be (or a stop came first) and nothing was left on disk; done then
    // never comes. done comes once the file of a recording that opened is complete.
    using Opened = std::function<void(bool ok, TRecordingError error, const QString &message)>;
    using Done = std::function<void(TRecordingError error, const QString &message)>;

    explicit Recorder(const RecordingSettings &settings); // nothing is opened yet
    ~Recorder(); // stops without waiting for late sound and joins

    // Starts the thread, which creates the file, opens the encoders and writes the header, then
    // records. The recording starts at startNs: frames and sound captured from then on are kept
    // while the file opens.
    void start(qint64 startNs, Opened opened, Done done);
    void pushVideo(ff::SharedFrame frame, qint64 captureNs);               // any thread; never blocks
    void pushAudio(const int16_t *samples, int frames, qint64 captureNs);  // any thread; never blocks
    void pause(qint64 atNs);
    void resume(qint64 atNs);
    // Returns at once; the thread finishes the file (or, while it still opens, removes it). Sound
    // captured before the stop moment but still on its way is waited for a little, unless the
    // program is ending. atNs is the moment the stop was asked for, a second ago at most: the
    // sound encoded meanwhile reaches no further.
    void stop(qint64 atNs, bool waitForLateAudio = true);
    bool paused() const;
    bool finished() const { return m_finished; }
    void join();
    // For an owner that goes away: when the file is still opening (a share that stopped
    // answering may hold the open for good), the callbacks are dropped and true says the thread
    // is left to end on its own, holding this object; it then never calls back. Otherwise false
    // and nothing changes. Call stop() first.
    bool abandonIfOpening();

    const RecorderStats &stats() const { return m_stats; }
    const RecordingSettings &settings() const { return m_set; }
    // Length of the finished file's video in 100 ns units.
    qint64 durationHns() const;
    // After stop(): the length the file will have once finished, in 100 ns units.
    qint64 plannedDurationHns() const;

private:
    // One encoder and the stream it feeds, as FFmpeg's muxing example pairs them.
    struct OutputStream {
        const AVCodec *codec = nullptr;
        ff::CodecContextPtr enc;
        AVStream *st = nullptr;
    };
    struct VideoItem { ff::SharedFrame frame; qint64 ns; };
    struct AudioItem { std::vector<int16_t> samples; qint64 ns; };

    void threadMain();
    bool open();
    bool openFailed(const QString &message, TRecordingError type = re_CannotOpenOutput);
    bool addStream(OutputStream &os, const QString &encoderName, const char *what);
    bool openEncoder(OutputStream &os, const char *what);
    bool openVideo();
    bool openAudio();
    bool openFile();
    void discardFile();
    void run();
    void handleVideo(const VideoItem &item, const Timeline &timeline);
    void handleAudio(const AudioItem &item, const Timeline &timeline, qint64 capSamples);
    void appendAudio(const int16_t *samples, int frames, qint64 outNs, qint64 capSamples);
    void convertAudio(const int16_t *samples, int frames);
    void padAudioTo(qint64 samplePos);
    ff::SharedFrame toEncoderPicture(const ff::SharedFrame &frame);
    bool writePicture(const ff::SharedFrame &picture);
    qint64 audioEndFor(qint64 frames) const;
    bool drainAudio(bool final);
    bool writeFrame(OutputStream &os, AVFrame *frame);
    void fail(int averr, const QString &what);
    void finish();
    bool rewriteFragmented();
    void release();

    RecordingSettings m_set;
    qint64 m_intervalNs = 50000000;
    ff::OutputPtr m_out;
    OutputStream m_video, m_audio;
    ff::SwsPtr m_sws;             // only when the encoder wants another pixel format
    std::array<ff::SharedFrame, 2> m_converted; // conversions, taking turns (see toEncoderPicture)
    ff::SwrPtr m_swr;
    ff::FifoPtr m_fifo;
    ff::SampleBuffer m_resampled;
    ff::PacketPtr m_pkt;
    int m_audioFrameSize = 1024;

    // recorder-thread state
    FrameGrid m_grid;
    ff::SharedFrame m_lastPicture; // the last picture encoded, in the encoder's format
    qint64 m_unfilled = 0;        // slots before the first picture whose frames could not be converted
    qint64 m_audioWritten = 0;    // input samples placed on the grid
    qint64 m_audioPts = 0;        // encoder samples sent
    qint64 m_sureFrames = 0;      // the file has at least this many pictures, whenever it stops
    qint64 m_skipInput = 0;       // input samples still to leave out for the encoder's priming
    int m_decodedLead = 0;        // how far the decoded sound runs ahead of the encoder's input (see openAudio)
    TRecordingError m_error = re_None;
    QString m_errorText;
    bool m_createdFile = false;
    qint64 m_headerBytes = 0;     // what the file holds before its first picture
    InProgressMark m_mark;        // until the file is complete
    std::mutex m_callbackMutex;   // held while a callback runs, so abandoning waits for it
    Opened m_opened;
    Done m_done;

    // shared with other threads
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<VideoItem> m_videoQueue;
    std::deque<AudioItem> m_audioQueue;
    Timeline m_timeline;
    bool m_open = false;          // the file is open; until then the queues hold what comes
    qint64 m_stopNs = -1;
    qint64 m_lastAudioNs = -1;    // capture time of the end of the newest audio block
    qint64 m_lastAudioArrivalNs = -1;
    bool m_stopRequested = false;
    bool m_ended = false;         // the thread left its loop (stopped, failed or never opened)
    bool m_waitForLateAudio = true;
    std::atomic<bool> m_finished{false};
    std::atomic<qint64> m_durationHns{0};
    qint64 m_plannedHns = 0;
    std::thread m_thread;
    RecorderStats m_stats;
};

TRecordingError classifyWriteError(int averr);

} // namespace engine
