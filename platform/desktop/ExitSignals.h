#pragma once
#include <QObject>

class QSocketNotifier;

namespace desktop {

// SIGTERM, SIGINT and SIGHUP (a session manager at logout or shutdown, Ctrl+C, a closed terminal)
// as an event on the thread that owns this object: the handler only writes the signal's number
// into a pipe, and the event loop reads it. One watcher per process.
class ExitSignals : public QObject {
    Q_OBJECT
public:
    // Catches the exit signals from the first moment of the program's life: a signal that comes
    // before the watcher exists waits in the pipe and is reported by the first event loop that
    // runs after the watcher is made. Also ignores SIGXFSZ, so that a file size limit makes
    // writes fail with EFBIG (which every writer reports) instead of killing the program.
    // Called once, first thing in main; the handlers stay for the rest of the process.
    static void catchFromStart();

    // Takes over the pipe (made here when catchFromStart was not called).
    explicit ExitSignals(QObject *parent = nullptr);
    ~ExitSignals() override;
    bool active() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace desktop
