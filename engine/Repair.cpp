#include "engine/Repair.h"
#include "platform/posix/UniqueFd.h"

#include "engine/FFmpeg.h"

#include <QCoreApplication>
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
#include <algorithm>
#include <deque>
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

// The marks and the records of what the repair did: small files of a few lines each.
QFileInfoList filesOldestFirst(const QString &folder, const QString &suffix)
{
    return QDir(folder).entryInfoList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Time | QDir::Reversed);
}

// The mark's text: the video's absolute path, then the device and inode of the file at
// identityOf (the video itself, or the copy about to take its place), when there is one.
bool writeMark(const QString &markPath, const QString &videoPath, const QString &identityOf)
{
    QByteArray text = videoPath.toUtf8() + '\n';
    struct stat st{};
    if (::stat(QFile::encodeName(identityOf).constData(), &st) == 0)
        text += QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + '\n';
    QSaveFile file(markPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit()) {
        qCWarning(lcRepair).noquote() << "cannot write" << markPath;
        return false;
    }
    return true;
}

QStringList linesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(8192)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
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

InProgressMark::InProgressMark(const QString &videoPath) : m_videoPath(QFileInfo(videoPath).absoluteFilePath())
{
    const QString dir = folder();
    if (dir.isEmpty())
        return;
    if (!QDir().mkpath(dir)) {
        qCWarning(lcRepair).noquote() << "cannot create" << dir << "- the recording is not marked";
        return;
    }
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_markPath = markPath(dir, videoPath);
    if (!write())
        m_markPath.clear();
}

bool InProgressMark::write() { return writeMark(m_markPath, m_videoPath, m_videoPath); }

bool InProgressMark::retarget(const QString &folder, const QString &videoPath, const QString &replacement)
{
    return writeMark(markPath(folder, videoPath), QFileInfo(videoPath).absoluteFilePath(), replacement);
}

void InProgressMark::recordIdentity()
{
    if (!m_markPath.isEmpty())
        write();
}

InProgressMark::InProgressMark(InProgressMark &&other) noexcept
    : m_markPath(std::exchange(other.m_markPath, {})), m_videoPath(std::exchange(other.m_videoPath, {}))
{
}

