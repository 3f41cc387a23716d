#pragma once
#include "Recorder.h"
#include "VideoDevices.h"

#include <QImage>
#include <QList>
#include <QString>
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
};

Decoded decodeFile(const QString &path, bool keepFrames = false);
// Zero-crossing estimate of the dominant frequency of a stretch of the audio.
double toneFrequency(const std::vector<float> &audio, int sampleRate, size_t from, size_t count);
// Longest run of samples below the threshold, in seconds.
double longestSilence(const std::vector<float> &audio, int sampleRate, float threshold, size_t from, size_t to);
QColor meanColour(const QImage &img, const QRect &r);

namespace grabber {
class CaptureEngine;
}
// The test camera at one size.
grabber::VideoDeviceInfo testCamera(QSize size = QSize(160, 120));
// Starts the engine's preview of the camera and waits for the outcome; true when it runs.
bool previewRuns(grabber::CaptureEngine &engine, const grabber::VideoDeviceInfo &camera = testCamera(),
                 double fps = 20);
// Starts a recorder on its own (no engine) and waits until its file is open; false when it could
// not be opened (*error says why).
bool startAndWaitOpen(grabber::Recorder &rec, qint64 startNs, grabber::Recorder::Done done, QString *error = nullptr);
