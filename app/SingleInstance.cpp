#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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
// Plain POSIX, so that a second start needs neither an application object nor a display.
// A Unix socket connects at once or not at all. Returns the connected descriptor or -1.
int connectToRunningCopy()
{
    const QByteArray path = QFile::encodeName(socketName());
    sockaddr_un address {};
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // Only a copy run by this same user is trusted with a request.
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
        qCWarning(lcInstance) << "the socket's listener is not this user's; starting normally";
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

bool notifyRunning()
{
    const int fd = connectToRunningCopy();
    if (fd < 0)
        return false;
    const bool sent = ::send(fd, ShowCommand.constData(), size_t(ShowCommand.size()), MSG_NOSIGNAL)
                      == ShowCommand.size();
    ::close(fd);
    return sent;
}

TInstanceServer::TInstanceServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TInstanceServer::acceptConnections);
}

TInstanceServer::~TInstanceServer()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd); // releases the lock
}

TInstanceServer::Result TInstanceServer::listen()
{
    const QString name = socketName();
    if (name.isEmpty())
        return Failed;
    // The lock decides between two starts in the same moment; the kernel drops it with the
    // process, so a copy that died never blocks the next start.
    const QByteArray lockPath = QFile::encodeName(name + QStringLiteral(".lock"));
    m_lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
        return OtherCopy;
    }
    // Without a lock file, a live copy still shows itself by accepting a connection. (Listening
    // with access options renames the new socket over the path, so this comes first.)
    if (m_lockFd < 0) {
        if (const int fd = connectToRunningCopy(); fd >= 0) {
            ::close(fd);
            return OtherCopy;
        }
    }
    if (QFileInfo::exists(name)) {
        qCDebug(lcInstance) << "replacing a socket left behind at" << name;
        QLocalServer::removeServer(name);
    }
    if (!m_server->listen(name))
        return Failed;
    qCDebug(lcInstance) << "listening on" << name;
    return Listening;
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

QString TInstanceServer::serverName() const { return m_server->fullServerName(); }

void TInstanceServer::acceptConnections()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            while (client->canReadLine())
                if (client->readLine(MaxLine + 1) == ShowCommand) {
                    qCDebug(lcInstance) << "show requested by a second start";
                    Q_EMIT showRequested();
                }
            // A peer that talks without ever ending a line is not a second start.
            if (client->bytesAvailable() > MaxLine)
                client->abort();
        });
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
