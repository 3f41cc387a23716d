#pragma once
#include "platform/ui/AppError.h"
#include <QByteArray>
#include <QString>

// Settings files in the private-profile form: "[section]" lines and "key=value" lines.
// Every call opens the file by path and reads or writes one key; nothing is cached.
//  - a read returns the default when file, section or key is missing;
//  - section and key names compare without regard to case;
//  - a value loses surrounding blanks and one pair of enclosing quotes, and is cut at 2047
//    characters;
//  - a write replaces the key's line in place or appends it (creating the section and the file),
//    keeps every other line, and throws AppError("Unable to write to <path>") when the folder is
//    missing, the file is read-only, or the value (or a name) holds a line break: every value is
//    one line, and the file is left as it was.
// Texts are UTF-8; readBytes/writeBytes give the raw bytes for values that are single bytes.
namespace ini {

constexpr int MaxValueLength = 2047;

QByteArray readBytes(const QString &path, const QString &section, const QString &key,
                     const QByteArray &defaultValue);
void writeBytes(const QString &path, const QString &section, const QString &key, const QByteArray &value);

QString readString(const QString &path, const QString &section, const QString &key, const QString &defaultValue);
void writeString(const QString &path, const QString &section, const QString &key, const QString &value);

// Reads the text (default: the decimal text of defaultValue) and converts it strictly.
int readInteger(const QString &path, const QString &section, const QString &key, int defaultValue);
void writeInteger(const QString &path, const QString &section, const QString &key, int value);

// Strict decimal conversion: optional sign and digits only, within the range of int. Anything
// else (empty, blanks, hex, trailing text, overflow) throws
// AppError("'<text>' is not a valid integer value").
int toInteger(const QString &text);

} // namespace ini
