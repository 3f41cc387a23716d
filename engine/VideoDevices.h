#pragma once
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

struct udev;
struct udev_monitor;

namespace engine {

// How the camera delivers pictures at one frame size.
enum class PixelFormat { Mjpeg, Yuyv };

struct FrameSize {
    QSize size;
    PixelFormat format = PixelFormat::Yuyv;
};

struct VideoDeviceInfo {
    QString name;             // what the user sees
    QString path;             // /dev/videoN; empty for a test camera
    bool test = false;
    bool file = false;        // path names a recorded MJPEG stream (AVI or raw) played as a camera
    int endsAfterSeconds = 0; // test camera only: delivers this long, then behaves as unplugged
    bool failsToOpen = false; // test camera only: listed, but refuses to open like a busy camera
    int stallsForSeconds = 0; // test camera only: after a second, one read blocks this long
                              // without heeding interruption, as a hung driver read does
    QList<FrameSize> sizes;
    int defaultSize = 0;      // index into sizes
    QString key() const { return test ? name : path; }
};

// One pixel format/size pair as the kernel reports it (VIDIOC_ENUM_FMT + VIDIOC_ENUM_FRAMESIZES).
struct ReportedSize {
    quint32 fourcc;
    QSize size;
};

// Turns what the camera reports into the size list: one entry per size, largest area last, MJPEG
// chosen where both exist (it reaches high sizes at full rate over USB), other formats ignored.
QList<FrameSize> frameSizesFrom(const QList<ReportedSize> &reported);
// The size a fresh selection starts with: 640x480 when offered, else the largest up to it, else 0.
int defaultSizeIndex(const QList<FrameSize> &sizes);
// Frame sizes for a stepwise/continuous range: the common sizes that fit in it.
QList<QSize> commonSizesWithin(QSize min, QSize max, int stepW, int stepH);

// True when the test devices are listed (--test-devices or ORVINTA_TEST_DEVICES=1).
bool testDevicesEnabled();
void setTestDevicesEnabled(bool on);
// Reads --test-devices from the command line.
void enableTestDevicesFromArguments(const QStringList &arguments);

// Cameras: V4L2 capture nodes, then the test cameras when enabled.
QList<VideoDeviceInfo> enumerateVideoDevices();
// The capture nodes under a /dev-like folder (for tests of the scan itself).
QList<VideoDeviceInfo> scanV4L2Devices(const QString &devFolder = QStringLiteral("/dev"));

// Camera hot-plug from a udev monitor on the video4linux subsystem. Without udev nothing arrives.
class VideoDeviceMonitor : public QObject {
    Q_OBJECT
public:
    explicit VideoDeviceMonitor(QObject *parent = nullptr);
    ~VideoDeviceMonitor() override;
    bool active() const { return m_monitor != nullptr; }
Q_SIGNALS:
    void changed(bool arrival, const QString &devicePath);

private:
    struct udev *m_udev = nullptr;
    struct udev_monitor *m_monitor = nullptr;
};

} // namespace engine
