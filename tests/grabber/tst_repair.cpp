// Repair of recordings the program never finished: a child process records and is killed with
// SIGKILL, the way a crash or a power cut ends it; the next start finds the mark and remuxes.
#include "engine/FFmpeg.h"
#include "tests/support/MediaCheck.h"
#include "engine/Repair.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace engine;

namespace {

QString childPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/grabber_record_child"); }

// Records into path with marks in marks, and kills the recorder after the given time. The sound
// is the recorder's default unless an encoder is given.
bool killedRecording(const QString &path, const QString &marks, int ms, const QString &audioEncoder = {})
{
    QProcess child;
    QStringList args{path, QStringLiteral("60"), marks, QStringLiteral("tone")};
    if (!audioEncoder.isEmpty())
        args << audioEncoder;
    child.start(childPath(), args);
    if (!child.waitForReadyRead(10000) || !child.readAllStandardOutput().contains("recording"))
        return false;
    QTest::qWait(ms);
    ::kill(pid_t(child.processId()), SIGKILL);
    return child.waitForFinished(5000) && child.exitStatus() == QProcess::CrashExit;
}

// Records into path for the given time and lets the recording finish.
bool finishedRecording(const QString &path, double seconds, const QString &audioEncoder)
{
    QProcess child;
    child.start(childPath(), {path, QString::number(seconds), QString(), QStringLiteral("tone"), audioEncoder});
    return child.waitForFinished(20000) && child.exitStatus() == QProcess::NormalExit &&
           child.readAllStandardOutput().contains("finished 0");
}

// What the stream headers say of the streams' kind and units, one line each.
QStringList headerUnits(const QList<AviStreamHeader> &headers)
{
    QStringList lines;
    for (const AviStreamHeader &h : headers)
        lines << QStringLiteral("%1 sample size %2, scale %3, rate %4")
                     .arg(QString::fromLatin1(h.type)).arg(h.sampleSize).arg(h.scale).arg(h.rate);
    return lines;
}

// What the header says and whether a seek lands where it was asked to.
struct HeaderCheck {
    double videoSeconds = 0; // length from the header alone, 0 when it has none
    double landedAt = -1;    // time of the first picture read after seeking to the middle
};

HeaderCheck checkHeader(const QString &path)
{
    HeaderCheck h;
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return h;
    ff::InputPtr in(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return h;
    const int vi = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (vi < 0)
        return h;
    const AVStream *st = raw->streams[vi];
    if (st->duration > 0 && st->duration != AV_NOPTS_VALUE)
        h.videoSeconds = st->duration * av_q2d(st->time_base);
    else if (raw->duration > 0 && raw->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE)
        h.videoSeconds = raw->duration / double(AV_TIME_BASE); // Matroska: the whole file's length
    if (h.videoSeconds <= 0)
        return h;
    const qint64 target = qint64(h.videoSeconds / 2 / av_q2d(st->time_base));
    if (av_seek_frame(raw, vi, target, AVSEEK_FLAG_BACKWARD) < 0)
        return h;
    ff::PacketPtr pkt = ff::makePacket();
    while (av_read_frame(raw, pkt.get()) >= 0) {
        const bool picture = pkt->stream_index == vi && pkt->pts != AV_NOPTS_VALUE;
        if (picture)
            h.landedAt = pkt->pts * av_q2d(st->time_base);
        av_packet_unref(pkt.get());
        if (picture)
            break;
    }
    return h;
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

QList<RepairOutcome> runRepair(const QString &marks, bool *started)
{
    RecordingRepair repair;
    QSignalSpy done(&repair, &RecordingRepair::finished);
    *started = repair.start(marks);
    if (!*started || !done.wait(30000))
        return {};
    return done.first().first().value<QList<RepairOutcome>>();
}

} // namespace

class TestRepair : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void killedRecordingComesBackComplete_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("audioCodec"); // for the check by two readers, "" = none
        QTest::newRow("AVI") << "avi" << "";
        QTest::newRow("WMV") << "wmv" << "";
        QTest::newRow("MP4") << "mp4" << "aac";
        QTest::newRow("MKV") << "mkv" << "opus";
    }
    void killedRecordingComesBackComplete()
    {
        QFETCH(QString, ext);
        QFETCH(QString, audioCodec);
        const QString marks = m_dir.filePath("marks-" + ext);
        const QString path = m_dir.filePath("Videoclip1." + ext);
        QVERIFY(killedRecording(path, marks, 5000));
        QCOMPARE(InProgressMark::marked(marks), QStringList{path});

        // Killed 5 s after it started: at most the last 2 s are lost.
        const Decoded before = decodeFile(path);
        QVERIFY(before.ok);
        QVERIFY2(before.videoFrames >= 20 * (5 - 2), qPrintable(QString::number(before.videoFrames)));
        if (ext == "avi" || ext == "wmv")
            QCOMPARE(checkHeader(path).videoSeconds, 0.0); // no length: nothing to seek with
        const QDateTime recordedAt = QFileInfo(path).lastModified();

        bool started = false;
        const QList<RepairOutcome> outcomes = runRepair(marks, &started);
        QVERIFY(started);
        QCOMPARE(outcomes.size(), 1);
        QVERIFY2(outcomes[0].kind == RepairOutcome::Repaired, qPrintable(outcomes[0].detail));
        QVERIFY(repairReport(outcomes).contains("Videoclip1." + ext));

        // Everything that decoded before is still there, the header says how long, seeking works.
        const Decoded after = decodeFile(path);
        QVERIFY(after.ok);
        QCOMPARE(after.videoCodec, before.videoCodec);
        QCOMPARE(after.videoTag, before.videoTag);
        QCOMPARE(after.audioCodec, before.audioCodec);
        QCOMPARE(after.videoFrames, before.videoFrames);
        QVERIFY2(after.audioSeconds() >= before.audioSeconds() - 0.05,
                 qPrintable(QStringLiteral("%1 < %2").arg(after.audioSeconds()).arg(before.audioSeconds())));
        const HeaderCheck h = checkHeader(path);
        QVERIFY2(std::abs(h.videoSeconds - before.videoFrames / 20.0) <= 0.1, qPrintable(QString::number(h.videoSeconds)));
        // On the keyframe before the middle: MPEG-4 v2 and WMV2 have one every 12 pictures, H.264
        // at least every kKeyframeSeconds.
        const double keyframeGap = audioCodec.isEmpty() ? 1.0 : kKeyframeSeconds + 0.2;
        QVERIFY2(std::abs(h.landedAt - h.videoSeconds / 2) <= keyframeGap, qPrintable(QString::number(h.landedAt)));
        QCOMPARE(QFileInfo(path).lastModified(), recordedAt);
        if (!audioCodec.isEmpty()) {
            const QStringList faults = readerFaults(path, after.videoSeconds(), "h264", audioCodec);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        }
        if (ext == "mp4") // one piece with its index in front
            QCOMPARE(mp4Boxes(path), (QStringList{"ftyp", "moov", "free", "mdat"}));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Videoclip1." + ext});

        // Every picture is flagged as what it is: a keyframe or one that depends on earlier ones.
        const KeyframeCheck keys = checkKeyframes(path);
        QVERIFY(keys.ok && keys.decodedKeys < keys.pictures);
        QCOMPARE(keys.mismatched, 0);

        // Until the user has been told, the next start tells again without repairing; after
        // that it finds nothing to do.
        QVERIFY(InProgressMark::marked(marks).isEmpty());
        const QList<RepairOutcome> untold = runRepair(marks, &started);
        QVERIFY(started);
        QCOMPARE(untold.size(), 1);
        QCOMPARE(int(untold[0].kind), int(RepairOutcome::Repaired));
        RecordingRepair::forgetReported(marks);
        runRepair(marks, &started);
        QVERIFY(!started);
        QFile::remove(path);
    }

