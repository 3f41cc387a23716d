/*
 * Hands files and folders to the desktop. Plain opening goes through the URL opener; choosing an
 * application and showing a file in its folder are D-Bus calls that fall back to the URL opener
 * when they fail. Replies arrive through the event loop, after the calling function has returned.
 */
#include "files/FileOperations.h"
#include "platform/desktop/UrlOpener.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace files {
namespace {

// Sends a call without waiting; `fallback` runs on the UI thread when the call fails (no such
// service, no bus, an error reply).
void callOrElse(const QDBusMessage &call, std::function<void()> fallback)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus the fallback runs at once, before this function returns, rather than later
    // from the event loop.
    if (!bus.isConnected()) {
        fallback();
        return;
    }
    // The application owns the watcher, so the call outlives whoever started it; the handler
    // deletes the watcher after the reply.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallback = std::move(fallback)](QDBusPendingCallWatcher *w) {
                         if (w->isError())
                             fallback();
                         w->deleteLater();
                     });
}

QString fileUrl(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

} // namespace

void openFile(const QString &path) { desktop::openUrl(fileUrl(path)); }

void openFolder(const QString &folder) { desktop::openUrl(fileUrl(folder)); }

void openFileWith(const QString &path)
{
    // The portal method takes an open descriptor instead of a path. O_CLOEXEC keeps the descriptor
    // out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        openFile(path);
        return;
    }
    // The message keeps its own duplicate of the descriptor.
    const QDBusUnixFileDescriptor descriptor(fd);
    ::close(fd);
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(PortalService), QLatin1String(PortalPath),
                                                       QLatin1String(OpenUriInterface), QStringLiteral("OpenFile"));
    // Order and types must match the portal method's signature; "writable" false agrees with the
    // read-only descriptor.
    call << QString() << QVariant::fromValue(descriptor)
         << QVariantMap{{QStringLiteral("ask"), true}, {QStringLiteral("writable"), false}};
    callOrElse(call, [path] { openFile(path); });
}

void showInFolder(const QString &path)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(FileManagerService),
                                                       QLatin1String(FileManagerPath),
                                                       QLatin1String(FileManagerService), QStringLiteral("ShowItems"));
    call << QStringList{fileUrl(path)} << QString();
    const QString folder = QFileInfo(path).absolutePath();
    // The folder is captured by value because the reply comes after this function's variables are
    // gone.
    callOrElse(call, [folder] { openFolder(folder); });
}

} // namespace files
