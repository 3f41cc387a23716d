#include "platform/ini/Ini.h"
#include "tests/support/XTools.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/simcam/Scene.h"
#include "tests/app/MakeForm.h"
#include "grabber/TVideoGrabber.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

namespace {

// Message boxes up now: the device-lost "Notice" and the ones titled with the program's name
// (the main window and the tray icon's window carry that name too, and are left out).
QStringList messageBoxes()
{
    QStringList out = tool("xdotool", {"search", "--onlyvisible", "--name", "^Notice$"}).split('\n', Qt::SkipEmptyParts);
    for (const QString &id : tool("xdotool", {"search", "--onlyvisible", "--name", "^Vantorel Orvinta$"})
                                 .split('\n', Qt::SkipEmptyParts)) {
        const QString geometry = tool("xdotool", {"getwindowgeometry", id});
        const QRegularExpressionMatch m = QRegularExpression(R"(Geometry: (\d+)x(\d+))").match(geometry);
        if (m.hasMatch() && m.captured(1).toInt() > 100 && m.captured(1) != QLatin1String("644"))
            out << id;
    }
    return out;
}

void answerBox(const QString &box)
{
    tool("xdotool", {"windowfocus", "--sync", box});
    tool("xdotool", {"key", "Return"});
}

qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(R"(VmRSS:\s+(\d+) kB)").match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// The picture a file shows at a moment, as RGB.
QImage pictureAt(const QString &file, double seconds)
{
    const QString png = file + QStringLiteral(".png");
    QProcess::execute("ffmpeg", {"-loglevel", "error", "-y", "-ss", QString::number(seconds), "-i", file, "-frames:v", "1", png});
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The simulated camera's colour patch in a picture.
QColor patchColour(const QImage &picture)
{
    const QRect patch(int(simcam::kPatchLeft * picture.width()), int(simcam::kPatchTop * picture.height()),
                      int(simcam::kPatchWidth * picture.width()), int(simcam::kPatchHeight * picture.height()));
    return meanColour(picture, patch.adjusted(patch.width() / 4, patch.height() / 4, -patch.width() / 4, -patch.height() / 4));
}

bool near(const QColor &c, int r, int g, int b, int tolerance)
{
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance && std::abs(c.blue() - b) <= tolerance;
}

// Frames in the file's header (what a player trusts) against the pictures that really decode.
int headerFrames(const QString &file)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=nb_frames", "-of", "csv=p=0", file});
    p.waitForFinished(20000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
}

} // namespace

// The real program with the simulated USB webcam loaded into it (no test camera of its own):
// the path a user's camera takes, from the /dev listing through libavdevice to the file, and the
// faults real cameras show.
class TestSimulatedCamera : public QObject {
    Q_OBJECT

    struct Run {
        TempHome home;
        QString log = home.path() + QStringLiteral("/camera.log");
        QString commands = home.path() + QStringLiteral("/camera.commands");
        QString out = home.path() + QStringLiteral("/Documents/Vantorel/Orvinta/");
        QProcess program;
        QString window;
        QPoint origin;
        ~Run()
        {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished();
            }
        }
        // The toolbar's Connect button, where it shows the connected state.
        QRect connectButton() const { return QRect(origin + QPoint(8, 30), QSize(44, 40)); }
        QRect video() const { return QRect(origin + QPoint(100, 150), QSize(320, 200)); }
        // A corner of the video area that a message box over the window leaves free.
        QRect videoCorner() const { return QRect(origin + QPoint(16, 100), QSize(60, 60)); }
        void command(const QString &line)
        {
            QFile f(commands);
            if (f.open(QIODevice::Append))
                f.write(line.toUtf8() + '\n');
        }
        QString logText() const
        {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        }
        void clickConnect()
        {
            tool("xdotool", {"mousemove", "--window", window, "28", "50", "click", "1"});
            tool("xdotool", {"mousemove", "0", "0"}); // no hover highlight on the button afterwards
        }
        bool pictureMoves()
        {
            return waitFor([&] {
                const QByteArray first = screenPiece(video());
                QTest::qWait(400);
                const QByteArray second = screenPiece(video());
                return !first.isEmpty() && first.size() == second.size() && first != second;
            }, 20000);
        }
    };

