/*
 * Lists a camera's adjustable controls and sets one of them through V4L2 ioctls. Each call opens
 * the device node itself and closes it on return, so nothing is kept between calls and a listed
 * value may be outdated by the time it is used. An id taken from the list is what setCameraControl
 * expects.
 */
#include "engine/V4L2Controls.h"
#include "engine/V4L2Device.h"

#include <linux/videodev2.h>

namespace engine {

QList<CameraControl> cameraControls(const QString &devicePath)
{
    QList<CameraControl> out;
    const posix::UniqueFd fd = openV4L2Device(devicePath);
    if (!fd)
        return out;
    v4l2_queryctrl q{};
    // With this flag the driver answers with the first control whose id is above the given one and
    // writes that id back. The loop therefore walks the controls in ascending order until the
    // query fails.
    q.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    while (v4l2Ioctl(fd, VIDIOC_QUERYCTRL, &q) == 0) {
        const quint32 id = q.id;
        if (!(q.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_READ_ONLY)) &&
            (q.type == V4L2_CTRL_TYPE_INTEGER || q.type == V4L2_CTRL_TYPE_BOOLEAN || q.type == V4L2_CTRL_TYPE_MENU)) {
            CameraControl c;
            c.id = id;
            c.name = QString::fromUtf8(reinterpret_cast<const char *>(q.name));
            c.kind = q.type == V4L2_CTRL_TYPE_BOOLEAN ? CameraControl::Boolean
                     : q.type == V4L2_CTRL_TYPE_MENU  ? CameraControl::Menu
                                                      : CameraControl::Integer;
            c.minimum = q.minimum;
            c.maximum = q.maximum;
            // Keeps the step at 1 or more even if the driver reports 0.
            c.step = std::max(1, q.step);
            c.defaultValue = q.default_value;
            c.inactive = q.flags & V4L2_CTRL_FLAG_INACTIVE;
            v4l2_control ctl{};
            ctl.id = id;
            c.value = v4l2Ioctl(fd, VIDIOC_G_CTRL, &ctl) == 0 ? ctl.value : q.default_value;
            if (c.kind == CameraControl::Menu)
                for (int i = q.minimum; i <= q.maximum; ++i) {
                    v4l2_querymenu m{};
                    m.id = id;
                    m.index = quint32(i);
                    // An index the driver rejects still adds an empty text, so menuItems[i] stays
                    // the text of value minimum + i.
                    c.menuItems << (v4l2Ioctl(fd, VIDIOC_QUERYMENU, &m) == 0
                                        ? QString::fromUtf8(reinterpret_cast<const char *>(m.name)) : QString());
                }
            out.append(c);
        }
        q = v4l2_queryctrl{};
        q.id = id | V4L2_CTRL_FLAG_NEXT_CTRL;
    }
    return out;
}

bool setCameraControl(const QString &devicePath, quint32 id, int value)
{
    const posix::UniqueFd fd = openV4L2Device(devicePath);
    if (!fd)
        return false;
    v4l2_control ctl{};
    ctl.id = id;
    ctl.value = value;
    return v4l2Ioctl(fd, VIDIOC_S_CTRL, &ctl) == 0;
}

} // namespace engine
