#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

namespace engine {

// The file formats a recording is written in. The values are what the settings store as
// OutputFormat (any other stored value means WMV).
enum class Container { Avi = 0, Wmv = 1, Mp4 = 2, Mkv = 3 };

// What readers make of the samples a sound encoder puts in front of the sound (its priming).
enum class Priming {
    Played,    // played as sound: the recorder leaves out as much of the input (AVI, fragmented MP4)
    Dropped,   // the file says how many there are and readers leave them out (MKV)
    Swallowed, // the decoder leaves out a whole frame on its own, more than the priming (ASF)
};

// Everything that differs between the formats, from the settings' list to the muxer.
struct ContainerSpec {
    Container container;
    const char *extension;     // lower case, without the dot
    const char *muxer;         // libavformat's name
    const char *demuxer;       // the name libavformat's reader of it goes by
    // Muxer options (key=value:key=value) while recording, and for the finished file when it is
    // written anew (the rewrite at the stop, the repair).
    const char *recordingOptions;
    const char *finishedOptions;
    const char *videoEncoder;  // null: the video compressor chosen in the settings
    const char *audioEncoder;  // null: the audio compressor chosen in the settings
    int audioBitRateKbps;      // of audioEncoder (0 with the chosen compressor: its own setting)
    const char *listText;      // the settings dialog's item (English; translated where shown)
    const char *encodersText;  // what the settings dialog says of the fixed encoders
    // What readers of this format do with the sound encoder's priming samples.
    Priming priming;
    // Written in fragments that each stand alone while recording, and rewritten at the stop into
    // one plain file with its index in front.
    bool fragmentedWhileRecording;
};

const std::array<ContainerSpec, 4> &containers();
const ContainerSpec &containerSpec(Container c);
// The container of a stored OutputFormat value.
Container containerForSetting(int outputFormat);
// By a file name's extension (any case; ".asf" is WMV); none for any other name.
std::optional<Container> containerOfPath(const QString &path);
// ".avi", ".mp4"...
QString dottedExtension(Container c);
// The readers of every format, as libavformat's format_whitelist takes them.
QString containerDemuxers();
// What the settings dialog says of a format's fixed encoders, in the user's language; empty where
// the settings' compressors are used.
QString containerEncodersText(Container c);
// The settings dialog's output format items in the user's language, in stored value order.
QStringList containerListTexts();

// The H.264 encoder of MP4 and MKV: constant quality (x264's CRF) with this default, a speed
// preset that keeps up with a 1080p camera on two cores while the preview runs, and a keyframe at
// least this often, so that a player can seek and a cut file starts soon.
inline constexpr int kH264DefaultCrf = 23;
inline constexpr int kH264MaxCrf = 51;
inline constexpr const char *kH264Preset = "veryfast";
inline constexpr double kKeyframeSeconds = 2.0;

// What x264 holds back before a picture reaches the file is lost when the program is killed: its
// look-ahead, and with more than one thread a picture for each thread (one and a half per core
// when left to itself: 24 pictures on 16 cores). Both are chosen so that it holds at most half a
// second of the camera's pictures: up to kH264MaxThreads threads (they keep up with a 1080p
// camera, and cost less CPU than the 22 x264 takes on 15 cores), and the preset's look-ahead, or
// less at low rates.
inline constexpr double kH264HeldSeconds = 0.5;
inline constexpr int kH264MaxThreads = 4;
inline constexpr int kH264PresetLookahead = 10; // kH264Preset's
struct H264Threading {
    int threads, lookahead;
};
inline constexpr H264Threading h264Threading(int cores, double picturesPerSecond)
{
    const int held = std::max(1, int(picturesPerSecond * kH264HeldSeconds));
    const int threads = std::clamp(std::min(cores * 3 / 2, held / 2), 1, kH264MaxThreads);
    const int byThreads = threads > 1 ? threads : 0; // one per thread past the first, one to hand them out
    return {threads, std::clamp(held - byThreads, 0, kH264PresetLookahead)};
}

} // namespace engine

// Carried in queued signals and test tables.
Q_DECLARE_METATYPE(engine::Container)
