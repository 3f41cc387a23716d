// The C library calls the simulated camera stands behind: every one passes straight to the real
// function unless it names a simulated node (/dev/videoN, the /dev listing) or one of its files.
// Written in C so that each definition matches the C library's declaration exactly.

#undef _FORTIFY_SOURCE
#define _GNU_SOURCE
#include "tests/support/simcam/SimCam.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdarg.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The C library declares poll()'s array write-only, so reading the caller's requests warns.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#define REAL(name, type) \
    static __typeof__(type) real_##name; \
    if (!real_##name) \
        real_##name = (type)dlsym(RTLD_NEXT, #name);

static int mode_of(int flags, va_list ap)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(ap, int) : 0;
}

// ---- open and close ---------------------------------------------------------------------------

static int sim_open(const char *path, int flags, int *handled)
{
    int minor;
    *handled = simcam_path(path, &minor) != 0;
    return *handled ? simcam_open(path, flags) : -1;
}

// open() and its kin: a simulated node's path opens the simulated camera, anything else the file.
#define OPEN(name, ...) \
    int name(__VA_ARGS__, int flags, ...) \
    { \
        va_list ap; \
        va_start(ap, flags); \
        const int mode = mode_of(flags, ap); \
        va_end(ap); \
        int handled, fd = sim_open(path, flags, &handled); \
        if (handled) \
            return fd; \
        REAL(name, int (*)(__VA_ARGS__, int, ...)); \
        return real_##name

OPEN(open, const char *path)(path, flags, mode); }
OPEN(open64, const char *path)(path, flags, mode); }
OPEN(openat, int dirfd, const char *path)(dirfd, path, flags, mode); }
OPEN(openat64, int dirfd, const char *path)(dirfd, path, flags, mode); }

int __open_2(const char *path, int flags)
{
    return open(path, flags);
}

int __open64_2(const char *path, int flags)
{
    return open64(path, flags);
}

int __openat_2(int dirfd, const char *path, int flags)
{
    return openat(dirfd, path, flags);
}

int __openat64_2(int dirfd, const char *path, int flags)
{
    return openat64(dirfd, path, flags);
}

int close(int fd)
{
    if (simcam_is_fake(fd))
        simcam_closing(fd);
    REAL(close, int (*)(int));
    return real_close(fd);
}

// ---- ioctl and mmap ---------------------------------------------------------------------------

int ioctl(int fd, unsigned long request, ...)
{
    va_list ap;
    va_start(ap, request);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    if (simcam_is_fake(fd))
        return simcam_ioctl(fd, request, arg);
    REAL(ioctl, int (*)(int, unsigned long, ...));
    return real_ioctl(fd, request, arg);
}

void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    if (!(flags & MAP_ANONYMOUS) && simcam_is_fake(fd))
        return simcam_mmap(addr, length, prot, flags, fd, offset);
    REAL(mmap, void *(*)(void *, size_t, int, int, int, off_t));
    return real_mmap(addr, length, prot, flags, fd, offset);
}

void *mmap64(void *addr, size_t length, int prot, int flags, int fd, off64_t offset)
{
    return mmap(addr, length, prot, flags, fd, (off_t)offset);
}

// ---- waiting ----------------------------------------------------------------------------------

int poll(struct pollfd *fds, nfds_t nfds, int timeout)
{
    if (simcam_any_fake(fds, nfds)) {
        const struct timespec t = {timeout / 1000, (timeout % 1000) * 1000000L};
        return simcam_poll(fds, nfds, timeout < 0 ? NULL : &t, NULL);
    }
    REAL(poll, int (*)(struct pollfd *, nfds_t, int));
    return real_poll(fds, nfds, timeout);
}

int __poll_chk(struct pollfd *fds, nfds_t nfds, int timeout, size_t fdslen)
{
    (void)fdslen;
    return poll(fds, nfds, timeout);
}

int ppoll(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout, const sigset_t *sigmask)
{
    if (simcam_any_fake(fds, nfds))
        return simcam_poll(fds, nfds, timeout, sigmask);
    REAL(ppoll, int (*)(struct pollfd *, nfds_t, const struct timespec *, const sigset_t *));
    return real_ppoll(fds, nfds, timeout, sigmask);
}

int __ppoll_chk(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout, const sigset_t *sigmask,
                size_t fdslen)
{
    (void)fdslen;
    return ppoll(fds, nfds, timeout, sigmask);
}

