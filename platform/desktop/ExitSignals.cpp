#include "platform/desktop/ExitSignals.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSignals, "orvinta.signals")

namespace desktop {
namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The pipe the handler writes to; -1 while no watcher lives. Both ends are non-blocking: a burst
// of signals that fills the pipe loses only repeats.
int s_pipe[2] = {-1, -1};

void onSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (s_pipe[1] >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    }
    errno = saved;
}
} // namespace

ExitSignals::ExitSignals(QObject *parent) : QObject(parent)
{
    if (s_pipe[0] >= 0) {
        qCWarning(lcSignals) << "a second watcher for the exit signals is not installed";
        return;
    }
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s_pipe[0] = s_pipe[1] = -1;
        qCWarning(lcSignals) << "no pipe for the exit signals:" << strerror(errno);
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExitSignals::readPipe);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &sa, nullptr);
}

ExitSignals::~ExitSignals()
{
    if (!m_notifier)
        return;
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int number : kSignals)
        ::sigaction(number, &sa, nullptr);
    delete m_notifier;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void ExitSignals::readPipe()
{
    unsigned char bytes[16];
    ssize_t n;
    while ((n = ::read(s_pipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            qCInfo(lcSignals) << "received signal" << int(bytes[i]);
            Q_EMIT received(int(bytes[i]));
        }
}

} // namespace desktop
