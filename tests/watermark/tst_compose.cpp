/*
 * Checks watermark composing from the single arithmetic steps up to finished pictures. The early
 * cases call the functions of watermark::detail directly and compare exact numbers. The later ones
 * fill a WatermarkSettings from plain(), run ComposeWatermark through composeFile or
 * composePreview and read pixels back. File mode writes a PNG with alpha, preview mode draws onto
 * a sample picture, and one case lays the file over black to show that the two agree. The cases
 * share a temporary folder, and several reuse the same PNG name in it, so a case must not rely on
 * what an earlier one left there.
 */
#include "watermark/ComposeWatermark.h"
#include "platform/ui/Dialogs.h"
#include "tests/watermark/Fixtures.h"

#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

using namespace fixtures;
using namespace watermark::detail;

namespace {

// The text cases measure with QFontMetrics and compose with this same face, so their expected
// sizes follow from the font instead of being fixed pixel counts.
const QString Face = QStringLiteral("DejaVu Sans");

// Settings with every part off, position top-left, no steps, single.
WatermarkSettings plain()
{
    WatermarkSettings s;
    // The steps are strings that composing parses as whole numbers. An empty one is an error, so
    // they need a "0" here even for cases that have no interest in the position.
    s.xStep = s.yStep = "0";
    s.single = true;
    s.textOpacity = s.imageOpacity = s.frameOpacity = 100;
    return s;
}

// RGB32 has no alpha channel, so this stands for an opaque black video frame.
QImage black(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

} // namespace

// Each slot builds its own settings and pictures. Only the temporary folder is shared between
// them, and it is removed together with the object.
class TestCompose : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // File mode onto a black W x H picture; returns the PNG as read back.
    QImage composeFile(WatermarkSettings &s, const QImage &current, int W, int H)
    {
        const QString path = m_dir.filePath("imagetmp.png");
        // Without this, a run that wrote nothing could pass by reading back the PNG of an earlier
        // case.
        QFile::remove(path);
        QImage picture = black(W, H);
        // The same picture is both the source and the result, so file mode has to cope with its
        // input and output being one object. The settings go in by reference, which lets a caller
        // see what composing changed in them.
        watermark::ComposeWatermark(s, Face, current, picture, picture, false, path);
        QImage png(path);
        // QVERIFY leaves a function with a plain return, which does not compile in a helper that
        // returns a picture, so a missing PNG ends the whole run instead.
        if (png.isNull())
            qFatal("no PNG written");
        // One fixed format with plain, not premultiplied, alpha lets the cases compare pixels with
        // qRgba values directly.
        return png.convertToFormat(QImage::Format_ARGB32);
    }

    // The settings are copied here, so changes that composing makes to them do not reach the
    // caller, unlike in composeFile.
    static QImage composePreview(WatermarkSettings s, const QImage &current, const QImage &sample)
    {
        QImage D;
        watermark::ComposeWatermark(s, Face, current, sample, D, true, QString());
        return D;
    }

private Q_SLOTS:
    void alphaRule_data()
    {
        QTest::addColumn<QRgb>("src");
        QTest::addColumn<int>("ceiling");
        QTest::addColumn<QRgb>("dst");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("opaque over transparent") << qRgba(200, 100, 0, 255) << 255 << qRgba(9, 9, 9, 0) << qRgba(200, 100, 0, 255);
        // The ceiling is a limit on alpha, not a factor: min(100, 200) stays 100, where scaling
        // would give about 78.
        QTest::newRow("ceiling caps, does not scale") << qRgba(200, 0, 0, 100) << 200 << qRgba(0, 0, 0, 0) << qRgba(200, 0, 0, 100);
        QTest::newRow("ceiling below the alpha") << qRgba(200, 0, 0, 255) << 127 << qRgba(0, 0, 0, 0) << qRgba(200, 0, 0, 127);
        // Red is 255 * 128 / 255 = 128 and the blue below keeps the other 127 parts of 255. Over
        // an opaque pixel the result stays opaque.
        QTest::newRow("half over opaque") << qRgba(255, 0, 0, 128) << 255 << qRgba(0, 0, 255, 255) << qRgba(128, 0, 127, 255);
        // Alpha is 128 + 128 * 127 / 255 = 191.75, so 192. The colour is divided by that alpha
        // again: 255 * 128 / 191.75 gives 170, not the 128 that a blend over an opaque pixel would
        // show.
        QTest::newRow("half over half") << qRgba(255, 255, 255, 128) << 255 << qRgba(0, 0, 0, 128) << qRgba(170, 170, 170, 192);
        // Alpha 255 is first cut to 51. What remains of the 102 below is 102 * 204 / 255 = 81.6,
        // together 132.6 and so 133. Red becomes 255 * 51 / 132.6 = 98 and green 255 * 81.6 /
        // 132.6 = 157.
        QTest::newRow("capped over half") << qRgba(255, 0, 0, 255) << 51 << qRgba(0, 255, 0, 102) << qRgba(98, 157, 0, 133);
        QTest::newRow("transparent source") << qRgba(10, 20, 30, 0) << 255 << qRgba(1, 2, 3, 4) << qRgba(1, 2, 3, 4);
        // A source that adds no alpha must leave the pixel below exactly as it was, colour
        // included, although that pixel is itself almost transparent.
        QTest::newRow("ceiling 0") << qRgba(10, 20, 30, 255) << 0 << qRgba(1, 2, 3, 4) << qRgba(1, 2, 3, 4);
    }
    void alphaRule()
    {
        QFETCH(QRgb, src);
        QFETCH(int, ceiling);
        QFETCH(QRgb, dst);
        QFETCH(QRgb, expected);
        // The target is three pixels wide and the source one pixel, laid on the middle, so the
        // outer two show whether the blend reaches beyond the source.
        QImage d(3, 1, QImage::Format_ARGB32);
        d.fill(dst);
        QImage s(1, 1, QImage::Format_ARGB32);
        s.fill(src);
        blendOnto(d, s, QPoint(1, 0), ceiling);
        // Compared as hex text so that a failure prints readable AARRGGBB digits instead of one
        // large decimal number.
        QCOMPARE(QString::number(d.pixel(1, 0), 16), QString::number(expected, 16));
        QCOMPARE(d.pixel(0, 0), dst); // clipped to where the source lies
        QCOMPARE(d.pixel(2, 0), dst);
    }

