#pragma once
#include <QObject>

class QSocketNotifier;

namespace desktop {

// SIGTERM, SIGINT and SIGHUP (a session manager at logout or shutdown, Ctrl+C, a closed terminal)
// as an event on the thread that owns this object: the handler only writes the signal's number
// into a pipe, and the event loop reads it. One watcher per process; while it lives the signals
// no longer end the program by themselves.
class ExitSignals : public QObject {
    Q_OBJECT
public:
    explicit ExitSignals(QObject *parent = nullptr);
    ~ExitSignals() override; // the default actions return
    bool active() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace desktop
