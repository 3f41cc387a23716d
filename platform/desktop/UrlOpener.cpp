/*
 * Passes an address along a chain of callbacks that ends in a single answer. openUrl wraps the
 * caller's handler in `tell`, which logs a failure, and calls it at once when Qt takes the
 * address. Otherwise runXdgOpen answers through its own callback, and only a failure there leads
 * to runBrowserVariable.
 */
#include "platform/desktop/UrlOpener.h"
#include "platform/desktop/ProgramTexts.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace desktop {
namespace {

Q_LOGGING_CATEGORY(lcLinks, "orvinta.links")

// Runs xdg-open without waiting for it; `next` gets whether it ended well, from the event loop
// (or at once when there is no xdg-open).
void runXdgOpen(const QString &address, OpenFinished next)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        next(false);
        return;
    }
    // Has no parent, since it has to outlive this call; whichever handler below answers also
    // deletes it, with deleteLater because the object is still emitting its signal.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({address});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Exactly one answer: the exit, or the failure to start (which has no exit).
    QObject::connect(process, &QProcess::finished, process, [process, next](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        next(status == QProcess::NormalExit && code == 0);
    });
    // A crash raises this signal as well as `finished`, so everything but a failed start is left
    // to the handler above; otherwise `next` would run twice.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, next](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        next(false);
    });
    process->start();
}

bool runBrowserVariable(const QString &address)
{
    const QString browsers = qEnvironmentVariable("BROWSER");
    for (const QString &entry : browsers.split(u':', Qt::SkipEmptyParts)) {
        // Split before the address is put in, so that an address with spaces or quotes stays one
        // argument: "viewer -n %s" gives three words, and only the last changes.
        QStringList words = QProcess::splitCommand(entry);
        if (words.isEmpty())
            continue;
        bool placed = false;
        for (QString &w : words)
            if (w.contains(QStringLiteral("%s"))) {
                w.replace(QStringLiteral("%s"), address);
                placed = true;
            }
        if (!placed)
            words.append(address);
        const QString program = words.takeFirst();
        // A detached start tells only whether the program started, so the first entry that starts
        // ends the search, whatever becomes of the address.
        if (QProcess::startDetached(program, words))
            return true;
    }
    return false;
}

} // namespace

void openUrl(const QString &address, OpenFinished finished)
{
    auto tell = [address, finished = std::move(finished)](bool opened) {
        if (!opened)
            qCWarning(lcLinks).noquote() << "no program opened" << address;
        if (finished)
            finished(opened);
    };
    // The platform's own services need a GUI application; without one go straight to xdg-open.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode))) {
        tell(true);
        return;
    }
    // The lambda holds copies because it may run after openUrl has returned; `||` keeps $BROWSER
    // untouched when xdg-open succeeded.
    runXdgOpen(address, [address, tell](bool opened) { tell(opened || runBrowserVariable(address)); });
}

QString supportMailAddress()
{
    return QStringLiteral("mailto:") + program::SupportMail + QStringLiteral("?subject=") + program::ProductName;
}

void openHomePage() { openUrl(program::HomePageUrl); }
void openProductPage() { openUrl(program::ProductPageUrl); }
void openSupportMail() { openUrl(supportMailAddress()); }

} // namespace desktop
