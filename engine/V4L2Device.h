#pragma once
#include "platform/posix/UniqueFd.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>

namespace engine {

// A V4L2 device node opened for queries: non-blocking, so that a camera that hangs cannot hold
// the caller. Invalid when the node cannot be opened.
inline posix::UniqueFd openV4L2Device(const QString &path)
{
    return posix::UniqueFd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
}

// An ioctl that a signal does not cut short.
inline int v4l2Ioctl(const posix::UniqueFd &fd, unsigned long request, void *arg)
{
    int r;
    do
        r = ::ioctl(fd.get(), request, arg);
    while (r < 0 && errno == EINTR);
    return r;
}

} // namespace engine
