#include "watermark/ComposeWatermark.h"

#include "platform/ui/Dialogs.h"
#include "platform/ini/Ini.h"
#include "watermark/PngWriter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QFile>
#include <QTemporaryFile>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace watermark {
namespace detail {
namespace {

// Largest part we agree to build: typed-in sizes can ask for pictures that no machine holds.
constexpr qint64 MaxLayerPixels = qint64(8192) * 8192;
constexpr int MaxLayerSide = 16384;
// Largest text height: sizes far beyond the spin range are still drawn, within reason.
constexpr int MaxFontPixels = 8192;

void checkLayerSize(int w, int h)
{
    if (w > MaxLayerSide || h > MaxLayerSide || qint64(w) * h > MaxLayerPixels)
        throw AppError(QCoreApplication::translate("watermark", "The watermark is too large to be drawn (%1 x %2 pixels).").arg(w).arg(h));
}

QImage transparentPicture(int w, int h)
{
    if (w <= 0 || h <= 0)
        return QImage();
    checkLayerSize(w, h);
    QImage img(w, h, QImage::Format_ARGB32);
    if (img.isNull())
        throw AppError(QCoreApplication::translate("watermark", "Not enough memory to draw the watermark."));
    img.fill(0);
    return img;
}

// "&x" underlines x, "&&" is one "&", a lone trailing "&" vanishes; line breaks become the
// layout's forced breaks.
QString takeMnemonics(const QString &text, QList<QTextLayout::FormatRange> &underlined)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&') {
            if (i + 1 >= text.size())
                break;
            if (text[i + 1] == u'&') {
                plain += u'&';
                ++i;
                continue;
            }
            QTextLayout::FormatRange r;
            r.start = int(plain.size());
            r.length = text[i + 1].isHighSurrogate() ? 2 : 1;
            r.format.setFontUnderline(true);
            underlined.append(r);
            continue;
        }
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            plain += QChar::LineSeparator;
        } else if (c == u'\n') {
            plain += QChar::LineSeparator;
        } else {
            plain += c;
        }
    }
    return plain;
}

} // namespace

int ceilingFromPercent(int percent) { return std::clamp(percent, 0, 100) * 255 / 100; }

void blendOnto(QImage &dst, const QImage &src, QPoint at, int ceiling)
{
    Q_ASSERT(dst.format() == QImage::Format_ARGB32 && src.format() == QImage::Format_ARGB32);
    ceiling = std::clamp(ceiling, 0, 255);
    if (ceiling == 0)
        return;
    const QRect area = QRect(at, src.size()).intersected(dst.rect());
    if (area.isEmpty())
        return;
    const int sx = area.left() - at.x();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y - at.y())) + sx;
        QRgb *d = reinterpret_cast<QRgb *>(dst.scanLine(y)) + area.left();
        for (int i = 0, n = area.width(); i < n; ++i) {
            const QRgb sp = s[i];
            const int a = std::min(qAlpha(sp), ceiling);
            if (a == 0)
                continue;
            const QRgb dp = d[i];
            const int da = qAlpha(dp);
            if (a == 255 || da == 0) {
                d[i] = (sp & 0x00FFFFFFu) | (QRgb(a) << 24);
            } else if (da == 255) {
                const int na = 255 - a;
                d[i] = qRgba((qRed(sp) * a + qRed(dp) * na + 127) / 255,
                             (qGreen(sp) * a + qGreen(dp) * na + 127) / 255,
                             (qBlue(sp) * a + qBlue(dp) * na + 127) / 255, 255);
            } else {
                // Exact in integers: with a and d as fractions of 255, out = den / 255^2.
                const int ws = a * 255, wd = (255 - a) * da, den = ws + wd;
                auto mix = [&](int cs, int cd) { return (2 * (cs * ws + cd * wd) + den) / (2 * den); };
                d[i] = qRgba(mix(qRed(sp), qRed(dp)), mix(qGreen(sp), qGreen(dp)), mix(qBlue(sp), qBlue(dp)),
                             (2 * den + 255) / 510);
            }
        }
    }
}

