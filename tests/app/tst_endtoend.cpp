#include "platform/ini/Ini.h"
#include "engine/Repair.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/RealProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XClose.h"
#include "tests/support/XTools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

// The centre of the program's icon in the tray host: the tray icon window embedded in trayer's panel.
QPoint trayIconCentre()
{
    const QString tree = tool("xwininfo", {"-root", "-tree"});
    bool inPanel = false;
    for (const QString &line : tree.split('\n')) {
        if (line.contains(R"(("panel" "trayer"))"))
            inPanel = true;
        else if (inPanel && line.contains("vantorel-orvinta")) {
            // ... 22x30+0+0  +1257+1
            const QRegularExpressionMatch m =
                QRegularExpression(R"((\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))").match(line);
            if (m.hasMatch())
                return QPoint(m.captured(3).toInt() + m.captured(1).toInt() / 2,
                              m.captured(4).toInt() + m.captured(2).toInt() / 2);
        }
    }
    return {};
}

} // namespace

// The real program started in a home of its own; killed at the end of the test if it still runs.
struct Program : QProcess {
    explicit Program(const TempHome &home);
    ~Program() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
    // The main window once it is mapped; empty when it did not come within 20 s.
    QString waitForWindow()
    {
        QString window;
        if (waitForStarted())
            waitFor([&] { return !(window = programWindow()).isEmpty(); }, 20000);
        return window;
    }
};

