/*
 * Makes the picture for a saved file: the file is read as an image and resampled to thumbnail
 * size, and when reading or scaling gives nothing, an icon of the file's type takes its place.
 * Each failure on the way is passed on as a null image, and that is what selects the icon. Sizes
 * are worked out in logical pixels and multiplied by the screen's ratio before resampling, so the
 * ratio is set on the pixmap only at the end.
 */
#include "files/Thumbnail.h"
#include "engine/FFmpeg.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStyle>

namespace files {

QSize thumbnailSize(QSize picture)
{
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    if (w < h)
        return {ThumbnailSide, qMax(1, int((qint64(h) * ThumbnailSide + w / 2) / w))};
    // Adding half the divisor rounds to the nearest pixel, and the 64-bit product cannot overflow
    // on a very long side. 1920 x 1080 gives (1920 * 72 + 540) / 1080 = 128, so 128 x 72.
    return {qMax(1, int((qint64(w) * ThumbnailSide + h / 2) / h)), ThumbnailSide};
}

QImage scaleLanczos(const QImage &source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    // Format_ARGB32 is 0xAARRGGBB per pixel in native order, which FFmpeg calls RGB32.
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    QImage dst(size, QImage::Format_ARGB32);
    // Lanczos takes the filter width from the first parameter; 3 is the classic three lobes.
    const double params[2] = {3.0, 0.0};
    engine::ff::SwsPtr sws(sws_getContext(src.width(), src.height(), AV_PIX_FMT_RGB32, size.width(), size.height(),
                                           AV_PIX_FMT_RGB32, SWS_LANCZOS | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                           nullptr, nullptr, params));
    if (!sws)
        return {};
    const uint8_t *srcPlanes[4] = {src.constBits(), nullptr, nullptr, nullptr};
    const int srcStrides[4] = {int(src.bytesPerLine()), 0, 0, 0};
    uint8_t *dstPlanes[4] = {dst.bits(), nullptr, nullptr, nullptr};
    const int dstStrides[4] = {int(dst.bytesPerLine()), 0, 0, 0};
    if (sws_scale(sws.get(), srcPlanes, srcStrides, 0, src.height(), dstPlanes, dstStrides) != size.height())
        return {};
    return dst;
}

namespace {
QIcon fileTypeIcon(const QString &path)
{
    QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    // An icon can be non-null and still hold no image, so its sizes are checked too.
    if (!icon.isNull() && !icon.availableSizes().isEmpty())
        return icon;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (!icon.isNull())
        return icon;
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}
} // namespace

QPixmap noticePicture(const QString &path, double devicePixelRatio)
{
    const auto devicePixels = [devicePixelRatio](QSize logical) {
        return QSize(qRound(logical.width() * devicePixelRatio), qRound(logical.height() * devicePixelRatio));
    };
    QPixmap result;
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (!picture.isNull())
        result = QPixmap::fromImage(scaleLanczos(picture, devicePixels(thumbnailSize(picture.size()))));
    if (result.isNull()) {
        const QSize side(FileIconSide, FileIconSide);
        result = fileTypeIcon(path).pixmap(side, devicePixelRatio);
        // QIcon does not enlarge a small image: at ratio 1.5 a 32-pixel icon is scaled up to 48
        // here.
        if (result.size() != devicePixels(side))
            result = result.scaled(devicePixels(side), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

} // namespace files
