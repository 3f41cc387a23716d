#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

// The texts of the file list's columns, in the user's regional formats. The recording status and
// the snapshot rows use them too.
namespace files {

// Short date and long time joined by a blank; the short date alone for a value at midnight.
QString DateTimeText(const QDateTime &value, const QLocale &locale = QLocale());
// A time of day (a value below one day): the long time alone.
QString DateTimeText(QTime value, const QLocale &locale = QLocale());
// Bytes as megabytes of 1024 x 1024 with two decimals, rounded half up, no group separator.
QString MegabyteText(qint64 bytes, const QLocale &locale = QLocale());
// The Size column: "12.34 MB", and "12.34 MB - 00:01:02" for a video with its duration.
QString sizeText(const QString &megabytes);
QString sizeText(const QString &megabytes, const QString &duration);
// Whole seconds as hh:mm:ss; hours are not wrapped at a day and take as many digits as they need.
QString DurationText(qint64 seconds);

// A file's last-write time as the list shows it: local time, seconds cut to an even number.
QDateTime fileDate(const QDateTime &lastModified);

// Image index by the lower-cased extension of a path: .bmp 0, .jpg 1, .avi 2, .wmv 3, else -1.
int fileIconIndex(const QString &path);
// "JPG", "AVI"...: the last three characters of a path, upper-cased.
QString extensionText(const QString &path);

enum class FileKind { Other, Picture, Video };
// By the last three characters of a name, lower-cased: jpg/bmp pictures, avi/wmv videos.
FileKind kindOf(const QString &name);

// Case-insensitive comparison that folds only the ASCII letters a-z and compares the remaining
// bytes of the UTF-8 texts by value: <0, 0, >0.
int compareTextAscii(const QString &a, const QString &b);

} // namespace files
