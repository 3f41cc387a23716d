#include "capture/RecordingSession.h"

#include "platform/desktop/Clock.h"
#include "platform/desktop/EventSound.h"
#include "files/FileList.h"
#include "files/FileTexts.h"
#include "engine/MediaInfo.h"
#include "platform/desktop/ProgramTexts.h"
#include "config/ProjectDir.h"
#include "config/Settings.h"
#include "grabber/TVideoGrabber.h"
#include "engine/Recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStorageInfo>
#include <QtConcurrent>

namespace capture {

using program::Clock;

namespace {
// The file list's State column of the row being recorded, and of the last one finished.
//: File list, State column: this file is being recorded now
QString recordState() { return RecordingSession::tr("Record"); }
//: File list, State column: this recording is finished and saved
QString doneState() { return RecordingSession::tr("Done"); }

QString frameSizeText(const TVideoGrabber *g)
{
    return QStringLiteral("%1 x %2").arg(g->VideoWidth()).arg(g->VideoHeight());
}
} // namespace

QString chooseFileName(const QString &folder, const QString &prefix, const QString &extension, int &counter,
                       const QSet<QString> &reserved)
{
    const auto name = [&](int n) { return folder + prefix + QString::number(n) + extension; };
    const auto taken = [&](const QString &path) { return reserved.contains(path) || QFileInfo::exists(path); };
    if (!taken(name(counter)))
        return name(counter);
    int k = counter + 1;
    while (taken(name(k)))
        ++k;
    counter = k + 1;
    return name(k);
}

qint64 ReadVideoDuration(const QString &path)
{
    engine::MediaInfo info;
    engine::probeMediaFile(path, &info);
    return info.durationHns / 10000000;
}

QString elapsedText(qint64 ms)
{
    const qint64 s = qMax<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(s % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

RecordingSession::RecordingSession(TVideoGrabber *grabber, files::FileListModel *list, QObject *parent)
    : QObject(parent), m_grabber(grabber), m_list(list),
      m_shutterSoundFile(folders::programDataFile(QStringLiteral("Camera.wav")))
{
    m_freeSpaceTimer.setInterval(3000);
    if (!QFileInfo::exists(m_shutterSoundFile))
        qWarning("The shutter sound %s is missing; snapshots play the desktop's camera sound instead.",
                 qPrintable(m_shutterSoundFile));
    connect(grabber, &TVideoGrabber::OnRecordingStarted, this, &RecordingSession::onRecordingStarted);
    connect(grabber, &TVideoGrabber::OnRecordingError, this,
            [this](TRecordingError error, const QString &message) { onRecordingError(error, message); });
    connect(grabber, &TVideoGrabber::OnRecordingCompleted, this,
            [this](const QString &file, bool) { onRecordingCompleted(file); });
    connect(grabber, &TVideoGrabber::OnFrameCaptureCompleted, this,
            [this](const QImage &, int, int, quint64, qint64, TFrameCaptureDest, const QString &file, bool ok, int) {
                onFrameCaptured(file, ok);
            });
    connect(&m_freeSpaceTimer, &QTimer::timeout, this, &RecordingSession::checkFreeSpace);
}

void RecordingSession::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    if (phase == Phase::Idle)
        m_freeSpaceTimer.stop();
    else if (!m_freeSpaceTimer.isActive())
        m_freeSpaceTimer.start();
    Q_EMIT phaseChanged(phase);
}

void RecordingSession::setRecordingFile(const QString &path)
{
    m_recordingFile = path;
    m_list->setRecordingFile(path);
}

bool RecordingSession::enoughFreeSpace(const QString &folder) const
{
    const QStorageInfo storage(folder);
    return !storage.isValid() || storage.bytesAvailable() >= m_minFreeBytes;
}

void RecordingSession::record(int outputFormat)
{
    if (recording())
        return;
    const int done = m_list->findState(doneState());
    if (done >= 0)
        m_list->setText(done, files::ColState, QString());

    const QString folder = config::settings().outputFolder();
    QDir().mkpath(folder);
    if (!enoughFreeSpace(folder)) {
        Q_EMIT userMessage(tr("Less than %1 MB are free on the disk of the output folder %2.\n\n"
                              "Free some space or choose another output folder to record.")
                               .arg(m_minFreeBytes / (1024 * 1024))
                               .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    const bool wmv = outputFormat != 0;
    const QString extension = wmv ? QStringLiteral(".wmv") : QStringLiteral(".avi");
    setRecordingFile(chooseFileName(folder, QStringLiteral("Videoclip"), extension, m_videoCounter));

    // One request carries the file, its container and everything it is recorded with down to the
    // engine; writing starts at once, with sound when the settings record it.
    engine::RecordingSettings request = m_grabber->recordingRequest(m_recordingFile, wmv);
    request.startHeld = false;
    if (!m_grabber->StartRecording(request)) {
        setRecordingFile(QString());
        Q_EMIT userMessage(tr("Can't Recording Video File"));
        return;
    }

    const QDateTime now = Clock::now();
    m_statusStartTime = now.time();
    files::FileRow row;
    row.caption = QFileInfo(m_recordingFile).fileName();
    files::SetFileIcon(m_recordingFile, row);
    row.date = files::DateTimeText(now);
    //: File list, Size column of the file being recorded
    row.size = tr("Recording");
    //: File list, Type column: %1 is the picture size ("640 x 480")
    row.type = tr("%1 Video").arg(frameSizeText(m_grabber));
    row.state = recordState();
    m_list->insertTop(row);
    Q_EMIT rowToSelect(0);
    m_recordingStart = now;
    m_display.title = QStringLiteral("00:00:00");
    m_display.trayIcon = 0;
    setPhase(Phase::Recording);
    clockTick();
    Q_EMIT displayChanged();
}

void RecordingSession::onRecordingStarted(const QString &file, bool success)
{
    if (success)
        return;
    const QString path = QFileInfo(file).absoluteFilePath();
    if (m_finishing.remove(path)) {
        // Stopped while the component still opened the file: nothing was recorded and nothing
        // is on disk, so the row goes without a word.
        m_list->removeRowAt(m_list->findCaption(QFileInfo(file).fileName()));
        return;
    }
    if (path != QFileInfo(m_recordingFile).absoluteFilePath())
        return;
    // The component could not open the file or its encoders and left nothing on disk: the start
    // is taken back as if it had been refused.
    m_list->removeRowAt(m_list->findCaption(QFileInfo(file).fileName()));
    setRecordingFile(QString());
    m_display.title.clear();
    m_display.trayIcon = 4;
    m_display.pauseImage = 2;
    setPhase(Phase::Idle);
    Q_EMIT displayChanged();
    QString why = m_grabber->LastErrorText();
    Q_EMIT userMessage(tr("Can't Recording Video File") + (why.isEmpty() ? QString() : "\n\n" + why));
}

void RecordingSession::pauseResume()
{
    if (!recording())
        return;
    const bool pausing = !paused();
    if (pausing) {
        m_pauseStart = Clock::now();
        m_display.trayIcon = 3;
    } else {
        m_recordingStart = Clock::now().addMSecs(-m_recordingStart.msecsTo(m_pauseStart));
        m_display.pauseImage = 2;
        m_display.trayIcon = 0;
    }
    setPhase(pausing ? Phase::Paused : Phase::Recording);
    Q_EMIT displayChanged();
    if (pausing)
        m_grabber->PauseRecording();
    else
        m_grabber->ResumeRecording();
}

void RecordingSession::stop()
{
    if (!recording())
        return;
    m_grabber->StopRecording();
    endRecording();
}

void RecordingSession::endRecording()
{
    // The preview runs on through a recording; a component that lost it gets it back.
    if (!m_grabber->IsPreviewStarted())
        m_grabber->StartPreview();
    m_finishing.insert(QFileInfo(m_recordingFile).absoluteFilePath());
    setRecordingFile(QString());
    m_display.trayIcon = 4;
    m_display.pauseImage = 2;
    //: Window title after a recording stopped; %1 is the program's name
    m_display.title = tr("%1 - Stop").arg(program::ProductName);
    setPhase(Phase::Idle);
    Q_EMIT displayChanged();
}

void RecordingSession::onRecordingError(TRecordingError error, const QString &message)
{
    if (!recording())
        return;
    const QString file = m_recordingFile;
    endRecording();
    // A lost camera has its own message, which the window gives once it is disconnected.
    if (error == re_DeviceLost)
        return;
    Q_EMIT userMessage(tr("The recording was stopped: %1\n\nWhat was recorded until then is saved in %2.")
                           .arg(message, QDir::toNativeSeparators(file)));
}

void RecordingSession::onRecordingCompleted(const QString &file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    // A recording that ended without a stop or an error report of its own.
    if (recording() && path == QFileInfo(m_recordingFile).absoluteFilePath())
        endRecording();
    if (!m_finishing.contains(path))
        return;
    // The probe opens the finished file: off the UI thread.
    auto *watcher = new QFutureWatcher<qint64>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
        watcher->deleteLater();
        m_finishing.remove(path);
        finishRow(path, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(ReadVideoDuration, path));
}

void RecordingSession::finishRow(const QString &file, qint64 seconds)
{
    const int row = m_list->findCaption(QFileInfo(file).fileName());
    if (row >= 0) {
        m_list->setText(row, files::ColSize,
                        files::sizeText(files::MegabyteText(QFileInfo(file).size()),
                                                   files::DurationText(seconds)));
        m_list->setText(row, files::ColState, doneState());
        m_list->UpdateFileCounts();
        Q_EMIT rowToSelect(row);
    }
    Q_EMIT recordingSaved(file);
}

void RecordingSession::checkFreeSpace()
{
    if (!recording() || enoughFreeSpace(QFileInfo(m_recordingFile).absolutePath()))
        return;
    const QString file = m_recordingFile;
    stop();
    Q_EMIT userMessage(tr("The recording was stopped because less than %1 MB are free on the disk of "
                          "the output folder.\n\nThe file %2 is saved.")
                           .arg(m_minFreeBytes / (1024 * 1024))
                           .arg(QDir::toNativeSeparators(file)));
}

void RecordingSession::statusTick()
{
    if (!recording())
        return;
    const QDateTime now = Clock::now();
    if (!paused()) {
        const QString elapsed = elapsedText(m_recordingStart.msecsTo(now));
        //: Window title while recording; %1 is the time recorded so far
        m_display.title = tr("%1 Recording").arg(elapsed);
        m_display.timeLabel = elapsed;
        const int row = m_list->findState(recordState());
        if (row >= 0)
            m_list->setText(row, files::ColSize,
                            files::sizeText(
                                files::MegabyteText(qint64(m_grabber->RecordingKBytesWrittenToDisk()) * 1024), elapsed));
    } else {
        m_blinkPhase = m_blinkPhase == 1 ? 0 : 1;
        const QString elapsed = elapsedText(m_recordingStart.msecsTo(m_pauseStart));
        m_display.timeLabel = elapsed;
        if (m_blinkPhase == 1) {
            //: Window title while the recording is paused; %1 is the time recorded so far
            m_display.title = tr("%1 Paused").arg(elapsed);
            m_display.pauseImage = 2;
            m_display.trayIcon = 3;
        } else {
            m_display.title = elapsed;
            m_display.pauseImage = 3;
            m_display.trayIcon = 2;
        }
    }
    Q_EMIT displayChanged();
}

void RecordingSession::clockTick()
{
    const QTime now = Clock::now().time();
    //: Status bar: the time the recording started
    m_display.startTime = tr("Start Time: %1").arg(files::DateTimeText(m_statusStartTime));
    //: Status bar: how long the recording has run
    m_display.elapsedTime = tr("Elapsed Time: %1").arg(files::DateTimeText(QTime(0, 0).addMSecs(m_statusStartTime.msecsTo(now))));
    Q_EMIT displayChanged();
}

void RecordingSession::snapshot(bool playSound)
{
    const QString folder = config::settings().outputFolder();
    QDir().mkpath(folder);
    const QString path = chooseFileName(folder, QStringLiteral("Snapshot"), QStringLiteral(".jpg"), m_snapshotCounter,
                                        m_reservedSnapshots);
    m_grabber->setFrameCaptureWithoutOverlay(true);
    if (!m_grabber->CaptureFrameTo(fc_JpegFile, path)) {
        Q_EMIT userMessage(tr("Can't capture image."));
        return;
    }
    m_reservedSnapshots.insert(path);
    if (playSound)
        desktop::playSoundFile(m_shutterSoundFile, "camera-shutter");
}

void RecordingSession::onFrameCaptured(const QString &file, bool success)
{
    m_reservedSnapshots.remove(file);
    const QFileInfo fi(file);
    files::FileRow row;
    row.caption = fi.fileName();
    files::SetFileIcon(file, row);
    row.date = files::DateTimeText(files::fileDate(fi.lastModified()));
    row.size = files::sizeText(files::MegabyteText(fi.size()));
    row.type = frameSizeText(m_grabber) + QStringLiteral(" JPG");
    // A capture that could not be written is listed all the same, marked so nobody takes it for a
    // saved picture.
    //: File list, State column: the snapshot could not be saved
    row.state = success ? QString() : tr("Failed");
    m_list->insertTop(row);
    Q_EMIT rowToSelect(0);
    if (success)
        Q_EMIT snapshotSaved(file);
}

} // namespace capture