// select() over simulated nodes: done as a poll() of the same files.
static int select_as_poll(int nfds, fd_set *r, fd_set *w, fd_set *x, const struct timespec *timeout,
                          const sigset_t *sigmask, int *handled)
{
    *handled = 0;
    for (int fd = 0; fd < nfds && !*handled; ++fd)
        if (((r && FD_ISSET(fd, r)) || (w && FD_ISSET(fd, w)) || (x && FD_ISSET(fd, x))) && simcam_is_fake(fd))
            *handled = 1;
    if (!*handled)
        return 0;
    struct pollfd fds[FD_SETSIZE];
    nfds_t n = 0;
    for (int fd = 0; fd < nfds; ++fd) {
        short events = 0;
        if (r && FD_ISSET(fd, r))
            events |= POLLIN;
        if (w && FD_ISSET(fd, w))
            events |= POLLOUT;
        if (x && FD_ISSET(fd, x))
            events |= POLLPRI;
        if (events) {
            fds[n].fd = fd;
            fds[n].events = events;
            fds[n].revents = 0;
            ++n;
        }
    }
    const int ret = simcam_poll(fds, n, timeout, sigmask);
    if (ret < 0)
        return ret;
    if (r)
        FD_ZERO(r);
    if (w)
        FD_ZERO(w);
    if (x)
        FD_ZERO(x);
    int count = 0;
    for (nfds_t i = 0; i < n; ++i) {
        const short ev = fds[i].revents;
        if (r && (ev & (POLLIN | POLLERR | POLLHUP)) && (fds[i].events & POLLIN)) {
            FD_SET(fds[i].fd, r);
            ++count;
        }
        if (w && (ev & (POLLOUT | POLLERR)) && (fds[i].events & POLLOUT)) {
            FD_SET(fds[i].fd, w);
            ++count;
        }
        if (x && (ev & POLLPRI) && (fds[i].events & POLLPRI)) {
            FD_SET(fds[i].fd, x);
            ++count;
        }
    }
    return count;
}

int select(int nfds, fd_set *r, fd_set *w, fd_set *x, struct timeval *timeout)
{
    int handled;
    struct timespec t;
    if (timeout) {
        t.tv_sec = timeout->tv_sec;
        t.tv_nsec = timeout->tv_usec * 1000;
    }
    const int ret = select_as_poll(nfds, r, w, x, timeout ? &t : NULL, NULL, &handled);
    if (handled)
        return ret;
    REAL(select, int (*)(int, fd_set *, fd_set *, fd_set *, struct timeval *));
    return real_select(nfds, r, w, x, timeout);
}

int pselect(int nfds, fd_set *r, fd_set *w, fd_set *x, const struct timespec *timeout, const sigset_t *sigmask)
{
    int handled;
    const int ret = select_as_poll(nfds, r, w, x, timeout, sigmask, &handled);
    if (handled)
        return ret;
    REAL(pselect, int (*)(int, fd_set *, fd_set *, fd_set *, const struct timespec *, const sigset_t *));
    return real_pselect(nfds, r, w, x, timeout, sigmask);
}

// ---- the /dev listing -------------------------------------------------------------------------

DIR *opendir(const char *path)
{
    REAL(opendir, DIR * (*)(const char *));
    DIR *d = real_opendir(path);
    if (d && simcam_is_dev_dir(path))
        simcam_dir_opened(d);
    return d;
}

int closedir(DIR *d)
{
    if (simcam_active())
        simcam_dir_closed(d);
    REAL(closedir, int (*)(DIR *));
    return real_closedir(d);
}

void rewinddir(DIR *d)
{
    if (simcam_active())
        simcam_dir_rewound(d);
    REAL(rewinddir, void (*)(DIR *));
    real_rewinddir(d);
}

static struct dirent64 *real_readdir64_fn(DIR *d)
{
    REAL(readdir64, struct dirent64 * (*)(DIR *));
    return real_readdir64(d);
}

struct dirent64 *readdir64(DIR *d)
{
    if (simcam_active()) {
        int handled;
        struct dirent64 *e = simcam_readdir(d, real_readdir64_fn, &handled);
        if (handled)
            return e;
    }
    return real_readdir64_fn(d);
}

// On 64-bit Linux struct dirent and struct dirent64 are the same.
struct dirent *readdir(DIR *d)
{
    _Static_assert(sizeof(struct dirent) == sizeof(struct dirent64), "dirent layouts differ");
    if (simcam_active()) {
        int handled;
        struct dirent64 *e = simcam_readdir(d, real_readdir64_fn, &handled);
        if (handled)
            return (struct dirent *)e;
    }
    REAL(readdir, struct dirent * (*)(DIR *));
    return real_readdir(d);
}

// ---- what the nodes look like -----------------------------------------------------------------

static void fill_stat(struct stat *st, int minor)
{
    memset(st, 0, sizeof *st);
    st->st_dev = 5;
    st->st_ino = 0x5ca0000 + (unsigned)minor;
    st->st_mode = S_IFCHR | 0660;
    st->st_nlink = 1;
    st->st_uid = 0;
    st->st_gid = 44; // the video group
    st->st_rdev = makedev(81, (unsigned)minor);
    st->st_blksize = 4096;
}

