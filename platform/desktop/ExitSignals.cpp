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
// The pipe the handler writes to; -1 until the handlers are installed. Both ends are
// non-blocking: a burst of signals that fills the pipe loses only repeats. Once made it stays
// for the life of the process, so a signal during the program's teardown is swallowed, not fatal.
int s_pipe[2] = {-1, -1};
bool s_watched = false;

void onSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (s_pipe[1] >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    }
    errno = saved;
}

bool installHandlers()
{
    if (s_pipe[0] >= 0)
        return true;
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s_pipe[0] = s_pipe[1] = -1;
        qCWarning(lcSignals) << "no pipe for the exit signals:" << strerror(errno);
        return false;
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &sa, nullptr);
    return true;
}
} // namespace

void ExitSignals::catchFromStart()
{
    std::signal(SIGXFSZ, SIG_IGN);
    installHandlers();
}

ExitSignals::ExitSignals(QObject *parent) : QObject(parent)
{
    if (s_watched) {
        qCWarning(lcSignals) << "a second watcher for the exit signals is not installed";
        return;
    }
    if (!installHandlers())
        return;
    s_watched = true;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExitSignals::readPipe);
}

ExitSignals::~ExitSignals()
{
    if (m_notifier)
        s_watched = false;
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