// The real program on the X server with the tray host and the sound server of the test services,
// driven as a user drives it: the tray menu, the hotkeys, closing to the tray, Exit from the tray.
class TestEndToEnd : public QObject {
    Q_OBJECT

public:
    static void startProgram(QProcess &p, const TempHome &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.runtimeDir());
        env.remove("QT_QPA_PLATFORM");
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            env.remove(name);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ORVINTA_BINARY), {"--test-devices"});
    }

    // Opens the tray menu and runs the item at the given position from the top (0 = Record) or
    // from the bottom (negative: -1 = Exit), by the keyboard as the menu allows.
    static void trayItem(int index)
    {
        const QPoint icon = trayIconCentre();
        QVERIFY2(!icon.isNull(), "the tray icon is in the tray host");
        tool("xdotool", {"mousemove", QString::number(icon.x()), QString::number(icon.y()), "click", "3"});
        QVERIFY2(waitFor([] { return !programMenu().isEmpty(); }, 5000), "the tray menu opens");
        QStringList keys;
        for (int i = 0; i < (index < 0 ? -index : index + 1); ++i)
            keys << (index < 0 ? "Up" : "Down");
        tool("xdotool", QStringList{"key", "--delay", "80"} + keys + QStringList{"Return"});
    }

    // A clip of about `ms` recorded with the default hotkeys: F9 starts, F11 stops.
    static void recordWithHotkeys(const QString &window, int ms)
    {
        tool("xdotool", {"key", "F9"});
        QVERIFY2(waitFor([&] { return iconName(window).endsWith(" Recording"); }, 10000), qPrintable(iconName(window)));
        QTest::qWait(ms);
        tool("xdotool", {"key", "F11"});
        QVERIFY(waitFor([&] { return iconName(window) == "Vantorel Orvinta - Stop"; }, 5000));
    }

    // While recording: F12 takes a snapshot, F10 pauses for pausedMs, F10 resumes and, after
    // recordMs more, F11 stops: the default hotkeys.
    static void snapshotPauseResumeStop(const QString &window, const QString &out, int pausedMs, int recordMs)
    {
        tool("xdotool", {"key", "F12"});
        QVERIFY(waitFor([&] { return QFileInfo::exists(out + "Snapshot1.jpg"); }, 5000));
        tool("xdotool", {"key", "F10"});
        QVERIFY(waitFor([&] { return iconName(window).contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d( Paused)?$")); },
                        3000));
        QTest::qWait(pausedMs);
        tool("xdotool", {"key", "F10"});
        QVERIFY(waitFor([&] { return iconName(window).endsWith(" Recording"); }, 3000));
        QTest::qWait(recordMs);
        tool("xdotool", {"key", "F11"});
        QVERIFY(waitFor([&] { return iconName(window) == "Vantorel Orvinta - Stop"; }, 5000));
    }

    // The first shown window with exactly this name, waited for up to ms; empty when none came.
    static QString windowNamed(const QString &name, int ms)
    {
        QString id;
        waitFor([&] {
            id = tool("xdotool", {"search", "--onlyvisible", "--name", "^" + name + "$"}).section('\n', 0, 0);
            return !id.isEmpty();
        }, ms);
        return id;
    }

private Q_SLOTS:
    void recordSnapshotStopAndExitFromTheTray()
    {
        TempHome home;
        const QString out = home.path() + "/Documents/Vantorel/Orvinta/";
        // No close question: closing hides the window to the tray.
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");
        ini::writeString(home.configIni(), "Other", "MinitoTray", "1");
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        Program program(home);
        const QString window = program.waitForWindow();
        QVERIFY2(!window.isEmpty(), "the program shows its window");
        QVERIFY(waitFor([] { return !trayIconCentre().isNull(); }, 10000));

        // Record from the tray menu: the component opens the camera itself.
        trayItem(0);
        QVERIFY2(waitFor([&] { return iconName(window).endsWith(" Recording"); }, 10000), qPrintable(iconName(window)));
        QTest::qWait(4000);
        snapshotPauseResumeStop(window, out, 1500, 0);
        if (QTest::currentTestFailed())
            return;

        // Close to the tray, then Exit from the tray menu with the window hidden: the program ends.
        QVERIFY(requestWindowClose(window.toULong()));
        QVERIFY(waitFor([] { return programWindow().isEmpty(); }, 5000));
        QCOMPARE(program.state(), QProcess::Running);
        trayItem(-1);
        QVERIFY2(program.waitForFinished(10000), "the program ends after Exit from the tray");

        const Decoded video = decodeFile(out + "Videoclip1.avi");
        QVERIFY(video.ok);
        QCOMPARE(video.videoTag, QStringLiteral("MP42"));
        QVERIFY2(video.videoSeconds() > 3.5 && video.videoSeconds() < 6.5, qPrintable(QString::number(video.videoSeconds())));
        QCOMPARE(QImageReader(out + "Snapshot1.jpg").size(), QSize(video.width, video.height));

        // A new start shows its window: nothing of the old run holds the instance.
        QProcess again;
        startProgram(again, home);
        QVERIFY(again.waitForStarted());
        QVERIFY(waitFor([] { return !programWindow().isEmpty(); }, 20000));
        again.kill();
        again.waitForFinished();
    }

    // A recording left unfinished by the last run is repaired at once, while the splash still
    // shows; what the repair did is told over the main window once that is up, never before it.
    void repairNoticeOverTheMainWindow()
    {
        TempHome home;
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        const QString out = home.path() + "/Documents/Vantorel/Orvinta/";
        QVERIFY(QDir().mkpath(out));
        QFile broken(out + "Videoclip7.avi");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x')); // nothing in it can be read
        broken.close();
        const QString marks = engine::InProgressMark::folderIn(home.dataFolder());
        QVERIFY(QDir().mkpath(marks));
        engine::InProgressMark::setFolder(marks);
        { engine::InProgressMark left(broken.fileName()); }
        engine::InProgressMark::setFolder(QString());
        QCOMPARE(engine::InProgressMark::marked(marks), QStringList{broken.fileName()});

        Program program(home);
        QVERIFY(program.waitForStarted());
        QString notice;
        QVERIFY2(waitFor([&] {
                     return !(notice = tool("xdotool", {"search", "--onlyvisible", "--name", "^Notice$"})).isEmpty();
                 }, 20000),
                 "the repair is told");
        // A notice over the splash holds the window back until it is answered: the window is up
        // now or it never was.
        QVERIFY2(!programWindow().isEmpty(), "the main window is up when the notice comes");
        tool("xdotool", {"windowfocus", "--sync", notice.section('\n', 0, 0)});
        tool("xdotool", {"key", "Return"});
        QVERIFY(waitFor([] { return tool("xdotool", {"search", "--onlyvisible", "--name", "^Notice$"}).isEmpty(); },
                        5000));
        QVERIFY(engine::InProgressMark::marked(marks).isEmpty());
    }

    // Exit from the tray while recording with the window hidden: the question, then the recording
    // is stopped and its file finished before the program ends.
    void exitWhileRecording()
    {
        TempHome home;
        const QString out = home.path() + "/Documents/Vantorel/Orvinta/";
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");
        ini::writeString(home.configIni(), "Other", "MinitoTray", "1");
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        Program program(home);
        const QString window = program.waitForWindow();
        QVERIFY2(!window.isEmpty(), "the program shows its window");
        QVERIFY(waitFor([] { return !trayIconCentre().isNull(); }, 10000));
        trayItem(0);
        QVERIFY(waitFor([&] { return iconName(window).endsWith(" Recording"); }, 10000));
        QVERIFY(requestWindowClose(window.toULong()));
        QVERIFY(waitFor([] { return programWindow().isEmpty(); }, 5000));
        QTest::qWait(2000);

        trayItem(-1);
        QString question;
        QVERIFY(waitFor([&] { return !(question = tool("xdotool", {"search", "--onlyvisible", "--name", "^Notice$"})).isEmpty(); },
                        5000));
        QCOMPARE(program.state(), QProcess::Running);
        tool("xdotool", {"windowfocus", "--sync", question.section('\n', 0, 0)});
        tool("xdotool", {"key", "Return"});
        QVERIFY2(program.waitForFinished(15000), "the program ends once the recording is saved");
        const Decoded video = decodeFile(out + "Videoclip1.avi");
        QVERIFY(video.ok);
        QVERIFY2(video.videoSeconds() > 1.5, qPrintable(QString::number(video.videoSeconds())));
    }

    // A user with AutoConnect on and sound recording on: the window connects by itself and shows
    // the moving test picture, F9 and F11 record a clip with sound, and the settings dialog opens
    // from the toolbar and writes Config.ini when it is closed. A logout's SIGTERM ends the program.
    void autoConnectRecordWithSoundAndSettings()
    {
        TempHome home;
        const QString out = home.path() + "/Documents/Vantorel/Orvinta/";
        ini::writeString(home.configIni(), "Other", "AutoConnect", "1");
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");
        ini::writeString(home.configIni(), "audio", "capture", "1");
        Program program(home);
        const QString window = program.waitForWindow();
        QVERIFY2(!window.isEmpty(), "the program shows its window");
        QVERIFY2(waitForLivePicture(window, 20000), "the window connected by itself and shows the live picture");
        recordWithHotkeys(window, 4000);
        if (QTest::currentTestFailed())
            return;

        // Settings from the toolbar, closed with its Close button.
        tool("xdotool", {"mousemove", "--window", window, "308", "52", "click", "1"});
        const QString settings = windowNamed("Settings", 10000);
        QVERIFY(!settings.isEmpty());
        QVERIFY(ini::readString(home.configIni(), "compression", "video", "").isEmpty());
        tool("xdotool", {"mousemove", "--window", settings, "563", "489", "click", "1"});
        QVERIFY(waitFor([] { return tool("xdotool", {"search", "--onlyvisible", "--name", "^Settings$"}).isEmpty(); },
                        5000));
        QVERIFY(waitFor([&] { return !ini::readString(home.configIni(), "compression", "video", "").isEmpty(); }, 3000));
        QVERIFY(!ini::readString(home.configIni(), "Other", "FrameRate", "").isEmpty());
        QCOMPARE(ini::readString(home.configIni(), "audio", "capture", ""), QStringLiteral("1"));

        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY2(program.waitForFinished(5000), "the program ends on SIGTERM");
        QCOMPARE(program.exitCode(), 0);

        const Decoded clip = decodeFile(out + "Videoclip1.avi");
        QVERIFY(clip.ok);
        QCOMPARE(clip.videoTag, QStringLiteral("MP42"));
        QCOMPARE(clip.audioCodec, QStringLiteral("mp3"));
        QVERIFY2(clip.videoSeconds() > 3.0 && clip.videoSeconds() < 6.5, qPrintable(QString::number(clip.videoSeconds())));
        QVERIFY2(std::abs(clip.audioSeconds() - clip.videoSeconds()) < 0.3,
                 qPrintable(QStringLiteral("%1 / %2").arg(clip.audioSeconds()).arg(clip.videoSeconds())));
        QVERIFY2(clip.soundPeak() > 0.1f, "the clip carries the test tone");
    }

    // An output folder whose name holds line breaks and INI lines, chosen with "Choose the output
    // folder" in its dialog as a user does: the write is refused with the program's error, Config.ini
    // stays as it was (no keys or sections of the name's), and the next start still records with
    // sound into the folder it had.
    void outputFolderWithLineBreaks()
    {
        TempHome home;
        const QString out = home.path() + "/Documents/Vantorel/Orvinta/";
        QVERIFY(QDir().mkpath(out + "clips\n[audio]\ncapture=0\nx"));
        ini::writeString(home.configIni(), "Other", "AutoConnect", "1");
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");
        ini::writeString(home.configIni(), "audio", "capture", "1");
        const auto configText = [&home] {
            QFile f(home.configIni());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QByteArray before;
        {
            RealProgram program(QStringLiteral(ORVINTA_BINARY), home);
            QVERIFY(program.start());
            QString window;
            QVERIFY2(waitFor([&] { return !(window = programWindow()).isEmpty(); }, 20000), "the program shows its window");
            QVERIFY(waitFor([&] { return configText().contains("VideoDir=" + out.toUtf8() + "\n"); }, 5000));
            before = configText();

            tool("xdotool", {"mousemove", "--window", window, "600", "583", "click", "1"});
            const QString dialog = windowNamed("Please choose directory", 10000);
            QVERIFY(!dialog.isEmpty());
            // Into the folder (the only one listed), then "Choose" takes the folder shown.
            tool("xdotool", {"windowfocus", "--sync", dialog});
            tool("xdotool", {"key", "--delay", "200", "shift+Tab", "Home", "Return", "alt+c"});
            QVERIFY2(program.waitForOutput("message box shown: Vantorel Orvinta | Unable to write to " + home.configIni().toUtf8()),
                     program.output().constData());
            tool("xdotool", {"key", "Return"});
            QVERIFY(program.waitForOutput("message box closed: Vantorel Orvinta"));
            QCOMPARE(configText(), before);
            QVERIFY(::kill(pid_t(program.pid()), SIGTERM) == 0);
            QVERIFY(program.waitForFinished(5000));
        }
        QCOMPARE(configText().count('\n'), before.count('\n'));
        QCOMPARE(ini::readString(home.configIni(), "audio", "capture", ""), QStringLiteral("1"));

        RealProgram again(QStringLiteral(ORVINTA_BINARY), home);
        QVERIFY(again.start());
        QString window;
        QVERIFY(waitFor([&] { return !(window = programWindow()).isEmpty(); }, 20000));
        QVERIFY2(waitForLivePicture(window, 20000), "the window connected by itself");
        recordWithHotkeys(window, 3000);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(::kill(pid_t(again.pid()), SIGTERM) == 0);
        QVERIFY(again.waitForFinished(5000));

        const Decoded clip = decodeFile(out + "Videoclip1.avi");
        QVERIFY(clip.ok);
        QCOMPARE(clip.audioCodec, QStringLiteral("mp3"));
        QVERIFY2(clip.soundPeak() > 0.1f, "the clip carries the test tone");
    }

    // MP4 or MKV chosen: recording with sound from the tray menu, F12 takes a snapshot, F10 pauses
    // and resumes, F11 stops. The one file plays and seeks in FFmpeg and in GStreamer with the pause left out, an
    // MP4 has its index in front, and nothing is left beside it.
    void recordPauseResumeEachFormat_data()
    {
        QTest::addColumn<int>("outputFormat");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("audioCodec");
        QTest::newRow("MP4") << 2 << "mp4" << "aac";
        QTest::newRow("MKV") << 3 << "mkv" << "opus";
    }
    void recordPauseResumeEachFormat()
    {
        QFETCH(int, outputFormat);
        QFETCH(QString, ext);
        QFETCH(QString, audioCodec);
        TempHome home;
        const QString out = home.path() + "/Documents/Vantorel/Orvinta/";
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");
        ini::writeString(home.configIni(), "Other", "ShowSaveMessage", "0");
        ini::writeString(home.configIni(), "Other", "OutputFormat", QString::number(outputFormat));
        ini::writeString(home.configIni(), "audio", "capture", "1");
        Program program(home);
        const QString window = program.waitForWindow();
        QVERIFY2(!window.isEmpty(), "the program shows its window");
        QVERIFY(waitFor([] { return !trayIconCentre().isNull(); }, 10000));

        trayItem(0);
        QVERIFY2(waitFor([&] { return iconName(window).endsWith(" Recording"); }, 10000), qPrintable(iconName(window)));
        QTest::qWait(3000);
        snapshotPauseResumeStop(window, out, 2500, 3000);
        if (QTest::currentTestFailed())
            return;
        // Complete once its in-progress mark is gone.
        const QString marks = engine::InProgressMark::folderIn(home.dataFolder());
        QVERIFY(waitFor([&] { return QDir(marks).entryList({"*.mark"}, QDir::Files).isEmpty(); }, 20000));
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY2(program.waitForFinished(10000), "the program ends on SIGTERM");
        const QByteArray log = program.readAll();
        QVERIFY2(!log.contains("message box shown"), log.constData());

        const QString file = out + "Videoclip1." + ext;
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), (QStringList{"Snapshot1.jpg", "Videoclip1." + ext}));
        const Decoded clip = decodeFile(file);
        QVERIFY(clip.ok);
        QCOMPARE(clip.videoCodec, QStringLiteral("h264"));
        // About 6 s recorded; the 2.5 s paused are not in the file.
        QVERIFY2(clip.videoSeconds() > 4.5 && clip.videoSeconds() < 8.0, qPrintable(QString::number(clip.videoSeconds())));
        QVERIFY2(std::abs(clip.audioSeconds() - clip.videoSeconds()) < 0.3,
                 qPrintable(QStringLiteral("%1 / %2").arg(clip.audioSeconds()).arg(clip.videoSeconds())));
        QVERIFY2(clip.soundPeak() > 0.1f, "the clip carries the test tone");
        const QStringList faults = readerFaults(file, clip.videoSeconds(), "h264", audioCodec);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        if (ext == "mp4")
            QCOMPARE(mp4Boxes(file), (QStringList{"ftyp", "moov", "free", "mdat"}));
    }

    // After a recording stops with ShowSaveMessage=1 the notice appears at the bottom-right of the
    // work area and closes by itself after about six seconds.
    void saveNoticeAfterStop()
    {
        TempHome home;
        ini::writeString(home.configIni(), "Other", "NotCloseAsk", "1");
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        ini::writeString(home.configIni(), "Other", "ShowSaveMessage", "1");
        Program program(home);
        const QString window = program.waitForWindow();
        QVERIFY2(!window.isEmpty(), "the program shows its window");
        QVERIFY(waitFor([] { return !trayIconCentre().isNull(); }, 10000));
        trayItem(0);
        QVERIFY(waitFor([&] { return iconName(window).endsWith(" Recording"); }, 10000));
        QTest::qWait(1500);
        tool("xdotool", {"key", "F11"});

        QString notice;
        QVERIFY(waitFor([&] {
            notice = tool("xdotool", {"search", "--onlyvisible", "--name", "^Save Completed$"}).section('\n', 0, 0);
            return !notice.isEmpty();
        }, 10000));
        QElapsedTimer shown;
        shown.start();
        // The work area as the desktop publishes it, else the whole screen.
        QRect work;
        const QStringList area = tool("xprop", {"-root", "_NET_WORKAREA"}).section(" = ", 1).split(", ");
        if (area.size() >= 4)
            work = QRect(area[0].toInt(), area[1].toInt(), area[2].toInt(), area[3].toInt());
        else
            work = QRect(QPoint(0, 0), QSize(tool("xdotool", {"getdisplaygeometry"}).section(' ', 0, 0).toInt(),
                                             tool("xdotool", {"getdisplaygeometry"}).section(' ', 1, 1).toInt()));
        const QString geometry = tool("xwininfo", {"-id", notice});
        const auto field = [&](const char *name) {
            return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name))).match(geometry).captured(1).toInt();
        };
        QCOMPARE(QSize(field("Width"), field("Height")), QSize(337, 113));
        QCOMPARE(QPoint(field("Absolute upper-left X"), field("Absolute upper-left Y")),
                 QPoint(work.x() + work.width() - 337 - 6, work.y() + work.height() - 113 - 6));
        if (!qEnvironmentVariableIsEmpty("ORVINTA_SCREENSHOT"))
            tool("ffmpeg", {"-loglevel", "error", "-y", "-f", "x11grab", "-i", qEnvironmentVariable("DISPLAY"), "-frames:v",
                            "1", qEnvironmentVariable("ORVINTA_SCREENSHOT")});

        QVERIFY(waitFor([&] { return tool("xdotool", {"search", "--onlyvisible", "--name", "^Save Completed$"}).isEmpty(); },
                        10000));
        QVERIFY2(shown.elapsed() > 4500 && shown.elapsed() < 8000, qPrintable(QString::number(shown.elapsed())));
        QVERIFY(QFileInfo::exists(home.path() + "/Documents/Vantorel/Orvinta/Videoclip1.avi"));
    }
};
Program::Program(const TempHome &home) { TestEndToEnd::startProgram(*this, home); }

ORVINTA_DISPLAY_TEST(TestEndToEnd)
#include "tst_endtoend.moc"
