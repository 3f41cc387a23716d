#pragma once
#include "engine/CaptureEnums.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class TVideoGrabber;
namespace files { class FileListModel; }

namespace capture {

// The name rule of recordings and snapshots: folder + prefix + counter + extension while no such
// file exists (nor is reserved); otherwise the smallest free number above the counter, and the
// counter moves one past it.
QString chooseFileName(const QString &folder, const QString &prefix, const QString &extension, int &counter,
                       const QSet<QString> &reserved = {});

// The whole seconds a finished video lasts (remainder dropped); 0 when the file cannot be read.
// Opens the file: call it off the UI thread.
qint64 ReadVideoDuration(const QString &path);

// A span as "hh:mm:ss" with the hours within a day, as the status display shows elapsed time.
QString elapsedText(qint64 ms);

// What the window shows of the recording: the widgets follow these values, set only here.
struct RecordingDisplay {
    QString title;        // application title (the task bar text); empty: the window's own
    QString timeLabel = QStringLiteral("00:00:00");
    int trayIcon = 4;     // TrayIcon: 4 idle, 0 recording, 3 / 2 paused (alternating)
    int pauseImage = 2;   // ToolButton13: 2 pause, 3 alternate pause picture
    QString startTime, elapsedTime; // status bar panels 0 and 1
};

// One run's recording and snapshot state on the UI thread: the file being recorded, the counters
// of both name rules, the elapsed time with its pauses, and the rows these add to the file list.
// The capture component does the work; its start and completion events arrive here, so nothing
// waits for a file to open or to be finished.
class RecordingSession : public QObject {
    Q_OBJECT
public:
    enum class Phase { Idle, Recording, Paused };
    static constexpr qint64 DefaultMinFreeBytes = qint64(200) * 1024 * 1024;

    RecordingSession(TVideoGrabber *grabber, files::FileListModel *list, QObject *parent = nullptr);

    // The recording's state: every other layer observes it through phaseChanged.
    Phase phase() const { return m_phase; }
    bool recording() const { return !m_recordingFile.isEmpty(); }
    bool paused() const { return m_phase == Phase::Paused; }
    const RecordingDisplay &display() const { return m_display; }
    // Recordings stopped whose files are still being finished.
    bool finishing() const { return !m_finishing.isEmpty(); }

    // Record: clears the last "Done" marker, picks the next "Videoclip" name (with the extension
    // of the container the OutputFormat value stands for) and starts recording that file;
    // refuses with a message when the output folder's disk is nearly full. The list row and the Recording state come at once; a
    // start the component reports as failed afterwards is taken back.
    void record(int outputFormat);
    void pauseResume();
    // Stops the recording; the row gets its final size and duration once the file is complete.
    void stop();
    // Saves the current frame without overlays as the next "Snapshot" name; the name is reserved
    // until its completion, so quick requests never share a file.
    void snapshot(bool playSound);

    // Timer5 (500 ms) and Timer2 (1000 ms) ticks.
    void statusTick();
    void clockTick();

    // The file being recorded (empty when idle) and the number the next recording's name tries.
    const QString &recordingFile() const { return m_recordingFile; }
    int videoCounter() const { return m_videoCounter; }

    // Below this many free bytes on the output folder's disk a recording does not start, and a
    // running one is stopped the normal way, so its file is finished with header and index. The
    // disk is looked at every interval (3 s unless set) while a recording runs.
    void setMinFreeBytes(qint64 bytes) { m_minFreeBytes = bytes; }
    void setFreeSpaceCheckInterval(int ms) { m_freeSpaceTimer.setInterval(ms); }

Q_SIGNALS:
    void phaseChanged(capture::RecordingSession::Phase phase);
    void displayChanged();
    // A row to select, focus and scroll into view.
    void rowToSelect(int row);
    // A refusal or a failure the user must hear about.
    void userMessage(const QString &text);
    // A recording's file is complete and its row final; a snapshot's file is written.
    void recordingSaved(const QString &path);
    void snapshotSaved(const QString &path);

private:
    void setPhase(Phase phase);
    void setRecordingFile(const QString &path);
    // The Stop command's steps after the component has been told to stop (or has stopped by itself).
    void endRecording();
    void onRecordingStarted(const QString &file, bool success);
    void onRecordingError(TRecordingError error, const QString &message);
    void onRecordingCompleted(const QString &file);
    void finishRow(const QString &file, qint64 seconds);
    void onFrameCaptured(const QString &file, bool success);
    void checkFreeSpace();
    bool enoughFreeSpace(const QString &folder) const;

    TVideoGrabber *m_grabber;
    files::FileListModel *m_list;
    const QString m_shutterSoundFile; // "Camera.wav" in the program's data folder
    QString m_recordingFile;
    int m_videoCounter = 1;
    int m_snapshotCounter = 1;
    QDateTime m_recordingStart, m_pauseStart;
    QTime m_statusStartTime;
    int m_blinkPhase = 0; // Timer5's tag: changes only while paused, never reset
    qint64 m_minFreeBytes = DefaultMinFreeBytes;
    Phase m_phase = Phase::Idle;
    RecordingDisplay m_display;
    QSet<QString> m_finishing;
    QSet<QString> m_reservedSnapshots;
    QTimer m_freeSpaceTimer;
};

} // namespace capture
