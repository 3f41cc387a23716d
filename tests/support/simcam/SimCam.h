#pragma once
// The simulated camera's core, called from the C library entry points in Interpose.c. Every
// function here is safe to call from any thread; the ones taking an fd first ask
// simcam_is_fake(), which costs one array read, so the process's own files are not slowed down.

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <sys/types.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

// Whether SIMCAM describes any camera in this process.
int simcam_active(void);
// Whether fd is one of the simulated nodes' open files.
int simcam_is_fake(int fd);
// 1 and the node's minor number when path names a simulated node that is plugged in, -1 when it
// names one that is unplugged, 0 when it is no simulated node.
int simcam_path(const char *path, int *minor);
// The minor number of the node an fd was opened on.
int simcam_fd_minor(int fd);

int simcam_open(const char *path, int flags);
void simcam_closing(int fd);
int simcam_ioctl(int fd, unsigned long request, void *arg);
void *simcam_mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset);

// poll() over any mix of the process's own files and simulated nodes; timeout NULL waits forever.
int simcam_poll(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout, const sigset_t *sigmask);
int simcam_any_fake(const struct pollfd *fds, nfds_t nfds);

// The /dev listing: the simulated nodes after the real entries.
int simcam_is_dev_dir(const char *path);
void simcam_dir_opened(DIR *dir);
void simcam_dir_closed(DIR *dir);
void simcam_dir_rewound(DIR *dir);
// Handles readdir() and readdir64() (the same layout here) for a listing of /dev; returns
// `real` unchanged for other folders. *handled tells whether dir is a listing of /dev.
struct dirent64 *simcam_readdir(DIR *dir, struct dirent64 *(*realReaddir)(DIR *), int *handled);

#ifdef __cplusplus
}
#endif
