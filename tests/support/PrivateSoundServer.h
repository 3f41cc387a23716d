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
    enum class Tone {
        // The server's sine source: it makes its sound in blocks of 2 s, and the silent source
        // stays the server's default.
        InBlocks,
        // A tone that arrives as a microphone's does, in the reader's own small fragments: a sine
        // played into a silent sink, heard through a source remapping that sink's monitor. It is
        // the server's default source.
        Steady,
    };

    explicit PrivateSoundServer(const QString &source, const QString &toneSource = {}, Tone tone = Tone::InBlocks)
        : m_source(source), m_toneSource(toneSource), m_tone(tone)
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
        if (!m_toneSource.isEmpty() && m_tone == Tone::InBlocks)
            args << "-L" << "module-sine-source source_name=" + m_toneSource + " frequency=440 rate=44100";
        if (!m_toneSource.isEmpty() && m_tone == Tone::Steady) {
            const QString sink = m_toneSource + "_sink";
            args << "-L" << "module-null-sink sink_name=" + sink << "-L" << "module-sine sink=" + sink + " frequency=440"
                 << "-L" << "module-remap-source source_name=" + m_toneSource + " master=" + sink + ".monitor";
        }
        m_process.start("pulseaudio", args);
        if (!m_process.waitForStarted(5000))
            return false;
        for (int i = 0; i < 200; ++i) {
            if (pactl({"info"}))
                return m_tone == Tone::InBlocks || m_toneSource.isEmpty() || pactl({"set-default-source", m_toneSource});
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
    bool pactl(const QStringList &args) const
    {
        QProcess tool;
        tool.start("pactl", QStringList{"-s", "unix:" + socket()} + args);
        return tool.waitForFinished(5000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_source, m_toneSource;
    Tone m_tone;
};
