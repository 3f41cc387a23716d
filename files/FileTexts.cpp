/*
 * Turns dates, sizes, durations and file names into the texts of the list, and sorts files into
 * kinds by their name endings. The functions depend on their arguments alone and keep no changing
 * state, so the folder scan can call them from its worker thread. Dates and the decimal sign
 * follow the given locale; durations do not.
 */
#include "files/FileTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace files {

namespace {
// The regional long time without the time zone, which the desktop's long time format leaves out.
QString longTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Matches a run of the letter t standing alone, with the blanks before it: "h:mm:ss AP t"
    // becomes "h:mm:ss AP". A zone at the front leaves a blank behind, which trimmed() removes.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    format.remove(zone);
    return format.trimmed();
}
} // namespace

QString DateTimeText(const QDateTime &value, const QLocale &locale)
{
    const QString date = locale.toString(value.date(), QLocale::ShortFormat);
    if (value.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + DateTimeText(value.time(), locale);
}

QString DateTimeText(QTime value, const QLocale &locale) { return locale.toString(value, longTimeFormat(locale)); }

QString MegabyteText(qint64 bytes, const QLocale &locale)
{
    constexpr qint64 MB = 1024 * 1024;
    // Adding half a megabyte before the division rounds half up in whole numbers: 5243 bytes give
    // 1 hundredth, 5242 give 0. Negative sizes count as 0.
    const qint64 hundredths = (qMax<qint64>(bytes, 0) * 100 + MB / 2) / MB;
    // The remainder is padded to two digits, so 105 hundredths read 1.05 and not 1.5.
    return QString::number(hundredths / 100) + locale.decimalPoint()
           + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

//: File list, Size column: %1 is a number of megabytes
QString sizeText(const QString &megabytes) { return QCoreApplication::translate("files", "%1 MB").arg(megabytes); }

QString sizeText(const QString &megabytes, const QString &duration)
{
    //: File list, Size column of a video: %1 is a number of megabytes, %2 its duration (hh:mm:ss)
    return QCoreApplication::translate("files", "%1 MB - %2").arg(megabytes, duration);
}

QString DurationText(qint64 seconds)
{
    seconds = qMax<qint64>(seconds, 0);
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds: 01:02:05. The width of 2 is a
    // minimum, so 100 hours show three digits.
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds % 3600 / 60) + QLatin1Char(':') + two(seconds % 60);
}

QDateTime fileDate(const QDateTime &lastModified)
{
    const QDateTime local = lastModified.toLocalTime();
    const QTime t = local.time();
    // Clearing the lowest bit makes 37 seconds 36, and the milliseconds fall away. A file written
    // at 00:00:01 therefore lands on midnight, and DateTimeText shows its date alone.
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second() & ~1));
}

int fileIconIndex(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A last dot before the last slash belongs to a folder: "/my.videos/clip" has no extension.
    if (dot < 0 || dot < slash)
        return -1;
    const QString ext = path.mid(dot).toLower();
    if (ext == QLatin1String(".bmp"))
        return 0;
    if (ext == QLatin1String(".jpg"))
        return 1;
    if (ext == QLatin1String(".avi"))
        return 2;
    if (ext == QLatin1String(".wmv"))
        return 3;
    return -1;
}

QString extensionText(const QString &path) { return path.right(3).toUpper(); }

FileKind kindOf(const QString &name)
{
    const QString ext = name.right(3).toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("bmp"))
        return FileKind::Picture;
    if (ext == QLatin1String("avi") || ext == QLatin1String("wmv"))
        return FileKind::Video;
    return FileKind::Other;
}

int compareTextAscii(const QString &a, const QString &b)
{
    // Bytes are compared unsigned, so non-ASCII characters sort after all ASCII ones; as signed
    // values they could come first.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
    const qsizetype n = qMin(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto cx = uchar(fold(x[i])), cy = uchar(fold(y[i]));
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    // When one text begins the other, the shorter is smaller: "clip" comes before "clip1".
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

} // namespace files
