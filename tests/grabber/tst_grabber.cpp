/*
 * Drives the grabber widget, the capture engine, the recorder and the sound link with a synthetic
 * camera and tone, then decodes the files they leave and compares pictures, sound and length with
 * what was asked for. The helpers ahead of the class start a preview or a recording and wait for
 * its outcome as a signal, so they need a running event loop. Which synthetic cameras exist
 * depends on a process-wide switch and on environment variables set around the moment a device
 * list is read. The slots share one temporary directory, and some files pass from one slot to a
 * later one, which makes their order matter.
 */
#include "platform/audio/Audio.h"
#include "engine/AudioLink.h"
#include "engine/CaptureEngine.h"
#include "engine/Compressors.h"
#include "tests/support/MediaCheck.h"
#include "engine/MediaInfo.h"
#include "engine/Overlay.h"
#include "engine/Recorder.h"
#include "grabber/TVideoGrabber.h"
#include "tests/support/ToneFeeder.h"
#include "engine/VideoDevices.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimer>
#include "platform/ui/Dialogs.h"
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cmath>
#include <csignal>
#include <linux/videodev2.h>
#include <sys/resource.h>
#include <sys/un.h>
#include <sys/socket.h>
#include <thread>

using namespace engine;

namespace {

// Starts the widget's preview and waits for the outcome; true when the camera runs.
bool previewRuns(TVideoGrabber &g)
{
    // The spy is connected before the start so that no outcome is missed, and wait() counts only
    // signals that arrive while it runs, so the outcome has to come from the event loop after
    // StartPreview has returned. A refused start gives false at once, without the five seconds.
    QSignalSpy started(&g, &TVideoGrabber::OnPreviewStarted);
    return g.StartPreview() && started.wait(5000) && started.first().at(0).toBool();
}

// The test camera at the given size (its first one when none is given), previewing.
bool testCameraRuns(TVideoGrabber &g, const QString &size = {})
{
    // The device comes first because the size is an index into the list of the selected device. A
    // name that is not listed gives -1 from indexOf.
    g.setVideoDevice(g.VideoDevices().indexOf("Test Camera"));
    g.setVideoSize(size.isEmpty() ? 0 : g.VideoSizes().indexOf(size));
    return previewRuns(g);
}

// Records the test camera for about the given wall-clock seconds (with an optional pause), waits
// until the file is finished and returns the recorded time as measured between the calls (the
// machine may be busy, so the waits are not exact); negative on failure.
double record(CaptureEngine &engine, RecordingSettings s, double seconds, bool tone, double pauseAt = -1,
              double pauseFor = 0)
{
    // The spy on recordingFinished is in place before the start, so an early end, such as a write
    // error, is recorded as well.
    QString error;
    TRecordingError type = re_None;
    QSignalSpy finished(&engine, &CaptureEngine::recordingFinished);
    // The feeder exists before the recording starts and is destroyed only when the function
    // returns, so the tone covers the whole recording, including the time in which the file is
    // being finished.
    std::unique_ptr<ToneFeeder> feeder(tone ? new ToneFeeder(&engine) : nullptr);
    if (!engine.startRecording(s, &error, &type)) {
        qWarning() << error;
        return -1;
    }
    // the recording's time starts as startRecording is called (the file opens meanwhile)
    QElapsedTimer clock;
    clock.start();
    qint64 paused = 0;
    // The given seconds include the pause. With 6 s, a pause at 2 s and a length of 2 s, the three
    // waits are 2 s each and the returned time is about 4 s.
    if (pauseAt >= 0) {
        QTest::qWait(int(pauseAt * 1000));
        // Taken before the pause call, with the difference formed after the resume call, so the
        // time spent inside both calls counts as paused.
        const qint64 p0 = clock.nsecsElapsed();
        engine.pauseRecording();
        QTest::qWait(int(pauseFor * 1000));
        engine.resumeRecording();
        paused = clock.nsecsElapsed() - p0;
        QTest::qWait(int((seconds - pauseAt - pauseFor) * 1000));
    } else {
        QTest::qWait(int(seconds * 1000));
    }
    engine.stopRecording();
    const double recorded = (clock.nsecsElapsed() - paused) / 1e9;
    // wait() sees only a signal that arrives during the wait; the count accepts one that was
    // delivered earlier.
    const bool done = finished.wait(5000) || finished.count() == 1;
    // The second argument of the signal is the error code. A file that was finished because of an
    // error counts as a failure here, even if it can be played.
    return (done && finished.first().at(1).toInt() == re_None) ? recorded : -1;
}

// Starts an AVI recording into path with the component's choices.
bool startAvi(TVideoGrabber &g, const QString &path) { return g.StartRecording(g.recordingRequest(path, Container::Avi)); }

// The recorder that gets limited in file size or killed is a program of its own beside the test
// binary, so the test process survives what is done to it.
QString childPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/grabber_record_child"); }

} // namespace