    // The repaired file's stream headers are those of a finished recording: the pictures and the
    // sound are counted in the same units, and each length counts everything the file holds.
    void repairedHeadersMatchFinished_data()
    {
        QTest::addColumn<QString>("encoder");
        QTest::newRow("MP3") << "libmp3lame";
        QTest::newRow("AC-3") << "ac3";
        QTest::newRow("IMA ADPCM") << "adpcm_ima_wav";
        QTest::newRow("PCM") << "pcm_s16le";
    }
    void repairedHeadersMatchFinished()
    {
        QFETCH(QString, encoder);
        const QString finished = m_dir.filePath("finished-" + encoder + ".avi");
        const QString repaired = m_dir.filePath("Videoclip5-" + encoder + ".avi");
        const QString marks = m_dir.filePath("marks-headers-" + encoder);
        QVERIFY(finishedRecording(finished, 2, encoder));
        QVERIFY(killedRecording(repaired, marks, 2500, encoder));
        bool started = false;
        const QList<RepairOutcome> outcomes = runRepair(marks, &started);
        QVERIFY(started);
        QCOMPARE(outcomes.size(), 1);
        QVERIFY2(outcomes[0].kind == RepairOutcome::Repaired, qPrintable(outcomes[0].detail));
        RecordingRepair::forgetReported(marks);

        const QList<AviStreamHeader> want = aviStreamHeaders(finished);
        QCOMPARE(want.size(), 2);
        QCOMPARE(headerUnits(aviStreamHeaders(repaired)), headerUnits(want));
        for (const QString &path : {finished, repaired}) {
            const Decoded d = decodeFile(path);
            QVERIFY(d.videoFrames > 20 && d.audioSeconds() > 1);
            for (const AviStreamHeader &h : aviStreamHeaders(path)) {
                const double held = h.type == "vids" ? d.videoSeconds() : d.audioSeconds();
                QVERIFY2(std::abs(h.seconds() - held) < 0.001,
                         qPrintable(QStringLiteral("%1: the %2 header says %3 s (length %4) for %5 s")
                                        .arg(QFileInfo(path).fileName(), QString::fromLatin1(h.type))
                                        .arg(h.seconds()).arg(h.length).arg(held)));
            }
        }
        QFile::remove(finished);
        QFile::remove(repaired);
    }