    // Starts the program with the cameras of `description`; autoConnect connects at start.
    static bool start(Run &run, const QString &description, bool autoConnect, int outputFormat = 0)
    {
        const QString ini = run.home.configIni();
        ini::writeString(ini, "Other", "OutputFormat", QString::number(outputFormat));
        ini::writeString(ini, "Other", "CheckUpdateOnStart", "0");
        ini::writeString(ini, "Other", "NotCloseAsk", "1");
        ini::writeString(ini, "Other", "FrameRate", "30");
        ini::writeString(ini, "Other", "AutoConnect", autoConnect ? "1" : "0");
        ini::writeString(ini, "audio", "capture", "1");
        QFile(run.commands).open(QIODevice::WriteOnly);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", run.home.path());
        env.insert("XDG_RUNTIME_DIR", run.home.runtimeDir());
        env.remove("QT_QPA_PLATFORM");
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "ORVINTA_TEST_DEVICES"})
            env.remove(name);
        SimulatedCamera{description, run.log, run.commands}.applyTo(env);
        run.program.setProcessEnvironment(env);
        run.program.setProcessChannelMode(QProcess::MergedChannels);
        run.program.start(QStringLiteral(ORVINTA_BINARY), QStringList());
        if (!run.program.waitForStarted() || !waitFor([&] { return !(run.window = programWindow()).isEmpty(); }, 20000))
            return false;
        run.origin = windowPosition(run.window);
        tool("xdotool", {"mousemove", "0", "0"});
        return true;
    }

    static bool startRecording(Run &run)
    {
        tool("xdotool", {"key", "F9"});
        return waitFor([&] { return iconName(run.window).endsWith(" Recording"); }, 10000);
    }
    static bool stopRecording(Run &run)
    {
        tool("xdotool", {"key", "F11"});
        return waitFor([&] { return iconName(run.window) == "Vantorel Orvinta - Stop"; }, 10000);
    }
    // Records for that long, then ends the program as a logout does. The span the recording can
    // have taken, seen from here (keys reach the program late on a busy machine), goes to *span:
    // at least from the recording seen started to the Stop key, at most from the Record key to
    // the stop seen.
    static bool recordAndEnd(Run &run, int ms, std::pair<double, double> *span = nullptr)
    {
        QElapsedTimer outer;
        outer.start();
        if (!startRecording(run))
            return false;
        QElapsedTimer inner;
        inner.start();
        QTest::qWait(ms);
        const double least = inner.elapsed() / 1000.0;
        if (!stopRecording(run))
            return false;
        if (span)
            *span = {least, outer.elapsed() / 1000.0};
        ::kill(pid_t(run.program.processId()), SIGTERM);
        return run.program.waitForFinished(10000) && run.program.exitStatus() == QProcess::NormalExit;
    }

