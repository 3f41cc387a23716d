#pragma once
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture of the save-completed notice: a thumbnail of a picture file, or the icon of any
// other file.
namespace files {

constexpr int ThumbnailSide = 72;
constexpr int FileIconSide = 32;

// The shorter side becomes 72, the other keeps the aspect ratio (at least 1).
QSize thumbnailSize(QSize picture);

// Lanczos-3 resampling through swscale. A null image for a null source or an empty size.
QImage scaleLanczos(const QImage &source, QSize size);

// The thumbnail of a picture file, or a 32 x 32 icon of the file's type when it does not read as
// a picture (a video, an unreadable file). Sized in logical pixels and made at the device pixels
// of a screen of `devicePixelRatio`, so that it shows sharp there.
QPixmap noticePicture(const QString &path, double devicePixelRatio);

} // namespace files