QFont textFont(const QString &face, int points, int style)
{
    QFont font = QGuiApplication::font();
    if (!face.isEmpty())
        font.setFamily(face);
    int pixels;
    if (points == 0)
        pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    else
        pixels = qRound(std::abs(double(points)) * 96.0 / 72.0);
    font.setPixelSize(std::clamp(pixels, 1, MaxFontPixels));
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    // The colour picture and the mask must get the same coverage at the glyph edges.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

QImage textPicture(const QString &text, const QFont &font, const QColor &color, int align, int W, int H)
{
    if (W <= 0 || H <= 0)
        return transparentPicture(1, 1);
    QList<QTextLayout::FormatRange> underlined;
    const QString plain = takeMnemonics(text, underlined);

    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align == 2)
        horizontal = Qt::AlignHCenter;
    else if (align == 3)
        horizontal = Qt::AlignRight;
    QTextOption option(horizontal | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(plain, font);
    layout.setTextOption(option);
    layout.setFormats(underlined);
    layout.beginLayout();
    int fitting = 0;
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(W);
        line.setPosition(QPointF(0, y));
        y += line.height();
        // Like a multi-line edit box: a line that does not fit completely is not shown.
        if (y <= H + 1e-6)
            ++fitting;
    }
    layout.endLayout();

    auto drawLines = [&](QPainter &p) {
        for (int i = 0; i < fitting; ++i)
            layout.lineAt(i).draw(&p, QPointF(0, 0));
    };

    // The mask only needs to cover the drawn lines (with room for overhanging glyphs and the
    // underline), not the whole canvas; it stays within the W x H area.
    QRectF drawn;
    for (int i = 0; i < fitting; ++i)
        drawn |= layout.lineAt(i).naturalTextRect();
    const int margin = font.pixelSize() > 0 ? font.pixelSize() : 16;
    const QRect area = drawn.toAlignedRect().adjusted(-margin, -margin, margin, margin).intersected(QRect(0, 0, W, H));

    int L = W, T = H, R = -1, B = -1;
    QImage mask;
    if (!area.isEmpty()) {
        mask = QImage(area.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setPen(Qt::white);
            p.translate(-area.topLeft());
            drawLines(p);
        }
        for (int yy = 0; yy < area.height(); ++yy) {
            const uchar *row = mask.constScanLine(yy);
            const int mw = area.width();
            int first = 0;
            while (first < mw && row[first] == 0)
                ++first;
            if (first == mw)
                continue;
            int last = mw - 1;
            while (row[last] == 0)
                --last;
            L = std::min(L, first);
            R = std::max(R, last);
            T = std::min(T, yy);
            B = yy;
        }
    }
    if (R < 0)
        return transparentPicture(1, 1);
    const int bw = R + 1 - L, bh = B + 1 - T;

    // The colour is drawn on white only inside the box; the mask's grey level becomes the alpha.
    QImage colour(bw, bh, QImage::Format_RGB32);
    colour.fill(Qt::white);
    {
        QPainter p(&colour);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(color);
        p.translate(-area.topLeft() - QPoint(L, T));
        drawLines(p);
    }
    QImage out(bw, bh, QImage::Format_ARGB32);
    for (int yy = 0; yy < bh; ++yy) {
        const QRgb *c = reinterpret_cast<const QRgb *>(colour.constScanLine(yy));
        const uchar *m = mask.constScanLine(T + yy) + L;
        QRgb *o = reinterpret_cast<QRgb *>(out.scanLine(yy));
        for (int x = 0; x < bw; ++x)
            o[x] = (c[x] & 0x00FFFFFFu) | (QRgb(m[x]) << 24);
    }
    return out;
}