private Q_SLOTS:
    // Connect shows the camera's picture; 5 s recorded at 1280x720 MJPEG at 30/s give about 150
    // pictures of the camera's scene, with the sound in step, in each format; the MP4 and MKV
    // are read right by FFmpeg and GStreamer.
    void recordsTheCamerasPictures_data()
    {
        QTest::addColumn<int>("outputFormat");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("audioCodec"); // for the check by two readers, "" = none
        QTest::newRow("AVI") << 0 << "avi" << "";
        QTest::newRow("MP4") << 2 << "mp4" << "aac";
        QTest::newRow("MKV") << 3 << "mkv" << "opus";
    }
    void recordsTheCamerasPictures()
    {
        QFETCH(int, outputFormat);
        QFETCH(QString, ext);
        QFETCH(QString, audioCodec);
        Run run;
        QVERIFY(start(run, "name=HD Pro Webcam;modes=mjpeg:1280x720@30/15", true, outputFormat));
        QVERIFY2(run.pictureMoves(), "the window connected and shows the camera's moving picture");
        QVERIFY(run.logText().contains("STREAMON camera=0 1280x720 MJPG 30/s"));
        std::pair<double, double> span;
        QVERIFY(recordAndEnd(run, 5000, &span));

        const QString file = run.out + "Videoclip1." + ext;
        const Decoded clip = decodeFile(file);
        QVERIFY(clip.ok);
        QCOMPARE(QSize(clip.width, clip.height), QSize(1280, 720));
        if (!audioCodec.isEmpty()) {
            const QStringList faults = readerFaults(file, clip.videoSeconds(), "h264", audioCodec);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        }
        // 30 pictures a second for as long as it recorded, give or take half a second.
        QVERIFY2(clip.videoFrames >= 30 * span.first - 15 && clip.videoFrames <= 30 * span.second + 15,
                 qPrintable(QStringLiteral("%1 pictures in %2..%3 s").arg(clip.videoFrames).arg(span.first).arg(span.second)));
        QVERIFY2(std::abs(clip.audioSeconds() - clip.videoSeconds()) < 0.3,
                 qPrintable(QStringLiteral("%1 / %2").arg(clip.audioSeconds()).arg(clip.videoSeconds())));
        const QColor patch = patchColour(pictureAt(file, 2.0));
        QVERIFY2(near(patch, simcam::kPatchRed, simcam::kPatchGreen, simcam::kPatchBlue, 30), qPrintable(patch.name()));
    }

    // A sound server that answers only seconds after the program started (one still starting at
    // login): the stored choice of its sources is taken when it answers (the second one, the
    // tone, not the first, silent one; at the stored format), and a recording made then has its
    // sound.
    void soundServerAnsweringLate()
    {
        PrivateSoundServer server(QStringLiteral("orv_late"), QStringLiteral("orv_late_tone"));
        QVERIFY(server.start());
        QCOMPARE(::kill(server.pid(), SIGSTOP), 0);
        auto resume = qScopeGuard([&] { ::kill(server.pid(), SIGCONT); });
        Run run;
        ini::writeString(run.home.configIni(), "audio", "device", "1");
        ini::writeString(run.home.configIni(), "audio", "format", "5"); // 16000 Hz, mono
        const QByteArray services = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", server.address());
        const bool started = start(run, "name=HD Pro Webcam;modes=mjpeg:640x480@30", true);
        qputenv("PULSE_SERVER", services);
        QVERIFY(started);
        QTest::qWait(2500); // well past the program's wait for the server at its start
        resume.dismiss();
        QCOMPARE(::kill(server.pid(), SIGCONT), 0);
        QVERIFY2(run.pictureMoves(), "the window connected and shows the camera's moving picture");
        QTest::qWait(3000);
        QVERIFY(recordAndEnd(run, 3000));
        const Decoded clip = decodeFile(run.out + "Videoclip1.avi");
        QVERIFY(clip.ok);
        QCOMPARE(clip.audioCodec, QStringLiteral("mp3"));
        QCOMPARE(clip.sampleRate, 16000);
        QVERIFY2(std::abs(clip.audioSeconds() - clip.videoSeconds()) < 0.3,
                 qPrintable(QStringLiteral("%1 / %2").arg(clip.audioSeconds()).arg(clip.videoSeconds())));
        QVERIFY2(clip.soundPeak() > 0.1f,
                 qPrintable(QStringLiteral("the tone's source recorded: peak %1").arg(clip.soundPeak())));
    }

    // Unplugged while recording: one message, the "Device is lost" box, over a window already
    // disconnected; the file is finished and plays to its last picture; Connect works again
    // once the camera is back.
    void unplugWhileRecording()
    {
        Run run;
        QVERIFY(start(run, "name=HD Pro Webcam", false));
        const QByteArray disconnected = screenPiece(run.connectButton());
        const QByteArray idleVideo = screenPiece(run.videoCorner());
        run.clickConnect();
        QVERIFY(run.pictureMoves());
        QVERIFY(screenPiece(run.connectButton()) != disconnected);
        QVERIFY(screenPiece(run.videoCorner()) != idleVideo);
        QVERIFY(startRecording(run));
        QTest::qWait(3000);
        run.command("unplug 0");

        QStringList boxes;
        QVERIFY2(waitFor([&] { return !(boxes = messageBoxes()).isEmpty(); }, 10000), "the user is told");
        QCOMPARE(boxes, tool("xdotool", {"search", "--onlyvisible", "--name", "^Notice$"}).split('\n', Qt::SkipEmptyParts));
        QCOMPARE(screenPiece(run.connectButton()), disconnected);
        QCOMPARE(screenPiece(run.videoCorner()), idleVideo);
        // No second message follows while the first is up.
        QTest::qWait(5000);
        QCOMPARE(messageBoxes(), boxes);
        answerBox(boxes.first());
        QVERIFY(waitFor([] { return messageBoxes().isEmpty(); }, 5000));
        QTest::qWait(3000);
        QVERIFY2(messageBoxes().isEmpty(), "nothing more after the answer");
        QCOMPARE(screenPiece(run.connectButton()), disconnected);

        const QString file = run.out + "Videoclip1.avi";
        const Decoded clip = decodeFile(file);
        QVERIFY(clip.ok);
        QVERIFY2(clip.videoSeconds() > 2 && clip.videoSeconds() < 5, qPrintable(QString::number(clip.videoSeconds())));
        QCOMPARE(clip.videoFrames, headerFrames(file));

        run.command("replug 0");
        QTest::qWait(500);
        run.clickConnect();
        QVERIFY2(run.pictureMoves(), "Connect works again once the camera is back");
        QVERIFY(run.logText().contains("REPLUG camera=0"));
    }

    // A camera that sends nothing for 3 s while recording, or fails one read: the window goes on
    // (its clock keeps ticking), the recording goes on for as long as the wall clock, the sound in
    // step, and the user is not bothered.
    void faultWhileRecording_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("stall for 3 s") << "stall 0 3";
        QTest::newRow("one read fails (EIO)") << "eio 0";
    }
    void faultWhileRecording()
    {
        QFETCH(QString, fault);
        Run run;
        QVERIFY(start(run, "name=HD Pro Webcam;modes=mjpeg:640x480@30", true));
        QVERIFY(run.pictureMoves());
        QVERIFY(startRecording(run));
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(1500);
        run.command(fault);
        // The window's recording clock changes every second unless its event loop is held.
        QString last = iconName(run.window);
        QElapsedTimer sinceChange;
        sinceChange.start();
        qint64 worst = 0;
        while (wall.elapsed() < 8000) {
            QTest::qWait(100);
            const QString now = iconName(run.window);
            if (now != last) {
                worst = std::max(worst, sinceChange.elapsed());
                last = now;
                sinceChange.restart();
            }
        }
        QVERIFY2(worst < 1600, qPrintable(QStringLiteral("the window's clock stood still for %1 ms").arg(worst)));
        QVERIFY(stopRecording(run));
        const double recorded = wall.elapsed() / 1000.0;
        QVERIFY(run.program.state() == QProcess::Running);
        QVERIFY(messageBoxes().isEmpty());
        QVERIFY2(run.logText().contains(fault.startsWith("eio") ? "EIO camera=0" : "COMMAND stall"), "the fault came");
        ::kill(pid_t(run.program.processId()), SIGTERM);
        QVERIFY(run.program.waitForFinished(10000));

        const Decoded clip = decodeFile(run.out + "Videoclip1.avi");
        QVERIFY(clip.ok);
        QVERIFY2(std::abs(clip.videoSeconds() - recorded) < 1.0,
                 qPrintable(QStringLiteral("%1 s recorded in %2 s").arg(clip.videoSeconds()).arg(recorded)));
        QVERIFY2(std::abs(clip.audioSeconds() - clip.videoSeconds()) < 0.3,
                 qPrintable(QStringLiteral("%1 / %2").arg(clip.audioSeconds()).arg(clip.videoSeconds())));
    }

    // Damaged pictures (truncated, empty, garbage) now and then: skipped, the previous picture
    // stands in for them, a log line at most once per kind, and no memory growth.
    void corruptPictures()
    {
        Run run;
        QVERIFY(start(run, "name=HD Pro Webcam;modes=mjpeg:1280x720@30;corrupt=0.1", true));
        QVERIFY(run.pictureMoves());
        QVERIFY(startRecording(run));
        QTest::qWait(1000);
        const qint64 rssBefore = residentKb(run.program.processId());
        QTest::qWait(5000);
        const qint64 rssAfter = residentKb(run.program.processId());
        QVERIFY(stopRecording(run));
        QVERIFY2(rssAfter - rssBefore < 8000, qPrintable(QStringLiteral("%1 -> %2 kB").arg(rssBefore).arg(rssAfter)));
        ::kill(pid_t(run.program.processId()), SIGTERM);
        QVERIFY(run.program.waitForFinished(10000));
        QCOMPARE(run.program.exitStatus(), QProcess::NormalExit);

        const Decoded clip = decodeFile(run.out + "Videoclip1.avi");
        QVERIFY(clip.ok);
        QVERIFY2(clip.videoSeconds() > 5.0 && clip.videoSeconds() < 7.5, qPrintable(QString::number(clip.videoSeconds())));
        const QStringList lines = QString::fromUtf8(run.program.readAll()).split('\n', Qt::SkipEmptyParts);
        QStringList camera;
        for (const QString &line : lines)
            if (line.contains("mjpeg", Qt::CaseInsensitive) || line.contains("picture", Qt::CaseInsensitive) ||
                line.contains("jpeg", Qt::CaseInsensitive) || line.contains("v4l2", Qt::CaseInsensitive))
                camera << line;
        QVERIFY2(camera.size() <= 3, qPrintable(camera.join('\n')));
    }

    // A camera that offers one odd size only: connected and recorded at that size less the
    // odd row and column that 4:2:0 cannot carry.
    void oddSizeOnly()
    {
        Run run;
        QVERIFY(start(run, "name=Odd Cam;modes=yuyv:638x479@30", true));
        QVERIFY(run.pictureMoves());
        QVERIFY(run.logText().contains("STREAMON camera=0 638x479 YUYV 30/s"));
        QVERIFY(recordAndEnd(run, 2500));
        const QString file = run.out + "Videoclip1.avi";
        const Decoded clip = decodeFile(file);
        QVERIFY(clip.ok);
        QCOMPARE(QSize(clip.width, clip.height), QSize(638, 478));
        const QColor patch = patchColour(pictureAt(file, 1.0));
        QVERIFY2(near(patch, simcam::kPatchRed, simcam::kPatchGreen, simcam::kPatchBlue, 30), qPrintable(patch.name()));
    }

    // A camera another program holds: "Can't connect WebCam", and Connect stays usable.
    void busyCamera()
    {
        Run run;
        QVERIFY(start(run, "name=HD Pro Webcam;busy=stream", false));
        const QByteArray disconnected = screenPiece(run.connectButton());
        for (int attempt = 0; attempt < 2; ++attempt) {
            run.clickConnect();
            QStringList boxes;
            QVERIFY2(waitFor([&] { return !(boxes = messageBoxes()).isEmpty(); }, 10000), "the user is told");
            QCOMPARE(boxes.size(), 1);
            answerBox(boxes.first());
            QVERIFY(waitFor([] { return messageBoxes().isEmpty(); }, 5000));
            QCOMPARE(screenPiece(run.connectButton()), disconnected);
        }
    }
};

