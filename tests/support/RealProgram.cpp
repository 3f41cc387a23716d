/*
 * Launches the program under test as a child process, gathers what it prints and sends it signals.
 * The constructor prepares the environment and start() hands it over. Reads go through output(),
 * which appends to one growing buffer, so counts cover the whole run and not just the text since
 * the last call.
 */
#include "tests/support/RealProgram.h"
#include "tests/support/TestSupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

RealProgram::RealProgram(const QString &binary, const TempHome &home)
    : m_binary(binary), m_env(QProcessEnvironment::systemEnvironment())
{
    m_env.insert("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    m_env.insert("HOME", home.path());
    m_env.insert("XDG_RUNTIME_DIR", home.runtimeDir());
    m_env.insert("ORVINTA_TESTING", "1");
    m_env.insert("QT_LOGGING_RULES", "orvinta.ui.info=true");
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
        m_env.remove(name);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

RealProgram::~RealProgram()
{
    if (running()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool RealProgram::start(const QStringList &args)
{
    m_process.setProcessEnvironment(m_env);
    const qint64 limit = m_fileSizeLimit;
    // Runs in the child before the program is executed, so the limit does not touch the test
    // itself. A negative limit leaves the inherited one.
    m_process.setChildProcessModifier([limit] {
        if (limit >= 0) {
            const rlimit l{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
    });
    m_process.start(m_binary, args);
    return m_process.waitForStarted(10000);
}

QByteArray RealProgram::output()
{
    m_output += m_process.readAll();
    return m_output;
}

int RealProgram::count(const QByteArray &text) { return int(output().count(text)); }

bool RealProgram::waitForOutput(const QByteArray &text, int ms, int times)
{
    QDeadlineTimer deadline(ms);
    while (count(text) < times && !deadline.hasExpired()) {
        // Waits in slices of 50 ms so that the deadline is checked; a false result from a running
        // program only means it was quiet.
        if (!m_process.waitForReadyRead(50) && !running())
            break;
    }
    return count(text) >= times;
}

bool RealProgram::waitForFinished(int ms)
{
    const bool ended = !running() || m_process.waitForFinished(ms);
    output();
    return ended;
}

bool RealProgram::waitUntilCatching(int signalNumber, int ms)
{
    QDeadlineTimer deadline(ms);
    while (running() && !deadline.hasExpired()) {
        // SigCgt is a hexadecimal mask with bit n - 1 for signal n: for SIGTERM (15) the mask 4000
        // shifted right by 14 gives 1.
        QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("SigCgt:") &&
                    (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1)
                    return true;
        QThread::msleep(1);
    }
    return false;
}

qint64 RealProgram::signalAndWait(int signalNumber, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The running() check comes first because pid() is 0 without a process, and kill() with 0
    // would signal the test's own process group.
    if (!running() || ::kill(pid_t(pid()), signalNumber) != 0)
        return -1;
    return waitForFinished(ms) ? clock.elapsed() : -1;
}
