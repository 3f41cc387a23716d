/*
 * Reads and writes single keys of a settings file by loading the whole file as a list of lines.
 * readBytes() and writeBytes() do the work: both find the section, then the key inside its span,
 * and the string and integer functions only convert around them. A write changes one line of the
 * list and saves the complete list again, so comments and unknown lines survive. No state is kept
 * between calls.
 */
#include "platform/ini/Ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>
#include <optional>

namespace ini {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimBlanks(const QByteArray &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// Lines of the file without their terminators; remembers whether the file used CRLF.
struct IniText {
    QList<QByteArray> lines;
    QByteArray eol = "\n";
};

IniText load(const QString &path)
{
    IniText text;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return text;
    QByteArray all = f.readAll();
    // One CRLF anywhere decides for the whole file: a write ends every line with it, including
    // lines that had a bare newline.
    if (all.contains("\r\n"))
        text.eol = "\r\n";
    // Splitting an empty array would give one empty line, and a new section would then start below
    // a blank line.
    if (all.isEmpty())
        return text;
    text.lines = all.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece that is no line. Kept, it would add a blank
    // line with each write.
    if (all.endsWith('\n'))
        text.lines.removeLast();
    for (QByteArray &l : text.lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return text;
}

bool sameName(const QByteArray &a, const QString &b)
{
    return QString::fromUtf8(a).compare(b, Qt::CaseInsensitive) == 0;
}

// "[name]" → name; otherwise no value.
std::optional<QByteArray> sectionName(const QByteArray &line)
{
    QByteArray t = trimBlanks(line);
    if (!t.startsWith('['))
        return std::nullopt;
    qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    // Text after the bracket is ignored: "[ Main ] x" has close = 7 and gives "Main".
    return trimBlanks(t.mid(1, close - 1));
}

// "key=value" → key (trimmed); comment lines and lines without '=' have none.
std::optional<QByteArray> keyName(const QByteArray &line)
{
    QByteArray t = trimBlanks(line);
    // Only a semicolon starts a comment; "#a=1" is a key named "#a". A line with an opening
    // bracket is never a key, even when the closing one is missing.
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('['))
        return std::nullopt;
    qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return trimBlanks(t.left(eq));
}

// Index range [first line after the header, end) of the section, or no value.
struct Span { qsizetype header, begin, end; };

// The first section of that name wins; a later one with the same name is not looked at. For the
// lines "[A]", "x=1", "", "[B]" section A gives header 0, begin 1, end 3.
std::optional<Span> findSection(const IniText &text, const QString &section)
{
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        auto name = sectionName(text.lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype j = i + 1;
        while (j < text.lines.size() && !sectionName(text.lines[j]))
            ++j;
        return Span{i, i + 1, j};
    }
    return std::nullopt;
}

// The first of several equal keys counts, for reads and writes alike, so a written value is the
// one read back.
qsizetype findKey(const IniText &text, const Span &span, const QString &key)
{
    for (qsizetype i = span.begin; i < span.end; ++i) {
        auto name = keyName(text.lines[i]);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

[[noreturn]] void writeFailed(const QString &path)
{
    throw AppError(QCoreApplication::translate("ini", "Unable to write to %1").arg(path));
}

} // namespace

QByteArray readBytes(const QString &path, const QString &section, const QString &key, const QByteArray &defaultValue)
{
    IniText text = load(path);
    auto span = findSection(text, section);
    qsizetype at = span ? findKey(text, *span, key) : -1;
    // The default is cut to length too, but keeps its blanks and quotes.
    if (at < 0)
        return defaultValue.left(MaxValueLength);
    const QByteArray &line = text.lines[at];
    // Splits at the first '=', so "a=b=c" has the value "b=c".
    QByteArray value = trimBlanks(line.mid(line.indexOf('=') + 1));
    // The size test keeps a lone quote character from being taken as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.left(MaxValueLength);
}

void writeBytes(const QString &path, const QString &section, const QString &key, const QByteArray &value)
{
    QFileInfo info(path);
    if (!info.absoluteDir().exists())
        writeFailed(path);
    // The owner's write bit stands for the read-only attribute, also for root.
    if (info.exists() && (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner)))
        writeFailed(path);

    IniText text = load(path);
    // The key is written in the caller's spelling, which replaces the old one when only the case
    // differs.
    const QByteArray line = key.toUtf8() + '=' + value;
    auto span = findSection(text, section);
    if (!span) {
        // Sets the new section off with one blank line, unless the file is empty or already ends
        // with one.
        if (!text.lines.isEmpty() && !trimBlanks(text.lines.last()).isEmpty())
            text.lines.append(QByteArray());
        text.lines.append('[' + section.toUtf8() + ']');
        text.lines.append(line);
    } else if (qsizetype at = findKey(text, *span, key); at >= 0) {
        text.lines[at] = line;
    } else {
        // After the section's last non-blank line, so blank separators stay between sections.
        qsizetype insertAt = span->end;
        // With "[A]", "x=1", "", "[B]" the index goes from 3 to 2, so the new line lands right
        // below "x=1". In a section without keys it stops just under the header.
        while (insertAt > span->begin && trimBlanks(text.lines[insertAt - 1]).isEmpty())
            --insertAt;
        text.lines.insert(insertAt, line);
    }

    // Written to a temporary file and renamed over the old one: a crash never leaves half a file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        writeFailed(path);
    for (const QByteArray &l : std::as_const(text.lines)) {
        out.write(l);
        out.write(text.eol);
    }
    // QSaveFile remembers a failed write and commit() then returns false, so the writes above need
    // no checks of their own. The old file stays in that case.
    if (!out.commit())
        writeFailed(path);
}

QString readString(const QString &path, const QString &section, const QString &key, const QString &defaultValue)
{
    QString value = QString::fromUtf8(readBytes(path, section, key, defaultValue.toUtf8()));
    return value.left(MaxValueLength);
}

void writeString(const QString &path, const QString &section, const QString &key, const QString &value)
{
    writeBytes(path, section, key, value.toUtf8());
}

int readInteger(const QString &path, const QString &section, const QString &key, int defaultValue)
{
    // The default takes the same way as text. A key that is present but not a number, even an
    // empty one, throws instead of giving the default.
    return toInteger(readString(path, section, key, QString::number(defaultValue)));
}

void writeInteger(const QString &path, const QString &section, const QString &key, int value)
{
    writeString(path, section, key, QString::number(value));
}

int toInteger(const QString &text)
{
    // Always throws; the int return type only lets callers write "return fail()".
    auto fail = [&]() -> int { throw AppError(QCoreApplication::translate("ini", "'%1' is not a valid integer value").arg(text)); };
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return fail();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return fail();
        value = value * 10 + (c.unicode() - u'0');
        // Allows 2147483648, one above INT_MAX, because "-2147483648" is valid and the sign is
        // applied later. Stopping here also keeps long digit strings from overflowing the 64-bit
        // value.
        if (value > qint64(INT_MAX) + 1)
            return fail();
    }
    if (negative)
        value = -value;
    // Catches 2147483648 without a minus sign, which the loop let through.
    if (value < INT_MIN || value > INT_MAX)
        return fail();
    return int(value);
}

} // namespace ini