QImage resampleLinear(const QImage &source, int width, int height)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    if (src.size() == QSize(width, height) || src.isNull())
        return src;
    const int sw = src.width(), sh = src.height();
    QImage dst = transparentPicture(width, height);

    // Sample centres line up: destination pixel i looks at source (i + 0.5) * s / d - 0.5.
    struct Tap { int i0, i1, f; };
    auto taps = [](int from, int to) {
        std::vector<Tap> t(static_cast<size_t>(to));
        for (int i = 0; i < to; ++i) {
            double pos = (i + 0.5) * from / to - 0.5;
            pos = std::clamp(pos, 0.0, double(from - 1));
            const int i0 = int(pos);
            t[size_t(i)] = {i0, std::min(i0 + 1, from - 1), int((pos - i0) * 256.0 + 0.5)};
        }
        return t;
    };
    const std::vector<Tap> xs = taps(sw, width), ys = taps(sh, height);
    for (int y = 0; y < height; ++y) {
        const Tap &ty = ys[size_t(y)];
        const QRgb *r0 = reinterpret_cast<const QRgb *>(src.constScanLine(ty.i0));
        const QRgb *r1 = reinterpret_cast<const QRgb *>(src.constScanLine(ty.i1));
        QRgb *out = reinterpret_cast<QRgb *>(dst.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Tap &tx = xs[size_t(x)];
            const QRgb p00 = r0[tx.i0], p01 = r0[tx.i1], p10 = r1[tx.i0], p11 = r1[tx.i1];
            auto lerp = [&](int shift) {
                const int top = int((p00 >> shift) & 0xFF) * (256 - tx.f) + int((p01 >> shift) & 0xFF) * tx.f;
                const int bottom = int((p10 >> shift) & 0xFF) * (256 - tx.f) + int((p11 >> shift) & 0xFF) * tx.f;
                return QRgb((top * (256 - ty.f) + bottom * ty.f + 32768) >> 16);
            };
            out[x] = (lerp(24) << 24) | (lerp(16) << 16) | (lerp(8) << 8) | lerp(0);
        }
    }
    return dst;
}

QSize scaledImageSize(QSize original, int percent)
{
    const int w = original.width(), h = original.height();
    if (w <= 0 || h <= 0)
        return original;
    int nw = int(qint64(w) * percent / 100);
    if (nw <= 0)
        nw = w;
    const int nh = std::max<qint64>(1, qint64(nw) * h / w);
    return QSize(nw, nh);
}

QImage framePicture(QSize content, int k, const QColor &border, const QColor &background)
{
    const int fw = content.width() + 2 * k + 10, fh = content.height() + 2 * k + 10;
    QImage frame = transparentPicture(fw, fh);
    frame.fill(background.rgb());
    // The pen straddles the edge: its outer half falls outside the picture.
    const int t = std::max(1, (k + 1) / 2);
    QPainter p(&frame);
    const QColor pen = border.toRgb();
    p.fillRect(0, 0, fw, t, pen);
    p.fillRect(0, fh - t, fw, t, pen);
    p.fillRect(0, 0, t, fh, pen);
    p.fillRect(fw - t, 0, t, fh, pen);
    return frame;
}

QPoint placeComposite(int position, QSize canvas, QSize c, int x, int y)
{
    if (position < 0 || position > 8)
        return QPoint(x, y);
    const int W = canvas.width(), H = canvas.height(), cw = c.width(), ch = c.height();
    int left = x, top = y;
    switch (position % 3) {
    case 1: left = (W - cw) / 2 + x; break;
    case 2: left = W - cw - x; break;
    default: break;
    }
    switch (position / 3) {
    case 1: top = (H - ch) / 2 + y; break;
    case 2: top = H - ch - y; break;
    default: break;
    }
    return QPoint(left, top);
}

int tileStart(int at, int size)
{
    if (size <= 0 || at < -size)
        return 0;
    return at - ((at + size) / size) * size;
}

} // namespace detail

using namespace detail;