InProgressMark &InProgressMark::operator=(InProgressMark &&other) noexcept
{
    m_markPath = std::exchange(other.m_markPath, {});
    m_videoPath = std::exchange(other.m_videoPath, {});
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

QList<InProgressMark::Entry> InProgressMark::entries(const QString &folder)
{
    QList<Entry> found;
    for (const QFileInfo &m : filesOldestFirst(folder, kMarkSuffix)) {
        const QStringList lines = linesOf(m.absoluteFilePath());
        Entry e;
        e.video = lines.value(0).trimmed();
        // A mark that names nothing usable (cut short, edited by hand) only goes away.
        if (e.video.isEmpty() || !QFileInfo(e.video).isAbsolute() || markPath(folder, e.video) != m.absoluteFilePath()) {
            qCWarning(lcRepair).noquote() << "removing an unusable mark" << m.absoluteFilePath();
            QFile::remove(m.absoluteFilePath());
            continue;
        }
        const QStringList identity = lines.value(1).split(QLatin1Char(' '));
        bool deviceOk = false, inodeOk = false;
        if (identity.size() == 2) {
            e.identity.device = identity[0].toULongLong(&deviceOk);
            e.identity.inode = identity[1].toULongLong(&inodeOk);
        }
        e.identity.known = deviceOk && inodeOk;
        if (std::none_of(found.cbegin(), found.cend(), [&](const Entry &o) { return o.video == e.video; }))
            found.append(e);
    }
    return found;
}

QStringList InProgressMark::marked(const QString &folder)
{
    QStringList videos;
    for (const Entry &e : entries(folder))
        videos.append(e.video);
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

// What lstat says of a path: the file itself, never what a link points to.
struct StatStamp {
    bool exists = false;
    bool regular = false;
    qint64 size = -1;
    timespec mtime{};
    mode_t mode = 0;
    InProgressMark::Identity identity;
    bool operator==(const StatStamp &o) const
    {
        return exists == o.exists && regular == o.regular && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && identity == o.identity;
    }
};

StatStamp statOf(const QString &path)
{
    StatStamp s;
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        s.exists = true;
        s.regular = S_ISREG(st.st_mode);
        s.size = st.st_size;
        s.mtime = st.st_mtim;
        s.mode = st.st_mode & 07777;
        s.identity = {quint64(st.st_dev), quint64(st.st_ino), true};
    }
    return s;
}

bool hasRecordingName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("avi"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("wmv"), Qt::CaseInsensitive) == 0;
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

// An AVI cut off before its index carries no keyframe flags: its demuxer calls every picture a
// keyframe, and a player seeking by an index copied from that would start on pictures that
// depend on earlier ones. So the pictures are decoded on the way through and each packet is
// flagged by what its picture is. The recordings have no reordered pictures and the decoder runs
// on one thread, so a picture comes out as its packet goes in; packets wait here until then.
class KeyframeJudge {
public:
    explicit KeyframeJudge(const AVCodecParameters *par)
    {
        const AVCodec *codec = avcodec_find_decoder(par->codec_id);
        m_dec.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
        if (!m_dec || avcodec_parameters_to_context(m_dec.get(), par) < 0) {
            m_dec.reset();
            return;
        }
        m_dec->thread_count = 1;
        if (avcodec_open2(m_dec.get(), codec, nullptr) < 0)
            m_dec.reset();
        m_frame = ff::makeFrame();
        m_probe = ff::makePacket();
    }
    bool ok() const { return m_dec && m_frame && m_probe; }

    // Takes over the packet's data; the packets whose pictures are known go to ready, in order.
    void push(AVPacket *pkt, std::vector<ff::PacketPtr> &ready)
    {
        ff::PacketPtr own = ff::makePacket();
        if (!own || av_packet_ref(m_probe.get(), pkt) < 0) {
            av_packet_unref(pkt);
            return;
        }
        av_packet_move_ref(own.get(), pkt);
        // The decoder hands each picture the number of its packet.
        m_probe->pts = m_next;
        m_probe->dts = AV_NOPTS_VALUE;
        m_waiting.push_back({m_next++, std::move(own)});
        // A packet the decoder refuses gives no picture and so stays a non-keyframe.
        avcodec_send_packet(m_dec.get(), m_probe.get());
        av_packet_unref(m_probe.get());
        collect(ready);
    }

    // The end of the input: what the decoder still holds comes out, the rest are no keyframes.
    void finish(std::vector<ff::PacketPtr> &ready)
    {
        avcodec_send_packet(m_dec.get(), nullptr);
        collect(ready);
        release(INT64_MAX, false, ready);
    }

private:
    void collect(std::vector<ff::PacketPtr> &ready)
    {
        while (avcodec_receive_frame(m_dec.get(), m_frame.get()) >= 0) {
            const qint64 number = m_frame->pts != AV_NOPTS_VALUE ? m_frame->pts
                                  : m_waiting.empty()              ? -1
                                                                   : m_waiting.front().number;
            release(number, m_frame->key_frame != 0, ready);
            av_frame_unref(m_frame.get());
        }
    }
    // Packets before number gave no picture; the one with number gets key.
    void release(qint64 number, bool key, std::vector<ff::PacketPtr> &ready)
    {
        while (!m_waiting.empty() && m_waiting.front().number <= number) {
            Waiting w = std::move(m_waiting.front());
            m_waiting.pop_front();
            if (w.number == number && key)
                w.packet->flags |= AV_PKT_FLAG_KEY;
            else
                w.packet->flags &= ~AV_PKT_FLAG_KEY;
            ready.push_back(std::move(w.packet));
        }
    }

    struct Waiting {
        qint64 number;
        ff::PacketPtr packet;
    };
    ff::CodecContextPtr m_dec;
    ff::FramePtr m_frame;
    ff::PacketPtr m_probe;
    std::deque<Waiting> m_waiting;
    qint64 m_next = 0;
};

} // namespace

QString repairTempPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".repairing"));
}

