/*
 * Settles at start-up where the settings and the output go, and keeps the result in the single
 * TProjectDir. The order in settleFolders matters: configIni() is built from the data folder, so
 * that folder is set and created before VideoDir is read, and the output folder is set before its
 * stored form is written back.
 */
#include "platform/desktop/ProjectDir.h"
#include "platform/ini/Ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString withSlash(QString path)
{
    // A slash already there is kept, so a path that passes through dataFolderFor and then
    // setDataFolder still ends in just one.
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
// Begins with a slash because special() returns paths without one at the end:
// "/home/u/.local/share" becomes "/home/u/.local/share/Vantorel/Orvinta/" once withSlash has run.
const QString ProductSuffix = QStringLiteral("/Vantorel/Orvinta");
} // namespace

TProjectDir &TProjectDir::instance()
{
    static TProjectDir dir;
    return dir;
}

void TProjectDir::setDataFolder(const QString &path) { m_dataFolder = withSlash(path); }

void TProjectDir::setOutputFolder(const QString &path)
{
    const QString absolute = QDir(path).absolutePath();
    if (!QFileInfo(absolute).isDir())
        QDir().mkpath(absolute);
    m_outputFolder = withSlash(absolute);
}

namespace folders {

QString special(Special which)
{
    switch (which) {
    case Special::LocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case Special::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Special::Autostart: {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // An unknown configuration folder stays empty instead of turning into "/autostart" at the
        // root.
        return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
    }
    }
    return QString();
}

QString dataFolderFor(const QString &programFilePath)
{
    const QFileInfo program(programFilePath);
    if (program.fileName().compare(QStringLiteral("project1.exe"), Qt::CaseInsensitive) == 0)
        return withSlash(program.absolutePath());
    return withSlash(special(Special::LocalAppData) + ProductSuffix);
}

void settleFolders(const QString &programFilePath)
{
    TProjectDir &dirs = TProjectDir::instance();
    dirs.setDataFolder(dataFolderFor(programFilePath));
    // Created here so that the first write of Config.ini on a fresh machine succeeds.
    QDir().mkpath(dirs.dataFolder());

    // The default "0" is a relative path, so a missing key takes the same fallback as an unusable
    // value.
    QString videoDir = ini::readString(dirs.configIni(), QStringLiteral("Other"), QStringLiteral("VideoDir"),
                                       QStringLiteral("0"));
    // Only an absolute path is taken: a relative one would name another folder whenever the
    // program starts in another directory.
    if (videoDir.isEmpty() || QDir::isRelativePath(videoDir) || !QFileInfo(videoDir).isDir())
        videoDir = special(Special::Documents) + ProductSuffix;
    dirs.setOutputFolder(videoDir);
    ini::writeString(dirs.configIni(), QStringLiteral("Other"), QStringLiteral("VideoDir"), dirs.outputFolder());
}

QString programDataFile(const QString &name)
{
    // cleanPath works on the text alone: "/usr/bin/../share/vantorel-orvinta/a" becomes
    // "/usr/share/vantorel-orvinta/a" whether or not the file exists.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vantorel-orvinta/") + name);
}

} // namespace folders
