#pragma once
#include "platform/posix/UniqueFd.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <list>
#include <memory>

class QSocketNotifier;
class QTimer;
class QWidget;

// One running copy per user and desktop session. The running copy listens on a local socket
// that only its user can open; a second start connects, sends "show" and ends.
namespace instance {

// Where the socket lives: "$XDG_RUNTIME_DIR/vantorel-orvinta.sock" when that folder exists and
// is private to the user, else "<temp>/vantorel-orvinta-<uid>/instance.sock" in a folder of the
// user's own (made 0700, checked with lstat). Empty when no such folder can be had: the program
// then runs without the check.
QString socketName();

// Asks a running copy to show itself. Returns true when one took the request (the caller then
// ends). Needs no application object.
bool notifyRunning();

// Asks again until a copy that is starting at this moment listens, for up to timeoutMs.
bool waitAndNotify(int timeoutMs);

// The running copy's side: emits showRequested() for every "show" a later start sends.
// A second start connects, sends its line and goes within milliseconds, so the server keeps at
// most MaxPeers connections and drops any that stay quiet for IdleMs: a flood of half-open
// connections cannot use up the program's descriptors. When accepting fails all the same (the
// process is out of descriptors), it pauses and listens on.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(QObject *parent = nullptr);
    ~TInstanceServer() override;

    enum Result { Listening, OtherCopy, Failed };
    // Takes the instance lock ("<socket>.lock", held until this object goes) and the socket
    // name; a socket left behind by a copy that died is replaced. OtherCopy: another copy holds
    // the lock. Failed: no socket could be made (the program then runs without the check).
    Result listen();
    QString serverName() const;

    static constexpr int MaxPeers = 8;
    static constexpr int IdleMs = 2000;
    static constexpr int AcceptRetryMs = 250;

Q_SIGNALS:
    void showRequested();

private:
    struct Peer {
        posix::UniqueFd fd;
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray line;
        QElapsedTimer since;
    };
    void acceptConnections();
    void readPeer(Peer *peer);
    void dropPeer(Peer *peer);
    void dropIdlePeers();

    posix::UniqueFd m_lock; // held while this copy runs
    posix::UniqueFd m_listener;
    QString m_path;
    QSocketNotifier *m_acceptNotifier = nullptr;
    QTimer *m_acceptRetry;
    bool m_acceptFailing = false; // told once per stretch
    QTimer *m_idleSweep;
    std::list<Peer> m_peers; // oldest first
};

// The running copy's answer to "show": restore the main window when it is minimised; otherwise
// bring the most recently active window (a modal dialog, else the main window) to the front when
// it is visible and enabled. A window hidden in the tray stays hidden.
void showInstanceOf(QWidget *mainWindow);

} // namespace instance
