/*
 * Finds the video capture devices and the frame sizes each one offers, and reports when such
 * devices come and go. A scan opens each node, gathers its formats and sizes, reduces them to one
 * sorted list and picks a default from it; made-up test cameras are appended when enabled. Scans
 * keep no results, so a caller must enumerate again after a change. The monitor works apart from
 * the scans and needs a running Qt event loop in its thread to deliver its signal.
 */
#include "engine/VideoDevices.h"
#include "engine/V4L2Device.h"

#include <QDir>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <libudev.h>
#include <linux/videodev2.h>

namespace engine {

static std::atomic<int> s_testDevices{-1}; // -1: not decided, read the environment

bool testDevicesEnabled()
{
    int v = s_testDevices.load();
    // The answer from the environment is not stored, so the variable is consulted on each call
    // until setTestDevicesEnabled decides the matter for the whole process.
    if (v < 0)
        v = qEnvironmentVariable("ORVINTA_TEST_DEVICES") == QLatin1String("1") ? 1 : 0;
    return v == 1;
}

void setTestDevicesEnabled(bool on) { s_testDevices = on ? 1 : 0; }

void enableTestDevicesFromArguments(const QStringList &arguments)
{
    // The argument can only switch the test devices on; without it the earlier setting or the
    // environment still counts.
    if (arguments.contains(QStringLiteral("--test-devices")))
        setTestDevicesEnabled(true);
}

// Reduces the reported pairs to one entry per size, in MJPEG or YUYV; other formats and empty
// sizes are dropped. MJPEG wins whatever the order: 640x480 reported as YUYV and then as MJPEG
// becomes a single MJPEG entry, and a later YUYV report leaves it unchanged.
QList<FrameSize> frameSizesFrom(const QList<ReportedSize> &reported)
{
    QList<FrameSize> out;
    for (const ReportedSize &r : reported) {
        PixelFormat f;
        if (r.fourcc == V4L2_PIX_FMT_MJPEG || r.fourcc == V4L2_PIX_FMT_JPEG)
            f = PixelFormat::Mjpeg;
        else if (r.fourcc == V4L2_PIX_FMT_YUYV)
            f = PixelFormat::Yuyv;
        else
            continue;
        if (r.size.width() <= 0 || r.size.height() <= 0)
            continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const FrameSize &s) { return s.size == r.size; });
        if (it == out.end())
            out.append({r.size, f});
        else if (f == PixelFormat::Mjpeg)
            it->format = PixelFormat::Mjpeg;
    }
    // Ascending by area, then by width: 640x360 (230400 pixels) comes before 640x480 (307200), and
    // 240x320 before 320x240. defaultSizeIndex relies on this order.
    std::stable_sort(out.begin(), out.end(), [](const FrameSize &a, const FrameSize &b) {
        const qint64 aa = qint64(a.size.width()) * a.size.height(), ab = qint64(b.size.width()) * b.size.height();
        return aa != ab ? aa < ab : a.size.width() < b.size.width();
    });
    return out;
}

// Prefers exactly 640x480, otherwise takes the last size that fits within it, which is the largest
// because the list is ascending. For 320x240, 640x360, 1280x720 the result is 1. When none fits it
// is 0, the smallest size; an empty list also gives 0, so the caller must check for that.
int defaultSizeIndex(const QList<FrameSize> &sizes)
{
    int best = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        if (sizes[i].size == QSize(640, 480))
            return i;
        if (sizes[i].size.width() <= 640 && sizes[i].size.height() <= 480)
            best = i;
    }
    return best;
}

static const QList<QSize> &commonSizes()
{
    static const QList<QSize> list = {{160, 120}, {320, 240}, {352, 288}, {640, 360}, {640, 480},
                                      {800, 600}, {1024, 768}, {1280, 720}, {1280, 960}, {1920, 1080}};
    return list;
}

