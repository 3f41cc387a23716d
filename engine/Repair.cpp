#include "engine/Repair.h"
#include "platform/posix/UniqueFd.h"

#include "engine/FFmpeg.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QSaveFile>
#include <QStorageInfo>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcRepair, "orvinta.repair")

namespace engine {

// ---- marks ------------------------------------------------------------------------------------

namespace {
std::mutex s_folderMutex;
QString s_folder;
const QString kMarkSuffix = QStringLiteral(".mark");
} // namespace

void InProgressMark::setFolder(const QString &folder)
{
    std::lock_guard lock(s_folderMutex);
    s_folder = folder;
}

QString InProgressMark::folder()
{
    std::lock_guard lock(s_folderMutex);
    return s_folder;
}

QString InProgressMark::folderIn(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("InProgress"));
}

QString InProgressMark::markPath(const QString &folder, const QString &videoPath)
{
    // One mark per video file, named after it so that a new recording to the same path (after
    // the user deleted the old one) reuses it.
    const QByteArray key = QFileInfo(videoPath).absoluteFilePath().toUtf8();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
    return QDir(folder).filePath(name + kMarkSuffix);
}

InProgressMark::InProgressMark(const QString &videoPath)
{
    const QString dir = folder();
    if (dir.isEmpty())
        return;
    if (!QDir().mkpath(dir)) {
        qCWarning(lcRepair).noquote() << "cannot create" << dir << "- the recording is not marked";
        return;
    }
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = markPath(dir, videoPath);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QFileInfo(videoPath).absoluteFilePath().toUtf8() + '\n') < 0 || !file.commit()) {
        qCWarning(lcRepair).noquote() << "cannot write" << path << "- the recording is not marked";
        return;
    }
    m_markPath = path;
}

InProgressMark::InProgressMark(InProgressMark &&other) noexcept : m_markPath(std::exchange(other.m_markPath, {})) {}

InProgressMark &InProgressMark::operator=(InProgressMark &&other) noexcept
{
    m_markPath = std::exchange(other.m_markPath, {});
    return *this;
}

void InProgressMark::clear()
{
    if (!m_markPath.isEmpty())
        QFile::remove(std::exchange(m_markPath, {}));
}

void InProgressMark::clear(const QString &folder, const QString &videoPath)
{
    QFile::remove(markPath(folder, videoPath));
}

QStringList InProgressMark::marked(const QString &folder)
{
    QStringList videos;
    const QFileInfoList marks = QDir(folder).entryInfoList({QStringLiteral("*") + kMarkSuffix}, QDir::Files,
                                                           QDir::Time | QDir::Reversed);
    for (const QFileInfo &m : marks) {
        QFile f(m.absoluteFilePath());
        QString video;
        if (f.open(QIODevice::ReadOnly))
            video = QString::fromUtf8(f.read(8192)).trimmed();
        // A mark that names nothing usable (cut short, edited by hand) only goes away.
        if (video.isEmpty() || !QFileInfo(video).isAbsolute() || markPath(folder, video) != m.absoluteFilePath()) {
            qCWarning(lcRepair).noquote() << "removing an unusable mark" << m.absoluteFilePath();
            QFile::remove(m.absoluteFilePath());
            continue;
        }
        if (!videos.contains(video))
            videos.append(video);
    }
    return videos;
}

// ---- remux ------------------------------------------------------------------------------------

namespace {

struct Opened {
    ff::InputPtr ctx;
    QString error;
};

Opened openRecording(const QString &path)
{
    Opened o;
    o.ctx = ff::openOwnRecording(path, &o.error);
    return o;
}

// Counts the readable packets per stream, and tells whether the header gives the video's length.
struct Census {
    std::vector<qint64> packets;
    bool videoLengthInHeader = false;
};

Census takeCensus(AVFormatContext *ctx)
{
    Census c;
    c.packets.assign(ctx->nb_streams, 0);
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream *st = ctx->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && st->duration > 0 && st->duration != AV_NOPTS_VALUE)
            c.videoLengthInHeader = true;
    }
    ff::PacketPtr pkt = ff::makePacket();
    while (pkt && av_read_frame(ctx, pkt.get()) >= 0) {
        if (!(pkt->flags & AV_PKT_FLAG_CORRUPT))
            ++c.packets[size_t(pkt->stream_index)];
        av_packet_unref(pkt.get());
    }
    return c;
}

