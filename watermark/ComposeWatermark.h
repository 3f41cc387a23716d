#pragma once
#include "watermark/WatermarkSettings.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace watermark {

// Composes the watermark onto a picture.
//  - preview (the dialog): onto S as it is; D gets the flattened result, which grows beyond S
//    where a single watermark sticks out of it.
//  - file (the video overlay): onto a fully transparent canvas of S's size, written to path as a
//    PNG with alpha (replacing the file); D gets the canvas' colour.
// fontFace is the face selected in the font list (empty: the default face); currentImage is the
// dialog's watermark image (ARGB32, straight alpha), used in preview mode and, in file mode, when
// the settings' image file cannot be read. An empty text is replaced by one space in settings.
// Bad number-box texts throw AppError("'<text>' is not a valid integer value") before anything
// is written; a PNG that cannot be written throws AppError("Unable to write to <path>").
void ComposeWatermark(WatermarkSettings &settings, const QString &fontFace, const QImage &currentImage,
                      const QImage &S, QImage &D, bool preview, const QString &path);

// The overlay picture for the video, as a watermark dialog that is never shown builds it: the
// dialog's design values and placeholder image, Mark.ini at iniPath loaded over them (a bad value
// is shown by the standard error display and the load stops there, later values keep their
// design values; WatermarkEnabled follows the file), then composed in file mode onto a black
// width x height picture and written to pngPath. Composition errors are thrown.
void ComposeOverlayFile(const QString &iniPath, const QString &pngPath, int width, int height);

// The steps of the composition, for the dialog, the overlay builder and the tests.
namespace detail {

// A part of the watermark on its way to the canvas: colour and straight alpha in one ARGB32
// picture, where it sits (may be negative) and its opacity ceiling 0..255.
struct Layer {
    QImage image;
    QPoint pos;
    int ceiling = 255;
    int width() const { return image.width(); }
    int height() const { return image.height(); }
};

// Percent 0..100 to a ceiling 0..255, rounding down: 100 → 255, 50 → 127, 1 → 2.
int ceilingFromPercent(int percent);

// Source-over with straight alpha, the source's alpha capped (not scaled) by ceiling:
// a = min(As, ceiling), out = a + (1 - a) d, colour = (Cs a + Cd (1 - a) d) / out, rounded.
// dst must be ARGB32; src ARGB32 is placed at `at` and clipped to dst.
void blendOnto(QImage &dst, const QImage &src, QPoint at, int ceiling);

// The font of the text part: face (empty: the default face), size in points drawn at 96 dpi
// (0: the default height), style bits 1 bold, 2 italic, 4 underline.
QFont textFont(const QString &face, int points, int style);

// The text part cut to the box of its lit pixels. The text is laid out in a W x H area with word
// wrap; a line that would not fit above the bottom edge is not drawn; "&x" underlines x and "&&"
// draws "&". align: 0/1 left, 2 centre, 3 right. Nothing lit gives a 1 x 1 transparent layer.
QImage textPicture(const QString &text, const QFont &font, const QColor &color, int align, int W, int H);

// Linear interpolation of colour and alpha alike.
QImage resampleLinear(const QImage &src, int width, int height);
// The image part's size for a size percentage: width x percent / 100 (0 keeps the width), the
// height in proportion, at least 1.
QSize scaledImageSize(QSize original, int percent);

// Opaque frame of (cw + 2k + 10) x (ch + 2k + 10): background fill, an outline in the border
// colour k pixels wide centred on the edge (the inner half shows; k = 0 draws one pixel).
QImage framePicture(QSize content, int k, const QColor &border, const QColor &background);

// Where the composite of size c goes on a W x H canvas for a grid position 0..8 and the steps.
QPoint placeComposite(int position, QSize canvas, QSize c, int x, int y);

// First column (or row) of the tile grid anchored at `at` with step `size`.
int tileStart(int at, int size);

} // namespace detail
} // namespace watermark