    void finishedRecordingLeavesNoMark()
    {
        const QString marks = m_dir.filePath("marks-done");
        const QString path = m_dir.filePath("done.avi");
        QProcess child;
        child.start(childPath(), {path, QStringLiteral("1"), marks});
        QVERIFY(child.waitForReadyRead(10000));
        QCOMPARE(InProgressMark::marked(marks), QStringList{path}); // marked while it runs
        QVERIFY(child.waitForFinished(15000));
        QVERIFY(child.readAllStandardOutput().contains("finished 0"));
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(InProgressMark::marked(marks).isEmpty());
        QFile::remove(path);
    }

    // The rewrite of a finished MP4 into one piece cannot be written (a folder takes the copy's
    // name, refusing it as a full disk does): the fragmented file stays, complete and playable by
    // both readers (GStreamer's discoverer tells the length of its first fragments only), no mark
    // is left, and the user is told once.
    void fragmentedMp4KeptWhenTheRewriteIsRefused()
    {
        const QString marks = m_dir.filePath("marks-kept");
        const QString path = m_dir.filePath("Videoclip6.mp4");
        QVERIFY(QDir().mkpath(repairTempPath(path)));
        QProcess child;
        child.start(childPath(), {path, QStringLiteral("3"), marks, QStringLiteral("tone")});
        QVERIFY(child.waitForFinished(30000));
        const QByteArray out = child.readAllStandardOutput();
        QVERIFY2(out.contains("finished 0 ") && out.count("in the fragments it was recorded in") == 1, out.constData());
        QVERIFY(InProgressMark::marked(marks).isEmpty());
        QVERIFY2(mp4Boxes(path).contains("moof"), qPrintable(mp4Boxes(path).join(' ')));
        const Decoded d = decodeFile(path);
        QVERIFY2(d.ok && d.videoFrames >= 50, qPrintable(QString::number(d.videoFrames)));
        const QStringList faults = readerFaults(path, d.videoSeconds(), "h264", "aac", false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(QDir().rmdir(repairTempPath(path)));
        QFile::remove(path);
    }

    // A mark for a file that is not a recording at all, one for a file that is gone, and one
    // that names nothing: the file stays as it is and is reported, and every mark goes.
    void unreadableFilesAreLeftAndReported()
    {
        const QString marks = m_dir.filePath("marks-bad");
        const QString garbage = m_dir.filePath("Videoclip7.avi");
        const QString empty = m_dir.filePath("Videoclip8.avi");
        const QString gone = m_dir.filePath("Videoclip9.avi");
        {
            QFile f(garbage);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(20000, 'x'));
            QFile e(empty);
            QVERIFY(e.open(QIODevice::WriteOnly));
        }
        InProgressMark::setFolder(marks);
        InProgressMark m1(garbage), m2(empty), m3(gone);
        InProgressMark::setFolder(QString());
        {
            QFile junk(QDir(marks).filePath("0123.mark"));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("relative/path.avi\n");
        }
        const QByteArray garbageDigest = digest(garbage);
        QCOMPARE(InProgressMark::marked(marks).size(), 3);

        bool started = false;
        const QList<RepairOutcome> outcomes = runRepair(marks, &started);
        QVERIFY(started);
        QCOMPARE(outcomes.size(), 3);
        for (const RepairOutcome &o : outcomes)
            QCOMPARE(int(o.kind), int(o.path == gone ? RepairOutcome::Missing : RepairOutcome::Unreadable));
        QCOMPARE(digest(garbage), garbageDigest);
        QCOMPARE(QFileInfo(empty).size(), 0);
        const QString report = repairReport(outcomes);
        QVERIFY(report.contains("cannot be read") && report.contains("Videoclip7.avi") &&
                report.contains("Videoclip8.avi"));
        QVERIFY(!report.contains("Videoclip9.avi"));
        QVERIFY(QDir(marks).entryList({"*.mark"}, QDir::Files).isEmpty());
        RecordingRepair::forgetReported(marks);
        QVERIFY(QDir(marks).entryList(QDir::Files).isEmpty());
        QFile::remove(garbage);
        QFile::remove(empty);
    }