struct StatStamp {
    qint64 size = -1;
    timespec mtime{};
    mode_t mode = 0;
    bool operator==(const StatStamp &o) const
    {
        return size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

StatStamp statOf(const QString &path)
{
    StatStamp s;
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.size = st.st_size;
        s.mtime = st.st_mtim;
        s.mode = st.st_mode & 07777;
    }
    return s;
}

// Removes the half-written new file on every way out that does not replace the original.
struct TempFile {
    QString path;
    ~TempFile()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

RepairOutcome outcome(const QString &path, RepairOutcome::Kind kind, const QString &detail)
{
    return RepairOutcome{path, kind, detail};
}

} // namespace

RepairOutcome repairRecording(const QString &path, const std::atomic<bool> *cancel)
{
    using K = RepairOutcome::Kind;
    ff::installLogBridge();
    const QFileInfo info(path);
    if (!info.isFile())
        return outcome(path, K::Missing, QStringLiteral("the file is gone"));
    const StatStamp before = statOf(path);

    Opened in = openRecording(path);
    if (!in.ctx)
        return outcome(path, K::Unreadable, in.error);
    AVFormatContext *ic = in.ctx.get();

    // The new file is about as large as the old one plus its index.
    const qint64 need = before.size + before.size / 50 + (1 << 20);
    const QStorageInfo storage(info.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < need)
        return outcome(path, K::Postponed, QStringLiteral("not enough disk space for the repaired copy"));

    TempFile temp{info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".repairing"))};
    QFile::remove(temp.path);
    const bool avi = qstrcmp(ic->iformat->name, "avi") == 0;
    AVFormatContext *rawOut = nullptr;
    int r = avformat_alloc_output_context2(&rawOut, nullptr, avi ? "avi" : "asf", nullptr);
    if (r < 0)
        return outcome(path, K::Postponed, ff::errorText(r));
    ff::OutputPtr out(rawOut);

    std::vector<int> map(ic->nb_streams, -1);
    std::vector<qint64> written;
    int videoOut = -1;
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        const AVStream *ist = ic->streams[i];
        const AVMediaType type = ist->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
            continue;
        AVStream *ost = avformat_new_stream(out.get(), nullptr);
        if (!ost || avcodec_parameters_copy(ost->codecpar, ist->codecpar) < 0)
            return outcome(path, K::Postponed, QStringLiteral("out of memory"));
        // The stream keeps its FourCC when the muxer knows it for the same codec (MP42 stays
        // MP42); otherwise the muxer picks its own.
        unsigned tag = 0;
        if (!out->oformat->codec_tag || av_codec_get_id(out->oformat->codec_tag, ist->codecpar->codec_tag) ==
                                            ist->codecpar->codec_id)
            tag = ist->codecpar->codec_tag;
        ost->codecpar->codec_tag = tag;
        ost->time_base = ist->time_base;
        ost->avg_frame_rate = ist->avg_frame_rate;
        ost->r_frame_rate = ist->r_frame_rate;
        map[i] = ost->index;
        written.push_back(0);
        if (type == AVMEDIA_TYPE_VIDEO && videoOut < 0)
            videoOut = ost->index;
    }
    if (videoOut < 0)
        return outcome(path, K::Unreadable, QStringLiteral("no video stream"));

    const QByteArray tempUrl = QByteArrayLiteral("file:") + QFile::encodeName(temp.path);
    if ((r = avio_open(&out->pb, tempUrl.constData(), AVIO_FLAG_WRITE)) < 0)
        return outcome(path, K::Postponed, ff::errorText(r));
    if ((r = avformat_write_header(out.get(), nullptr)) < 0)
        return outcome(path, K::Postponed, ff::errorText(r));

    // Every packet that can be read goes over as it is; a chunk cut off by the end of the file
    // is left out. Packets keep their times, so gaps stay gaps.
    ff::PacketPtr pkt = ff::makePacket();
    if (!pkt)
        return outcome(path, K::Postponed, QStringLiteral("out of memory"));
    while ((r = av_read_frame(ic, pkt.get())) >= 0) {
        if (cancel && *cancel)
            return outcome(path, K::Postponed, QStringLiteral("cancelled"));
        const int si = pkt->stream_index;
        if (map[size_t(si)] < 0 || (pkt->flags & AV_PKT_FLAG_CORRUPT) || pkt->size <= 0 ||
            (pkt->dts == AV_NOPTS_VALUE && pkt->pts == AV_NOPTS_VALUE)) {
            av_packet_unref(pkt.get());
            continue;
        }
        AVStream *ost = out->streams[map[size_t(si)]];
        av_packet_rescale_ts(pkt.get(), ic->streams[si]->time_base, ost->time_base);
        pkt->stream_index = ost->index;
        pkt->pos = -1;
        ++written[size_t(ost->index)];
        if ((r = av_interleaved_write_frame(out.get(), pkt.get())) < 0)
            return outcome(path, K::Postponed, QStringLiteral("writing the repaired copy: %1").arg(ff::errorText(r)));
    }
    av_packet_unref(pkt.get());
    if (written[size_t(videoOut)] == 0)
        return outcome(path, K::Unreadable, QStringLiteral("no readable picture"));
    if ((r = av_write_trailer(out.get())) < 0)
        return outcome(path, K::Postponed, QStringLiteral("finishing the repaired copy: %1").arg(ff::errorText(r)));
    avio_flush(out->pb);
    const int ioError = out->pb->error;
    if ((r = avio_closep(&out->pb)) < 0 || ioError < 0)
        return outcome(path, K::Postponed,
                       QStringLiteral("closing the repaired copy: %1").arg(ff::errorText(r < 0 ? r : ioError)));
    in.ctx.reset();

    // Checked before it takes the original's place: it opens, its header has the length, and
    // every packet written reads back.
    {
        Opened check = openRecording(temp.path);
        if (!check.ctx)
            return outcome(path, K::Postponed, QStringLiteral("the repaired copy does not open: %1").arg(check.error));
        const Census c = takeCensus(check.ctx.get());
        if (!c.videoLengthInHeader || c.packets.size() != written.size() || c.packets != written)
            return outcome(path, K::Postponed, QStringLiteral("the repaired copy does not read back complete"));
    }

    // On disk before the rename, with the original's time and permissions, so the file list
    // still shows when it was recorded.
    const QByteArray tempName = QFile::encodeName(temp.path);
    {
        const posix::UniqueFd fd(::open(tempName.constData(), O_RDONLY | O_CLOEXEC));
        if (!fd)
            return outcome(path, K::Postponed, QStringLiteral("cannot reopen the repaired copy"));
        if (::fsync(fd.get()) != 0)
            return outcome(path, K::Postponed, QStringLiteral("the repaired copy could not be written to disk"));
    }
    if (!(statOf(path) == before))
        return outcome(path, K::Postponed, QStringLiteral("the file changed while it was being repaired"));
    const timespec times[2] = {before.mtime, before.mtime};
    ::utimensat(AT_FDCWD, tempName.constData(), times, 0);
    ::chmod(tempName.constData(), before.mode);
    if (::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0)
        return outcome(path, K::Postponed, QStringLiteral("cannot replace the original: %1").arg(qt_error_string(errno)));
    temp.path.clear();
    return outcome(path, K::Repaired, QString());
}

