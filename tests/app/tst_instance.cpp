#include "platform/ini/Ini.h"
#include "app/SingleInstance.h"
#include "tests/support/TestSupport.h"
#include "platform/posix/UniqueFd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Single instance: the socket in-process, then the real program started twice.
class TestInstance : public QObject {
    Q_OBJECT

    // The program on the offscreen platform with the test's HOME and runtime folder.
    static void startProgram(QProcess &p, const TempHome &home, const QString &otherHome = QString(),
                             bool withoutDisplay = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (withoutDisplay) {
            // The X11 platform with no display fails at once: only a start that ends before
            // creating its application object can pass.
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
        }
        env.insert("HOME", otherHome.isEmpty() ? home.path() : otherHome);
        env.insert("XDG_RUNTIME_DIR", home.runtimeDir());
        env.insert("QT_LOGGING_RULES", "orvinta.instance.debug=true");
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            env.remove(name);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ORVINTA_BINARY), {});
        QVERIFY(p.waitForStarted());
    }
    static bool listening(const TempHome &home)
    {
        return QFileInfo(home.runtimeDir() + "/vantorel-orvinta.sock").exists();
    }
    // Collects the program's output until it holds the text or the program ends.
    static bool waitForOutput(QProcess &p, QByteArray &seen, const char *text)
    {
        QDeadlineTimer deadline(10000);
        while (!seen.contains(text) && !deadline.hasExpired()) {
            if (!p.waitForReadyRead(100) && p.state() == QProcess::NotRunning)
                break;
            seen += p.readAll();
        }
        seen += p.readAll();
        return seen.contains(text);
    }
    static void stop(QProcess &p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }

    // A process of user "nobody" listening at path: it binds with this user's rights, then takes
    // nobody's before it listens (what the socket's peer credentials report).
    static pid_t strangerListening(const QString &path)
    {
        const QByteArray p = QFile::encodeName(path);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, p.constData(), sizeof address.sun_path);
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
                ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 8) != 0)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        return pid;
    }
    // Whether a socket listens at path: its line in /proc/net/unix carries the accepting flag.
    static bool listensAt(const QString &path)
    {
        QFile table(QStringLiteral("/proc/net/unix"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray name = QFile::encodeName(path);
        // Num RefCount Protocol Flags Type St Inode Path
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 8 && fields[7] == name && (fields[3].toUInt(nullptr, 16) & 0x10000))
                return true;
        }
        return false;
    }
    // Connections that say nothing, as a program holding half-open connections makes them.
    static std::vector<posix::UniqueFd> connectQuietly(const QByteArray &p, int count)
    {
        std::vector<posix::UniqueFd> out;
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, p.constData(), sizeof address.sun_path);
        for (int i = 0; i < count; ++i) {
            posix::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            if (::connect(fd.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
                out.push_back(std::move(fd));
        }
        return out;
    }
    // How many of them the other side has closed.
    static int closedByPeer(const std::vector<posix::UniqueFd> &fds)
    {
        int closed = 0;
        for (const posix::UniqueFd &fd : fds) {
            char c;
            if (::recv(fd.get(), &c, 1, MSG_PEEK) == 0)
                ++closed;
        }
        return closed;
    }
    static void end(pid_t pid)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

private Q_SLOTS:
    void socketName()
    {
        TempHome home;
        QCOMPARE(instance::socketName(), home.runtimeDir() + "/vantorel-orvinta.sock");
        qputenv("XDG_RUNTIME_DIR", "/nonexistent/runtime");
        QVERIFY(instance::socketName().startsWith(QDir::tempPath() + "/vantorel-orvinta-"));
        qputenv("XDG_RUNTIME_DIR", home.runtimeDir().toUtf8());
    }

    void showRequestInProcess()
    {
        TempHome home;
        QVERIFY(!instance::notifyRunning());
        instance::TInstanceServer server;
        QCOMPARE(server.listen(), instance::TInstanceServer::Listening);
        // Private to the user.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(server.serverName()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 077, 0u);

        QSignalSpy shown(&server, &instance::TInstanceServer::showRequested);
        QVERIFY(instance::notifyRunning());
        QTRY_COMPARE(shown.size(), 1);
        // Talk that is not a request is dropped, and the connection with it.
        QLocalSocket chatter;
        chatter.connectToServer(server.serverName());
        QVERIFY(chatter.waitForConnected(1000));
        chatter.write("hello\n" + QByteArray(200, 'x'));
        QTRY_COMPARE(chatter.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(shown.size(), 1);

        // A second server for the same name refuses while the first answers.
        instance::TInstanceServer second;
        QCOMPARE(second.listen(), instance::TInstanceServer::OtherCopy);
    }

    void quietConnectionsAreBoundedAndDropped()
    {
        TempHome home;
        instance::TInstanceServer server;
        QCOMPARE(server.listen(), instance::TInstanceServer::Listening);
        QSignalSpy shown(&server, &instance::TInstanceServer::showRequested);
        const int count = 40;
        const std::vector<posix::UniqueFd> quiet = connectQuietly(QFile::encodeName(server.serverName()), count);
        QCOMPARE(int(quiet.size()), count);
        // No more than the bound stay open, and those go once they have been quiet too long.
        QTRY_COMPARE(closedByPeer(quiet), count - instance::TInstanceServer::MaxPeers);
        QTRY_COMPARE_WITH_TIMEOUT(closedByPeer(quiet), count, instance::TInstanceServer::IdleMs + 2000);
        QVERIFY(instance::notifyRunning());
        QTRY_COMPARE(shown.size(), 1);
    }

    void listensOnAfterRunningOutOfDescriptors()
    {
        TempHome home;
        instance::TInstanceServer server;
        QCOMPARE(server.listen(), instance::TInstanceServer::Listening);
        QSignalSpy shown(&server, &instance::TInstanceServer::showRequested);
        int ready[2], release[2];
        QCOMPARE(::pipe2(ready, O_CLOEXEC), 0);
        QCOMPARE(::pipe2(release, O_CLOEXEC), 0);
        const QByteArray path = QFile::encodeName(server.serverName());

        // From here on this process may open just a few more descriptors.
        rlimit before {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
        const rlimit few {rlim_t(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size() + 4), before.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &few), 0);

        // Another program of the user holds a thousand connections that say nothing, until the
        // server has dropped one it took as quiet for too long, then lets go.
        const pid_t flooder = ::fork();
        if (flooder == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            ::setrlimit(RLIMIT_NOFILE, &before);
            const std::vector<posix::UniqueFd> flood = connectQuietly(path, 1000);
            const char done = flood.size() == 1000 ? '1' : '0';
            if (::write(ready[1], &done, 1) != 1)
                ::_exit(1);
            QDeadlineTimer deadline(instance::TInstanceServer::IdleMs + 10000);
            while (closedByPeer(flood) == 0 && !deadline.hasExpired())
                ::usleep(20000);
            const char dropped = closedByPeer(flood) > 0 ? 'd' : '-';
            char c;
            if (::write(ready[1], &dropped, 1) != 1 || ::read(release[0], &c, 1) < 0)
                ::_exit(1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char done = 0;
        QCOMPARE(::read(ready[0], &done, 1), 1);
        QCOMPARE(done, '1');
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot accept a connection"));
        // The server runs meanwhile: it takes what its descriptors allow and drops the quiet ones.
        pollfd answer {ready[0], POLLIN, 0};
        QTRY_VERIFY_WITH_TIMEOUT(::poll(&answer, 1, 0) == 1, instance::TInstanceServer::IdleMs + 12000);
        char dropped = 0;
        QCOMPARE(::read(ready[0], &dropped, 1), 1);
        QCOMPARE(dropped, 'd');
        ::close(release[1]);
        ::close(ready[0]);
        QCOMPARE(::waitpid(flooder, nullptr, 0), flooder);

        // A second start still reaches it.
        QVERIFY(instance::notifyRunning());
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &before), 0);
    }

    void staleSocketIsReplaced()
    {
        TempHome home;
        // A socket file that nobody listens on, as a copy that crashed leaves it.
        const QByteArray path = QFile::encodeName(instance::socketName());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(instance::socketName()));
        QVERIFY(!instance::notifyRunning());

        instance::TInstanceServer server;
        QCOMPARE(server.listen(), instance::TInstanceServer::Listening);
        QSignalSpy shown(&server, &instance::TInstanceServer::showRequested);
        QVERIFY(instance::notifyRunning());
        QTRY_COMPARE(shown.size(), 1);
    }

    void lockDecides()
    {
        // Another copy in the middle of starting holds the lock but does not listen yet.
        TempHome home;
        const QByteArray lockPath = QFile::encodeName(instance::socketName() + ".lock");
        const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        {
            instance::TInstanceServer server;
            QCOMPARE(server.listen(), instance::TInstanceServer::OtherCopy);
            QVERIFY(!instance::waitAndNotify(100));
        }
        // Its end releases the lock.
        ::close(held);
        instance::TInstanceServer server;
        QCOMPARE(server.listen(), instance::TInstanceServer::Listening);
        QVERIFY(instance::waitAndNotify(100));
    }

    void secondStartOfTheProgram()
    {
        TempHome home;
        // The first copy starts on a fresh machine: no data folder, no Config.ini.
        QTemporaryDir freshHome;
        QProcess first;
        startProgram(first, home, freshHome.path());
        QByteArray firstOutput;
        QVERIFY2(waitForOutput(first, firstOutput, "listening on"), firstOutput.constData());
        QVERIFY(listening(home));

        // The second copy, with a HOME of its own to show that it reads and writes nothing, and
        // without a display to show that it opens no window.
        QTemporaryDir otherHome;
        QProcess second;
        startProgram(second, home, otherHome.path(), true);
        QVERIFY(second.waitForFinished(10000));
        const QByteArray secondOutput = second.readAll();
        QVERIFY2(secondOutput.isEmpty(), secondOutput.constData());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(QDir(otherHome.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

        // The first copy got the request and runs on.
        QVERIFY2(waitForOutput(first, firstOutput, "show requested by a second start"), firstOutput.constData());
        QVERIFY(first.state() == QProcess::Running);

        // It created its data folder and wrote the output folder back, trailing "/" included.
        const QString output = freshHome.path() + "/Documents/Vantorel/Orvinta/";
        QTRY_COMPARE(ini::readString(freshHome.path() + "/.local/share/Vantorel/Orvinta/Config.ini", "Other",
                                     "VideoDir", "?"),
                     output);
        QVERIFY(QFileInfo(output).isDir());

        // A copy that dies leaves its socket behind; the next start takes over.
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished());
        QVERIFY(listening(home));
        QProcess third;
        startProgram(third, home);
        QByteArray thirdOutput;
        QVERIFY2(waitForOutput(third, thirdOutput, "listening on"), thirdOutput.constData());
        QVERIFY(thirdOutput.contains("replacing a socket left behind"));
        QVERIFY(third.state() == QProcess::Running);
        QVERIFY(instance::notifyRunning());
        stop(third);
    }

    void strangersSocketIsNotTrusted()
    {
        if (::getuid() != 0)
            QSKIP("acting as another user needs root");
        TempHome home;
        QTemporaryDir tmp;
        const QByteArray oldTmp = qgetenv("TMPDIR"), oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", tmp.path().toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
        const QString folder = tmp.path() + QStringLiteral("/vantorel-orvinta-0");

        // Another user made the folder first and listens in it: it is not used at all.
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        pid_t stranger = strangerListening(folder + "/instance.sock");
        QTRY_VERIFY(QFileInfo::exists(folder + "/instance.sock"));
        QVERIFY(instance::socketName().isEmpty());
        QVERIFY(!instance::notifyRunning());
        end(stranger);
        QVERIFY(QDir(folder).removeRecursively());

        // The folder is this user's, but the listener is not: no request goes to it.
        QCOMPARE(instance::socketName(), folder + "/instance.sock");
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
        stranger = strangerListening(instance::socketName());
        QTRY_VERIFY(listensAt(instance::socketName()));
        QVERIFY(!instance::notifyRunning());
        end(stranger);

        // A folder open to others is refused too.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        QVERIFY(instance::socketName().isEmpty());
        qputenv("TMPDIR", oldTmp);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }
};
ORVINTA_TEST(TestInstance)
#include "tst_instance.moc"