// Qt Test runs the slots in the order of their declaration and feeds each one from the slot of the
// same name with _data appended. aviInfo therefore has to stay ahead of
// probeOfCutOffFileIsBounded, which reads a file made there. The directory and its files go when
// the object is destroyed.
class TestGrabber : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Runs ahead of the other slots. The switch for the test devices stays on from here;
    // deviceLists turns it off for a moment and has to turn it on again, because later slots look
    // up "Test Camera" by name.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setTestDevicesEnabled(true);
    }

    // ---- devices -------------------------------------------------------------------------

    void sizeList_data()
    {
        // The column names and types must match the QFETCH calls of sizeList. The expected default
        // is 640x480 at index 0 in the first row, 320x240 at index 1 in the second although
        // 1280x720 is on offer, and the smallest entry where there are only large sizes.
        QTest::addColumn<QList<ReportedSize>>("reported");
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<int>("defaultIndex");
        const quint32 mj = V4L2_PIX_FMT_MJPEG, yu = V4L2_PIX_FMT_YUYV, h264 = V4L2_PIX_FMT_H264;
        // 1280x720 is reported in both formats and must come out once, as MJPEG; 640x480 exists
        // only as YUYV and keeps that format.
        QTest::newRow("MJPEG preferred where both exist")
            << QList<ReportedSize>{{yu, {640, 480}}, {yu, {1280, 720}}, {mj, {1280, 720}}, {mj, {1920, 1080}}}
            << QStringList{"640x480", "1280x720", "1920x1080"} << QStringList{"Y", "M", "M"} << 0;
        // The reported order is mixed on purpose: the areas 921600, 76800 and 19200 must come out
        // ascending, and the H.264 entry must vanish instead of taking a place between them.
        QTest::newRow("sorted by area, others ignored")
            << QList<ReportedSize>{{yu, {1280, 720}}, {h264, {800, 600}}, {yu, {320, 240}}, {yu, {160, 120}}}
            << QStringList{"160x120", "320x240", "1280x720"} << QStringList{"Y", "Y", "Y"} << 1;
        QTest::newRow("only large sizes") << QList<ReportedSize>{{mj, {1920, 1080}}, {mj, {1280, 720}}}
                                          << QStringList{"1280x720", "1920x1080"} << QStringList{"M", "M"} << 0;
        // An unsupported format and an empty size both drop out. The default index is 0 even for
        // the empty list, so an index of 0 does not prove that there is an entry to read.
        QTest::newRow("nothing usable") << QList<ReportedSize>{{h264, {640, 480}}, {yu, {0, 0}}} << QStringList{}
                                        << QStringList{} << 0;
    }
    // The result is turned into strings so that a mismatch prints readable sizes and formats.
    void sizeList()
    {
        QFETCH(QList<ReportedSize>, reported);
        QFETCH(QStringList, sizes);
        QFETCH(QStringList, formats);
        QFETCH(int, defaultIndex);
        const QList<FrameSize> got = frameSizesFrom(reported);
        QStringList gotSizes, gotFormats;
        for (const FrameSize &f : got) {
            gotSizes << QStringLiteral("%1x%2").arg(f.size.width()).arg(f.size.height());
            // Everything that is not MJPEG shows as "Y", so the expected lists need only the two
            // letters.
            gotFormats << (f.format == PixelFormat::Mjpeg ? "M" : "Y");
        }
        QCOMPARE(gotSizes, sizes);
        QCOMPARE(gotFormats, formats);
        QCOMPARE(defaultSizeIndex(got), defaultIndex);
    }

    // The scan gets a directory of its own holding an ordinary file with a device's name. The name
    // alone must not be enough to get it listed.
    void scanIgnoresNonDevices()
    {
        QTemporaryDir dev;
        QFile f(dev.filePath(QStringLiteral("video0")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a device");
        f.close();
        QVERIFY(scanV4L2Devices(dev.path()).isEmpty());
    }

    void deviceLists()
    {
        setTestDevicesEnabled(false);
        {
            // The inner scope destroys this grabber before the test devices are switched on again.
            // On a machine with a real camera the two checks are passed over, since their result
            // would depend on that camera.
            TVideoGrabber g;
            // This machine has no camera: without test devices nothing is listed and nothing starts.
            if (scanV4L2Devices().isEmpty()) {
                QCOMPARE(g.VideoDevicesCount(), 0);
                QVERIFY(!g.StartPreview());
            }
        }
        setTestDevicesEnabled(true);
        // The variable is set just before the grabber is constructed and removed right after, so
        // the list read in the constructor contains the camera that ends after 2 s while later
        // grabbers do not get it.
        qputenv("ORVINTA_TEST_CAMERA_SECONDS", "2");
        // The settings are declared before the grabber that uses them, so they are destroyed after
        // it.
        config::Settings settings;
        TVideoGrabber g(nullptr, settings);
        qunsetenv("ORVINTA_TEST_CAMERA_SECONDS");
        // The camera a new grabber selects is reported like any other selection, so the
        // settings' size list is filled without the user choosing a camera first.
        QSignalSpy first(&g, &TVideoGrabber::OnVideoDeviceSelected);
        // The spy is connected only after the constructor has returned, so this wait succeeds only
        // if the first selection is announced later, from the event loop. An announcement made
        // inside the constructor would reach no listener.
        QVERIFY(first.wait(1000));
        QCOMPARE(g.VideoDevice(), 0);
        QVERIFY(!g.VideoSizes().isEmpty());
        const QStringList names = g.VideoDevices();
        QCOMPARE(g.VideoDevicesCount(), names.size());
        QVERIFY(names.contains("Test Camera"));
        QVERIFY(names.contains("Test Camera (ends after 2 s)"));
        // The first entry of each list matters because it is what a new grabber records with:
        // requestCarriesTheContainer expects the encoder of entry 0 in an untouched request.
        const QStringList video = g.VideoCompressors();
        QCOMPARE(video.first(), QStringLiteral("Microsoft MPEG-4 Video Codec V2"));
        QCOMPARE(g.AudioCompressors().first(), QStringLiteral("LAME Audio Encoder"));
        g.setVideoDevice(names.indexOf("Test Camera"));
        QSignalSpy selected(&g, &TVideoGrabber::OnVideoDeviceSelected);
        g.setVideoDevice(names.indexOf("Test Camera (ends after 2 s)"));
        QVERIFY(selected.wait(1000));
        // The size list must now belong to the newly selected camera, with the preselected index
        // already pointing at 640x480.
        QVERIFY(g.VideoSizes().contains("640x480"));
        QCOMPARE(g.VideoSizes().at(g.VideoSize()), QStringLiteral("640x480"));
        // The rate is the settings' own, kept within their range, and recordings are asked for
        // at it.
        QCOMPARE(g.FrameRate(), 20.0);
        // 5 comes back as 10, 25 stays 25 and 60 comes back as 30. Nothing is called on the
        // grabber between the change and the reads, so a changed setting has to show in the next
        // FrameRate and in the next request by itself.
        for (const auto &[set, kept] : {std::pair{5, 10}, {25, 25}, {60, 30}}) {
            settings.set(config::Key::FrameRate, set);
            QCOMPARE(g.FrameRate(), double(kept));
            QCOMPARE(av_q2d(g.recordingRequest(m_dir.filePath("rate.avi"), Container::Avi).frameRate), double(kept));
        }
    }

    void dialogs()
    {
        QStringList asked;
        // The responder answers in place of a user and keeps each text, so the message box neither
        // blocks the test nor goes unnoticed.
        ui::setResponder([&](const ui::DialogRequest &r) {
            asked << r.text;
            return QVariant(int(QMessageBox::Ok));
        });
        config::Settings settings;
        TVideoGrabber g(nullptr, settings);
        g.setVideoDevice(g.VideoDevices().indexOf("Test Camera"));
        // False because nothing was adjusted, with exactly one message asked. A second message
        // would make the list differ.
        QVERIFY(!g.ShowDialog(dlg_VideoDevice));
        QCOMPARE(asked, QStringList{"The test camera has no adjustable settings."});
        // Takes the responder out again, since it refers to the local list of texts and must not
        // outlive it.
        ui::setResponder({});

        // The stream format dialog changes the size and the settings' frame rate; the encoder dialog the
        // quality the next recording uses.
        auto answer = [](const char *name, QVariant value) {
            // ShowDialog blocks in the event loop of the modal dialog, so the answer has to be
            // queued before the call. The zero timer fires inside that loop, when the dialog is
            // the active modal widget. Name and value are captured by copy because answer() has
            // returned by then.
            QTimer::singleShot(0, [name, value] {
                QWidget *dlg = QApplication::activeModalWidget();
                QVERIFY(dlg);
                // The editor is looked up by object name as a combo box and then as a spin box,
                // and the kind that is not there is passed over. That lets one helper answer each
                // of the dialogs below.
                if (auto *combo = dlg->findChild<QComboBox *>(name))
                    combo->setCurrentIndex(combo->findText(value.toString()));
                if (auto *spin = dlg->findChild<QSpinBox *>(name))
                    spin->setValue(value.toInt());
                // Set in each dialog that has a field of this name; this is where the 15 checked
                // after the stream format dialog comes from.
                if (auto *rate = dlg->findChild<QDoubleSpinBox *>("frameRate"))
                    rate->setValue(15);
                // Accepting ends the modal loop, which lets ShowDialog return true. Without it the
                // test would hang in the dialog.
                static_cast<QDialog *>(dlg)->accept();
            });
        };
        answer("sizes", "320x240");
        QVERIFY(g.ShowDialog(dlg_StreamConfig));
        QCOMPARE(g.VideoSizes().at(g.VideoSize()), QStringLiteral("320x240"));
        QCOMPARE(settings.value(config::Key::FrameRate), 15);
        QCOMPARE(g.FrameRate(), 15.0);
        // The three encoder dialogs name their editor "value", so only the number tells the
        // answers apart: 9 for the video quality, 96 for the bit rate and 28 for H.264.
        answer("value", 9);
        QVERIFY(g.ShowDialog(dlg_VideoCompressor));
        QCOMPARE(g.VideoCompressorQuality(), 9);
        answer("value", 96);
        QVERIFY(g.ShowDialog(dlg_AudioCompressor));
        QCOMPARE(g.AudioCompressorBitRate(), 96);
        // The H.264 quality of MP4 and MKV recordings, in their requests only.
        answer("value", 28);
        QVERIFY(g.ShowDialog(dlg_H264Compressor));
        QCOMPARE(g.H264Quality(), 28);
        QCOMPARE(g.recordingRequest(m_dir.filePath("q.mp4"), Container::Mp4).h264Crf, 28);
        QCOMPARE(g.VideoCompressorQuality(), 9);
    }

    // ---- preview -------------------------------------------------------------------------

    void previewShowsPictureWithAspect()
    {
        // The widget is much wider than the picture, so the 4:3 shape can be kept only with bars
        // at the sides. A stretched picture would reach the pixels checked at x = 20 and x = 380.
        TVideoGrabber g;
        g.resize(400, 150);
        g.show();
        g.setVideoDevice(g.VideoDevices().indexOf("Test Camera"));
        g.setVideoSize(g.VideoSizes().indexOf("160x120"));
        QSignalSpy started(&g, &TVideoGrabber::OnPreviewStarted);
        QVERIFY(g.StartPreview());
        QVERIFY(started.wait(3000));
        QCOMPARE(started.at(0).at(0).toBool(), true);
        QVERIFY(g.IsPreviewStarted());
        QVERIFY(g.StartPreview()); // already running: stays running
        QCOMPARE(g.VideoWidth(), 160);
        QCOMPARE(g.VideoHeight(), 120);
        QTRY_VERIFY_WITH_TIMEOUT(g.engine()->framesCaptured() > 3, 3000);
        // The pictures reach the widget from the event loop: waited for until one is painted.
        const auto brightness = [](const QColor &c) { return c.red() + c.green() + c.blue(); };
        // The rectangle lies 10 pixels inside the picture, which spans x from 100 to 300. The
        // brightness is the sum of three channels, 0 to 765, so black gives 0 and the limit of 150
        // stands for about 50 in each channel.
        QTRY_VERIFY_WITH_TIMEOUT(brightness(meanColour(g.grab().toImage(), QRect(110, 10, 180, 130))) > 150, 3000);
        const QImage shot = g.grab().toImage();
        // 4:3 in 400x150: a 200x150 picture in the middle, black bars at the sides
        QCOMPARE(QColor(shot.pixel(20, 75)), QColor(Qt::black));
        QCOMPARE(QColor(shot.pixel(380, 75)), QColor(Qt::black));
        const QColor centre = meanColour(shot, QRect(110, 10, 180, 130));
        QVERIFY2(brightness(centre) > 150, "no picture in the preview");
        g.StopPreview();
        QVERIFY(!g.IsPreviewStarted());
        // This pixel lies in the middle of the former picture, so it is black only if the last
        // frame was cleared and not left standing.
        QCOMPARE(QColor(g.grab().toImage().pixel(200, 75)), QColor(Qt::black));
    }

    // The pictures go to the X server from the capture thread: the window there shows the camera
    // and follows it while the widget is told of next to none of them; a widget above the
    // picture keeps its pixels; nothing of the picture stays once the preview stops.
    void previewDrawnOnTheServer()
    {
        // On other platforms there is no X window to read back, so the test is passed over.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        QWidget window;
        window.resize(400, 300);
        // The window is the parent of the grabber and of the label and deletes both. The label is
        // created later and so lies above the grabber, which the check of the covered pixels
        // depends on.
        auto *g = new TVideoGrabber(&window);
        g->setGeometry(0, 0, 400, 300);
        auto *cover = new QLabel(&window);
        cover->setGeometry(250, 150, 100, 100);
        cover->setStyleSheet(QStringLiteral("background: #ff0000"));
        cover->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(testCameraRuns(*g, "320x240"));
        // Reads the window's pixels back from the screen. Widget grabbing, as in the test before,
        // would render the widget again and could not show what was drawn past it.
        const auto onServer = [&] { return window.screen()->grabWindow(window.winId()).toImage(); };
        const auto brightness = [](const QColor &c) { return c.red() + c.green() + c.blue(); };
        const QRect middle(120, 60, 160, 180);
        QTRY_VERIFY_WITH_TIMEOUT(brightness(meanColour(onServer(), middle)) > 150, 3000);

        // Counts the frames announced to the UI thread from here on. More than 20 frames are
        // captured during the next wait while at most 2 may be announced, which shows that the
        // picture on the server does not move by way of the event loop.
        QSignalSpy announced(g->engine(), &CaptureEngine::frameReady);
        const qint64 first = g->engine()->framesCaptured();
        const QImage before = onServer();
        QTRY_VERIFY_WITH_TIMEOUT(g->engine()->framesCaptured() > first + 20, 5000);
        QVERIFY2(onServer().copy(middle) != before.copy(middle), "the picture on the server does not follow the camera");
        QVERIFY2(announced.count() <= 2, qPrintable(QString::number(announced.count())));

        // The pixel at 300, 200 is the centre of the label. Five looks 60 ms apart span about 300
        // ms, so camera frames keep arriving while the label is up and none of them may paint over
        // it.
        cover->show();
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(60);
            QCOMPARE(QColor(onServer().pixel(300, 200)), QColor(255, 0, 0));
        }
        // With the label gone the camera picture must come back at that place without the preview
        // being restarted.
        cover->hide();
        QTRY_VERIFY_WITH_TIMEOUT(QColor(onServer().pixel(300, 200)) != QColor(255, 0, 0), 3000);

        g->StopPreview();
        QTRY_COMPARE_WITH_TIMEOUT(QColor(onServer().pixel(200, 150)), QColor(Qt::black), 3000);
        // A second look after a pause: a frame still on its way from the capture thread when the
        // preview stopped would show up in these 200 ms.
        QTest::qWait(200);
        QCOMPARE(meanColour(onServer(), middle), QColor(Qt::black));
    }

    // ---- recording -----------------------------------------------------------------------

    void recordsFormats_data()
    {
        // The tag of a row is used twice later: it goes into the file name, and a tag that starts
        // with "AVI" switches on the check for MP3 sound. Renaming a row can therefore change what
        // is checked.
        QTest::addColumn<Container>("container");
        QTest::addColumn<QString>("videoEncoder");
        QTest::addColumn<QString>("audioEncoder");
        QTest::addColumn<double>("seconds");
        QTest::newRow("AVI MP42 + MP3, 2 s") << Container::Avi << "msmpeg4v2" << "libmp3lame" << 2.0;
        QTest::newRow("WMV, 2 s") << Container::Wmv << "" << "" << 2.0;
        QTest::newRow("MP4 H.264 + AAC, 2 s") << Container::Mp4 << "" << "" << 2.0;
        QTest::newRow("MKV H.264 + Opus, 2 s") << Container::Mkv << "" << "" << 2.0;
        // The rows follow the encoder lists, so a new entry is covered without a change here. One
        // track varies while the other keeps the encoder of the first row, so a failing row points
        // at a single encoder.
        for (const Compressor &c : videoCompressors().mid(1))
            QTest::newRow(qPrintable("video " + c.encoder)) << Container::Avi << c.encoder << "libmp3lame" << 1.0;
        for (const Compressor &c : audioCompressors().mid(1))
            QTest::newRow(qPrintable("audio " + c.encoder)) << Container::Avi << "msmpeg4v2" << c.encoder << 1.0;
    }
    // Records each combination with the tone on, then holds the decoded file against the measured
    // time and the probe against the decoded file. No fixed length is expected, since the waits
    // are not exact.
    void recordsFormats()
    {
        QFETCH(Container, container);
        const ContainerSpec &spec = containerSpec(container);
        QFETCH(QString, videoEncoder);
        QFETCH(QString, audioEncoder);
        QFETCH(double, seconds);
        CaptureEngine engine;
        QString error;
        QVERIFY(previewRuns(engine));
        RecordingSettings s;
        // The tag keeps the files of the rows apart. "WMV, 2 s" becomes rec_WMV__2_s plus the
        // extension, with both the comma and the spaces replaced.
        s.fileName = m_dir.filePath(QStringLiteral("rec_%1.%2").arg(QTest::currentDataTag(), spec.extension))
                         .replace(' ', '_').replace(',', '_');
        s.container = container;
        s.videoEncoder = videoEncoder;
        s.audioEncoder = audioEncoder;
        s.frameRate = {20, 1};
        s.audio = true;
        const double recorded = record(engine, s, seconds, true);
        QVERIFY(recorded > 0);
        const Decoded d = decodeFile(s.fileName);
        QVERIFY(d.ok);
        QCOMPARE(QSize(d.width, d.height), QSize(160, 120));
        // Some containers bring their own encoders; for those the encoders named in the row are
        // not what is checked. The expected names go through the codec id because an encoder and
        // its codec can be named differently, as libmp3lame and mp3 are.
        if (spec.videoEncoder) { // the container's own encoders
            QCOMPARE(d.videoCodec, QString::fromLatin1(avcodec_get_name(avcodec_find_encoder_by_name(spec.videoEncoder)->id)));
            QCOMPARE(d.audioCodec, QString::fromLatin1(avcodec_get_name(avcodec_find_encoder_by_name(spec.audioEncoder)->id)));
        } else if (videoEncoder == QLatin1String("msmpeg4v2")) {
            QCOMPARE(d.videoCodec, QStringLiteral("msmpeg4v2"));
            QCOMPARE(d.videoTag, QStringLiteral("MP42"));
        }
        if (QString(QTest::currentDataTag()).startsWith("AVI"))
            QCOMPARE(d.audioCodec, QStringLiteral("mp3"));
        // At 20 frames per second a measured 2.07 s stands for 41.4 frames, so 41 and 42 pass
        // while 40 and 43 do not.
        QVERIFY2(std::abs(d.videoFrames - 20 * recorded) <= 1,
                 qPrintable(QStringLiteral("%1 frames in %2 s").arg(d.videoFrames).arg(recorded)));
        // Both tracks may differ by one frame interval, 0.05 s. The tiny addition keeps a
        // difference of exactly one frame from failing through floating-point rounding.
        QVERIFY2(std::abs(d.audioSeconds() - d.videoSeconds()) <= 1.0 / 20 + 1e-6,
                 qPrintable(QStringLiteral("audio %1 s video %2 s").arg(d.audioSeconds()).arg(d.videoSeconds())));
        // The pitch is measured on 8820 samples around the middle, 0.2 s at 44100 Hz, away from
        // the encoder's start-up and from the end. The shortest row records 1 s, so the window
        // fits inside the sound.
        const size_t mid = size_t(d.audio.size() / 2);
        QVERIFY(std::abs(toneFrequency(d.audio, d.sampleRate, mid - 4410, 8820) - 440) < 15);
        // The probe agrees with what was decoded.
        MediaInfo info;
        // The probe gives its length in units of 100 ns, hence the division by 1e7 in the
        // comparison below.
        QVERIFY(probeMediaFile(s.fileName, &info));
        // (the length of an ASF or MKV file covers its last sound packet, up to one sound frame past
        // the video)
        const bool wholeFile = container == Container::Wmv || container == Container::Mkv;
        QVERIFY2(std::abs(info.durationHns / 1e7 - d.videoSeconds()) < (wholeFile ? 0.1 : 0.01),
                 qPrintable(QString::number(info.durationHns)));
    }

    // Feeds a Recorder directly with frames whose times are made up, so the placing of frames on
    // the output grid can be checked without a camera and without depending on real time.
    void frameGrid()
    {
        // Frames at uneven moments: too many in the first second, a gap of 0.5 s in the second.
        RecordingSettings s;
        s.fileName = m_dir.filePath(QStringLiteral("grid.avi"));
        s.size = QSize(64, 48);
        s.frameRate = {10, 1};
        auto rec = std::make_unique<Recorder>(s);
        // Times are in nanoseconds. The start is an arbitrary large value, so only differences
        // from it can matter.
        const qint64 t0 = 1000000000000LL, ms = 1000000;
        // Atomic because the callback may run on the recorder's thread. It is read after join(),
        // when that thread has ended.
        std::atomic<bool> done{false};
        QVERIFY(startAndWaitOpen(*rec, t0, [&](TRecordingError, const QString &) { done = true; }));
        // Makes an evenly grey picture whose brightness identifies it in the decoded file. 128 in
        // both chroma planes means no colour, and those planes have half the rows, 24 of 48. The
        // row length comes from linesize because rows may be padded.
        auto frame = [](int luma) {
            ff::SharedFrame f = ff::allocVideoFrame(64, 48, AV_PIX_FMT_YUV420P);
            memset(f->data[0], luma, size_t(f->linesize[0]) * 48);
            memset(f->data[1], 128, size_t(f->linesize[1]) * 24);
            memset(f->data[2], 128, size_t(f->linesize[2]) * 24);
            return f;
        };
        // The frames come every 40 ms from 3 ms on, with brightness 16 to 40, into 10 grid places
        // per second. The time stamps decide the place; the 2 ms sleep only gives the recorder's
        // thread a chance to take each frame.
        for (int i = 0; i < 25; ++i) // 25 frames in 1 s
            rec->pushVideo(frame(16 + i), t0 + i * 40 * ms + 3 * ms), std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (int i = 0; i < 5; ++i)  // then 1.5..2.0 s only
            rec->pushVideo(frame(200), t0 + 1500 * ms + i * 100 * ms), std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The end is given as a time too: 2 s at 10 frames per second make 20 places, whatever the
        // number of frames handed in.
        rec->stop(t0 + 2000 * ms);
        rec->join();
        QVERIFY(done);
        // 25 frames for 10 places leave 15 over, and the gap from 1.0 to 1.5 s leaves 5 places
        // without a frame. The limits of 14 and 4 allow for one frame falling on the other side of
        // a boundary, while the total must be exact.
        QCOMPARE(rec->stats().framesWritten.load(), 20);
        QVERIFY(rec->stats().framesDropped >= 14);
        QVERIFY(rec->stats().framesDuplicated >= 4);
        const Decoded d = decodeFile(s.fileName, true);
        // Frame 12 stands at 1.2 s, inside the gap, and frame 17 at 1.7 s, among the pictures of
        // brightness 200. A bright frame 12 would mean that the gap was filled with a picture from
        // after it.
        QCOMPARE(d.videoFrames, 20);
        // the gap (1.0..1.5 s) repeats the last picture of the first second
        QVERIFY(qGray(d.frames[12].pixel(32, 24)) < 100);
        QVERIFY(qGray(d.frames[17].pixel(32, 24)) > 150);
    }

    // The pause must be missing from both tracks alike. Half of the 6 s lies on each side of its
    // midpoint, so sound and picture both have to join up again after it.
    void pauseLeavesNoGap()
    {
        CaptureEngine engine;
        QString error;
        QVERIFY(previewRuns(engine));
        RecordingSettings s;
        s.fileName = m_dir.filePath(QStringLiteral("pause.avi"));
        s.frameRate = {20, 1};
        s.audio = true;
        const double recorded = record(engine, s, 6, true, 2, 2);
        QVERIFY(recorded > 0);
        const Decoded d = decodeFile(s.fileName);
        const QString figures = QStringLiteral("recorded %1 s, video %2 s, audio %3 s")
                                    .arg(recorded).arg(d.videoSeconds()).arg(d.audioSeconds());
        // The allowance of 0.1 s is two frames at 20 per second, far below the 2 s by which the
        // file would be too long if the pause had been recorded.
        QVERIFY2(std::abs(d.videoSeconds() - recorded) <= 0.1, qPrintable(figures));
        QVERIFY2(std::abs(d.audioSeconds() - recorded) <= 0.1, qPrintable(figures));
        // The tone runs on across the pause: no silent stretch anywhere after the encoder start-up.
        const double silence = longestSilence(d.audio, d.sampleRate, 0.02f, d.sampleRate / 10, d.audio.size() - d.sampleRate / 10);
        // The first and the last tenth of a second are left out of the search, since the encoder
        // may begin or end quietly. A gap as short as 0.03 s at the joint already fails.
        QVERIFY2(silence < 0.03, qPrintable(QStringLiteral("%1 s of silence").arg(silence)));
    }

    // About 2 s pass between start and stop, but only the second after the release may be in the
    // file. The hold is set before the start, so there is no moment in which a frame could slip
    // in.
    void holdRecordingWritesNothingUntilReleased()
    {
        TVideoGrabber g;
        QVERIFY(testCameraRuns(g));
        g.setHoldRecording(true);
        QSignalSpy done(&g, &TVideoGrabber::OnRecordingCompleted);
        // Starting succeeds although nothing is written yet; a held recording counts as running
        // and can be stopped like any other.
        QVERIFY(startAvi(g, m_dir.filePath("held.avi")));
        QTest::qWait(1000);
        g.setHoldRecording(false);
        QTest::qWait(1000);
        QVERIFY(g.StopRecording());
        QVERIFY(done.wait(5000));
        const Decoded d = decodeFile(m_dir.filePath("held.avi"));
        QVERIFY2(std::abs(d.videoSeconds() - 1) <= 0.15, qPrintable(QString::number(d.videoSeconds())));
    }

    // The request carries the container as a value: a WMV request writes ASF with wmv2 and wmav2
    // whatever its name ends in, an AVI request named ".wmv" writes AVI, an MKV request named
    // ".mp4" writes Matroska. The encoders and the rate are the component's choices.
    void requestCarriesTheContainer_data()
    {
        // In two of the rows the name contradicts the container, so code that goes by the
        // extension would produce the wrong codec or the wrong file format. "matroska,webm" is the
        // name libavformat gives its reader for both.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Container>("container");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("demuxer");
        QTest::newRow("WMV without an extension") << "request_clip" << Container::Wmv << "wmv2" << "asf";
        QTest::newRow("AVI named .wmv") << "request_clip.wmv" << Container::Avi << "msmpeg4v2" << "avi";
        QTest::newRow("MKV named .mp4") << "request_clip.mp4" << Container::Mkv << "h264" << "matroska,webm";
    }
    // Checks the request first, as a plain value before anything runs, and then the file that
    // comes of it.
    void requestCarriesTheContainer()
    {
        QFETCH(QString, name);
        QFETCH(Container, container);
        TVideoGrabber g;
        QVERIFY(testCameraRuns(g));
        const QString path = m_dir.filePath(name);
        const RecordingSettings request = g.recordingRequest(path, container);
        QCOMPARE(request.fileName, path);
        QCOMPARE(request.container, container);
        QCOMPARE(request.h264Crf, kH264DefaultCrf);
        // value(0) gives an empty entry for an empty list, where at(0) would be an out-of-range
        // access.
        QCOMPARE(request.videoEncoder, videoCompressors().value(0).encoder);
        QCOMPARE(av_q2d(request.frameRate), g.FrameRate());
        QVERIFY(!request.audio); // sound is off until the settings turn it on
        QSignalSpy started(&g, &TVideoGrabber::OnRecordingStarted);
        QSignalSpy done(&g, &TVideoGrabber::OnRecordingCompleted);
        QVERIFY(g.StartRecording(request));
        QVERIFY(started.wait(5000));
        QVERIFY(started.first().at(1).toBool());
        // Waits until data has reached the disk, since the started event by itself does not say
        // that anything has been written. Stopping comes only after that.
        QTRY_VERIFY_WITH_TIMEOUT(g.RecordingKBytesWrittenToDisk() > 0, 5000);
        QVERIFY(g.StopRecording());
        QVERIFY(done.wait(5000));
        const Decoded d = decodeFile(path);
        QVERIFY(d.ok);
        QTEST(d.videoCodec, "videoCodec");
        AVFormatContext *raw = nullptr;
        // The file is opened once more with libavformat itself, because the name of the container
        // format is wanted here and not only the codec.
        QVERIFY(avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) >= 0);
        // Takes ownership only after the open has succeeded, because libavformat frees the context
        // itself on failure. From here on it is closed even if the check below leaves the function
        // early.
        const ff::InputPtr in(raw);
        QTEST(QString::fromLatin1(raw->iformat->name), "demuxer");
    }

    // Records from a real sound source through the server. It needs the 440 Hz sine source as the
    // default source; without a server there is nothing to test.
    void pulseSourceRecordedAsTone()
    {
        if (!audio::PulseClient::instance().available())
            QSKIP("no PulseAudio server (scripts/run-tests.sh starts one with a 440 Hz source)");
        TVideoGrabber g;
        QVERIFY(g.AudioDevicesCount() > 0);
        g.setAudioDevice(0); // the server's default source: the test services' sine source
        QVERIFY(!g.AudioFormats().isEmpty());
        g.setAudioFormat(0);
        // The level belongs to the source on the server and outlives this grabber, so the old
        // value is read first and put back after the check. The level may come back slightly
        // rounded, hence the allowance of 2.
        const int level = g.AudioInputLevel();
        g.setAudioInputLevel(40000);
        QVERIFY(std::abs(g.AudioInputLevel() - 40000) <= 2);
        g.setAudioInputLevel(level);
        g.setAudioRecording(true);
        QVERIFY(testCameraRuns(g));
        QSignalSpy done(&g, &TVideoGrabber::OnRecordingCompleted);
        QVERIFY(startAvi(g, m_dir.filePath("pulse.avi")));
        QTest::qWait(2000);
        QVERIFY(g.StopRecording());
        // A second recording started while the first is still being finished keeps its sound.
        QVERIFY(startAvi(g, m_dir.filePath("pulse2.avi")));
        // Ends with the completion of the first recording, while the second is already running.
        // The count of 2 further down makes sure that the second is finished too before either
        // file is decoded.
        QVERIFY(done.wait(5000));
        QTest::qWait(2000);
        QVERIFY(g.StopRecording());
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 5000);
        for (const char *name : {"pulse.avi", "pulse2.avi"}) {
            const Decoded d = decodeFile(m_dir.filePath(name));
            QCOMPARE(d.audioCodec, QStringLiteral("mp3"));
            // The sound ends in the MP3 frame of the last picture.
            const double beyond = d.audioSeconds() - d.videoSeconds();
            // The sound may not end before the picture and may run past it by less than one MP3
            // frame: 1152 samples, about 26 ms at 44100 Hz.
            QVERIFY2(beyond >= 0 && beyond < 1152.0 / d.sampleRate,
                     qPrintable(QStringLiteral("%1: audio %2 s video %3 s").arg(name).arg(d.audioSeconds()).arg(d.videoSeconds())));
            const size_t n = d.audio.size();
            // Requires more than one second of sound, so the middle half that is measured next
            // spans at least half a second.
            QVERIFY(n > size_t(d.sampleRate));
            const double f = toneFrequency(d.audio, d.sampleRate, n / 4, n / 2);
            QVERIFY2(std::abs(f - 440) < 10, qPrintable(QStringLiteral("%1: %2 Hz").arg(name).arg(f)));
        }
    }

    // Takes the sound source away in the middle of a recording. The loss must be reported once,
    // and the recording must still complete with success and a sound track as long as the picture.
    void lostSoundSourceReported()
    {
        if (!audio::PulseClient::instance().available())
            QSKIP("no PulseAudio server (scripts/run-tests.sh starts one with a 440 Hz source)");
        // A source of its own that the test can take away, as an unplugged microphone goes.
        auto pactl = [](const QStringList &args) {
            // Runs pactl and returns what it prints. For load-module that is the module's number,
            // which unload-module needs later; if the tool cannot be run the result is empty and
            // the check below stops the test.
            QProcess p;
            p.start(QStringLiteral("pactl"), args);
            p.waitForFinished(5000);
            return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        };
        const QString module = pactl({"load-module", "module-sine-source", "source_name=orv_unplugged",
                                      "frequency=440", "rate=44100"});
        QVERIFY(!module.isEmpty());
        TVideoGrabber g;
        const QString description = QStringLiteral("Sine source at 440 Hz");
        // Both sine sources carry the same description, so the new one shows only in the count
        // reaching 2. The last match is then taken as the one that was added.
        QTRY_VERIFY_WITH_TIMEOUT(g.AudioDevices().count(description) >= 2, 3000);
        g.setAudioDevice(int(g.AudioDevices().lastIndexOf(description)));
        g.setAudioFormat(0);
        g.setAudioRecording(true);
        QVERIFY(testCameraRuns(g));
        QSignalSpy audioErrors(&g, &TVideoGrabber::OnAudioError);
        QSignalSpy done(&g, &TVideoGrabber::OnRecordingCompleted);
        QVERIFY(startAvi(g, m_dir.filePath("unplugged.avi")));
        QTest::qWait(1500);
        // Unloading the module removes the source while it is being recorded, after about 1.5 s of
        // tone.
        pactl({"unload-module", module});
        QVERIFY(audioErrors.wait(3000));
        QVERIFY(!audioErrors.first().at(0).toString().isEmpty());
        QVERIFY(g.IsRecording()); // goes on with silence
        QTest::qWait(1500);
        QVERIFY(g.StopRecording());
        QVERIFY(done.wait(8000));
        QCOMPARE(done.first().at(1).toBool(), true);
        // Checked after another 1.5 s of recording, so an error repeated for each missing piece of
        // sound would have shown up.
        QCOMPARE(audioErrors.count(), 1);
        const Decoded d = decodeFile(m_dir.filePath("unplugged.avi"));
        const double beyond = d.audioSeconds() - d.videoSeconds();
        QVERIFY2(d.videoSeconds() > 2.5 && beyond >= 0 && beyond < 1152.0 / d.sampleRate,
                 qPrintable(QStringLiteral("audio %1 s video %2 s").arg(d.audioSeconds()).arg(d.videoSeconds())));
        // After the loss the track is silence up to the end.
        const size_t n = d.audio.size(), rate = size_t(d.sampleRate);
        // Looks at the last second only and wants more than 0.9 s of it silent. The sound is at
        // least as long as the 2.5 s of picture checked above, so n - rate, which is unsigned,
        // cannot wrap.
        QVERIFY(longestSilence(d.audio, d.sampleRate, 0.02f, n - rate, n) > 0.9);
    }

    // The sound server stops answering: starting the sound returns at once, and the stream that
    // cannot be opened is reported like a lost one.
    void hungSoundServerHoldsNoCaller()
    {
        if (!audio::PulseClient::instance().available())
            QSKIP("no PulseAudio server (scripts/run-tests.sh starts one with a 440 Hz source)");
        // The server's process, from the credentials of a connection to its socket.
        const QByteArray server = qgetenv("PULSE_SERVER");
        // Only a Unix socket works here, since the process number of the server is taken from the
        // connection. The path begins after the five characters of "unix:".
        QVERIFY2(server.startsWith("unix:"), server.constData());
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // qstrncpy cuts off a path that is too long and still ends it with a zero.
        qstrncpy(address.sun_path, server.constData() + 5, sizeof address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ucred peer {};
        socklen_t size = sizeof peer;
        // The kernel names the process at the other end of the connection, so the right server is
        // stopped even if several are running.
        QCOMPARE(::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size), 0);
        ::close(fd);

        // Counted on whatever thread delivers the sound, hence atomic. It is declared before the
        // link, so it still exists for as long as the link may call the sink.
        std::atomic<qint64> frames{0};
        const AudioLink::Sink sink = [&frames](const int16_t *, int n, qint64) { frames += n; };
        AudioLink link;
        // The device list is read while the server still answers; the start below uses index 0 of
        // it.
        QVERIFY(!link.devices().isEmpty());
        QSignalSpy lost(&link, &AudioLink::lost);
        // A stopped process keeps its socket open but answers nothing, which is harder on a caller
        // than a closed connection that fails at once.
        QCOMPARE(::kill(peer.pid, SIGSTOP), 0);
        // Sends SIGCONT if a failing check leaves the function early; otherwise the server would
        // stay frozen for the slots that follow. On the normal path the guard is dismissed so that
        // the result of the signal can be checked.
        auto resume = qScopeGuard([&peer] { ::kill(peer.pid, SIGCONT); });
        QElapsedTimer call;
        call.start();
        QString error;
        // True means only that the start was accepted. Whether the stream opens is known later and
        // arrives as the lost signal.
        QVERIFY2(link.start(0, 0, sink, &error), qPrintable(error));
        QVERIFY2(call.elapsed() < 100, qPrintable(QStringLiteral("start took %1 ms").arg(call.elapsed())));
        QVERIFY(lost.wait(5000));
        QVERIFY(!lost.first().at(0).toString().isEmpty());
        resume.dismiss();
        QCOMPARE(::kill(peer.pid, SIGCONT), 0);

        // Once it answers again, so does the sound.
        QVERIFY(link.start(0, 0, sink, &error));
        // 4410 frames are a tenth of a second at 44100 Hz, enough to show that sound flows again
        // over the same link after the failed start.
        QTRY_VERIFY_WITH_TIMEOUT(frames > 4410, 5000);
        link.stop();
    }

    // ---- overlay -------------------------------------------------------------------------

    void overlayBlend()
    {
        // A flat grey frame: opaque red, half-transparent blue and a keyed colour.
        QImage png(64, 48, QImage::Format_ARGB32);
        png.fill(Qt::transparent);
        QPainter p(&png);
        p.fillRect(0, 0, 16, 16, QColor(255, 0, 0));
        p.fillRect(32, 0, 16, 16, QColor(0, 0, 255, 128));
        p.fillRect(0, 32, 16, 16, QColor(0, 255, 0));
        // The painter has to let go of the image before it is shared with the settings.
        p.end();
        OverlaySettings o;
        // With the blend value at 0 the checks below still expect full red and half-strength blue,
        // so it is the alpha of each pixel that decides here.
        o.enabled = o.alphaBlend = o.transparent = o.useTransparentColor = true;
        o.alphaBlendValue = 0;
        o.transparentColor = 0x00FF00; // green, as 0x00BBGGRR
        o.image = png;
        auto prepared = PreparedOverlay::prepare(o, 64, 48);
        QVERIFY(prepared);
        // Red covers x from 0 to 15 and blue x from 32 to 47, both in rows 0 to 15, which together
        // make 48x16. The green square in rows 32 to 47 would have made the box 48 high if its
        // colour had not been keyed out.
        QCOMPARE(prepared->box(), QRect(0, 0, 48, 16)); // only the visible pixels, green keyed out
        ff::SharedFrame f = ff::allocVideoFrame(64, 48, AV_PIX_FMT_YUV420P);
        memset(f->data[0], 126, size_t(f->linesize[0]) * 48);
        memset(f->data[1], 128, size_t(f->linesize[1]) * 24);
        memset(f->data[2], 128, size_t(f->linesize[2]) * 24);
        prepared->blend(f.get());
        const QImage img = CaptureEngine::toImage(f.get());
        // Each mean is taken 4 pixels inside its square. Colour is stored once for every 2x2
        // pixels, so pixels at an edge may carry some of the neighbour's colour.
        const QColor red = meanColour(img, QRect(4, 4, 8, 8)), blue = meanColour(img, QRect(36, 4, 8, 8)),
                     keyed = meanColour(img, QRect(4, 36, 8, 8)), grey = meanColour(img, QRect(36, 36, 8, 8));
        QVERIFY2(red.red() > 230 && red.green() < 25 && red.blue() < 25, qPrintable(red.name()));
        // Alpha 128 of 255 is about half. Over a grey of 128 the blue channel comes to about 191
        // and the red one to about 64; the allowance of 12 covers the conversion to YUV and back.
        QVERIFY2(std::abs(blue.blue() - (255 + grey.blue()) / 2) < 12 && std::abs(blue.red() - grey.red() / 2) < 12,
                 qPrintable(blue.name()));
        // An exact comparison, since keyed pixels must be left alone and not blended with a small
        // weight.
        QCOMPARE(keyed, grey);
        // Outside the picture's own size the frame is untouched; nothing visible: nothing to do.
        o.image.fill(Qt::transparent);
        QVERIFY(!PreparedOverlay::prepare(o, 64, 48));
    }

    // The same overlay has to appear in the recording and in a snapshot that asks for it, and has
    // to stay out of a snapshot that does not, while all of them come from one running camera.
    void overlayInRecordingNotInSnapshot()
    {
        const QString pngPath = m_dir.filePath(QStringLiteral("mark.png"));
        QImage png(160, 120, QImage::Format_ARGB32);
        png.fill(Qt::transparent);
        QPainter p(&png);
        p.fillRect(60, 40, 40, 40, QColor(255, 0, 0));
        p.fillRect(8, 80, 32, 32, QColor(0, 0, 255, 128));
        p.end();
        QVERIFY(png.save(pngPath));

        TVideoGrabber g;
        QVERIFY(testCameraRuns(g, "160x120"));
        g.setImageOverlaySelector(1);
        g.setImageOverlay_UseTransparentColor(true);
        g.setImageOverlay_Transparent(true);
        g.setImageOverlay_AlphaBlend(true);
        g.setImageOverlay_AlphaBlendValue(0);
        QVERIFY(g.ImageOverlayFromImageFile(pngPath));
        // The failed load comes after the good one on purpose: the red mark is still expected in
        // every recorded frame, so a missing file must leave the loaded picture in place.
        QVERIFY(!g.ImageOverlayFromImageFile(m_dir.filePath("missing.png")));
        g.setImageOverlay_LeftLocation(0);
        g.setImageOverlay_TopLocation(0);
        // With -1 the picture keeps its own size, so the squares are looked for below at the
        // coordinates at which they were painted.
        g.setImageOverlay_Width(-1);
        g.setImageOverlay_Height(-1);
        g.setImageOverlayEnabled(true);
        QSignalSpy done(&g, &TVideoGrabber::OnRecordingCompleted);
        QSignalSpy captured(&g, &TVideoGrabber::OnFrameCaptureCompleted);
        QVERIFY(startAvi(g, m_dir.filePath("overlay.avi")));
        QTest::qWait(500);
        // the same frame twice: once as the user's snapshot, once with the overlay
        g.setFrameCaptureWithoutOverlay(true);
        // The flag is changed between the two requests while their files complete later, so each
        // capture has to go by the flag as it stood when it was asked for.
        QVERIFY(g.CaptureFrameTo(fc_BmpFile, m_dir.filePath("clean.bmp")));
        g.setFrameCaptureWithoutOverlay(false);
        QVERIFY(g.CaptureFrameTo(fc_BmpFile, m_dir.filePath("marked.bmp")));
        QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 2, 3000);
        QTest::qWait(500);
        QVERIFY(g.StopRecording());
        QVERIFY(done.wait(5000));

        const QImage clean(m_dir.filePath("clean.bmp")), marked(m_dir.filePath("marked.bmp"));
        QCOMPARE(clean.size(), QSize(160, 120));
        // The comparison of the two files means something only if both show the same moment,
        // because the picture underneath may change from frame to frame.
        QCOMPARE(captured[0].at(3).toULongLong(), captured[1].at(3).toULongLong()); // same frame number
        // Both boxes lie 4 pixels inside their painted squares, which keeps mixed colours at the
        // edges out of the means.
        const QRect redBox(64, 44, 32, 32), blueBox(12, 84, 24, 24);
        const QColor cleanRed = meanColour(clean, redBox), markedRed = meanColour(marked, redBox);
        QVERIFY2(!(cleanRed.red() > 200 && cleanRed.green() < 40 && cleanRed.blue() < 40), "overlay in the snapshot");
        QVERIFY2(markedRed.red() > 220 && markedRed.green() < 30 && markedRed.blue() < 30, qPrintable(markedRed.name()));
        const QColor cb = meanColour(clean, blueBox), mb = meanColour(marked, blueBox);
        // Half of pure blue plus half of the clean picture: a clean blue of 101 has to become
        // about 178 and a clean red of 80 about 40.
        QVERIFY2(std::abs(mb.blue() - (255 + cb.blue()) / 2) < 16 && std::abs(mb.red() - cb.red() / 2) < 16,
                 qPrintable(mb.name() + " over " + cb.name()));

        const Decoded d = decodeFile(m_dir.filePath("overlay.avi"), true);
        // Two waits of half a second at 20 frames per second give about 20 frames; two may be
        // missing.
        QVERIFY(d.videoFrames >= 18);
        int redFrames = 0, blendedFrames = 0;
        for (const QImage &f : d.frames) {
            const QColor r = meanColour(f, redBox), b = meanColour(f, blueBox);
            // The condition adds 0 or 1. The limits are wider than for the bitmap because the
            // recording is compressed with loss.
            redFrames += r.red() > 200 && r.green() < 50 && r.blue() < 50;
            // blue at half strength over the test pattern: clearly blue, never pure blue
            blendedFrames += b.blue() > 110 && b.blue() < 250 && (b.red() > 40 || b.green() > 40);
        }
        // Red has to be in each frame, from the first on. The blended square depends on the
        // picture beneath it, so nine tenths are enough there: 18 of 20.
        QCOMPARE(redFrames, d.videoFrames);
        QVERIFY2(blendedFrames >= d.videoFrames * 9 / 10, qPrintable(QString::number(blendedFrames)));
    }

    // ---- frame capture -------------------------------------------------------------------

    void frameCaptureFiles()
    {
        TVideoGrabber g;
        QVERIFY(!g.CaptureFrameTo(fc_JpegFile, m_dir.filePath("none.jpg"))); // no preview
        QVERIFY(testCameraRuns(g, "320x240"));
        QSignalSpy captured(&g, &TVideoGrabber::OnFrameCaptureCompleted);
        const QString jpg = m_dir.filePath("Snapshot1.jpg"), bmp = m_dir.filePath("Snapshot2.bmp"),
                      jpg2 = m_dir.filePath("Snapshot3.jpg");
        // The three requests are made without waiting in between, so they have to be held and
        // completed in the order in which they were asked for.
        QVERIFY(g.CaptureFrameTo(fc_JpegFile, jpg));
        QVERIFY(g.CaptureFrameTo(fc_BmpFile, bmp));
        QVERIFY(g.CaptureFrameTo(fc_JpegFile, jpg2));
        // Refused at the call. The count of 3 that follows shows that a refused request sends no
        // event.
        QVERIFY(!g.CaptureFrameTo(fc_Clipboard, m_dir.filePath("x")));
        QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 3, 3000);
        QStringList names;
        for (const auto &args : captured) {
            names << args.at(6).toString();
            QVERIFY(args.at(7).toBool());
            QCOMPARE(args.at(1).toInt(), 320);
        }
        QCOMPARE(names, (QStringList{jpg, bmp, jpg2}));
        QCOMPARE(QImage(jpg).size(), QSize(320, 240));
        QCOMPARE(QImage(bmp).size(), QSize(320, 240));
        // The reader reports the format it recognises, so a bitmap name with JPEG data in it would
        // fail here.
        QCOMPARE(QImageReader(bmp).format(), QByteArray("bmp"));
        QCOMPARE(QImageReader(jpg).format(), QByteArray("jpeg"));
        // an unwritable destination completes with Success false
        QVERIFY(g.CaptureFrameTo(fc_JpegFile, m_dir.filePath("no/such/folder/x.jpg")));
        // The call itself was accepted; only the event tells of the failure. Callers therefore
        // have to look at its last argument and not only at the return value.
        QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 4, 3000);
        QCOMPARE(captured[3].at(7).toBool(), false);
    }

    // A camera plugged in or out: the new list is read off the UI thread (a settling USB camera
    // answers slowly), and the event names the device in the list it describes.
    void hotPlugReadsDevicesInBackground()
    {
        TVideoGrabber g;
        // The monitor is found as a child object so that its signal can be emitted by hand, which
        // stands in for plugging a camera in or out.
        auto *monitor = g.findChild<engine::VideoDeviceMonitor *>();
        QVERIFY(monitor);
        const QString ending = QStringLiteral("Test Camera (ends after 2 s)");
        QVERIFY(!g.VideoDevices().contains(ending));
        g.setVideoDevice(g.VideoDevices().indexOf("Test Camera"));
        QSignalSpy changes(&g, &TVideoGrabber::OnDeviceArrivalOrRemoval);

        // The ticks run on the UI thread. The device query is slowed to 600 ms, so reading the
        // list on that thread would leave a gap of about that length, far above the 100 ms allowed
        // at the end.
        constexpr int interval = 50;
        TickWatch ticks(interval);

        qputenv("ORVINTA_TEST_CAMERA_SECONDS", "2");
        qputenv("ORVINTA_TEST_CAMERA_QUERY_MS", "600");
        QElapsedTimer call;
        call.start();
        Q_EMIT monitor->changed(true, ending); // a test camera's key is its name
        Q_EMIT monitor->changed(true, ending); // udev may tell twice
        QVERIFY2(call.elapsed() < 100, qPrintable(QString::number(call.elapsed())));
        // Both reports get an event of their own, and because both describe the new list they name
        // the same index.
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 2, 5000);
        const QStringList names = g.VideoDevices();
        for (const QList<QVariant> &c : changes) {
            QCOMPARE(c.at(0).value<TArrivalKind>(), ak_Arrival);
            QCOMPARE(c.at(1).toInt(), names.indexOf(ending));
            QCOMPARE(c.at(2).toString(), ending);
            QCOMPARE(c.at(3).value<TDeviceKind>(), dk_VideoDevice);
        }
        // Compared by name, because the index of the selected camera may move when the list is
        // replaced.
        QCOMPARE(names[g.VideoDevice()], QStringLiteral("Test Camera")); // the selection stays

        // It goes again: the event names it as it was listed.
        const int index = names.indexOf(ending);
        // Without this variable the next reading of the list no longer finds the camera. The index
        // was saved before, since the new list cannot supply it.
        qunsetenv("ORVINTA_TEST_CAMERA_SECONDS");
        changes.clear();
        Q_EMIT monitor->changed(false, ending);
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 5000);
        // The slow query stays in force until the removal has been handled, so the gap measured
        // next covers both readings.
        qunsetenv("ORVINTA_TEST_CAMERA_QUERY_MS");
        const qint64 worstGap = ticks.worstGapMs();
        QCOMPARE(changes[0].at(0).value<TArrivalKind>(), ak_Removal);
        QCOMPARE(changes[0].at(1).toInt(), index);
        QCOMPARE(changes[0].at(2).toString(), ending);
        QVERIFY(!g.VideoDevices().contains(ending));
        QVERIFY2(worstGap <= 2 * interval, qPrintable(QStringLiteral("a tick came %1 ms after the one before").arg(worstGap)));
    }

    // ---- file information ----------------------------------------------------------------

    void aviInfo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("AVI") << "avi" << true;
        QTest::newRow("WMV") << "wmv" << true;
        QTest::newRow("truncated AVI") << "truncated" << true;
        QTest::newRow("text file") << "text" << false;
        QTest::newRow("missing file") << "missing" << false;
        // Files that libavformat would open: they are not ours, and may name other files.
        QTest::newRow("concat list naming a recording") << "concat" << false;
        QTest::newRow("snapshot named .avi") << "jpeg" << false;
    }
    // Asks for length and size of good, damaged and foreign files. An unreadable file must give
    // false and zeros in all three results.
    void aviInfo()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        // Recorded by whichever row runs first and kept for the rest, so each row also works when
        // it is run alone.
        static QString avi, wmv;
        if (avi.isEmpty()) {
            CaptureEngine engine;
            QString error;
            QVERIFY(previewRuns(engine));
            RecordingSettings s;
            s.frameRate = {20, 1};
            s.fileName = avi = m_dir.filePath("info.avi");
            QVERIFY(record(engine, s, 1.5, false) > 0);
            s.fileName = wmv = m_dir.filePath("info.wmv");
            s.container = Container::Wmv;
            QVERIFY(record(engine, s, 1.5, false) > 0);
        }
        QString path;
        if (kind == "avi") {
            path = avi;
        } else if (kind == "wmv") {
            path = wmv;
        } else if (kind == "truncated") {
            path = m_dir.filePath("truncated.avi");
            // QFile::copy does not overwrite an existing file.
            QFile::remove(path);
            QVERIFY(QFile::copy(avi, path));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Cutting off the last third removes the end of the file, where an AVI keeps its
            // index, as an interrupted recording would.
            f.resize(f.size() * 2 / 3);
        } else if (kind == "text") {
            path = m_dir.filePath("notes.avi");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("these are not pictures\n");
        } else if (kind == "concat") {
            path = m_dir.filePath("list.avi");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file named in the list does exist beside it, so a refusal cannot come from a
            // missing target.
            f.write("ffconcat version 1.0\nfile 'info.avi'\n");
        } else if (kind == "jpeg") {
            path = m_dir.filePath("picture.avi");
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(path, "JPG"));
        } else {
            path = m_dir.filePath("gone.avi");
        }
        TVideoGrabber g;
        // The results start at -1 so that the zeros checked below prove they were written on
        // failure too.
        qint64 duration = -1;
        int w = -1, h = -1;
        QCOMPARE(g.AVIInfo(path, duration, w, h), readable);
        if (!readable) {
            QCOMPARE(duration, 0);
            QCOMPARE(w, 0);
            QCOMPARE(h, 0);
        } else {
            QCOMPARE(QSize(w, h), QSize(160, 120));
            // The unit is 100 ns, so 15000000 is 1.5 s and the allowance for the whole files is
            // 0.2 s. The truncated file may not claim more than was recorded.
            if (kind == "truncated")
                QVERIFY(duration > 0 && duration <= 15000000);
            else
                QVERIFY2(std::abs(duration - 15000000) <= 2000000, qPrintable(QString::number(duration)));
        }
    }

    // A file without its length in the header is read only up to the scan bound; past it the
    // length is estimated from the part read.
    void probeOfCutOffFileIsBounded()
    {
        const QString path = m_dir.filePath("truncated.avi");
        if (!QFileInfo::exists(path))
            QSKIP("needs the truncated AVI of aviInfo");
        MediaInfo whole, bounded;
        QVERIFY(probeMediaFile(path, &whole));
        const qint64 size = QFileInfo(path).size();
        // Only a third of the file is read, so its length has to be scaled up to the whole size.
        // Without the scaling about a third of the length would come out, well under the 70
        // percent required below.
        QVERIFY(probeMediaFile(path, &bounded, size / 3));
        QCOMPARE(QSize(bounded.width, bounded.height), QSize(whole.width, whole.height));
        QVERIFY2(bounded.durationHns > whole.durationHns * 7 / 10 && bounded.durationHns < whole.durationHns * 13 / 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(bounded.durationHns).arg(whole.durationHns)));
    }

    // ---- faults --------------------------------------------------------------------------

    void deviceLostFinishesRecording()
    {
        qputenv("ORVINTA_TEST_CAMERA_SECONDS", "2");
        TVideoGrabber g;
        qunsetenv("ORVINTA_TEST_CAMERA_SECONDS");
        // The camera a new grabber selects is reported like any other selection, so the
        // settings' size list is filled without the user choosing a camera first.
        QSignalSpy first(&g, &TVideoGrabber::OnVideoDeviceSelected);
        QVERIFY(first.wait(1000));
        QCOMPARE(g.VideoDevice(), 0);
        QVERIFY(!g.VideoSizes().isEmpty());
        g.setVideoDevice(g.VideoDevices().indexOf("Test Camera (ends after 2 s)"));
        g.setVideoSize(0);
        g.setAudioRecording(true); // the sound server's source, or the test tone without one
        QVERIFY(previewRuns(g));
        QSignalSpy lost(&g, &TVideoGrabber::OnDeviceLost);
        QSignalSpy completed(&g, &TVideoGrabber::OnRecordingCompleted);
        QSignalSpy errors(&g, &TVideoGrabber::OnRecordingError);
        QVERIFY(startAvi(g, m_dir.filePath("lost.avi")));
        QVERIFY(lost.wait(5000));
        // The completion may come before or after the loss is reported. The count is asked first
        // because wait() would miss a signal that has already arrived.
        QVERIFY(completed.count() == 1 || completed.wait(5000));
        // Leaves time for a repeated event, so that the counts of exactly one below mean
        // something.
        QTest::qWait(300);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors[0].at(0).value<TRecordingError>(), re_DeviceLost);
        QVERIFY(!g.IsPreviewStarted());
        QVERIFY(!g.StopRecording()); // already finished
        const Decoded d = decodeFile(m_dir.filePath("lost.avi"));
        // The camera ends 2 s into its run and the recording starts a little after the preview, so
        // the file holds slightly less than 2 s. Everything captured up to the loss has to be in
        // it.
        QVERIFY2(d.videoSeconds() > 1.5 && d.videoSeconds() < 2.3, qPrintable(QString::number(d.videoSeconds())));
        // The sound ends in the MP3 frame of the last picture.
        const double beyond = d.audioSeconds() - d.videoSeconds();
        QVERIFY2(beyond >= 0 && beyond < 1152.0 / d.sampleRate,
                 qPrintable(QStringLiteral("audio %1 s video %2 s").arg(d.audioSeconds()).arg(d.videoSeconds())));
    }

    void unwritableDestination_data()
    {
        QTest::addColumn<QString>("path");
        // These are only paths; nothing is created here. The file named in the second row is made
        // by the test itself, and /proc takes no new files even from a privileged user, which a
        // folder with restricted rights could not promise.
        QTest::newRow("missing folder") << m_dir.filePath("missing/Videoclip1.avi");
        QTest::newRow("file as folder") << m_dir.filePath("plain.txt/Videoclip1.avi");
        QTest::newRow("system folder") << "/proc/Videoclip1.avi";
        QTest::newRow("missing folder wmv") << m_dir.filePath("missing/Videoclip1.wmv");
    }
    // Whatever the reason, a failed start must leave no file, no running recording and an error
    // text, and must not disturb the preview.
    void unwritableDestination()
    {
        QFETCH(QString, path);
        QFile plain(m_dir.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        TVideoGrabber g;
        QVERIFY(testCameraRuns(g));
        // Refused at once, or refused by the outcome event once the file could not be opened.
        QSignalSpy started(&g, &TVideoGrabber::OnRecordingStarted);
        // The container follows the ending of the path, with AVI for an unknown one. Both outcomes
        // are allowed at the call; if it was accepted, the event has to carry the same path and
        // false.
        if (g.StartRecording(g.recordingRequest(path, containerOfPath(path).value_or(Container::Avi)))) {
            QVERIFY(started.wait(5000));
            QCOMPARE(started.at(0).at(0).toString(), path);
            QCOMPARE(started.at(0).at(1).toBool(), false);
        }
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!g.IsRecording());
        QVERIFY(!g.LastErrorText().isEmpty());
        // the preview goes on and a good name still records
        QVERIFY(startAvi(g, m_dir.filePath("after_failure.avi")));
        QVERIFY(g.StopRecording());
    }

    // Stops a recording whose file is still being opened. Neither call may wait for the open, and
    // the outcome can be told only after the open has returned.
    void stopWhileFileOpens()
    {
        // The file is a pipe nobody reads yet: its open hangs, as on a share that stopped answering.
        const QString fifo = m_dir.filePath("hanging.avi");
        // Opening a pipe for writing blocks until someone reads from it; release() lets it go on.
        // The target is declared before the grabber, so it is destroyed after it.
        SlowTarget target(fifo, m_dir.filePath("hanging_copy.avi"));
        QVERIFY(target.ok());
        TVideoGrabber g;
        QVERIFY(testCameraRuns(g));
        QSignalSpy started(&g, &TVideoGrabber::OnRecordingStarted);
        QSignalSpy completed(&g, &TVideoGrabber::OnRecordingCompleted);
        TickWatch ticks(50);
        QTest::qWait(150);
        QElapsedTimer call;
        call.start();
        QVERIFY(startAvi(g, fifo));
        // The recording already counts as running while its file is being opened, otherwise the
        // stop below would have nothing to stop.
        QVERIFY(g.IsRecording());
        QTest::qWait(300);
        QVERIFY(g.StopRecording());
        // The intended wait of 300 ms is taken off, which leaves the time spent in the calls. An
        // elapsed time of 312 ms means 12 ms, and 50 ms is the limit.
        const qint64 callsMs = call.elapsed() - 300;
        QTest::qWait(200);
        // The stop has been accepted, but no outcome is told while the open still hangs.
        QCOMPARE(started.count(), 0);
        target.release();
        QVERIFY(started.wait(5000));
        QCOMPARE(started.first().at(0).toString(), fifo);
        // The file does open in the end, yet the outcome is false because the stop came first. The
        // pipe is removed as well, like a file in which nothing was recorded.
        QCOMPARE(started.first().at(1).toBool(), false);
        QVERIFY(!g.LastErrorText().isEmpty());
        QVERIFY(!g.IsRecording());
        QVERIFY(!QFileInfo::exists(fifo));
        QVERIFY2(callsMs < 50, qPrintable(QString::number(callsMs)));
        QVERIFY2(ticks.worstGapMs() <= 100, qPrintable(QString::number(ticks.worstGapMs())));
        QTest::qWait(200);
        QCOMPARE(completed.count(), 0); // nothing was recorded, so nothing is completed
        // and the next recording goes ahead
        QVERIFY(startAvi(g, m_dir.filePath("after_hang.avi")));
        // Waits for a further event; the first one in the spy belongs to the recording that was
        // stopped, which is why last() is read next.
        QVERIFY(started.wait(5000));
        QCOMPARE(started.last().at(1).toBool(), true);
        QVERIFY(g.StopRecording());
        QVERIFY(completed.wait(5000));
        QVERIFY(decodeFile(m_dir.filePath("after_hang.avi")).ok);
    }

    void writeErrorEndsRecording_data()
    {
        QTest::addColumn<int>("limit");
        // The limit is in bytes: 60000 lets a recording begin and then fail, 0 makes the very
        // first write fail.
        QTest::newRow("fails after a second or two") << 60000;
        QTest::newRow("disk full from the start") << 0;
    }
    void writeErrorEndsRecording()
    {
        // A child with a file size limit: writing fails once the file reaches it.
        QFETCH(int, limit);
        const QString path = m_dir.filePath(QStringLiteral("limited%1.avi").arg(limit));
        QProcess child;
        // Runs in the child after the fork and before the program starts, so the limit never
        // applies to the test itself. Both the soft and the hard limit are set, and the number is
        // captured by value.
        child.setChildProcessModifier([limit] {
            rlimit lim{rlim_t(limit), rlim_t(limit)};
            setrlimit(RLIMIT_FSIZE, &lim);
        });
        child.start(childPath(), {path, "20"});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(15000));
        const QString out = QString::fromLatin1(child.readAllStandardOutput());
        // The child prints the code with which its recording finished, and that has to be the one
        // for a failed write.
        QVERIFY2(out.contains(QStringLiteral("finished %1").arg(int(re_WriteFailed))), qPrintable(out));
        // Linux sends a signal to a process that writes past its limit, and by default it is
        // fatal. A normal exit shows that the child got the error as a failed write and ended by
        // itself.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        if (limit == 0) {
            // nothing ever reached the disk: no empty file is left behind
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        QVERIFY(QFileInfo(path).size() <= limit);
        // What was written before the error has to remain a playable file, even though it could
        // not grow any further while it was being finished.
        const Decoded d = decodeFile(path);
        QVERIFY2(d.ok && d.videoFrames > 10, qPrintable(QString::number(d.videoFrames)));
    }

    void killedWhileRecording_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::newRow("AVI") << "avi";
        QTest::newRow("WMV") << "wmv";
    }
    // A killed process gets no chance to finish its file, so what is decodable afterwards is just
    // what had been written in usable form up to that moment.
    void killedWhileRecording()
    {
        QFETCH(QString, ext);
        const QString path = m_dir.filePath("killed." + ext);
        QProcess child;
        child.start(childPath(), {path, "60"});
        // The child reports when it is recording, and the clock starts there, so its start-up time
        // is not counted as lost.
        QVERIFY(child.waitForReadyRead(10000));
        QVERIFY(child.readAllStandardOutput().contains("recording"));
        QElapsedTimer since;
        since.start();
        QTest::qWait(3000);
        const double killedAt = since.elapsed() / 1000.0;
        ::kill(pid_t(child.processId()), SIGKILL);
        // Waits until the process is gone, so nothing writes to the file any more while it is
        // being decoded.
        QVERIFY(child.waitForFinished(5000));
        const Decoded d = decodeFile(path);
        QVERIFY(d.ok);
        // At 20 frames per second, 40 decodable frames after 3.0 s mean 2.0 s kept and 1.0 s lost.
        // Less than 2 s may be missing.
        const double lost = killedAt - d.videoFrames / 20.0;
        qInfo("%s killed after %.2f s: %.2f s decodable, %.2f s lost", qPrintable(ext), killedAt,
              d.videoFrames / 20.0, lost);
        QVERIFY2(lost < 2.0, qPrintable(QString::number(lost)));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestGrabber)
#include "tst_grabber.moc"
