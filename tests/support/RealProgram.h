#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct TempHome;

// The real program started as a user starts it, in a test's private home, with the test camera
// (--test-devices) and ORVINTA_TESTING set; on the X server of the test services when DISPLAY is
// set, offscreen otherwise. Its output (both channels) is gathered for the checks, the message
// boxes it shows included. Killed at the end of the test if it still runs.
class RealProgram {
public:
    RealProgram(const QString &binary, const TempHome &home);
    ~RealProgram();
    RealProgram(const RealProgram &) = delete;
    RealProgram &operator=(const RealProgram &) = delete;

    // Set before start().
    void setEnv(const QString &name, const QString &value) { m_env.insert(name, value); }
    // A file size limit (ulimit -f) for the program, in bytes.
    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }

    bool start(const QStringList &args = {QStringLiteral("--test-devices")});
    // Waits until the output holds text (count times), or the program ends, or ms pass.
    bool waitForOutput(const QByteArray &text, int ms = 15000, int count = 1);
    int count(const QByteArray &text);
    QByteArray output();
    // Waits until the program has its own handler for the signal (its first moments in main);
    // before that the loader is still at work and nothing of the program runs.
    bool waitUntilCatching(int signalNumber, int ms = 15000);
    // Sends a signal; then waits up to ms for the end. Returns the milliseconds it took, or -1.
    qint64 signalAndWait(int signalNumber, int ms);
    bool waitForFinished(int ms);
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

private:
    QString m_binary;
    QProcessEnvironment m_env;
    qint64 m_fileSizeLimit = -1;
    QProcess m_process;
    QByteArray m_output;
};
