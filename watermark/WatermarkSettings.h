#pragma once
#include "platform/ui/AppError.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// The watermark as the user designed it: whether it goes onto the video, its three parts (text,
// image, frame) and where it sits. Mark.ini in the data folder is its only store; the watermark
// dialog edits a copy, the overlay builder composes from a freshly loaded one.
//
// The defaults are the dialog's design values; a load that stops at a bad key leaves the keys
// after it at whatever the object held before.
struct WatermarkSettings {
    bool enabled = false;           // [Other] WaterMark
    int position = 0;               // [Position] Position: 3x3 grid cell in reading order, 0..8
    bool single = true;             // [Position] Single: one watermark, or tiled
    // The four number boxes keep their text: they are converted only when used (compose, save),
    // and a bad text then raises the conversion error at that point.
    QString xStep = QStringLiteral("15");     // [Position] X
    QString yStep = QStringLiteral("15");     // [Position] Y

    bool textOn = false;            // [Text] Enabled
    QString text;                   // [Text] Text
    int fontIndex = -1;             // [Text] FontName: index into the sorted face list, -1 none
    QString fontSize = QStringLiteral("12");  // [Text] FontSize, points
    int fontStyle = 0;              // [Text] FontStyle: 1 bold, 2 italic, 4 underline
    int fontAlign = 0;              // [Text] FontAlign: 0 none, 1 left, 2 centre, 3 right
    qint32 fontColor = 0x00FFFFFF;  // [Text] FontColor, 0x00BBGGRR
    int textOpacity = 100;          // [Text] Opacity, percent

    bool imageOn = false;           // [Image] Enabled
    QString imageFile;              // [Image] FileName
    int imageSize = 100;            // [Image] Size, percent of the picture's width, 10..300
    int textPlacement = 0;          // [Image] Position: text 0 left, 1 top, 2 right, 3 bottom of it
    int imageOpacity = 100;         // [Image] Opacity, percent

    bool frameOn = false;           // [Frame] Enabled
    QString borderSize = QStringLiteral("0"); // [Frame] BorderSize, pixels
    qint32 borderColor = 0x00000000;          // [Frame] BorderColor
    qint32 background = 0x00000000;           // [Frame] Background
    int frameOpacity = 50;          // [Frame] Opacity, percent

    static constexpr int MinStep = -100, MaxStep = 100;
    static constexpr int MinFontSize = 0, MaxFontSize = 100;
    static constexpr int MinImageSize = 10, MaxImageSize = 300;
    static constexpr int MaxBorderSize = 100;
    static constexpr int MaxOpacity = 100;

    bool operator==(const WatermarkSettings &) const = default;
};

namespace watermark {

// Full path of Mark.ini in the program's data folder.
QString markIniPath();
// Full path of the overlay picture imagetmp.png in the data folder.
QString overlayImagePath();

// The face names the font list offers, sorted alphabetically; FontName indexes this list.
QStringList fontFamilies();

// Windows colour values (0x00BBGGRR) are what Mark.ini stores.
QColor colorFromValue(qint32 value);
qint32 valueFromColor(const QColor &color);

// Loads Mark.ini key by key into s. fontCount is the length of the font list (an index outside
// it selects no font). currentImage is the watermark image the settings' file replaces when
// that file exists and can be read. Sets WatermarkEnabled after the first key.
// A value that is not an integer throws AppError at that key: the keys before it are applied,
// the ones after keep what s held.
void loadSettings(const QString &path, WatermarkSettings &s, int fontCount, QImage &currentImage);

// Writes every key in the file's order; sets WatermarkEnabled right after the first key.
// A number box that holds no integer, or a refused write, throws AppError at that key; the keys
// before it are already written.
void saveSettings(const QString &path, const WatermarkSettings &s);

// The program-wide switch the main window consults: false until the first load, save or read.
bool WatermarkEnabled();
void setWatermarkEnabled(bool on);

// Reads only [Other] WaterMark (default "0", strict conversion), sets WatermarkEnabled from it
// and returns it. Used after the webcam preview has started.
bool readWatermarkSwitch(const QString &path);

// The built-in pictures: the dialog's 320 x 240 sample scene and the 330 x 50 placeholder image.
QImage samplePicture();
QImage placeholderImage();

// Reads a picture file with Qt's image readers (format from the content); a null image when the
// file does not exist or cannot be read. The result is ARGB32 with straight alpha.
QImage loadPicture(const QString &path);

} // namespace watermark
