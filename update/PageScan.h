#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reading the latest version and its release date out of the product page's HTML.
namespace update {

// Exact, case-sensitive byte strings the product page carries around the two values.
inline constexpr QByteArrayView VersionStartMarker = "<div class=\"product-version\">V";
inline constexpr QByteArrayView VersionEndMarker = "</div";
// The leading space belongs to the marker: the page indents the release line.
inline constexpr QByteArrayView DateStartMarker = " <div class=\"product-release\">";
inline constexpr QByteArrayView DateEndMarker = "</div";

// Line by line (CR, LF or CR LF end a line): the text between the first start marker of a line
// and the first end marker after it; lines without both markers, or with nothing between them,
// are passed over. The first such text wins and is returned without surrounding blanks and
// control characters; empty when no line has one.
QString scanPageValue(const QByteArray &page, QByteArrayView startMarker, QByteArrayView endMarker);

struct PageValues {
    QString latestVersion;
    QString latestDate;
};
// The version is scanned first, then the date.
PageValues scanPage(const QByteArray &page);

// Any difference from our own version text counts as a new version, an older one included.
bool isNewVersion(const QString &latestVersion);

} // namespace update