// 1: answered for a simulated node (or its absence), 0: not a simulated node.
static int sim_stat(const char *path, struct stat *st, int *ret)
{
    int minor;
    const int found = simcam_path(path, &minor);
    if (!found)
        return 0;
    if (found < 0) {
        errno = ENOENT;
        *ret = -1;
    } else {
        fill_stat(st, minor);
        *ret = 0;
    }
    return 1;
}

// stat() and its kin for a path: a simulated node is a character device of the video4linux
// major; an unplugged one is not there.
#define PATH_STAT(name, ...) \
    int name(__VA_ARGS__) \
    { \
        int ret; \
        if (sim_stat(path, (struct stat *)st, &ret)) \
            return ret; \
        REAL(name, int (*)(__VA_ARGS__)); \
        return real_##name

// ... and for an open file.
#define FD_STAT(name, ...) \
    int name(__VA_ARGS__) \
    { \
        if (simcam_is_fake(fd)) { \
            fill_stat((struct stat *)st, simcam_fd_minor(fd)); \
            return 0; \
        } \
        REAL(name, int (*)(__VA_ARGS__)); \
        return real_##name

PATH_STAT(stat, const char *path, struct stat *st)(path, st); }
PATH_STAT(stat64, const char *path, struct stat64 *st)(path, st); }
PATH_STAT(lstat, const char *path, struct stat *st)(path, st); }
PATH_STAT(lstat64, const char *path, struct stat64 *st)(path, st); }
PATH_STAT(fstatat, int dirfd, const char *path, struct stat *st, int flags)(dirfd, path, st, flags); }
PATH_STAT(fstatat64, int dirfd, const char *path, struct stat64 *st, int flags)(dirfd, path, st, flags); }
FD_STAT(fstat, int fd, struct stat *st)(fd, st); }
FD_STAT(fstat64, int fd, struct stat64 *st)(fd, st); }

// Programs built against older C libraries call these.
int __xstat(int ver, const char *path, struct stat *st);
int __xstat64(int ver, const char *path, struct stat64 *st);
int __lxstat(int ver, const char *path, struct stat *st);
int __lxstat64(int ver, const char *path, struct stat64 *st);
int __fxstat(int ver, int fd, struct stat *st);
int __fxstat64(int ver, int fd, struct stat64 *st);
PATH_STAT(__xstat, int ver, const char *path, struct stat *st)(ver, path, st); }
PATH_STAT(__xstat64, int ver, const char *path, struct stat64 *st)(ver, path, st); }
PATH_STAT(__lxstat, int ver, const char *path, struct stat *st)(ver, path, st); }
PATH_STAT(__lxstat64, int ver, const char *path, struct stat64 *st)(ver, path, st); }
FD_STAT(__fxstat, int ver, int fd, struct stat *st)(ver, fd, st); }
FD_STAT(__fxstat64, int ver, int fd, struct stat64 *st)(ver, fd, st); }

int statx(int dirfd, const char *path, int flags, unsigned int mask, struct statx *st)
{
    int minor;
    const int found = path[0] ? simcam_path(path, &minor) : 0;
    if (found < 0) {
        errno = ENOENT;
        return -1;
    }
    if (found > 0 || (!path[0] && (flags & AT_EMPTY_PATH) && simcam_is_fake(dirfd))) {
        if (!found)
            minor = simcam_fd_minor(dirfd);
        memset(st, 0, sizeof *st);
        st->stx_mask = STATX_BASIC_STATS;
        st->stx_blksize = 4096;
        st->stx_nlink = 1;
        st->stx_gid = 44;
        st->stx_mode = S_IFCHR | 0660;
        st->stx_ino = 0x5ca0000 + (unsigned)minor;
        st->stx_rdev_major = 81;
        st->stx_rdev_minor = (unsigned)minor;
        st->stx_dev_major = 0;
        st->stx_dev_minor = 5;
        return 0;
    }
    REAL(statx, int (*)(int, const char *, int, unsigned int, struct statx *));
    return real_statx(dirfd, path, flags, mask, st);
}

int access(const char *path, int mode)
{
    int minor;
    const int found = simcam_path(path, &minor);
    if (found)
        return found > 0 ? 0 : (errno = ENOENT, -1);
    REAL(access, int (*)(const char *, int));
    return real_access(path, mode);
}

int faccessat(int dirfd, const char *path, int mode, int flags)
{
    int minor;
    const int found = simcam_path(path, &minor);
    if (found)
        return found > 0 ? 0 : (errno = ENOENT, -1);
    REAL(faccessat, int (*)(int, const char *, int, int));
    return real_faccessat(dirfd, path, mode, flags);
}
