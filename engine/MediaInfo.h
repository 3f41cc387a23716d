#pragma once
#include <QString>

namespace grabber {

// What the probe of a video file found; zeros when the file cannot be read.
struct MediaInfo {
    qint64 durationHns = 0; // 100 ns units
    qint64 frameCount = 0;
    int width = 0;
    int height = 0;
    double frameRate = 0;
};

// Probes an AVI or WMV file with libavformat. A recording this program is still finishing reports
// what its recorder knows, so callers right after a stop get the final figures.
bool probeMediaFile(const QString &path, MediaInfo *info);

// Recordings being finished on a recorder thread, by path.
void registerFinishingRecording(const QString &path, const MediaInfo &info);
void unregisterFinishingRecording(const QString &path);

} // namespace grabber