QString repairReport(const QList<RepairOutcome> &outcomes)
{
    QStringList repaired, unreadable, postponed;
    for (const RepairOutcome &o : outcomes) {
        const QString name = QFileInfo(o.path).fileName();
        switch (o.kind) {
        case RepairOutcome::Repaired: repaired << name; break;
        case RepairOutcome::Unreadable: unreadable << name; break;
        case RepairOutcome::Postponed: postponed << name; break;
        case RepairOutcome::Missing: break;
        }
    }
    QStringList parts;
    if (!repaired.isEmpty())
        parts << QStringLiteral("These recordings were interrupted and have been repaired:\n%1")
                     .arg(repaired.join(QLatin1Char('\n')));
    if (!unreadable.isEmpty())
        parts << QStringLiteral("These interrupted recordings cannot be read and were left as they are:\n%1")
                     .arg(unreadable.join(QLatin1Char('\n')));
    if (!postponed.isEmpty())
        parts << QStringLiteral("These interrupted recordings could not be repaired now (not enough disk space or "
                                "the disk refused the copy); they are left as they are and tried again at the "
                                "next start:\n%1")
                     .arg(postponed.join(QLatin1Char('\n')));
    return parts.join(QStringLiteral("\n\n"));
}

// ---- the start-up job -------------------------------------------------------------------------

RecordingRepair::RecordingRepair(QObject *parent) : QObject(parent)
{
    static const int registered = qRegisterMetaType<QList<engine::RepairOutcome>>();
    Q_UNUSED(registered);
}

RecordingRepair::~RecordingRepair()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool RecordingRepair::start(const QString &marksFolder)
{
    if (m_thread.joinable())
        return false;
    const QStringList videos = InProgressMark::marked(marksFolder);
    if (videos.isEmpty())
        return false;
    m_thread = std::thread([this, marksFolder, videos] {
        QList<RepairOutcome> outcomes;
        for (const QString &video : videos) {
            if (m_cancel)
                break;
            RepairOutcome o = repairRecording(video, &m_cancel);
            if (m_cancel && o.kind == RepairOutcome::Postponed)
                break; // ended by the program's exit: nothing to tell, the mark stays
            qCInfo(lcRepair).noquote() << "interrupted recording" << video << "->" << int(o.kind) << o.detail;
            if (o.kind != RepairOutcome::Postponed)
                InProgressMark::clear(marksFolder, video);
            outcomes.append(o);
        }
        m_done = true;
        if (!m_cancel)
            QMetaObject::invokeMethod(this, [this, outcomes] { Q_EMIT finished(outcomes); }, Qt::QueuedConnection);
    });
    return true;
}

} // namespace engine