RepairOutcome repairRecording(const QString &path, const InProgressMark::Identity &identity,
                              const std::atomic<bool> *cancel, const QString &marksFolder)
{
    using K = RepairOutcome::Kind;
    ff::installLogBridge();
    const QFileInfo info(path);
    const StatStamp before = statOf(path);
    if (!before.exists)
        return outcome(path, K::Missing, QStringLiteral("the file is gone"));
    // Only the file the recording itself wrote is rewritten: not a link put in its place, not
    // another file moved there, not a file some other program keeps under a mark's name.
    if (!before.regular)
        return outcome(path, K::Refused, QStringLiteral("not a regular file"));
    if (!hasRecordingName(path))
        return outcome(path, K::Refused, QStringLiteral("not a recording's name"));
    if (!(before.identity == identity))
        return outcome(path, K::Refused, QStringLiteral("not the file the recording wrote"));

    // A copy left by an earlier run that ended during its repair goes first.
    TempFile temp{repairTempPath(path)};
    QFile::remove(temp.path);

    Opened in = openRecording(path);
    if (!in.ctx)
        return outcome(path, K::Unreadable, in.error);
    AVFormatContext *ic = in.ctx.get();

    // The new file is about as large as the old one plus its index.
    const qint64 need = before.size + before.size / 50 + (1 << 20);
    const QStorageInfo storage(info.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < need)
        return outcome(path, K::Postponed, QStringLiteral("not enough disk space for the repaired copy"));

    const bool avi = qstrcmp(ic->iformat->name, "avi") == 0;
    AVFormatContext *rawOut = nullptr;
    int r = avformat_alloc_output_context2(&rawOut, nullptr, avi ? "avi" : "asf", nullptr);
    if (r < 0)
        return outcome(path, K::Postponed, ff::errorText(r));
    ff::OutputPtr out(rawOut);

    std::vector<int> map(ic->nb_streams, -1);
    std::vector<qint64> written;
    int videoOut = -1;
    std::unique_ptr<KeyframeJudge> judge;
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
        if (type == AVMEDIA_TYPE_VIDEO && videoOut < 0) {
            videoOut = ost->index;
            // ASF keeps the keyframe flag in every payload; an AVI has it only in its index.
            if (avi) {
                judge = std::make_unique<KeyframeJudge>(ist->codecpar);
                if (!judge->ok())
                    return outcome(path, K::Unreadable, QStringLiteral("no decoder for its pictures"));
            }
        }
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
    std::vector<ff::PacketPtr> judged;
    auto writeJudged = [&]() -> int {
        int w = 0;
        for (ff::PacketPtr &p : judged)
            if (w >= 0) {
                ++written[size_t(p->stream_index)];
                w = av_interleaved_write_frame(out.get(), p.get());
            }
        judged.clear();
        return w;
    };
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
        if (judge && ost->index == videoOut) {
            judge->push(pkt.get(), judged);
            r = writeJudged();
        } else {
            ++written[size_t(ost->index)];
            r = av_interleaved_write_frame(out.get(), pkt.get());
        }
        if (r < 0)
            return outcome(path, K::Postponed, QStringLiteral("writing the repaired copy: %1").arg(ff::errorText(r)));
    }
    av_packet_unref(pkt.get());
    if (judge) {
        judge->finish(judged);
        if ((r = writeJudged()) < 0)
            return outcome(path, K::Postponed, QStringLiteral("writing the repaired copy: %1").arg(ff::errorText(r)));
    }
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
        return outcome(path, K::Changed, QStringLiteral("the file changed while it was being repaired"));
    // The repaired copy keeps its inode through the rename: the mark names it from now on, so that
    // a program killed right after the rename finds its own file at the next start.
    if (!marksFolder.isEmpty() && !InProgressMark::retarget(marksFolder, path, temp.path))
        return outcome(path, K::Postponed, QStringLiteral("the mark could not be kept up to date"));
    const timespec times[2] = {before.mtime, before.mtime};
    ::utimensat(AT_FDCWD, tempName.constData(), times, 0);
    ::chmod(tempName.constData(), before.mode);
    if (::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = qt_error_string(errno);
        if (!marksFolder.isEmpty())
            InProgressMark::retarget(marksFolder, path, path);
        return outcome(path, K::Postponed, QStringLiteral("cannot replace the original: %1").arg(why));
    }
    temp.path.clear();
    return outcome(path, K::Repaired, QString());
}

QString repairReport(const QList<RepairOutcome> &outcomes)
{
    QStringList repaired, unreadable, postponed, changed, refused;
    for (const RepairOutcome &o : outcomes) {
        const QString name = QFileInfo(o.path).fileName();
        switch (o.kind) {
        case RepairOutcome::Repaired: repaired << name; break;
        case RepairOutcome::Unreadable: unreadable << name; break;
        case RepairOutcome::Postponed: postponed << name; break;
        case RepairOutcome::Changed: changed << name; break;
        // Such a file may lie anywhere: the whole path says which one.
        case RepairOutcome::Refused: refused << QDir::toNativeSeparators(o.path); break;
        case RepairOutcome::Missing: break;
        }
    }
    QStringList parts;
    if (!repaired.isEmpty())
        parts << QCoreApplication::translate("engine", "These recordings were interrupted and have been repaired:\n%1")
                     .arg(repaired.join(QLatin1Char('\n')));
    if (!unreadable.isEmpty())
        parts << QCoreApplication::translate("engine", "These interrupted recordings cannot be read and were left as they are:\n%1")
                     .arg(unreadable.join(QLatin1Char('\n')));
    if (!postponed.isEmpty())
        parts << QCoreApplication::translate("engine", "These interrupted recordings could not be repaired now (not enough disk space or "
                                                    "the disk refused the copy); they are left as they are and tried again at the "
                                                    "next start:\n%1")
                     .arg(postponed.join(QLatin1Char('\n')));
    if (!changed.isEmpty())
        parts << QCoreApplication::translate("engine", "These interrupted recordings were changed by another program while they were being "
                                                    "repaired; they are left as they are and tried again at the next start:\n%1")
                     .arg(changed.join(QLatin1Char('\n')));
    if (!refused.isEmpty())
        parts << QCoreApplication::translate("engine", "These files are no longer the interrupted recordings that were written there (moved, "
                                                    "replaced or linked); they were not repaired and are left as they are:\n%1")
                     .arg(refused.join(QLatin1Char('\n')));
    return parts.join(QStringLiteral("\n\n"));
}

