/*
 * Moves the watermark settings between a WatermarkSettings struct and an ini file, and keeps one
 * in-memory switch saying whether the watermark is on. Loading is where stored numbers are
 * checked: each value is clamped, replaced by -1, left as the caller had it, or taken as it
 * stands, depending on the field. Saving writes the same keys back, so a key or range changed in
 * one direction must be changed in the other. The switch is updated by loading, by saving, by its
 * setter and by a read of its single key. Colour conversion, the font list and picture loading are
 * helpers that fix the formats these values rely on.
 */
#include "watermark/WatermarkSettings.h"

#include "platform/ini/Ini.h"
#include "config/Settings.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>

namespace watermark {
namespace {

// Stays false until a load, a save, readWatermarkSwitch or setWatermarkEnabled sets it.
bool g_enabled = false;

const QString Zero = QStringLiteral("0");

int readInt(const QString &path, const char *section, const char *key)
{
    return ini::toInteger(ini::readString(path, QLatin1String(section), QLatin1String(key), Zero));
}

QString readText(const QString &path, const char *section, const char *key)
{
    return ini::readString(path, QLatin1String(section), QLatin1String(key), Zero);
}

void writeText(const QString &path, const char *section, const char *key, const QString &value)
{
    ini::writeString(path, QLatin1String(section), QLatin1String(key), value);
}

void writeInt(const QString &path, const char *section, const char *key, int value)
{
    writeText(path, section, key, QString::number(value));
}

void writeFlag(const QString &path, const char *section, const char *key, bool value)
{
    writeText(path, section, key, value ? QStringLiteral("1") : Zero);
}

} // namespace

QString markIniPath() { return config::settings().dataFolder() + QStringLiteral("Mark.ini"); }

QString overlayImagePath() { return config::settings().dataFolder() + QStringLiteral("imagetmp.png"); }

// A stored font is a plain index, so the order of a font list must be repeatable for the index to
// keep its meaning.
QStringList fontFamilies()
{
    QStringList faces = QFontDatabase::families();
    faces.removeDuplicates();
    // Names differing only in case compare equal at first, so the case-sensitive test settles
    // them: "Arial" comes before "arial". Without it their order would be unspecified.
    std::sort(faces.begin(), faces.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return faces;
}

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
// ignored and the colour is opaque.
QColor colorFromValue(qint32 value)
{
    const quint32 v = quint32(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Inverse of colorFromValue for opaque colours: red 0, green 128, blue 255 gives 0x00FF8000. Alpha
// is dropped, so the top byte is always zero.
qint32 valueFromColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

// Returns a null image for an empty path, a folder, a missing file or a failed decode, so callers
// test isNull() instead of catching an error.
QImage loadPicture(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // The format is judged by the file's bytes, so a PNG named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull())
        return {};
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Works on the caller's struct in place: position, font style and alignment keep their previous
// values when the stored number is out of range, so s must hold sensible values beforehand.
void loadSettings(const QString &path, WatermarkSettings &s, int fontCount, QImage &currentImage)
{
    s.enabled = readInt(path, "Other", "WaterMark") != 0;
    // Set before the remaining keys are read, so the switch has already changed if a later value
    // stops the load.
    g_enabled = s.enabled;

    const int position = readInt(path, "Position", "Position");
    if (position >= 0 && position <= 8)
        s.position = position;
    s.single = readInt(path, "Position", "Single") != 0;
    s.xStep = QString::number(readInt(path, "Position", "X"));
    s.yStep = QString::number(readInt(path, "Position", "Y"));

    s.textOn = readInt(path, "Text", "Enabled") != 0;
    s.text = readText(path, "Text", "Text");
    const int font = readInt(path, "Text", "FontName");
    // An index beyond the current list, such as 40 with 30 fonts, becomes -1, meaning no font is
    // selected.
    s.fontIndex = font >= 0 && font < fontCount ? font : -1;
    s.fontSize = QString::number(std::clamp(readInt(path, "Text", "FontSize"),
                                            WatermarkSettings::MinFontSize, WatermarkSettings::MaxFontSize));
    const int style = readInt(path, "Text", "FontStyle");
    if (style >= 0 && style <= 7)
        s.fontStyle = style;
    const int align = readInt(path, "Text", "FontAlign");
    if (align >= 1 && align <= 3)
        s.fontAlign = align;
    s.fontColor = readInt(path, "Text", "FontColor");
    s.textOpacity = std::clamp(readInt(path, "Text", "Opacity"), 0, WatermarkSettings::MaxOpacity);

    s.imageOn = readInt(path, "Image", "Enabled") != 0;
    // The name is kept even if the picture can't be loaded, so a later save writes it back
    // unchanged.
    s.imageFile = readText(path, "Image", "FileName");
    // A file that is missing or unreadable is not an error: the image held so far stays.
    if (QImage picture = loadPicture(s.imageFile); !picture.isNull())
        currentImage = picture;
    s.imageSize = std::clamp(readInt(path, "Image", "Size"), WatermarkSettings::MinImageSize,
                             WatermarkSettings::MaxImageSize);
    // The placement list has four entries; any other index selects none of them.
    const int placement = readInt(path, "Image", "Position");
    s.textPlacement = placement >= 0 && placement <= 3 ? placement : -1;
    s.imageOpacity = std::clamp(readInt(path, "Image", "Opacity"), 0, WatermarkSettings::MaxOpacity);

    s.frameOn = readInt(path, "Frame", "Enabled") != 0;
    s.borderSize = readText(path, "Frame", "BorderSize");
    s.borderColor = readInt(path, "Frame", "BorderColor");
    s.background = readInt(path, "Frame", "Background");
    s.frameOpacity = std::clamp(readInt(path, "Frame", "Opacity"), 0, WatermarkSettings::MaxOpacity);
}

void saveSettings(const QString &path, const WatermarkSettings &s)
{
    writeFlag(path, "Other", "WaterMark", s.enabled);
    g_enabled = s.enabled;

    // Position 0 and anything outside 1 to 8 are both written as 0.
    writeInt(path, "Position", "Position", s.position >= 1 && s.position <= 8 ? s.position : 0);
    writeFlag(path, "Position", "Single", s.single);
    writeInt(path, "Position", "X", ini::toInteger(s.xStep));
    writeInt(path, "Position", "Y", ini::toInteger(s.yStep));

    writeFlag(path, "Text", "Enabled", s.textOn);
    // A settings line holds one line of text, and only the first line would ever be read back.
    // Writing the rest as further lines would let a text such as "[Frame]" or "Enabled=1"
    // rewrite other sections of the file, so the text is cut at its first line break.
    QString firstLine = s.text;
    // "Demo" followed by a line break and "Enabled=1" is stored as "Demo"; a break at index 0
    // leaves an empty text.
    if (const qsizetype br = firstLine.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))); br >= 0)
        firstLine.truncate(br);
    writeText(path, "Text", "Text", firstLine);
    writeInt(path, "Text", "FontName", s.fontIndex);
    writeInt(path, "Text", "FontSize", ini::toInteger(s.fontSize));
    // Keeps the three low bits, so the result always passes the 0 to 7 check on loading; 9 would
    // be written as 1.
    writeInt(path, "Text", "FontStyle", s.fontStyle & 7);
    // Loading doesn't accept 0 as an alignment, so writing it makes the next load keep whatever
    // the struct already holds.
    writeInt(path, "Text", "FontAlign", s.fontAlign >= 1 && s.fontAlign <= 3 ? s.fontAlign : 0);
    writeInt(path, "Text", "FontColor", s.fontColor);
    writeInt(path, "Text", "Opacity", s.textOpacity);

    writeFlag(path, "Image", "Enabled", s.imageOn);
    writeText(path, "Image", "FileName", s.imageFile);
    writeInt(path, "Image", "Size", s.imageSize);
    writeInt(path, "Image", "Position", s.textPlacement);
    writeInt(path, "Image", "Opacity", s.imageOpacity);

    writeFlag(path, "Frame", "Enabled", s.frameOn);
    writeInt(path, "Frame", "BorderSize", ini::toInteger(s.borderSize));
    writeInt(path, "Frame", "BorderColor", s.borderColor);
    writeInt(path, "Frame", "Background", s.background);
    writeInt(path, "Frame", "Opacity", s.frameOpacity);
}

bool WatermarkEnabled() { return g_enabled; }

// Changes the switch in memory without writing the file; the next load or readWatermarkSwitch
// replaces it with the stored value.
void setWatermarkEnabled(bool on) { g_enabled = on; }

// Refreshes the switch from its one key, leaving the other settings unread.
bool readWatermarkSwitch(const QString &path)
{
    g_enabled = readInt(path, "Other", "WaterMark") != 0;
    return g_enabled;
}

QImage samplePicture()
{
    QImage img(QStringLiteral(":/pictures/watermark-sample.png"));
    return img.convertToFormat(QImage::Format_RGB32);
}

// Converted to ARGB32, the format loadPicture returns, so both kinds of watermark image carry an
// alpha channel.
QImage placeholderImage()
{
    QImage img(QStringLiteral(":/pictures/watermark-logo.png"));
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace watermark