    void percentToCeiling()
    {
        QCOMPARE(ceilingFromPercent(100), 255);
        // 50 * 255 / 100 is 127.5 and is cut to 127; 1 % gives 2.55 and is cut to 2. The opacity
        // cases further down expect these same cut values.
        QCOMPARE(ceilingFromPercent(50), 127);
        QCOMPARE(ceilingFromPercent(1), 2);
        QCOMPARE(ceilingFromPercent(0), 0);
    }

    void positions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QSize>("composite");
        QTest::addColumn<int>("step");
        QTest::addColumn<QPoint>("expected");
        const QSize c(100, 40);
        QTest::newRow("0 top-left") << 0 << c << 15 << QPoint(15, 15);
        // Centred positions add the step to the middle: (640 - 100) / 2 = 270, plus 15 is 285.
        QTest::newRow("1 top-centre") << 1 << c << 15 << QPoint(285, 15);
        // At the right and bottom edges the step counts inwards, 640 - 100 - 15 = 525, so a
        // positive step moves the composite away from whichever edge it is tied to.
        QTest::newRow("2 top-right") << 2 << c << 15 << QPoint(525, 15);
        QTest::newRow("3 middle-left") << 3 << c << 15 << QPoint(15, 235);
        QTest::newRow("4 centre") << 4 << c << 15 << QPoint(285, 235);
        QTest::newRow("5 middle-right") << 5 << c << 15 << QPoint(525, 235);
        QTest::newRow("6 bottom-left") << 6 << c << 15 << QPoint(15, 425);
        QTest::newRow("7 bottom-centre") << 7 << c << 15 << QPoint(285, 425);
        QTest::newRow("8 bottom-right") << 8 << c << 15 << QPoint(525, 425);
        // With the step counted inwards, -20 pushes the composite outwards: 640 - 100 + 20 = 560,
        // which leaves 20 of its 100 pixels outside the picture.
        QTest::newRow("negative step past the edge") << 8 << c << -20 << QPoint(560, 460);
        // (640 - 641) / 2 is -0.5 and becomes 0; (480 - 483) / 2 is -1.5 and becomes -1. Rounding
        // down would give -1 and -2 instead.
        QTest::newRow("halves truncate toward zero") << 4 << QSize(641, 483) << 0 << QPoint(0, -1);
    }
    void positions()
    {
        QFETCH(int, position);
        QFETCH(QSize, composite);
        QFETCH(int, step);
        QFETCH(QPoint, expected);
        QCOMPARE(placeComposite(position, QSize(640, 480), composite, step, step), expected);
    }

    void tileStarts_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        // The grid has to pass through the given position and still cover the canvas from its
        // edge, so it begins one size further left: 15 - 100 = -85.
        QTest::newRow("100 wide at 15") << 15 << 100 << -85;
        QTest::newRow("1000 wide at 15") << 15 << 1000 << -985;
        QTest::newRow("exactly one size left") << -100 << 100 << -100;
        // A position more than one size outside is not followed; the grid then starts at 0. The
        // row above is the last value that still counts.
        QTest::newRow("further left starts at 0") << -101 << 100 << 0;
        QTest::newRow("at 0") << 0 << 100 << -100;
        // Whole sizes are taken off until the start lies left of the edge: 250, 150, 50, -50.
        QTest::newRow("far right") << 250 << 100 << -50;
    }
    void tileStarts()
    {
        QFETCH(int, at);
        QFETCH(int, size);
        QFETCH(int, expected);
        QCOMPARE(tileStart(at, size), expected);
    }

    // A 100 x 40 picture whose first column and first row are blue, the rest red, tiled from
    // (15, 15): the grid's lines fall on x = 15, 115, ... and y = 15, 55, ..., the column at -85
    // shows its last pixels at x = 0..14.
    void tileGridOnTheCanvas()
    {
        // The marked column and row make the seams visible; a tile of one colour would look the
        // same wherever the grid began.
        QImage tile = solid(100, 40, Qt::red);
        for (int y = 0; y < 40; ++y)
            tile.setPixel(0, y, qRgb(0, 0, 255));
        for (int x = 0; x < 100; ++x)
            tile.setPixel(x, 0, qRgb(0, 0, 255));
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.imageSize = 100;
        s.single = false;
        s.xStep = s.yStep = "15";
        const QImage out = composeFile(s, tile, 640, 480);
        const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
        // Row 30 lies between the grid lines at 15 and 55, so the blue found here can only come
        // from the tile's first column.
        for (int x : {15, 115, 515, 615})
            QCOMPARE(out.pixel(x, 30), blue);
        for (int x : {0, 14, 16, 114, 639})
            QCOMPARE(out.pixel(x, 30), red);
        // Likewise x = 300 lies between the columns at 215 and 315, so only the tile's first row
        // can be blue here.
        for (int y : {15, 55, 455})
            QCOMPARE(out.pixel(300, y), blue);
        QCOMPARE(out.pixel(300, 0), red);
        QCOMPARE(out.pixel(300, 479), red);
        QCOMPARE(maxAlpha(out), 255);
        // Every pixel is covered up to the last row and column, so the tiling leaves no gap where
        // a tile is cut by the canvas.
        QCOMPARE(litBox(out), QRect(0, 0, 640, 480));
    }

    // With a tile wider than the canvas, two columns are still needed. Starting at 15 alone would
    // leave the first 15 pixels bare.
    void tileWiderThanTheCanvas()
    {
        QImage tile = solid(1000, 10, Qt::red);
        // The two ends of row 5 get their own colours, so the test can tell which end of which
        // copy lands at the seam.
        tile.setPixel(0, 5, qRgb(0, 0, 255));
        tile.setPixel(999, 5, qRgb(0, 255, 0));
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.single = false;
        s.xStep = "15";
        s.yStep = "0";
        const QImage out = composeFile(s, tile, 640, 20);
        // columns at -985 (its last pixel at x = 14) and at 15
        QCOMPARE(out.pixel(14, 5), qRgb(0, 255, 0));
        QCOMPARE(out.pixel(15, 5), qRgb(0, 0, 255));
        // The tile is 10 high, so its marked row 5 comes again at 15 in the next row of tiles.
        QCOMPARE(out.pixel(14, 15), qRgb(0, 255, 0));
    }

    // The outline is half the border size rounded up, but at least 1: size 5 gives 3, size 4 gives
    // 2, and size 0 still draws one pixel.
    void frameOutlineAndMargin_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("outline");
        QTest::newRow("border size 0") << 0 << 1;
        QTest::newRow("border size 1") << 1 << 1;
        QTest::newRow("border size 4") << 4 << 2;
        QTest::newRow("border size 5") << 5 << 3;
    }
    void frameOutlineAndMargin()
    {
        QFETCH(int, k);
        QFETCH(int, outline);
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.frameOn = true;
        s.borderSize = QString::number(k);
        // Colour values hold red in the lowest byte and blue in the highest, the reverse of QRgb.
        s.borderColor = 0x0000FF;   // red
        s.background = 0xFF0000;    // blue
        const QImage out = composeFile(s, solid(10, 10, Qt::green), 100, 100);
        // The content is 10 wide and has a margin of k + 5 on each side. For k = 4 that makes 28
        // pixels, with the content at 9 to 18.
        const int side = 10 + 2 * k + 10;
        QCOMPARE(litBox(out), QRect(0, 0, side, side));
        // The middle line runs through the outline, the background and the content, so one pass
        // along x and one along y see all three zones with their borders.
        const int mid = side / 2;
        for (int x = 0; x < side; ++x) {
            QRgb want = qRgb(0, 0, 255);
            if (x < outline || x >= side - outline)
                want = qRgb(255, 0, 0);
            else if (x >= k + 5 && x < k + 15)
                want = qRgb(0, 255, 0);
            QCOMPARE(out.pixel(x, mid), want);
            QCOMPARE(out.pixel(mid, x), want);
        }
    }

    // The frame's opacity applies to the frame alone. The background takes the ceiling 127 for 50
    // %, while the image lies above it with its own 100 % and brings the alpha back to 255.
    void frameOpacityKeepsTheContentOpaque()
    {
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.frameOn = true;
        s.frameOpacity = 50;
        s.background = 0xFF0000;
        const QImage out = composeFile(s, solid(10, 10, Qt::green), 40, 40);
        QCOMPARE(out.pixel(3, 10), qRgba(0, 0, 255, 127));
        QCOMPARE(out.pixel(10, 10), qRgba(0, 255, 0, 255));
    }

    void imageSizes_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("expected");
        // 10 % of 5 is 0.5 and would leave no width at all, so the original width is used, and the
        // height follows from it.
        QTest::newRow("10% of 5 wide keeps the width") << QSize(5, 3) << 10 << QSize(5, 3);
        QTest::newRow("10% of the placeholder") << QSize(330, 50) << 10 << QSize(33, 5);
        QTest::newRow("300%") << QSize(330, 50) << 300 << QSize(990, 150);
        // The height would be 0.5 here. It is raised to 1, because a picture without rows could
        // not be drawn.
        QTest::newRow("height at least 1") << QSize(100, 1) << 50 << QSize(50, 1);
        // The width is 7.5 cut to 7, and the height follows from that cut width: 2 * 7 / 3 = 4.67,
        // so 4. Taking 250 % of the height by itself would give 5.
        QTest::newRow("height rounds down") << QSize(3, 2) << 250 << QSize(7, 4);
    }
    void imageSizes()
    {
        QFETCH(QSize, original);
        QFETCH(int, percent);
        QFETCH(QSize, expected);
        QCOMPARE(scaledImageSize(original, percent), expected);
    }

    void linearResampling()
    {
        QImage src(2, 1, QImage::Format_ARGB32);
        src.setPixel(0, 0, qRgba(0, 0, 0, 0));
        src.setPixel(1, 0, qRgba(255, 255, 255, 255));
        const QImage out = resampleLinear(src, 4, 1);
        // The centres of the four target pixels fall at -0.25, 0.25, 0.75 and 1.25 in the source.
        // The outer two are held at the edge pixels and the inner two mix: 255 / 4 = 63.75 gives
        // 64, and three quarters give 191.
        const int expected[] = {0, 64, 191, 255};
        for (int x = 0; x < 4; ++x) {
            // Colour is mixed without regard to alpha. Premultiplied mixing would leave the
            // half-transparent pixels pure white instead of grey.
            QCOMPARE(qRed(out.pixel(x, 0)), expected[x]);
            QCOMPARE(qAlpha(out.pixel(x, 0)), expected[x]); // the mask alike
        }
        // Shrinking a picture of one colour must not shift that colour or its alpha by rounding.
        const QImage down = resampleLinear(solid(330, 50, QColor(10, 20, 30)), 33, 5);
        QCOMPARE(down.size(), QSize(33, 5));
        QCOMPARE(down.pixel(16, 2), qRgba(10, 20, 30, 255));
    }

    void fontHeight_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        // Points turn into pixels at 96 per inch: 15 * 96 / 72 = 20. The 10 pt row gives 13.33 and
        // so 13.
        QTest::newRow("15 pt") << 15 << 20;
        QTest::newRow("10 pt") << 10 << 13;
        QTest::newRow("72 pt") << 72 << 96;
        QTest::newRow("1 pt") << 1 << 1;
    }
    void fontHeight()
    {
        QFETCH(int, points);
        QFETCH(int, pixels);
        // Style 5 combines bits 1 for bold and 4 for underline; bit 2, italic, is left out and has
        // to stay off.
        const QFont f = textFont(Face, points, 5);
        QCOMPARE(f.pixelSize(), pixels);
        QVERIFY(f.bold());
        QVERIFY(!f.italic());
        QVERIFY(f.underline());
        QCOMPARE(f.family(), Face);
    }

    void fontSizeZeroUsesTheDefaultHeight()
    {
        const QFont def = QGuiApplication::font();
        // QFont reports a pixel size of -1 when it was set in points, so the default height must
        // then be worked out from the point size.
        const int expected = def.pixelSize() > 0 ? def.pixelSize() : qRound(def.pointSizeF() * 96 / 72);
        QCOMPARE(textFont(QString(), 0, 0).pixelSize(), expected);
        QCOMPARE(textFont(QString(), 0, 0).family(), def.family());
    }

    void emptyTextBecomesOneSpace()
    {
        WatermarkSettings s = plain();
        s.textOn = true;
        s.text.clear();
        const QImage out = composeFile(s, QImage(), 64, 48);
        // Composing writes the space back into the caller's settings, which is seen here because
        // composeFile takes them by reference.
        QCOMPARE(s.text, QString(" "));
        QCOMPARE(maxAlpha(out), 0);
        // Text without a visible pixel gives a transparent 1 x 1 layer, not a null picture, so
        // later steps still have something with a size.
        const QImage layer = textPicture(" ", textFont(Face, 20, 0), Qt::black, 1, 64, 48);
        QCOMPARE(layer.size(), QSize(1, 1));
        QCOMPARE(qAlpha(layer.pixel(0, 0)), 0);
    }

    void textLayerIsItsLitBox()
    {
        const QFont font = textFont(Face, 30, 0);
        const QImage layer = textPicture("Hi", font, QColor(10, 200, 30), 1, 300, 100);
        // The canvas offered is 300 x 100. A layer this much smaller shows that it was cropped to
        // the glyphs.
        QVERIFY(layer.width() < 80 && layer.height() < 50);
        QCOMPARE(litBox(layer), QRect(QPoint(0, 0), layer.size()));  // every edge touches a glyph
        // inside the glyphs full colour and alpha; where the mask is 0 the layer is transparent
        int opaque = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (qAlpha(layer.pixel(x, y)) == 255) {
                    ++opaque;
                    QCOMPARE(layer.pixel(x, y), qRgba(10, 200, 30, 255));
                }
        // Guards the loop above, which would pass without comparing anything if no pixel were
        // fully opaque.
        QVERIFY(opaque > 50);
    }

    void textFillingTheCanvasStaysWithinIt()
    {
        const QString text = QString("Wide words fill every line ").repeated(40);
        const QImage layer = textPicture(text, textFont(Face, 20, 0), Qt::white, 1, 200, 100);
        QVERIFY(layer.width() <= 200);
        QVERIFY(layer.height() <= 100);
        // The upper limits would also hold for an empty 1 x 1 layer; this shows that the lines
        // really were filled.
        QVERIFY(layer.width() > 150);
    }

    // A line is drawn only if its full height fits. With room for 1.9 lines the second is left out
    // whole, not cut through, and with 0.9 nothing is drawn.
    void wrapAndTheLastLineRule_data()
    {
        QTest::addColumn<qreal>("linesOfRoom");
        QTest::addColumn<int>("linesDrawn");
        QTest::newRow("room for two") << 2.0 << 2;
        QTest::newRow("second line cut off") << 1.9 << 1;
        QTest::newRow("room for one") << 1.0 << 1;
        QTest::newRow("no room") << 0.9 << 0;
    }
    void wrapAndTheLastLineRule()
    {
        QFETCH(qreal, linesOfRoom);
        QFETCH(int, linesDrawn);
        const QFont font = textFont(Face, 15, 0);
        const QFontMetrics fm(font);
        // Four pixels less than both words need together, which forces a break at the space while
        // each word still fits.
        const int W = fm.horizontalAdvance("mmmm mmmm") - 4; // the two words cannot share a line
        const int H = int(fm.height() * linesOfRoom);
        const QImage layer = textPicture("mmmm mmmm", font, Qt::white, 1, W, H);
        if (linesDrawn == 0) {
            QCOMPARE(layer.size(), QSize(1, 1));
            return;
        }
        // "m" has neither ascender nor descender: one line's glyphs are well under a line high
        QVERIFY(layer.height() < fm.height() * (linesDrawn - 1) + fm.ascent());
        // The two bounds tell one line from two: a single line of glyphs stays below the ascent,
        // and two reach beyond one full line height.
        QVERIFY(layer.height() > fm.height() * (linesDrawn - 1));
        // No wider than one word, so the break really happened and the second word was not simply
        // clipped at the right edge.
        QVERIFY(layer.width() < fm.horizontalAdvance("mmmm") + 2);
    }

    void alignment_data()
    {
        QTest::addColumn<int>("align");
        // Says where the narrow line should begin: 0 for flush left, 1 for half of the free width,
        // 2 for all of it.
        QTest::addColumn<int>("expectedLeft");
        QTest::newRow("left") << 1 << 0;
        QTest::newRow("none chosen draws left") << 0 << 0;
        QTest::newRow("centre") << 2 << 1;
        QTest::newRow("right") << 3 << 2;
    }
    void alignment()
    {
        QFETCH(int, align);
        QFETCH(int, expectedLeft);
        // The narrow line under a wide one shows the alignment inside the text block.
        const QFont font = textFont(Face, 15, 0);
        // The layer is cropped to its glyphs, so a lone line would look the same under each
        // alignment. The wide first line fixes the block's width, and the second shows its place
        // inside it.
        const QImage layer = textPicture("mmmmmmmm\nm", font, Qt::white, align, 400, 100);
        const int wide = layer.width();
        QRect lower;
        // The letter m stands on the baseline and is about one x-height tall, so the last x-height
        // rows of the layer belong to the second line alone.
        const int lowerTop = layer.height() - QFontMetrics(font).xHeight();
        for (int y = lowerTop; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (qAlpha(layer.pixel(x, y)))
                    lower |= QRect(x, y, 1, 1);
        const int slack = wide - lower.width();
        const int expected = expectedLeft == 0 ? 0 : expectedLeft == 1 ? slack / 2 : slack;
        // Two pixels of play allow for the blank space beside the glyphs and for rounding of the
        // half width.
        QVERIFY2(qAbs(lower.left() - expected) <= 2, qPrintable(QString::number(lower.left())));
    }

    void ampersandPrefixes()
    {
        const QFont font = textFont(Face, 30, 0);
        // The reference widths: two letters for the case where the ampersand vanishes, and below,
        // three signs for the case where one is drawn.
        const QImage rd = textPicture("RD", font, Qt::white, 1, 400, 100);
        const QImage prefixed = textPicture("R&D", font, Qt::white, 1, 400, 100);
        const QImage doubled = textPicture("R&&D", font, Qt::white, 1, 400, 100);
        const QImage literal = textPicture("R+D", font, Qt::white, 1, 400, 100);
        // "&D": the same letters, with a line under the D only
        QVERIFY(qAbs(prefixed.width() - rd.width()) <= 2);
        // The line under the D hangs below the letters and so makes the cropped layer taller.
        QVERIFY(prefixed.height() > rd.height());
        // The letters end at the baseline, so the lowest row holds nothing but the underline, and
        // its extent can be read from there.
        const int bottom = prefixed.height() - 1;
        QRect underline;
        for (int x = 0; x < prefixed.width(); ++x)
            if (qAlpha(prefixed.pixel(x, bottom)))
                underline |= QRect(x, bottom, 1, 1);
        const int rWidth = QFontMetrics(font).horizontalAdvance("R");
        // The line must begin beyond the R, so half of the R's width is a cautious lower limit.
        QVERIFY(underline.left() > rWidth / 2);  // the layer starts at the R's left edge
        QVERIFY(underline.width() > rWidth / 2);
        // "&&": one ampersand drawn, as wide as a three-letter text
        QVERIFY(doubled.width() > rd.width() + 10);
        QVERIFY(qAbs(doubled.width() - literal.width()) < 10);
    }

    void textAndImagePlacement_data()
    {
        QTest::addColumn<int>("placement");
        QTest::newRow("text left of the image") << 0;
        QTest::newRow("text above") << 1;
        QTest::newRow("text right of the image") << 2;
        QTest::newRow("text below") << 3;
        // With -1 neither part moves aside: both begin at the same corner, with the image drawn
        // last.
        QTest::newRow("no placement: image over the text") << -1;
    }
    void textAndImagePlacement()
    {
        QFETCH(int, placement);
        WatermarkSettings s = plain();
        s.textOn = s.imageOn = true;
        s.text = "Wm";
        s.fontSize = "20";
        s.fontColor = 0xFFFFFF;
        s.textPlacement = placement;
        // The same call that composing needs for its text, made here for the size alone. Alignment
        // 0 does no harm, as a single line is cropped to itself.
        const QImage text = textPicture("Wm", textFont(Face, 20, 0), Qt::white, 0, 400, 300);
        const int tw = text.width(), th = text.height(), iw = 20, ih = 60;
        QPoint image;
        switch (placement) {
        // The text stays at the origin and the image is placed relative to it. With a text 15
        // high, the image 60 high begins at -(45 / 2) = -22, which centres the two on each other.
        case 0: image = QPoint(tw, -((ih - th) / 2)); break;
        case 1: image = QPoint(-((iw - tw) / 2), th); break;
        case 2: image = QPoint(-iw, -((ih - th) / 2)); break;
        case 3: image = QPoint(-((iw - tw) / 2), -ih); break;
        }
        // The image may begin at negative coordinates, so both parts are joined into one box. That
        // box, not the text, is what the steps move to (10, 10).
        const QRect all = QRect(0, 0, tw, th).united(QRect(image, QSize(iw, ih)));
        s.xStep = s.yStep = "10";
        const QImage out = composeFile(s, solid(iw, ih, Qt::green), 400, 300);
        QCOMPARE(litBox(out), all.translated(QPoint(10, 10) - all.topLeft()));
        const QPoint imageAt = image - all.topLeft() + QPoint(10, 10);
        QCOMPARE(out.pixel(imageAt), qRgba(0, 255, 0, 255));
        // Both outer corners of the image are opaque green, also with placement -1, where the text
        // shares its area. So the image lies on top.
        QCOMPARE(out.pixel(imageAt + QPoint(iw - 1, ih - 1)), qRgba(0, 255, 0, 255));
    }

    // The video must show what the preview showed: the file's picture laid over the black video
    // frame gives the preview composed on the same black picture.
    void videoShowsWhatThePreviewShows_data()
    {
        QTest::addColumn<bool>("textOn");
        QTest::addColumn<bool>("imageOn");
        QTest::addColumn<bool>("frameOn");
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("textOpacity");
        QTest::addColumn<int>("imageOpacity");
        QTest::addColumn<int>("visibleAlpha"); // largest alpha in the file
        // An opacity counts only for a part that is switched on: the image's 0 must not make the
        // text vanish.
        QTest::newRow("text only, image opacity 0") << true << false << false << true << 100 << 0 << 255;
        QTest::newRow("text only at 40%") << true << false << false << true << 40 << 100 << 102;
        QTest::newRow("text only, tiled") << true << false << false << false << 60 << 0 << 153;
        QTest::newRow("image only at 50%") << false << true << false << true << 100 << 50 << 127;
        QTest::newRow("image at 0 hides it") << false << true << false << true << 100 << 0 << 0;
        QTest::newRow("text at 0 hides it") << true << false << false << false << 0 << 100 << 0;
        QTest::newRow("merged keeps each part's own") << true << true << false << true << 100 << 30 << 255;
        // The image's ceiling is 70 * 255 / 100 = 178, the text's is 51. A larger value than 178
        // would mean that the parts had been mixed into each other's alpha.
        QTest::newRow("merged, tiled") << true << true << false << false << 20 << 70 << 178;
        QTest::newRow("framed text, image opacity 0") << true << false << true << true << 100 << 0 << 255;
    }
    void videoShowsWhatThePreviewShows()
    {
        QFETCH(bool, textOn);
        QFETCH(bool, imageOn);
        QFETCH(bool, frameOn);
        QFETCH(bool, single);
        QFETCH(int, textOpacity);
        QFETCH(int, imageOpacity);
        QFETCH(int, visibleAlpha);
        WatermarkSettings s = plain();
        s.textOn = textOn;
        s.imageOn = imageOn;
        s.frameOn = frameOn;
        s.single = single;
        s.textOpacity = textOpacity;
        s.imageOpacity = imageOpacity;
        s.text = "Orvinta";
        s.fontSize = "18";
        s.fontColor = 0x40C0FF;
        s.position = 4;
        // The steps move the composite off the centre, so a sign treated differently in the two
        // modes would show up as a shift.
        s.xStep = "-10";
        s.yStep = "20";
        s.background = 0x00FF00;
        const QImage logo = solid(30, 12, QColor(200, 60, 90));
        const QImage file = composeFile(s, logo, 160, 120);
        QCOMPARE(maxAlpha(file), visibleAlpha);
        const QImage preview = composePreview(s, logo, black(160, 120));
        // The preview can grow for a single watermark that sticks out. These settings keep it
        // inside, which the pixel by pixel comparison needs.
        QCOMPARE(preview.size(), file.size());
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const QRgb f = file.pixel(x, y), p = preview.pixel(x, y);
                const int a = qAlpha(f);
                for (int shift : {0, 8, 16}) {
                    // Over black, a channel is its value times alpha / 255; adding 127 rounds to
                    // the nearest. For example 200 at alpha 102 gives 80.
                    const int over = (int((f >> shift) & 0xFF) * a + 127) / 255;
                    // The file stores rounded colour and alpha that are multiplied again here,
                    // while the preview rounds once, so a difference of 1 is allowed.
                    if (qAbs(over - int((p >> shift) & 0xFF)) > 1)
                        QFAIL(qPrintable(QString("differs at %1,%2").arg(x).arg(y)));
                }
            }
    }

    void previewGrowsForASingleWatermarkStickingOut_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("sampleAt");
        // The square of 50 begins at 320 - 50 + 20 = 290 and ends at 340, so the canvas gains 20
        // columns on the right and the sample stays at the origin.
        QTest::newRow("past the right edge") << 5 << -20 << QSize(340, 240) << QPoint(0, 0);
        // Growing on the left or top has to move the sample too: the square begins at -20, so the
        // sample shifts to 20.
        QTest::newRow("past the left and top") << 0 << -20 << QSize(340, 260) << QPoint(20, 20);
        QTest::newRow("inside") << 4 << 0 << QSize(320, 240) << QPoint(0, 0);
        // At -60 the square lies wholly outside, yet the preview still grows, by one watermark
        // size of 50 and not by the full 60.
        QTest::newRow("up to one watermark beyond") << 0 << -60 << QSize(370, 290) << QPoint(50, 50);
        // Beyond that limit the canvas keeps the sample's size. Following the step would ask for a
        // picture thousands of pixels wide.
        QTest::newRow("far away: nothing to show") << 0 << -10000 << QSize(320, 240) << QPoint(0, 0);
    }
    void previewGrowsForASingleWatermarkStickingOut()
    {
        QFETCH(int, position);
        QFETCH(int, step);
        QFETCH(QSize, size);
        QFETCH(QPoint, sampleAt);
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.position = position;
        s.xStep = s.yStep = QString::number(step);
        const QImage sample = watermark::samplePicture();
        const QImage D = composePreview(s, solid(50, 50, Qt::magenta), sample);
        QCOMPARE(D.size(), size);
        QCOMPARE(D.format(), QImage::Format_RGB32);
        // This point of the sample is clear of the watermark in all the rows, so after the shift
        // it has to show the sample unchanged.
        const QPoint far = sampleAt + QPoint(160, 200);
        QCOMPARE(D.pixel(far), sample.pixel(160, 200));
    }

    // Tiles stick out on all sides by their nature, so the growth for a single watermark must not
    // apply to them.
    void previewTileIsCutToTheSample()
    {
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.single = false;
        s.xStep = s.yStep = "15";
        s.imageOpacity = 50;
        const QImage sample = watermark::samplePicture();
        const QImage D = composePreview(s, solid(100, 40, Qt::white), sample);
        QCOMPARE(D.size(), QSize(320, 240));
        const QRgb under = sample.pixel(0, 0);
        // 50 % is a ceiling of 127, which leaves 255 - 127 = 128 parts of the sample below; the
        // added 127 rounds the division by 255.
        QCOMPARE(qRed(D.pixel(0, 0)), (255 * 127 + qRed(under) * 128 + 127) / 255);
    }

    void nothingOnGivesATransparentFile()
    {
        WatermarkSettings s = plain();
        // A frame surrounds a text or an image. With neither of them on there is nothing to frame,
        // and switching it on draws nothing.
        s.frameOn = true;
        const QImage out = composeFile(s, watermark::placeholderImage(), 64, 48);
        QCOMPARE(out.size(), QSize(64, 48));
        QCOMPARE(maxAlpha(out), 0);
        const QImage sample = watermark::samplePicture();
        QCOMPARE(composePreview(s, QImage(), sample), sample);
    }

    void fileModeReadsTheImageFile()
    {
        const QString path = m_dir.filePath("mark.png");
        solid(8, 4, Qt::blue).save(path);
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.imageFile = path;
        // The image file wins over the picture handed in, as the 8 x 4 box shows; the 30 x 30 one
        // would be the picture in hand.
        QCOMPARE(litBox(composeFile(s, solid(30, 30, Qt::red), 100, 100)), QRect(0, 0, 8, 4));
        s.imageFile = m_dir.filePath("missing.png");  // the current image stands in
        QCOMPARE(litBox(composeFile(s, solid(30, 30, Qt::red), 100, 100)), QRect(0, 0, 30, 30));
    }

    void theFileIsAPngWithAlpha()
    {
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.imageOpacity = 50;
        // Done without composeFile because the case needs the raw bytes, the format as stored and
        // the picture after the call.
        const QString path = m_dir.filePath("imagetmp.png");
        QImage picture = black(64, 48);
        watermark::ComposeWatermark(s, Face, solid(4, 4, Qt::white), picture, picture, false, path);
        QCOMPARE(readFile(path).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
        const QImage png(path);
        QVERIFY(png.hasAlphaChannel());
        QCOMPARE(png.size(), QSize(64, 48));
        QCOMPARE(png.pixel(1, 1), qRgba(255, 255, 255, 127));
        QCOMPARE(picture.format(), QImage::Format_RGB32);  // D: the colour without alpha
        // The colour is full white although the opacity is 50 %: it is the watermark's own colour,
        // not the result of blending with black, which would be grey.
        QCOMPARE(picture.pixel(1, 1), qRgb(255, 255, 255));
    }

    void failuresWriteNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // An emptied box is an error like a word is. It does not count as 0, and the message
        // quotes it as ''.
        QTest::newRow("X step emptied") << "x" << "" << "'' is not a valid integer value";
        QTest::newRow("Y step") << "y" << "1.5" << "'1.5' is not a valid integer value";
        QTest::newRow("font size") << "size" << "big" << "'big' is not a valid integer value";
        QTest::newRow("border size") << "border" << "2px" << "'2px' is not a valid integer value";
    }
    void failuresWriteNothing()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        WatermarkSettings s = plain();
        // Text and frame are on so that the font size and the border size are really read; with
        // the parts off, a bad value there might go unnoticed.
        s.textOn = s.frameOn = true;
        (box == "x" ? s.xStep : box == "y" ? s.yStep : box == "size" ? s.fontSize : s.borderSize) = text;
        const QString path = m_dir.filePath("bad.png");
        QImage picture = black(32, 32);
        try {
            watermark::ComposeWatermark(s, Face, QImage(), picture, picture, false, path);
            QFAIL("composed with a bad number");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), message);
        }
        // The numbers must be checked before the file is created, so that a failure in any of the
        // boxes leaves no half-made overlay behind.
        QVERIFY(!QFile::exists(path));
    }

    void unwritablePathIsReported()
    {
        // With all parts off a transparent file would still be written, so the only thing left to
        // fail here is the writing itself.
        WatermarkSettings s = plain();
        const QString path = m_dir.filePath("missing-folder/imagetmp.png");
        QImage picture = black(8, 8);
        try {
            watermark::ComposeWatermark(s, Face, QImage(), picture, picture, false, path);
            QFAIL("wrote into a missing folder");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), "Unable to write to " + path);
        }
    }

    // The overlay builder loads Mark.ini like a hidden dialog: a bad value is reported, the load
    // stops there and the picture is still built from what was loaded plus the design values.
    void overlayFileFromMarkIni()
    {
        const QString ini = m_dir.filePath("Mark.ini");
        const QString png = m_dir.filePath("overlay.png");
        writeFile(ini, "[Other]\nWaterMark=1\n[Position]\nPosition=8\nSingle=1\nX=4\nY=6\n"
                       "[Text]\nEnabled=0\n[Image]\nEnabled=1\nFileName=\nSize=10\nPosition=0\nOpacity=oops\n");
        QStringList shown;
        ui::setResponder([&](const ui::DialogRequest &r) { shown << r.text; return QVariant(int(QMessageBox::Ok)); });
        // Starts from the opposite of the WaterMark=1 in the file, so the check further down shows
        // that the load set the switch.
        watermark::setWatermarkEnabled(false);
        watermark::ComposeOverlayFile(ini, png, 320, 240);
        // The responder refers to the local list by reference, so it is removed before the first
        // check that could leave the function.
        ui::setResponder({});
        // The bad opacity is the last value in the file. Its message appears once, and the size
        // and the position read before it stay in force below.
        QCOMPARE(shown, QStringList{"'oops' is not a valid integer value"});
        QVERIFY(watermark::WatermarkEnabled());
        const QImage out = QImage(png).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(out.size(), QSize(320, 240));
        // the placeholder at 10 % (33 x 5) in the bottom-right corner, at the design opacity 100 %
        QCOMPARE(litBox(out), QRect(320 - 33 - 4, 240 - 5 - 6, 33, 5));
        QCOMPARE(maxAlpha(out), 255);
    }

    void oversizedPartsAreRefused()
    {
        WatermarkSettings s = plain();
        s.imageOn = true;
        s.imageSize = 300;
        QImage picture = black(8, 8);
        QImage D;
        try {
            // 6000 pixels at 300 % make 18000. Only two rows are needed to see that the width
            // alone is refused, and the picture's pixels are left unset because composing must
            // stop before it reads them.
            watermark::ComposeWatermark(s, Face, QImage(6000, 2, QImage::Format_ARGB32), picture, D, true, QString());
            QFAIL("built an 18000-pixel-wide part");
        } catch (const AppError &e) {
            QVERIFY(e.message().contains("too large"));
        }
    }
};

// The class exists in this source alone, so the runner gets its test through this function. The
// object has no parent and belongs to the caller.
QObject *newComposeTest() { return new TestCompose; }

#include "tst_compose.moc"