    // The disk refuses the new file (here a file size limit): the original stays byte for byte,
    // nothing half-written is left, and the mark stays for the next start, which succeeds.
    void refusedCopyLeavesOriginalForNextStart()
    {
        const QString marks = m_dir.filePath("marks-full");
        const QString path = m_dir.filePath("Videoclip3.avi");
        QVERIFY(killedRecording(path, marks, 2000));
        const QByteArray original = digest(path);
        const int frames = decodeFile(path).videoFrames;

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        small.rlim_cur = rlim_t(QFileInfo(path).size() / 2);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        bool started = false;
        const QList<RepairOutcome> refused = runRepair(marks, &started);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &old) == 0);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(int(refused[0].kind), int(RepairOutcome::Postponed));
        QVERIFY(repairReport(refused).contains("next start"));
        QCOMPARE(digest(path), original);
        QCOMPARE(QDir(m_dir.path()).entryList({"*Videoclip3*"}, QDir::Files | QDir::Hidden), QStringList{"Videoclip3.avi"});
        QCOMPARE(InProgressMark::marked(marks), QStringList{path});

        const QList<RepairOutcome> again = runRepair(marks, &started);
        QCOMPARE(again.size(), 1);
        QVERIFY2(again[0].kind == RepairOutcome::Repaired, qPrintable(again[0].detail));
        QCOMPARE(decodeFile(path).videoFrames, frames);
        QVERIFY(checkHeader(path).videoSeconds > 0);
        QFile::remove(path);
    }
};

QTEST_MAIN(TestRepair)
#include "tst_repair.moc"