namespace {

bool anyVisible(const Layer &layer)
{
    if (layer.ceiling <= 0)
        return false;
    for (int y = 0; y < layer.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(layer.image.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(row[x]) != 0)
                return true;
    }
    return false;
}

// Puts both layers (each capped by its own ceiling) on one transparent picture covering both,
// b above a; the result has ceiling 255 and sits at (0, 0).
Layer merge(const Layer &a, const Layer &b)
{
    const QRect all = QRect(a.pos, a.image.size()).united(QRect(b.pos, b.image.size()));
    Layer merged{transparentPicture(all.width(), all.height()), QPoint(0, 0), 255};
    blendOnto(merged.image, a.image, a.pos - all.topLeft(), a.ceiling);
    blendOnto(merged.image, b.image, b.pos - all.topLeft(), b.ceiling);
    return merged;
}

// File mode. The canvas is fully transparent and the copies of the composite never overlap, so
// the alpha rule reduces to taking each copy's colour with its alpha capped by the ceiling: the
// canvas rows are produced one at a time for the PNG instead of building a frame-sized picture.
// Every placement uses the composite's own ceiling (the text's or the image's opacity for a
// single part, full for a merged one whose parts carry their own), so the video shows exactly
// what the dialog's preview showed. D becomes S with the watermark's colour where it shows.
void writeOverlay(const Layer *composite, const WatermarkSettings &s, int X, int Y, const QImage &S, QImage &D,
                  const QString &path)
{
    const int W = S.width(), H = S.height();
    RowSource rows = [](int, QRgb *) { return false; };
    if (composite && composite->ceiling > 0) {
        const Layer &c = *composite;
        const int cw = c.width(), ch = c.height(), ceiling = c.ceiling;
        const QPoint at = placeComposite(s.position, QSize(W, H), c.image.size(), X, Y);
        const bool single = s.single;
        const int x0 = single ? at.x() : tileStart(at.x(), cw);
        const int y0 = single ? at.y() : tileStart(at.y(), ch);
        rows = [&c, W, cw, ch, ceiling, single, x0, y0](int y, QRgb *row) {
            int cy = y - y0;
            if (single ? (cy < 0 || cy >= ch) : cy < 0)
                return false;
            cy %= ch;
            std::fill(row, row + W, QRgb(0));
            const QRgb *src = reinterpret_cast<const QRgb *>(c.image.constScanLine(cy));
            for (int cx = x0; cx < W; cx += cw) {
                for (int i = std::max(0, -cx), end = std::min(cw, W - cx); i < end; ++i) {
                    const int a = std::min(qAlpha(src[i]), ceiling);
                    row[cx + i] = a ? (src[i] & 0x00FFFFFFu) | (QRgb(a) << 24) : 0;
                }
                if (single)
                    break;
            }
            return true;
        };
    }

    // Written aside and renamed over the old file, so the capture side never reads half a
    // picture. Not synced to disk: the picture is rebuilt at every connect anyway, and a sync
    // costs more than the whole composition.
    {
        QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
        bool ok = file.open() && writeRgbaPng(W, H, rows, file) && file.flush();
        if (ok) {
            file.close();
            ok = std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
            if (ok)
                file.setAutoRemove(false);
        }
        if (!ok)
            throw AppError(QCoreApplication::translate("watermark", "Unable to write to %1").arg(path));
    }

    if (&D != &S)
        D = S;
    if (D.format() != QImage::Format_RGB32)
        D = D.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> row(static_cast<size_t>(W));
    for (int y = 0; y < H; ++y) {
        if (!rows(y, row.data()))
            continue;
        QRgb *d = reinterpret_cast<QRgb *>(D.scanLine(y));
        for (int x = 0; x < W; ++x)
            if (qAlpha(row[size_t(x)]))
                d[x] = row[size_t(x)] | 0xFF000000u;
    }
}

} // namespace

