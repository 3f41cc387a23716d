/*
 * Works out folder paths as plain strings; nothing here creates a folder or checks that one
 * exists.
 */
#include "config/ProjectDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace folders {

QString withSlash(QString path)
{
    // A path that already ends in "/" comes back unchanged, so applying this twice is harmless.
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

const QString ProductSuffix = QStringLiteral("/Vantorel/Orvinta");

QString special(Special which)
{
    switch (which) {
    case Special::LocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case Special::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return QString();
}

QString dataFolderFor(const QString &programFilePath)
{
    const QFileInfo program(programFilePath);
    // Only the file name is compared: "/opt/x/Project1.EXE" gives "/opt/x/", whatever the folder
    // is called.
    if (program.fileName().compare(QStringLiteral("project1.exe"), Qt::CaseInsensitive) == 0)
        return withSlash(program.absolutePath());
    return withSlash(special(Special::LocalAppData) + ProductSuffix);
}

QString programDataFile(const QString &name)
{
    // cleanPath folds the "..": a program in "/usr/bin" gets "/usr/share/vantorel-orvinta/" plus
    // the name.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vantorel-orvinta/") + name);
}

} // namespace folders
