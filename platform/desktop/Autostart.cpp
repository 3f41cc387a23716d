#include "platform/desktop/Autostart.h"
#include "platform/desktop/ProgramTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace autostart {

QString entryPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    return config + QStringLiteral("/autostart/") + program::ProductName + QStringLiteral(".desktop");
}

bool exists()
{
    const QString path = entryPath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString execValue(const QString &programPath)
{
    // Desktop entry rules: an argument with reserved characters goes in double quotes, where ",
    // `, $ and \ take a backslash; "%" is doubled; then the string value escapes every backslash,
    // and line breaks as \n and \r, so that the value stays one line and reads back as the path.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : programPath)
        if (reserved.contains(c))
            needsQuotes = true;
    QString arg;
    for (QChar c : programPath) {
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            arg += u'\\';
        arg += c;
        if (c == u'%')
            arg += u'%';
    }
    if (needsQuotes)
        arg = u'"' + arg + u'"';
    arg.replace(u'\\', QStringLiteral("\\\\"));
    arg.replace(u'\n', QStringLiteral("\\n"));
    arg.replace(u'\r', QStringLiteral("\\r"));
    return arg;
}

QString entryText(const QString &programPath)
{
    // The launcher's own entry, which the build also installs; only the program's path differs.
    QFile launcher(QStringLiteral(":/desktop/vantorel-orvinta.desktop.in"));
    if (!launcher.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(launcher.readAll())
        .replace(QStringLiteral("@ORVINTA_EXEC@"), execValue(programPath))
        .replace(QStringLiteral("@ORVINTA_ICON@"), QStringLiteral("vantorel-orvinta"));
}

bool create(const QString &programPath)
{
    const QString path = entryPath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QString text = entryText(programPath);
    QSaveFile file(path);
    if (text.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

void remove()
{
    const QString path = entryPath();
    if (!path.isEmpty())
        QFile::remove(path);
}

void apply(bool checked, const QString &programPath)
{
    const bool present = exists();
    if (checked && !present)
        create(programPath);
    else if (!checked && present)
        remove();
}

} // namespace autostart
