#include "platform/desktop/UrlOpener.h"
#include "platform/desktop/ProgramTexts.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace desktop {
namespace {

// xdg-open normally returns as soon as the handler runs; one that keeps running past this (a
// terminal browser) is left to finish on its own and counts as opened.
constexpr int XdgOpenWaitMs = 3000;

bool runXdgOpen(const QString &address)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return false;
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({address});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(XdgOpenWaitMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return ok;
}

bool runBrowserVariable(const QString &address)
{
    const QString browsers = qEnvironmentVariable("BROWSER");
    for (const QString &entry : browsers.split(u':', Qt::SkipEmptyParts)) {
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
        if (QProcess::startDetached(program, words))
            return true;
    }
    return false;
}

} // namespace

bool openUrl(const QString &address)
{
    // The platform's own services need a GUI application; without one go straight to xdg-open.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode)))
        return true;
    if (runXdgOpen(address))
        return true;
    return runBrowserVariable(address);
}

QString supportMailAddress()
{
    return QStringLiteral("mailto:") + program::SupportMail + QStringLiteral("?subject=") + program::ProductName;
}

bool openHomePage() { return openUrl(program::HomePageUrl); }
bool openProductPage() { return openUrl(program::ProductPageUrl); }
bool openSupportMail() { return openUrl(supportMailAddress()); }

} // namespace desktop
