#pragma once
#include <QString>

namespace engine {

// What the probe of a video file found; zeros when the file cannot be read.
struct MediaInfo {
    qint64 durationHns = 0; // 100 ns units
    qint64 frameCount = 0;
    int width = 0;
    int height = 0;
    double frameRate = 0;
};

// Probes a local recording (engine/Container.h) with libavformat; files of other formats are not read. A
// recording this program is still finishing reports what its recorder knows, so callers right
// after a stop get the final figures. A file without its length in the header (a recording that
// was cut off) is read packet by packet up to scanLimitBytes; past that its length is estimated
// from the share of the file read, so a probe of a large file stays short.
constexpr qint64 DefaultProbeScanBytes = qint64(32) << 20;
bool probeMediaFile(const QString &path, MediaInfo *info, qint64 scanLimitBytes = DefaultProbeScanBytes);

// Recordings being finished on a recorder thread, by path.
void registerFinishingRecording(const QString &path, const MediaInfo &info);
void unregisterFinishingRecording(const QString &path);

} // namespace engine