// Picks the common sizes a driver can produce when it reports a range instead of single sizes.
// Steps count from the minimum, not from zero: with minimum 48x32 and step 16, 640x480 is kept
// (592 and 448 are multiples of 16), while 160x120 is dropped because 120 - 32 = 88 is not. A step
// of 0 or 1 accepts every value in range, which also avoids a division by zero.
QList<QSize> commonSizesWithin(QSize min, QSize max, int stepW, int stepH)
{
    QList<QSize> out;
    for (const QSize &s : commonSizes()) {
        if (s.width() < min.width() || s.height() < min.height() || s.width() > max.width() ||
            s.height() > max.height())
            continue;
        if (stepW > 1 && (s.width() - min.width()) % stepW)
            continue;
        if (stepH > 1 && (s.height() - min.height()) % stepH)
            continue;
        out.append(s);
    }
    return out;
}

// Fills info only for a node that can capture and stream, and returns true only if at least one
// usable size remains. On false, info may be partly filled and must be discarded.
static bool queryDevice(const QString &path, VideoDeviceInfo *info)
{
    const posix::UniqueFd fd = openV4L2Device(path);
    if (!fd)
        return false;
    v4l2_capability cap{};
    bool ok = v4l2Ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
    if (ok) {
        // The capabilities field covers the whole physical device, device_caps just this node.
        // Without the distinction, a camera's metadata node could pass for a capture node.
        const quint32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        ok = (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
    }
    QList<ReportedSize> reported;
    if (ok) {
        // V4L2 has no count to ask for: both the formats and the sizes are enumerated by rising
        // index until the driver refuses one.
        for (quint32 i = 0;; ++i) {
            v4l2_fmtdesc fmt{};
            fmt.index = i;
            fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (v4l2Ioctl(fd, VIDIOC_ENUM_FMT, &fmt) < 0)
                break;
            for (quint32 j = 0;; ++j) {
                v4l2_frmsizeenum fs{};
                fs.index = j;
                fs.pixel_format = fmt.pixelformat;
                if (v4l2Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &fs) < 0)
                    break;
                if (fs.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                    reported.append({fmt.pixelformat, QSize(int(fs.discrete.width), int(fs.discrete.height))});
                } else {
                    const auto &sw = fs.stepwise;
                    for (const QSize &s : commonSizesWithin(QSize(int(sw.min_width), int(sw.min_height)),
                                                            QSize(int(sw.max_width), int(sw.max_height)),
                                                            int(sw.step_width), int(sw.step_height)))
                        reported.append({fmt.pixelformat, s});
                    // A stepwise or continuous answer describes the full range in one entry, so
                    // there is no further index to ask for.
                    break;
                }
            }
        }
    }
    if (!ok)
        return false;
    info->name = QString::fromUtf8(reinterpret_cast<const char *>(cap.card)).trimmed();
    if (info->name.isEmpty())
        info->name = path;
    info->path = path;
    info->sizes = frameSizesFrom(reported);
    info->defaultSize = defaultSizeIndex(info->sizes);
    return !info->sizes.isEmpty();
}

QList<VideoDeviceInfo> scanV4L2Devices(const QString &devFolder)
{
    QList<VideoDeviceInfo> out;
    // Device nodes are listed under QDir::System; QDir::Files alone would leave them out.
    QStringList nodes = QDir(devFolder).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    // Compares the number after "video", so that video10 follows video2 instead of preceding it as
    // text order would have it.
    std::sort(nodes.begin(), nodes.end(), [](const QString &a, const QString &b) {
        return a.mid(5).toInt() < b.mid(5).toInt();
    });
    for (const QString &n : nodes) {
        VideoDeviceInfo info;
        if (queryDevice(devFolder + QLatin1Char('/') + n, &info))
            out.append(info);
    }
    // Two cards of the same model: make the names distinguishable.
    for (int i = 0; i < out.size(); ++i) {
        int same = 0;
        // Earlier entries may already carry a number, hence the prefix test. Three devices named
        // "Cam" become "Cam", "Cam #2" and "Cam #3": the third matches the first by equality and
        // the second by its "Cam #" prefix.
        for (int j = 0; j < i; ++j)
            if (out[j].name == out[i].name || out[j].name.startsWith(out[i].name + QLatin1String(" #")))
                ++same;
        if (same)
            out[i].name += QStringLiteral(" #%1").arg(same + 1);
    }
    return out;
}

