/*
 * Takes a screenshot with an external tool and measures how fine the detail in an image is. The
 * tool writes a PNG into a temporary folder, from which it is loaded before the folder goes away.
 * A timeout, a failing exit code or any number of PNGs other than one gives a null image.
 */
#include "tests/support/ScreenPixels.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

QImage screenPixels(const QString &wayland)
{
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    if (wayland.isEmpty()) {
        // One frame of the root window, as x11grab reads it.
        p.start("ffmpeg", {"-loglevel", "error", "-f", "x11grab", "-i", qEnvironmentVariable("DISPLAY"), "-frames:v",
                           "1", dir.filePath("shot.png")});
    } else {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WAYLAND_DISPLAY", wayland);
        p.setProcessEnvironment(env);
        // Writes wayland-screenshot-<time>.png into the working folder.
        p.start("weston-screenshooter", {});
    }
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    const QStringList shots = QDir(dir.path()).entryList({"*.png"});
    if (shots.size() != 1)
        return {};
    return QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

double neighbourContrast(const QImage &shot, const QRect &r)
{
    // The plain sum of the channels, 0 to 765; dividing by 3 would cancel out in the final ratio.
    const auto grey = [](QRgb p) { return double(qRed(p) + qGreen(p) + qBlue(p)); };
    double sum = 0, squares = 0, steps = 0;
    int pixels = 0, pairs = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const double p = grey(shot.pixel(x, y));
            sum += p;
            squares += p * p;
            ++pixels;
            // The last column and row have no partner inside r, so 2 x 2 pixels give 4 pairs.
            if (x < r.right()) {
                steps += (grey(shot.pixel(x + 1, y)) - p) * (grey(shot.pixel(x + 1, y)) - p);
                ++pairs;
            }
            if (y < r.bottom()) {
                steps += (grey(shot.pixel(x, y + 1)) - p) * (grey(shot.pixel(x, y + 1)) - p);
                ++pairs;
            }
        }
    if (pixels < 2 || pairs == 0)
        return 0;
    const double mean = sum / pixels, variance = squares / pixels - mean * mean;
    // Independent pixels differ by twice the variance in the mean square. Two pixels of 0 and 30
    // have variance 225 and one step of 900, giving 2. A flat area has no variance and gives 0.
    return variance > 0 ? steps / pairs / (2 * variance) : 0;
}