void ComposeWatermark(WatermarkSettings &s, const QString &fontFace, const QImage &currentImage,
                      const QImage &S, QImage &D, bool preview, const QString &path)
{
    const int W = S.width(), H = S.height();
    if (W <= 0 || H <= 0)
        throw AppError(QCoreApplication::translate("watermark", "The watermark cannot be drawn on a picture of %1 x %2 pixels.").arg(W).arg(H));
    // Every number box is converted before anything is drawn, so a bad text writes nothing.
    const int X = ini::toInteger(s.xStep);
    const int Y = ini::toInteger(s.yStep);
    const int points = s.textOn ? ini::toInteger(s.fontSize) : 0;
    const bool framed = s.frameOn && (s.textOn || s.imageOn);
    // The spin box offers 0..100; a typed-in width beyond that is held to the range.
    const int k = framed ? std::clamp(ini::toInteger(s.borderSize), 0, WatermarkSettings::MaxBorderSize) : 0;

    QImage base = preview ? S.convertToFormat(QImage::Format_ARGB32) : QImage();

    std::optional<Layer> text, image;
    if (s.textOn) {
        if (s.text.isEmpty())
            s.text = QStringLiteral(" ");
        const QFont font = textFont(fontFace, points, s.fontStyle);
        text = Layer{textPicture(s.text, font, colorFromValue(s.fontColor), s.fontAlign, W, H), QPoint(0, 0),
                     ceilingFromPercent(s.textOpacity)};
    }
    if (s.imageOn) {
        QImage picture;
        if (!preview)
            picture = loadPicture(s.imageFile);
        if (picture.isNull())
            picture = currentImage.isNull() ? transparentPicture(1, 1)
                                            : currentImage.convertToFormat(QImage::Format_ARGB32);
        const QSize size = scaledImageSize(picture.size(), s.imageSize);
        checkLayerSize(size.width(), size.height());
        image = Layer{resampleLinear(picture, size.width(), size.height()), QPoint(0, 0),
                      ceilingFromPercent(s.imageOpacity)};
    }

    std::optional<Layer> composite;
    if (text && image) {
        const int tw = text->width(), th = text->height(), iw = image->width(), ih = image->height();
        switch (s.textPlacement) {
        case 0: image->pos = QPoint(tw, -((ih - th) / 2)); break;
        case 1: image->pos = QPoint(-((iw - tw) / 2), th); break;
        case 2: image->pos = QPoint(-iw, -((ih - th) / 2)); break;
        case 3: image->pos = QPoint(-((iw - tw) / 2), -ih); break;
        default: break;
        }
        composite = merge(*text, *image);
    } else if (text) {
        composite = std::move(text);
    } else if (image) {
        composite = std::move(image);
    }
    if (composite && framed) {
        Layer frame{framePicture(composite->image.size(), k, colorFromValue(s.borderColor),
                                 colorFromValue(s.background)),
                    QPoint(0, 0), ceilingFromPercent(s.frameOpacity)};
        composite->pos = QPoint(k + 5, k + 5);
        composite = merge(frame, *composite);
    }

    if (!preview) {
        writeOverlay(composite ? &*composite : nullptr, s, X, Y, S, D, path);
        return;
    }

    QImage result = std::move(base);
    if (composite) {
        // The composite keeps its own ceiling (see placementCeiling).
        const Layer &c = *composite;
        const QPoint at = placeComposite(s.position, QSize(W, H), c.image.size(), X, Y);
        if (s.single) {
            // The preview grows to show a watermark that sticks out of the sample picture,
            // up to one watermark size beyond each edge.
            const QRect reach(-c.width(), -c.height(), W + 2 * c.width(), H + 2 * c.height());
            const QRect all = QRect(0, 0, W, H).united(QRect(at, c.image.size()).intersected(reach));
            if (all == QRect(0, 0, W, H)) {
                blendOnto(result, c.image, at, c.ceiling);
            } else {
                const QImage sample = std::move(result);
                result = transparentPicture(all.width(), all.height());
                blendOnto(result, sample, -all.topLeft(), 255);
                blendOnto(result, c.image, at - all.topLeft(), c.ceiling);
                D = result.convertToFormat(QImage::Format_RGB32);
                return;
            }
        } else if (anyVisible(c)) {
            // Tiles beyond the sample are cut off, as on the video.
            const int x0 = tileStart(at.x(), c.width()), y0 = tileStart(at.y(), c.height());
            for (int cx = x0; cx < W; cx += c.width())
                for (int cy = y0; cy < H; cy += c.height())
                    blendOnto(result, c.image, QPoint(cx, cy), c.ceiling);
        }
    }
    // Everything drawn lies on the opaque sample, so the picture is opaque as it stands.
    result.reinterpretAsFormat(QImage::Format_RGB32);
    D = std::move(result);
}

void ComposeOverlayFile(const QString &iniPath, const QString &pngPath, int width, int height)
{
    WatermarkSettings settings;
    QImage current = placeholderImage();
    const QStringList faces = fontFamilies();
    try {
        loadSettings(iniPath, settings, int(faces.size()), current);
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    const QString face = settings.fontIndex >= 0 && settings.fontIndex < faces.size() ? faces[settings.fontIndex] : QString();
    QImage picture(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    picture.fill(Qt::black);
    ComposeWatermark(settings, face, current, picture, picture, false, pngPath);
}

} // namespace watermark