static QList<FrameSize> testCameraSizes()
{
    QList<FrameSize> out;
    for (QSize s : {QSize(160, 120), QSize(320, 240), QSize(640, 480), QSize(800, 600), QSize(1280, 720),
                    QSize(1920, 1080)})
        out.append({s, PixelFormat::Yuyv});
    return out;
}

// Real devices come first, then the test cameras. The variants are copies of the plain test camera
// and differ in name and in the one behaviour their environment variable asks for. The call blocks
// while nodes are queried, and for the extra delay if one is set.
QList<VideoDeviceInfo> enumerateVideoDevices()
{
    QList<VideoDeviceInfo> out = scanV4L2Devices();
    if (testDevicesEnabled()) {
        VideoDeviceInfo cam;
        cam.name = QStringLiteral("Test Camera");
        cam.test = true;
        cam.sizes = testCameraSizes();
        cam.defaultSize = defaultSizeIndex(cam.sizes);
        out.append(cam);
        bool ok = false;
        // Querying a USB camera that is still settling can take this long.
        if (const int queryMs = qEnvironmentVariableIntValue("ORVINTA_TEST_CAMERA_QUERY_MS", &ok); ok && queryMs > 0)
            QThread::msleep(queryMs);
        const int secs = qEnvironmentVariableIntValue("ORVINTA_TEST_CAMERA_SECONDS", &ok);
        if (ok && secs > 0) {
            VideoDeviceInfo ending = cam;
            ending.name = QStringLiteral("Test Camera (ends after %1 s)").arg(secs);
            ending.endsAfterSeconds = secs;
            out.append(ending);
        }
        if (qEnvironmentVariable("ORVINTA_TEST_CAMERA_FAIL") == QLatin1String("1")) {
            VideoDeviceInfo failing = cam;
            failing.name = QStringLiteral("Test Camera (fails to open)");
            failing.failsToOpen = true;
            out.append(failing);
        }
        const int stall = qEnvironmentVariableIntValue("ORVINTA_TEST_CAMERA_STALL", &ok);
        if (ok && stall > 0) {
            VideoDeviceInfo stalling = cam;
            stalling.name = QStringLiteral("Test Camera (stalls for %1 s)").arg(stall);
            stalling.stallsForSeconds = stall;
            out.append(stalling);
        }
    }
    return out;
}

VideoDeviceMonitor::VideoDeviceMonitor(QObject *parent) : QObject(parent)
{
    m_udev = udev_new();
    if (!m_udev)
        return;
    // The "udev" source delivers events after udev has processed its rules, so the node of an
    // added device is already set up when changed is emitted; the "kernel" source would be too
    // early.
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "video4linux", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        // Cleared so that the destructor does not release the monitor a second time. The object
        // stays usable but never emits changed.
        m_monitor = nullptr;
        return;
    }
    auto *notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        // One activation can stand for several queued events, so the queue is read until it is
        // empty. Each received device is owned here and must be released, including those that are
        // not reported.
        while (udev_device *dev = udev_monitor_receive_device(m_monitor)) {
            const QString action = QString::fromLatin1(udev_device_get_action(dev));
            const char *node = udev_device_get_devnode(dev);
            // Devices without a node and other actions, such as "change", are ignored.
            if (node && (action == QLatin1String("add") || action == QLatin1String("remove")))
                Q_EMIT changed(action == QLatin1String("add"), QString::fromLocal8Bit(node));
            udev_device_unref(dev);
        }
    });
}

VideoDeviceMonitor::~VideoDeviceMonitor()
{
    // Either pointer is null when the constructor gave up early.
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

} // namespace engine
