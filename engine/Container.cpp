/*
 * Keeps one constant table with a row per recording format and answers questions about formats
 * from it. Stored settings and file names are turned into a Container by searching the rows, and a
 * Container is turned back into its row by using its value as the index. Texts stay in English in
 * the table and are translated at each call, so they follow the language installed at that moment.
 */
#include "engine/Container.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace engine {

const std::array<ContainerSpec, 4> &containers()
{
    // Rows must stand in the order of the enum values, because containerSpec indexes with them and
    // containerListTexts gives its items in row order.
    static const std::array<ContainerSpec, 4> table = {{
        {Container::Avi, "avi", "avi", "avi", "", "", nullptr, nullptr, 0, QT_TRANSLATE_NOOP("engine", "AVI File"), "", Priming::Played, false},
        {Container::Wmv, "wmv", "asf", "asf", "", "", "wmv2", "wmav2", 128, QT_TRANSLATE_NOOP("engine", "WMV File"), "", Priming::Swallowed, false},
        // Each fragment (at least one a second) stands alone: a killed recording plays up to the
        // last one written.
        {Container::Mp4, "mp4", "mp4", "mov,mp4,m4a,3gp,3g2,mj2",
         "movflags=frag_keyframe+empty_moov+default_base_moof:frag_duration=1000000", "movflags=+faststart",
         "libx264", "aac", 128, QT_TRANSLATE_NOOP("engine", "MP4 File (H.264 + AAC)"), QT_TRANSLATE_NOOP("engine", "Video: H.264 (x264), Audio: AAC 128 kbit/s"),
         Priming::Played, true},
        // A cluster at least every second, each on the disk once written.
        {Container::Mkv, "mkv", "matroska", "matroska,webm", "cluster_time_limit=1000", "", "libx264", "libopus", 96,
         QT_TRANSLATE_NOOP("engine", "MKV File (H.264 + Opus)"), QT_TRANSLATE_NOOP("engine", "Video: H.264 (x264), Audio: Opus 96 kbit/s"), Priming::Dropped,
         false},
    }};
    return table;
}

const ContainerSpec &containerSpec(Container c) { return containers()[size_t(c)]; }

Container containerForSetting(int outputFormat)
{
    // A stored 2 finds the MP4 row; 7 or -1 matches no row and falls through to WMV.
    for (const ContainerSpec &s : containers())
        if (int(s.container) == outputFormat)
            return s.container;
    return Container::Wmv;
}

std::optional<Container> containerOfPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    // The table holds one extension per format, so this second name for WMV is tested apart from
    // it.
    if (suffix.compare(QLatin1String("asf"), Qt::CaseInsensitive) == 0)
        return Container::Wmv;
    for (const ContainerSpec &s : containers())
        if (suffix.compare(QLatin1String(s.extension), Qt::CaseInsensitive) == 0)
            return s.container;
    return std::nullopt;
}

QString dottedExtension(Container c) { return QLatin1Char('.') + QLatin1String(containerSpec(c).extension); }

QString containerDemuxers()
{
    // A row may itself hold several names separated by commas, so the result is one flat list:
    // "avi,asf,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm".
    QStringList names;
    for (const ContainerSpec &s : containers())
        names << QString::fromLatin1(s.demuxer);
    return names.join(QLatin1Char(','));
}

QString containerEncodersText(Container c)
{
    const char *text = containerSpec(c).encodersText;
    // The text is dereferenced to test for emptiness, so a row without one needs "" and not null.
    // The context "engine" must match the one in the table's QT_TRANSLATE_NOOP marks.
    return *text ? QCoreApplication::translate("engine", text) : QString();
}

QStringList containerListTexts()
{
    QStringList texts;
    for (const ContainerSpec &s : containers())
        texts << QCoreApplication::translate("engine", s.listText);
    return texts;
}

} // namespace engine
