#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace engine {

// A recording's "in progress" mark: a small file in the marks folder that names the video file.
// The recorder writes it before the file is created and removes it once the file is complete, so
// a mark that is still there at the next start names a recording the program never finished
// (killed, power lost, disk full before the trailer).
class InProgressMark {
public:
    // Which file a recording wrote: the device and inode it had when the recording opened it.
    struct Identity {
        quint64 device = 0;
        quint64 inode = 0;
        bool known = false;
        bool operator==(const Identity &o) const { return known && o.known && device == o.device && inode == o.inode; }
    };
    struct Entry {
        QString video;
        Identity identity;
    };

    // Process-wide folder of the marks (the data folder's subfolder), set once at start-up;
    // empty (the default) writes no marks.
    static void setFolder(const QString &folder);
    static QString folder();
    static QString folderIn(const QString &dataFolder);
    // The video files the marks in folder name, oldest mark first.
    static QStringList marked(const QString &folder);
    static QList<Entry> entries(const QString &folder);

    // The identity of the file at path now (unknown when there is none).
    static Identity identityOf(const QString &path);

    InProgressMark() = default;
    // Marks videoPath as in progress when a marks folder is set, with the identity of the file
    // at that path when there is one.
    explicit InProgressMark(const QString &videoPath);
    InProgressMark(InProgressMark &&other) noexcept;
    InProgressMark &operator=(InProgressMark &&other) noexcept;
    InProgressMark(const InProgressMark &) = delete;
    InProgressMark &operator=(const InProgressMark &) = delete;
    // Leaves the mark: a recording that was not finished is repaired at the next start.
    ~InProgressMark() = default;

    // The recording has created (opened) its file: the mark takes the file's identity, so that a
    // repair touches only this file.
    void recordIdentity();
    // The file is complete (or was never a recording): the mark goes.
    void clear();
    bool active() const { return !m_markPath.isEmpty(); }
    static void clear(const QString &folder, const QString &videoPath);
    static QString markPath(const QString &folder, const QString &videoPath);
    // The file at replacement is about to take videoPath's place (renamed over it): the mark in
    // folder takes the replacement's identity.
    static bool retarget(const QString &folder, const QString &videoPath, const QString &replacement);

private:
    bool write();
    QString m_markPath;
    QString m_videoPath;
};

struct RepairOutcome {
    enum Kind {
        Repaired,    // remuxed into a complete file that replaced the original
        Unreadable,  // nothing in it could be read: left as it is, mark removed
        Postponed,   // no room for the new file, or writing it failed: original untouched, mark kept
        Missing,     // the file is gone: mark removed
        Changed,     // another program wrote to the file during the repair: original untouched, mark kept
        Refused,     // the path no longer holds the recording's own file (another file, a link, not a
                     // recording's name): left alone, mark removed
    };
    QString path;
    Kind kind = Missing;
    QString detail; // why, for the log
};

// Remuxes an interrupted recording into a complete file of the same name and format (length in
// the header, index, keyframe flags; an MP4 in one piece with its index in front), keeping every
// packet that can be read. Also turns a finished fragmented MP4 into a plain one. Only a
// regular file with a recording's name and the given identity is touched. The new file is
// written beside the original and replaces it only after it has been read back and checked.
// Blocking; runs on a worker thread. cancel, when set, ends the work early (the original stays).
// marksFolder, when given, holds the file's mark, which follows the repaired copy.
RepairOutcome repairRecording(const QString &path, const InProgressMark::Identity &identity,
                              const std::atomic<bool> *cancel = nullptr, const QString &marksFolder = QString());
// The hidden file a repair of path writes before it replaces the original.
QString repairTempPath(const QString &path);

// The one message that tells the user what the repair at start-up did; empty when there is
// nothing to say.
QString repairReport(const QList<RepairOutcome> &outcomes);

// Repairs every recording still marked in a folder on its own thread and reports the outcomes
// once, on the owner's thread. Destroying it ends the work early and waits for the thread.
class RecordingRepair : public QObject {
    Q_OBJECT
public:
    explicit RecordingRepair(QObject *parent = nullptr);
    ~RecordingRepair() override;
    // Starts the work; nothing happens (and finished never comes) when no mark is found and
    // nothing is left to tell. Returns whether anything was marked or left to tell. What a
    // repair did is reported again at every start until forgetReported is called.
    bool start(const QString &marksFolder);
    // The user has been told: the records of what the repairs did go.
    static void forgetReported(const QString &marksFolder);
    bool running() const { return m_thread.joinable() && !m_done; }

Q_SIGNALS:
    void finished(const QList<engine::RepairOutcome> &outcomes);

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_done{false};
};

} // namespace engine

Q_DECLARE_METATYPE(engine::RepairOutcome)