ORVINTA_DISPLAY_TEST(TestSimulatedCamera)

// What the simulated camera preloaded into this test process has logged (its CTest entry names the
// file).
static QString simcamLog()
{
    QFile f(qEnvironmentVariable("SIMCAM_LOG"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The main window in this test process, which its CTest entry starts with two simulated cameras
// of the same model preloaded: the settings and camera controls dialogs, and the window's event
// loop while the camera stalls.
class TestSimulatedCameraWindow : public QObject {
    Q_OBJECT

    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("SIMCAM"), "run by its CTest entry");
        QFile(qEnvironmentVariable("SIMCAM_COMMANDS")).remove(); // an earlier run's
    }

    // Listed by card name, the second of the same model told apart, with exactly its sizes.
    void settingsListTheCameras()
    {
        TempHome home;
        DialogRecorder dialogs;
        const auto form = makeForm();
        auto *devices = form->findChild<QComboBox *>("cboVideoDevices");
        auto *sizes = form->findChild<QComboBox *>("cboVideoSizes");
        QVERIFY(devices && sizes);
        QCOMPARE(items(devices), QStringList({"HD Pro Webcam", "HD Pro Webcam #2"}));
        devices->setCurrentIndex(1);
        QCOMPARE(items(sizes), QStringList({"640x480", "1280x720", "1920x1080"}));
    }

    // "Adjust..." shows the camera's controls with their ranges and values; the inactive one is
    // disabled until automatic exposure is turned off; a change reaches the camera.
    void controlsDialog()
    {
        TempHome home;
        DialogRecorder dialogs;
        QFile(qEnvironmentVariable("SIMCAM_LOG")).remove();
        const auto form = makeForm();
        auto *adjust = form->findChild<QPushButton *>("Button4");
        QVERIFY(adjust);
        QStringList problems;
        auto expect = [&](bool ok, const QString &what) {
            if (!ok)
                problems << what;
        };
        bool seen = false;
        QTimer::singleShot(500, this, [&] {
            auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            seen = true;
            expect(dlg->windowTitle() == "HD Pro Webcam", "title " + dlg->windowTitle());
            QHash<QString, QWidget *> rows;
            auto *formLayout = dlg->findChild<QFormLayout *>();
            for (int i = 0; formLayout && i < formLayout->rowCount(); ++i) {
                auto *label = formLayout->itemAt(i, QFormLayout::LabelRole);
                auto *field = formLayout->itemAt(i, QFormLayout::FieldRole);
                if (label && field && qobject_cast<QLabel *>(label->widget()))
                    rows.insert(qobject_cast<QLabel *>(label->widget())->text(), field->widget());
            }
            expect(rows.size() == 8, QStringLiteral("%1 controls").arg(rows.size()));
            auto *brightness = qobject_cast<QSlider *>(rows.value("Brightness"));
            auto *contrast = qobject_cast<QSlider *>(rows.value("Contrast"));
            auto *exposure = qobject_cast<QSlider *>(rows.value("Exposure Time, Absolute"));
            auto *autoExposure = qobject_cast<QComboBox *>(rows.value("Auto Exposure"));
            auto *powerLine = qobject_cast<QComboBox *>(rows.value("Power Line Frequency"));
            auto *whiteBalance = qobject_cast<QCheckBox *>(rows.value("White Balance, Automatic"));
            if (!brightness || !contrast || !exposure || !autoExposure || !powerLine || !whiteBalance) {
                problems << "controls missing: " + QStringList(rows.keys()).join(", ");
                dlg->reject();
                return;
            }
            expect(brightness->minimum() == -64 && brightness->maximum() == 64 && brightness->value() == 0, "brightness");
            expect(contrast->minimum() == 0 && contrast->maximum() == 64 && contrast->value() == 32, "contrast");
            expect(whiteBalance->isChecked(), "white balance automatic");
            expect(items(powerLine) == QStringList({"Disabled", "50 Hz", "60 Hz"}) && powerLine->currentText() == "50 Hz",
                   "power line " + items(powerLine).join(','));
            expect(items(autoExposure) == QStringList({"Manual Mode", "Aperture Priority Mode"}) &&
                       autoExposure->currentText() == "Aperture Priority Mode",
                   "auto exposure " + items(autoExposure).join(','));
            expect(!exposure->isEnabled() && exposure->minimum() == 3 && exposure->maximum() == 2047 && exposure->value() == 250,
                   "exposure shown inactive");
            brightness->setValue(10);
            expect(simcamLog().contains("S_CTRL camera=0 id=0x00980900 value=10"), "brightness reached the camera: " + simcamLog());
            autoExposure->setCurrentIndex(0);
            expect(simcamLog().contains("S_CTRL camera=0 id=0x009a0901 value=1"), "manual exposure reached the camera");
            expect(exposure->isEnabled(), "exposure active in manual mode");
            dlg->reject();
        });
        adjust->click();
        QVERIFY(seen);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The camera sends nothing for 3 s while the window previews it: the window's timers keep
    // their time (none a 100 ms interval late), and the picture comes back by itself. A window
    // that goes away then leaves the camera to the next one, which connects at once.
    void stallKeepsTheWindowResponsive()
    {
        TempHome home;
        DialogRecorder dialogs;
        QFile(qEnvironmentVariable("SIMCAM_LOG")).remove();
        auto form = makeForm();
        form->show();
        TVideoGrabber *grabber = form->VideoGrabber1;
        form->Commands->action(app::TCommands::Connect)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return grabber->IsPreviewStarted() && simcamLog().contains("STREAMON"); }, 20000));
        QTest::qWait(1000);
        QFile commands(qEnvironmentVariable("SIMCAM_COMMANDS"));
        QVERIFY(commands.open(QIODevice::Append));
        commands.write("stall 0 3\n");
        commands.close();
        TickWatch watch(100);
        QTest::qWait(4500);
        QVERIFY(simcamLog().contains("COMMAND stall 0 3"));
        QVERIFY2(watch.worstGapMs() < 200, qPrintable(QString::number(watch.worstGapMs())));
        QVERIFY2(grabber->IsPreviewStarted(), "the preview goes on after the stall");
        QVERIFY(dialogs.asked.isEmpty());

        form.reset();
        form = makeForm();
        form->show();
        form->Commands->action(app::TCommands::Connect)->trigger();
        QVERIFY2(QTest::qWaitFor([&] { return form->VideoGrabber1->IsPreviewStarted(); }, 20000),
                 "a second window connects to the camera the first one had");
        QCOMPARE(simcamLog().count("STREAMON camera=0"), 2);
        QVERIFY(dialogs.asked.isEmpty());
    }
};

ORVINTA_DISPLAY_TEST(TestSimulatedCameraWindow)

#include "tst_simcam.moc"
