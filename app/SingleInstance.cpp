#include "app/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QLoggingCategory>
#include <QWidget>

#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "orvinta.instance", QtWarningMsg)

namespace instance {
namespace {
const QByteArray ShowCommand = "show\n";
constexpr qint64 MaxLine = 64;
}

namespace {
// A folder fit to hold the socket: a real directory (not a link), owned by this user, that
// nobody else may enter or write. Created 0700 when missing. The reason when not fit.
QString privateFolderProblem(const QString &folder, bool create)
{
    const QByteArray path = QFile::encodeName(folder);
    if (create && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("cannot create %1: %2").arg(folder, QString::fromLocal8Bit(strerror(errno)));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return QStringLiteral("cannot examine %1: %2").arg(folder, QString::fromLocal8Bit(strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (st.st_uid != ::getuid())
        return QStringLiteral("%1 belongs to another user").arg(folder);
    if (st.st_mode & 077)
        return QStringLiteral("%1 is open to other users").arg(folder);
    return {};
}
} // namespace

QString socketName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString problem = privateFolderProblem(runtime, false);
        if (problem.isEmpty())
            return runtime + QStringLiteral("/vantorel-orvinta.sock");
        qCWarning(lcInstance).noquote() << "runtime folder not used:" << problem;
    }
    // The shared temporary folder is everybody's: the socket goes into a folder of this user's own.
    const QString folder = QDir::tempPath() + QStringLiteral("/vantorel-orvinta-%1").arg(::getuid());
    const QString problem = privateFolderProblem(folder, true);
    if (!problem.isEmpty()) {
        qCWarning(lcInstance).noquote() << "no single-instance socket:" << problem;
        return {};
    }
    return folder + QStringLiteral("/instance.sock");
}

namespace {
sockaddr_un addressOf(const QByteArray &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

bool fitsAddress(const QByteArray &path)
{
    return !path.isEmpty() && path.size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

// Plain POSIX, so that a second start needs neither an application object nor a display.
// A running copy whose queue of new connections is full makes connect wait: for one second at
// most, then the caller asks again or starts normally.
posix::UniqueFd connectToRunningCopy()
{
    const QByteArray path = QFile::encodeName(socketName());
    if (!fitsAddress(path))
        return {};
    posix::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd)
        return {};
    const timeval timeout {1, 0};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return {};
    // Only a copy run by this same user is trusted with a request.
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
        qCWarning(lcInstance) << "the socket's listener is not this user's; starting normally";
        return {};
    }
    return fd;
}
} // namespace

bool notifyRunning()
{
    const posix::UniqueFd fd = connectToRunningCopy();
    return fd && ::send(fd.get(), ShowCommand.constData(), size_t(ShowCommand.size()), MSG_NOSIGNAL)
                     == ShowCommand.size();
}

bool waitAndNotify(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (notifyRunning())
            return true;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

TInstanceServer::TInstanceServer(QObject *parent)
    : QObject(parent), m_acceptRetry(new QTimer(this)), m_idleSweep(new QTimer(this))
{
    m_acceptRetry->setSingleShot(true);
    m_acceptRetry->setInterval(AcceptRetryMs);
    connect(m_acceptRetry, &QTimer::timeout, this, [this] {
        m_acceptNotifier->setEnabled(true);
        acceptConnections();
    });
    m_idleSweep->setInterval(IdleMs / 4);
    connect(m_idleSweep, &QTimer::timeout, this, &TInstanceServer::dropIdlePeers);
}

TInstanceServer::~TInstanceServer()
{
    m_peers.clear();
    delete m_acceptNotifier;
    if (m_listener)
        ::unlink(QFile::encodeName(m_path).constData());
    // m_lock goes last: the next copy may take over once the socket is gone
}

TInstanceServer::Result TInstanceServer::listen()
{
    const QString name = socketName();
    const QByteArray path = QFile::encodeName(name);
    if (!fitsAddress(path))
        return Failed;
    // The lock decides between two starts in the same moment; the kernel drops it with the
    // process, so a copy that died never blocks the next start.
    m_lock.reset(::open(QFile::encodeName(name + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (m_lock && ::flock(m_lock.get(), LOCK_EX | LOCK_NB) != 0) {
        m_lock.reset();
        return OtherCopy;
    }
    // Without a lock file, a live copy still shows itself by accepting a connection.
    if (!m_lock && connectToRunningCopy())
        return OtherCopy;
    if (QFileInfo::exists(name)) {
        qCDebug(lcInstance) << "replacing a socket left behind at" << name;
        ::unlink(path.constData());
    }
    posix::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const sockaddr_un address = addressOf(path);
    // The folder is private already; the socket itself is made the user's alone before anyone
    // can connect (that needs listen()).
    if (!fd || ::bind(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        qCWarning(lcInstance) << "cannot make the socket" << name << strerror(errno);
        return Failed;
    }
    if (::chmod(path.constData(), 0600) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
        qCWarning(lcInstance) << "cannot listen on" << name << strerror(errno);
        ::unlink(path.constData());
        return Failed;
    }
    m_listener = std::move(fd);
    m_path = name;
    m_acceptNotifier = new QSocketNotifier(m_listener.get(), QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &TInstanceServer::acceptConnections);
    qCDebug(lcInstance) << "listening on" << name;
    return Listening;
}

QString TInstanceServer::serverName() const { return m_path; }

void TInstanceServer::acceptConnections()
{
    for (;;) {
        posix::UniqueFd fd(::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors or memory: the waiting peers stay queued; try again soon
                // rather than spin on a socket that stays readable.
                if (!m_acceptFailing)
                    qCWarning(lcInstance) << "cannot accept a connection:" << strerror(errno) << "- trying again";
                m_acceptFailing = true;
                m_acceptNotifier->setEnabled(false);
                m_acceptRetry->start();
            }
            return;
        }
        m_acceptFailing = false;
        if (int(m_peers.size()) >= MaxPeers) {
            qCDebug(lcInstance) << "too many connections: dropping the oldest";
            dropPeer(&m_peers.front());
        }
        Peer &peer = m_peers.emplace_back();
        peer.fd = std::move(fd);
        peer.since.start();
        peer.notifier = std::make_unique<QSocketNotifier>(peer.fd.get(), QSocketNotifier::Read);
        Peer *p = &peer;
        connect(peer.notifier.get(), &QSocketNotifier::activated, this, [this, p] { readPeer(p); });
        m_idleSweep->start();
        readPeer(p); // a second start has usually sent its line already
    }
}

void TInstanceServer::readPeer(Peer *peer)
{
    char buffer[MaxLine + 1];
    for (;;) {
        const ssize_t n = ::recv(peer->fd.get(), buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            dropPeer(peer); // the peer is done (or its connection failed)
            return;
        }
        peer->line.append(buffer, n);
        qsizetype end;
        while ((end = peer->line.indexOf('\n')) >= 0) {
            if (peer->line.left(end + 1) == ShowCommand) {
                qCDebug(lcInstance) << "show requested by a second start";
                Q_EMIT showRequested();
            }
            peer->line.remove(0, end + 1);
        }
        // A peer that talks without ever ending a line is not a second start.
        if (peer->line.size() > MaxLine) {
            dropPeer(peer);
            return;
        }
    }
}

void TInstanceServer::dropPeer(Peer *peer)
{
    // Called from the peer's own notifier: the notifier is deleted once its signal has returned.
    peer->notifier->setEnabled(false);
    peer->notifier.release()->deleteLater();
    m_peers.remove_if([peer](const Peer &p) { return &p == peer; });
    if (m_peers.empty())
        m_idleSweep->stop();
}

void TInstanceServer::dropIdlePeers()
{
    while (!m_peers.empty() && m_peers.front().since.hasExpired(IdleMs)) {
        qCDebug(lcInstance) << "dropping a connection that sent nothing";
        dropPeer(&m_peers.front());
    }
}

void showInstanceOf(QWidget *mainWindow)
{
    if (mainWindow->isMinimized()) {
        mainWindow->showNormal();
        return;
    }
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window)
        window = mainWindow;
    if (window->isVisible() && window->isEnabled()) {
        window->raise();
        window->activateWindow();
    }
}

} // namespace instance
