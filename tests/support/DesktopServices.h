#pragma once
// Stand-ins for the desktop around the program, for the file operation, notice and hotkey tests: a
// private D-Bus session bus with a file manager and desktop portals of the test's own, and an
// xdg-open on PATH that writes down what it was given.
#include "platform/keyhook/PortalKeyHook.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>

// dbus-daemon on a private address, made the session bus of this process. Start it before the
// first use of the session bus: Qt keeps the first connection it makes.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
        m_daemon.start();
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (!m_address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }
    ~PrivateSessionBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(3000);
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// org.freedesktop.FileManager1 as a file manager offers it.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;
public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        shown.append(uris);
    }
};

// The OpenFile call of the desktop portal's OpenURI interface: what file the descriptor names
// and whether the chooser was asked for.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    QStringList files;
    QList<QVariantMap> options;
public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString &parentWindow, const QDBusUnixFileDescriptor &fd, const QVariantMap &opts)
    {
        Q_UNUSED(parentWindow);
        files << QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd.fileDescriptor()));
        options << opts;
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t"));
    }
};

// The desktop portal's GlobalShortcuts as a desktop offers it: sessions made and shortcuts bound
// as asked, each answered by the Response signal of the request; the test decides whether binding
// is granted, and sends Activated and Deactivated as a desktop does when the user presses and
// releases a shortcut.
class FakeShortcutsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    // The Response codes of a request: granted, cancelled by the user, ended otherwise.
    enum Answer : uint { Granted = 0, Cancelled = 1, Failed = 2 };
    struct Binding {
        QString session;
        keyhook::PortalShortcutList shortcuts;
    };

    FakeShortcutsPortal() { keyhook::registerPortalTypes(); }
    uint version() const { return 1; }

    Answer bindAnswer = Granted;
    QStringList sessions;
    QList<Binding> bindings;

    // Activated (or Deactivated) for a shortcut of the given session, the last one by default.
    void press(const QString &id, bool release = false, QString session = QString())
    {
        if (session.isEmpty())
            session = sessions.value(sessions.size() - 1);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                         release ? QStringLiteral("Deactivated") : QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0) << QVariantMap();
        QDBusConnection(m_connection).send(signal);
    }

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap &options)
    {
        const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                                    .arg(caller(), options.value(QStringLiteral("session_handle_token")).toString());
        sessions << session;
        return respond(options, Granted, {{QStringLiteral("session_handle"), session}});
    }
    // The list spelled out: D-Bus finds a slot by the registered name of each argument's type.
    QDBusObjectPath BindShortcuts(const QDBusObjectPath &session, const QList<keyhook::PortalShortcut> &shortcuts,
                                  const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow);
        bindings.append({session.path(), shortcuts});
        return respond(options, bindAnswer, {});
    }

private:
    QString m_connection;

    // The caller's unique name as the portal writes it into object paths.
    QString caller() const { return message().service().mid(1).replace(u'.', u'_'); }

    // The request's path is the portal's reply; its Response follows once the reply is out.
    QDBusObjectPath respond(const QVariantMap &options, uint answer, const QVariantMap &results)
    {
        m_connection = connection().name();
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(caller(), options.value(QStringLiteral("handle_token")).toString());
        const QString connectionName = m_connection;
        QTimer::singleShot(0, this, [connectionName, request, answer, results] {
            QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                             QStringLiteral("Response"));
            signal << answer << results;
            QDBusConnection(connectionName).send(signal);
        });
        return QDBusObjectPath(request);
    }
};

// A service on its own connection to the private bus, so that calls really cross the bus.
class BusService {
public:
    BusService(const QString &address, const QString &name, const QString &path, QObject *object,
               QDBusConnection::RegisterOptions options = QDBusConnection::ExportAllSlots)
        : m_connectionName(QStringLiteral("service-") + name),
          m_bus(QDBusConnection::connectToBus(address, m_connectionName))
    {
        m_ok = m_bus.isConnected() && m_bus.registerObject(path, object, options) && m_bus.registerService(name);
    }
    ~BusService() { QDBusConnection::disconnectFromBus(m_connectionName); }
    bool ok() const { return m_ok; }

private:
    QString m_connectionName;
    QDBusConnection m_bus;
    bool m_ok = false;
};

// An xdg-open first on PATH that appends its arguments, one a line, to a file.
class RecordingXdgOpen {
public:
    RecordingXdgOpen()
    {
        m_savedPath = qgetenv("PATH");
        QFile f(m_bin.filePath(QStringLiteral("xdg-open")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(log()).toUtf8());
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", (m_bin.path() + QLatin1Char(':') + QString::fromUtf8(m_savedPath)).toUtf8());
    }
    ~RecordingXdgOpen() { qputenv("PATH", m_savedPath); }
    QString log() const { return m_bin.filePath(QStringLiteral("xdg-open.log")); }
    QStringList calls() const
    {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void clear() const { QFile::remove(log()); }

private:
    QTemporaryDir m_bin;
    QByteArray m_savedPath;
};
