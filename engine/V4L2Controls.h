#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace engine {

// A camera's adjustable settings as V4L2 reports them (brightness, contrast, white balance...).
struct CameraControl {
    quint32 id = 0;
    QString name;
    enum Kind { Integer, Boolean, Menu } kind = Integer;
    int minimum = 0, maximum = 0, step = 1, defaultValue = 0, value = 0;
    QStringList menuItems; // Menu: one text per value from minimum, empty texts for gaps
    bool inactive = false; // set by another control (absolute exposure while exposure is automatic)
};

QList<CameraControl> cameraControls(const QString &devicePath);
bool setCameraControl(const QString &devicePath, quint32 id, int value);

} // namespace engine
