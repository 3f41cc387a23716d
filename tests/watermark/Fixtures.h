/*
 * Helpers that write and read raw files, make plain coloured pictures and measure which pixels are
 * not fully transparent.
 */
#pragma once
#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

namespace fixtures {

// Ends the whole program if the file cannot be opened; an existing file is replaced.
inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    f.write(content);
}

// A file that cannot be opened gives the same empty result as an empty one.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An opaque picture of one colour, ARGB32.
inline QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c.rgba());
    return img;
}

// Bounding box of the pixels whose alpha is not 0.
inline QRect litBox(const QImage &img)
{
    // Starts as a null rectangle, which is also the result when no pixel is lit.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

inline int maxAlpha(const QImage &img)
{
    int m = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            m = std::max(m, qAlpha(img.pixel(x, y)));
    return m;
}

} // namespace fixtures
