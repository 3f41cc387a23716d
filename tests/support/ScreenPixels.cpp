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
