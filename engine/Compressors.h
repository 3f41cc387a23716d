#pragma once
#include <QList>
#include <QString>

// The encoders offered for AVI files: the list index is what the settings store, so the order
// never changes between runs on the same machine; entries whose encoder the installed libavcodec
// lacks are left out. The recommended encoder comes first so a fresh set-up records well.
namespace engine {

struct Compressor {
    QString name;        // what the user sees
    QString encoder;     // libavcodec encoder name
    bool usesBitRate;    // the dialog offers a bit rate (kbit/s) instead of a quality (1..31)
    int defaultValue;    // quality or kbit/s
};

const QList<Compressor> &videoCompressors();
const QList<Compressor> &audioCompressors();

} // namespace engine