// ---- the start-up job -------------------------------------------------------------------------

namespace {
// What a repair did to a marked file, kept beside the marks until the user has been told: a
// program killed between the repair and its notice tells at the next start. Named after the
// mark, so that a mark whose record exists was already dealt with.
const QString kReportSuffix = QStringLiteral(".reported");

QString reportPath(const QString &folder, const QString &videoPath)
{
    QString path = InProgressMark::markPath(folder, videoPath);
    path.chop(kMarkSuffix.size());
    return path + kReportSuffix;
}

bool writeReport(const QString &folder, const RepairOutcome &o)
{
    QSaveFile file(reportPath(folder, o.path));
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray::number(int(o.kind)) + '\n' + o.path.toUtf8() + '\n') >= 0 && file.commit();
}

QList<RepairOutcome> readReports(const QString &folder)
{
    QList<RepairOutcome> found;
    for (const QFileInfo &r : filesOldestFirst(folder, kReportSuffix)) {
        const QStringList lines = linesOf(r.absoluteFilePath());
        bool ok = false;
        const int kind = lines.value(0).toInt(&ok);
        const QString path = lines.value(1);
        if (!ok || kind < RepairOutcome::Repaired || kind > RepairOutcome::Refused || path.isEmpty() ||
            reportPath(folder, path) != r.absoluteFilePath()) {
            QFile::remove(r.absoluteFilePath());
            continue;
        }
        found.append(RepairOutcome{path, RepairOutcome::Kind(kind), QString()});
    }
    return found;
}
} // namespace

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
    const QList<RepairOutcome> untold = readReports(marksFolder);
    QList<InProgressMark::Entry> marked;
    for (const InProgressMark::Entry &e : InProgressMark::entries(marksFolder)) {
        // Repaired before, and killed before the mark went: only the mark is left to remove.
        if (std::any_of(untold.cbegin(), untold.cend(), [&](const RepairOutcome &o) { return o.path == e.video; }))
            InProgressMark::clear(marksFolder, e.video);
        else
            marked.append(e);
    }
    if (marked.isEmpty() && untold.isEmpty())
        return false;
    m_thread = std::thread([this, marksFolder, marked, untold] {
        QList<RepairOutcome> outcomes = untold;
        for (const InProgressMark::Entry &e : marked) {
            if (m_cancel)
                break;
            RepairOutcome o = repairRecording(e.video, e.identity, &m_cancel, marksFolder);
            if (m_cancel && o.kind == RepairOutcome::Postponed)
                break; // ended by the program's exit: nothing to tell, the mark stays
            qCInfo(lcRepair).noquote() << "interrupted recording" << e.video << "->" << int(o.kind) << o.detail;
            const bool retry = o.kind == RepairOutcome::Postponed || o.kind == RepairOutcome::Changed;
            // The record is written before the mark goes, so the outcome is never lost between them.
            if (!retry && o.kind != RepairOutcome::Missing && !writeReport(marksFolder, o))
                qCWarning(lcRepair).noquote() << "cannot keep the outcome of" << e.video << "until it is told";
            if (!retry)
                InProgressMark::clear(marksFolder, e.video);
            outcomes.append(o);
        }
        m_done = true;
        if (!m_cancel)
            QMetaObject::invokeMethod(this, [this, outcomes] { Q_EMIT finished(outcomes); }, Qt::QueuedConnection);
    });
    return true;
}

void RecordingRepair::forgetReported(const QString &marksFolder)
{
    for (const QFileInfo &r : filesOldestFirst(marksFolder, kReportSuffix))
        QFile::remove(r.absoluteFilePath());
}

} // namespace engine
