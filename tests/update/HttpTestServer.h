#pragma once
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

// A small HTTP/1.0 server on 127.0.0.1 for the update check's tests. Each path answers in its
// own way: a page, an error status, a redirect, a huge body, a trickle of one byte per interval,
// or an answer held back for a moment. Every request is recorded.
class HttpTestServer : public QTcpServer {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray location;         // sent as Location: with a 302
        bool sendLength = true;      // else the body ends when the connection closes
        int trickleIntervalMs = 0;   // > 0: the whole answer one byte per interval
        int delayMs = 0;             // answer only after this pause
    };

    HttpTestServer()
    {
        connect(this, &QTcpServer::newConnection, this, &HttpTestServer::accept);
    }
    bool start() { return listen(QHostAddress(QStringLiteral("127.0.0.1")), 0); }
    // The same server speaking https with the given certificate.
    bool startTls(const QSslCertificate &certificate, const QSslKey &key)
    {
        m_certificate = certificate;
        m_key = key;
        return start();
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(m_key.isNull() ? "http" : "https")
            .arg(serverPort())
            .arg(path);
    }

    void setRoute(const QString &path, const Route &route) { m_routes.insert(path, route); }
    void setPage(const QString &path, const QByteArray &body)
    {
        Route r;
        r.body = body;
        setRoute(path, r);
    }

    QStringList requests;    // paths, in the order they came
    int connections = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (m_key.isNull())
            return QTcpServer::incomingConnection(descriptor);
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = nextPendingConnection()) {
            ++connections;
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_pending[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
        requests << path;
        const Route route = m_routes.value(path, Route{404, "not here", {}, true, 0, 0});
        const QByteArray answer = response(route);
        QPointer<QTcpSocket> guard(socket);
        if (route.trickleIntervalMs > 0) {
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, answer, sent] {
                if (*sent >= answer.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(answer.mid((*sent)++, 1));
            });
            timer->start(route.trickleIntervalMs);
            return;
        }
        QTimer::singleShot(route.delayMs, socket, [guard, answer] {
            if (!guard)
                return;
            guard->write(answer);
            guard->disconnectFromHost();
        });
    }

    static QByteArray response(const Route &route)
    {
        QByteArray head = "HTTP/1.0 " + QByteArray::number(route.status) + " Test\r\n";
        if (!route.location.isEmpty())
            head += "Location: " + route.location + "\r\n";
        head += "Content-Type: text/html\r\n";
        if (route.sendLength)
            head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        return head + route.body;
    }

    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
