/*
 * Cuts the version and the date out of the page by plain byte search, without parsing the HTML.
 * scanPage() runs scanPageValue() once for each value; that walks the lines, lets lineValue() find
 * the markers and trims the first hit. The helpers pass views into the page's own buffer, and text
 * is copied only on conversion to QString.
 */
#include "update/PageScan.h"
#include "platform/desktop/ProgramTexts.h"

namespace update {
namespace {

// Blanks and control characters (every byte up to and including the space).
QByteArrayView trimmedValue(QByteArrayView text)
{
    qsizetype begin = 0, end = text.size();
    // Without the cast, bytes from 0x80 up could be negative where char is signed, and UTF-8
    // letters would be trimmed as blanks.
    while (begin < end && quint8(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && quint8(text[end - 1]) <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

// The value of one line, or a null view when the line has none.
QByteArrayView lineValue(QByteArrayView line, QByteArrayView startMarker, QByteArrayView endMarker)
{
    const qsizetype start = line.indexOf(startMarker);
    if (start < 0)
        return {};
    const QByteArrayView rest = line.sliced(start + startMarker.size());
    const qsizetype end = rest.indexOf(endMarker);
    // Covers a missing end marker (-1) and an empty value (0).
    if (end <= 0)
        return {};
    return rest.first(end);
}

} // namespace

QString scanPageValue(const QByteArray &page, QByteArrayView startMarker, QByteArrayView endMarker)
{
    const QByteArrayView all(page);
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype eol = pos;
        while (eol < all.size() && all[eol] != '\r' && all[eol] != '\n')
            ++eol;
        const QByteArrayView value = lineValue(all.sliced(pos, eol - pos), startMarker, endMarker);
        // Tested before trimming: a value of blanks alone still ends the search and comes back
        // empty.
        if (!value.isEmpty())
            return QString::fromUtf8(trimmedValue(value));
        pos = eol;
        // CR and LF are tested in turn, so CR LF is passed as one line end.
        if (pos < all.size() && all[pos] == '\r')
            ++pos;
        if (pos < all.size() && all[pos] == '\n')
            ++pos;
    }
    return QString();
}

PageValues scanPage(const QByteArray &page)
{
    PageValues values;
    values.latestVersion = scanPageValue(page, VersionStartMarker, VersionEndMarker);
    values.latestDate = scanPageValue(page, DateStartMarker, DateEndMarker);
    return values;
}

bool isNewVersion(const QString &latestVersion) { return latestVersion != program::VersionText; }

} // namespace update
