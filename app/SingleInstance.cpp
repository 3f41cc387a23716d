#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "orvinta.instance", QtWarningMsg)

namespace instance {
namespace {
const QByteArray ShowCommand = "show\n";
}

QString socketName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/vantorel-orvinta.sock");
    return QDir::tempPath() + QStringLiteral("/vantorel-orvinta-%1.sock").arg(::getuid());
}

bool notifyRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(ShowCommand);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

TInstanceServer::TInstanceServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TInstanceServer::acceptConnections);
}

bool TInstanceServer::listen()
{
    const QString name = socketName();
    // A live copy answers a connection. (Listening with access options renames the new socket
    // over the path, so the check has to come first.)
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500))
        return false;
    if (QFileInfo::exists(name)) {
        qCDebug(lcInstance) << "replacing a socket left behind at" << name;
        QLocalServer::removeServer(name);
    }
    if (!m_server->listen(name))
        return false;
    qCDebug(lcInstance) << "listening on" << name;
    return true;
}

QString TInstanceServer::serverName() const { return m_server->fullServerName(); }

void TInstanceServer::acceptConnections()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            while (client->canReadLine())
                if (client->readLine() == ShowCommand) {
                    qCDebug(lcInstance) << "show requested by a second start";
                    Q_EMIT showRequested();
                }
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
