#pragma once
#include "engine/Recorder.h"
#include "engine/VideoDevices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QList>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

// What a written file holds, decoded with libavformat/libavcodec.
struct Decoded {
    bool ok = false;
    QString videoCodec, audioCodec, videoTag;
    int width = 0, height = 0;
    double fps = 0;
    int videoFrames = 0;
    int sampleRate = 0;
    std::vector<float> audio; // mono mix, -1..1
    QList<QImage> frames;     // every decoded picture as RGB, when asked for
    double videoSeconds() const { return fps > 0 ? videoFrames / fps : 0; }
    double audioSeconds() const { return sampleRate > 0 ? double(audio.size()) / sampleRate : 0; }
    // The loudest sample's magnitude (0 for silence).
    float soundPeak() const
    {
        float peak = 0;
        for (float v : audio)
            peak = std::max(peak, std::abs(v));
        return peak;
    }
};

Decoded decodeFile(const QString &path, bool keepFrames = false);
// The video pictures of a file: the keyframe flag its container gives each (the index of an
// AVI, the payloads of ASF) against what decoding the picture says it is.
struct KeyframeCheck {
    bool ok = false;
    int pictures = 0;
    int flagged = 0;     // flagged as keyframes by the container
    int decodedKeys = 0; // keyframes by decoding
    int mismatched = 0;  // flag and picture disagree
};
KeyframeCheck checkKeyframes(const QString &path);
// Seeks as a player does (to the keyframe at or before the time) and tells whether the first
// picture read there decodes on its own as a keyframe; *landedAt gets its time.
bool seekLandsOnKeyframe(const QString &path, double seconds, double *landedAt = nullptr);

// What two independent readers make of a recording of expectedSeconds with one video and one
// sound stream of the given codecs (FFmpeg's names, "h264", "aac"; no sound stream for ""): FFmpeg (ffprobe's length and
// streams, every packet of both streams decoded into a picture or a sound frame without an error,
// a seek to the middle that starts on a picture decoding on its own) and GStreamer
// (gst-discoverer-1.0's length and streams, a decodebin pipeline that runs to the end without an
// error). One line per fault; empty when both read it right. Without discovererLength the
// discoverer's length is not checked (a fragmented MP4 gives it the first fragments' only).
QStringList readerFaults(const QString &path, double expectedSeconds, const QString &videoCodec,
                         const QString &audioCodec, bool discovererLength = true);
// The top-level boxes of an MP4 file in their order ("ftyp", "moov", "mdat"...).
QStringList mp4Boxes(const QString &path);

// One stream's header ('strh') in an AVI file, read from the file's own bytes. The stream lasts
// length * scale / rate seconds; a sample size of 0 counts chunks, else blocks of that many bytes.
struct AviStreamHeader {
    QByteArray type; // "vids", "auds"
    quint32 scale = 0, rate = 0, start = 0, length = 0, sampleSize = 0;
    double seconds() const { return rate ? double(length) * scale / rate : 0; }
};
// The stream headers in the order of the streams; empty when the file is no AVI.
QList<AviStreamHeader> aviStreamHeaders(const QString &path);

// Zero-crossing estimate of the dominant frequency of a stretch of the audio.
double toneFrequency(const std::vector<float> &audio, int sampleRate, size_t from, size_t count);
// Longest run of samples below the threshold, in seconds.
double longestSilence(const std::vector<float> &audio, int sampleRate, float threshold, size_t from, size_t to);
QColor meanColour(const QImage &img, const QRect &r);

namespace engine {
class CaptureEngine;
}
// The test camera at one size.
engine::VideoDeviceInfo testCamera(QSize size = QSize(160, 120));
// Starts the engine's preview of the camera and waits for the outcome; true when it runs.
bool previewRuns(engine::CaptureEngine &engine, const engine::VideoDeviceInfo &camera = testCamera(),
                 double fps = 20);
// Starts a recorder on its own (no engine) and waits until its file is open; false when it could
// not be opened (*error says why).
bool startAndWaitOpen(engine::Recorder &rec, qint64 startNs, engine::Recorder::Done done, QString *error = nullptr);

// A named pipe as the output file: opening it for writing blocks until the other end is opened,
// a real slow open (as a hung network share gives). release() opens the other end; what the
// recorder writes is then copied into a plain file, which plays like a file written to a pipe.
class SlowTarget {
public:
    SlowTarget(const QString &fifo, const QString &copy);
    ~SlowTarget();
    bool ok() const { return m_ok; }
    void release();
    // Until the writer has closed its end after writing.
    void waitCopied();
    // Takes what the pipe holds now and ends the copy.
    void endCopy();

private:
    QString m_fifo, m_copy;
    bool m_ok = false;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

// Counts how late a repeating timer's ticks come: a caller whose event loop is held shows it.
class TickWatch : public QObject {
public:
    explicit TickWatch(int intervalMs)
    {
        m_clock.start();
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            m_worstGap = std::max(m_worstGap, now - m_last);
            m_last = now;
        });
        m_timer.start();
    }
    qint64 worstGapMs() const { return m_worstGap; }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0, m_worstGap = 0;
};

