#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <sys/types.h>

// A sound server of the test's own on a socket in a temporary folder, with one silent source,
// and after it a 440 Hz one where `toneSource` names it.
class PrivateSoundServer {
public:
    explicit PrivateSoundServer(const QString &source, const QString &toneSource = {})
        : m_source(source), m_toneSource(toneSource)
    {
    }
    ~PrivateSoundServer() { stop(); }
    QByteArray address() const { return ("unix:" + socket()).toUtf8(); }
    pid_t pid() const { return pid_t(m_process.processId()); }

    // Starts it and waits until it answers.
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        env.insert("HOME", m_dir.path());
        env.remove("PULSE_SERVER");
        m_process.setProcessEnvironment(env);
        QStringList args = {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                            "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket(),
                            "-L", "module-null-source source_name=" + m_source + " channels=1"};
        if (!m_toneSource.isEmpty())
            args << "-L" << "module-sine-source source_name=" + m_toneSource + " frequency=440 rate=44100";
        m_process.start("pulseaudio", args);
        if (!m_process.waitForStarted(5000))
            return false;
        for (int i = 0; i < 200; ++i) {
            QProcess probe;
            probe.start("pactl", {"-s", "unix:" + socket(), "info"});
            if (probe.waitForFinished(5000) && probe.exitCode() == 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QString socket() const { return m_dir.filePath("pulse.sock"); }
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_source, m_toneSource;
};
