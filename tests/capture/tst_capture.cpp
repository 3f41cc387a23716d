/*
 * Draws a red watermark over the test camera's 160 x 120 picture and checks the outcome in decoded
 * pixels, then takes the watermark dialog through OK, Cancel and switching off. Both tests first
 * write the watermark ini file and start a preview, and only then have the overlay built. They
 * share the data folder, the red picture and the dialog responder that initTestCase() sets up.
 * What one test leaves in that folder is still there for the next, so each writes its own ini file
 * before it begins.
 */
#include "platform/ui/Dialogs.h"
#include "tests/support/MediaCheck.h"
#include "config/Settings.h"
#include "watermark/TMarkForm.h"
#include "grabber/TVideoGrabber.h"
#include "engine/VideoDevices.h"
#include "capture/WatermarkOverlay.h"
#include "watermark/WatermarkSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The limits leave room for lossy JPEG and video coding: pure red (255, 0, 0) may come back as
// (230, 20, 15) and still counts.
bool isRed(const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(content);
}

// A watermark of an opaque red frame around a red picture, 30 x 20 pixels at the top-left.
QByteArray redFrameAtTopLeft(const QString &picture, bool on = true)
{
    // Both opacities are 100, so no camera picture shines through to shift the measured colour.
    // The argument on changes only the WaterMark key.
    return "[Other]\nWaterMark=" + QByteArray(on ? "1" : "0") +
           "\n[Position]\nPosition=0\nSingle=1\nX=0\nY=0\n[Text]\nEnabled=0\n"
           "[Image]\nEnabled=1\nFileName=" + picture.toUtf8() + "\nSize=100\nPosition=0\nOpacity=100\n"
           "[Frame]\nEnabled=1\nBorderSize=0\nBorderColor=255\nBackground=255\nOpacity=100\n";
}

} // namespace

class TestCapture : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Written once by initTestCase(); the ini files of both tests name it.
    QString m_picture;

    void startTestCamera(TVideoGrabber &g)
    {
        // The device is chosen before the size, because the size is looked up in the grabber's own
        // list. A failed check in this helper returns only from the helper, not from the calling
        // test.
        g.setVideoDevice(int(g.VideoDevices().indexOf("Test Camera")));
        g.setVideoSize(int(g.VideoSizes().indexOf("160x120")));
        QSignalSpy started(&g, &TVideoGrabber::OnPreviewStarted);
        QVERIFY(g.StartPreview());
        QVERIFY(started.wait(5000));
        QCOMPARE(g.VideoWidth(), 160);
    }

    // Answers the watermark dialog once it is up: unchecks "Add Water Mark to video" when asked,
    // then presses OK or Cancel.
    static void answerMarkDialog(bool ok, bool switchOff)
    {
        // Must be called before the command that opens the dialog: that command blocks, and only
        // the dialog's own event loop runs this timer. A try that finds no TMarkForm yet queues
        // another one.
        QTimer::singleShot(0, [ok, switchOff] {
            auto *form = qobject_cast<TMarkForm *>(QApplication::activeModalWidget());
            if (!form)
                return answerMarkDialog(ok, switchOff);
            // The box has to change before the click, since the click ends the dialog.
            if (switchOff)
                form->CheckBox1->setChecked(false);
            (ok ? form->Button1 : form->Button2)->click();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before the first grabber, which looks the device up by name.
        engine::setTestDevicesEnabled(true);
        config::settings().setDataFolder(m_dir.path());
        m_picture = m_dir.filePath("red.png");
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(m_picture));
        // Answers a message box with OK and logs it, so an unplanned one doesn't leave the run
        // waiting for a user.
        ui::setResponder([](const ui::DialogRequest &r) {
            qWarning("unexpected dialog: %s", qPrintable(r.text));
            return QVariant(int(QMessageBox::Ok));
        });
    }

    void recordingCarriesTheWatermarkSnapshotDoesNot()
    {
        writeFile(watermark::markIniPath(), redFrameAtTopLeft(m_picture));
        TVideoGrabber g;
        startTestCamera(g);
        capture::ApplyWatermarkOverlay(g);

        const QImage overlay(watermark::overlayImagePath());
        // The overlay is as large as the video frame although the mark covers only 30 x 20 of it;
        // the alpha channel keeps the rest of the camera picture visible.
        QCOMPARE(overlay.size(), QSize(160, 120));
        QVERIFY(overlay.hasAlphaChannel());
        QCOMPARE(g.ImageOverlaySelector(), 1);
        QVERIFY(g.ImageOverlayEnabled());
        QCOMPARE(g.ImageOverlay_Width(), -1);

        const QString video = m_dir.filePath("Videoclip1.avi"), snapshot = m_dir.filePath("Snapshot1.jpg");
        QSignalSpy done(&g, &TVideoGrabber::OnRecordingCompleted);
        QSignalSpy captured(&g, &TVideoGrabber::OnFrameCaptureCompleted);
        QVERIFY(g.StartRecording(g.recordingRequest(video, engine::Container::Avi)));
        QTest::qWait(600);
        // Set while the recording runs: the still must lose the mark, and the recorded frames
        // after this point must keep it.
        g.setFrameCaptureWithoutOverlay(true);
        QVERIFY(g.CaptureFrameTo(fc_JpegFile, snapshot));
        QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 1, 3000);
        QTest::qWait(400);
        QVERIFY(g.StopRecording());
        // The file is complete only with this signal, so decoding waits for it.
        QVERIFY(done.wait(8000));

        // Every decoded picture of the recording carries the watermark, and only where composed.
        const Decoded d = decodeFile(video, true);
        QVERIFY(d.ok);
        QVERIFY(d.videoFrames >= 10);
        QCOMPARE(d.frames.size(), d.videoFrames);
        // Covers x 2 to 25 and y 2 to 15, inside the 30 x 20 mark, so blurred edges stay out of
        // the mean. The second area begins at x 40, ten pixels to the right of the mark.
        const QRect corner(2, 2, 24, 14);
        int marked = 0;
        for (const QImage &f : d.frames)
            marked += isRed(meanColour(f, corner)) && !isRed(meanColour(f, QRect(40, 2, 24, 14)));
        QCOMPARE(marked, d.videoFrames);
        const QImage recorded = d.frames[d.frames.size() / 2];
        QCOMPARE(recorded.size(), QSize(160, 120));

        const QImage still(snapshot);
        QCOMPARE(still.size(), QSize(160, 120));
        QVERIFY2(!isRed(meanColour(still, corner)), qPrintable(meanColour(still, corner).name()));
    }

    void markCommandOutcomes()
    {
        writeFile(watermark::markIniPath(), redFrameAtTopLeft(m_picture));
        TVideoGrabber g;
        startTestCamera(g);
        // Removes a picture left by an earlier test, so that finding one below proves the command
        // built it.
        QFile::remove(watermark::overlayImagePath());

        // OK with the watermark on: the picture is built and the overlay switched on.
        answerMarkDialog(true, false);
        capture::MarkCommand(nullptr, g);
        QVERIFY(g.ImageOverlayEnabled());
        QVERIFY(QFile::exists(watermark::overlayImagePath()));

        // Cancel after switching it off: nothing changes.
        answerMarkDialog(false, true);
        // Builds on the step before: the overlay is on, and Cancel must leave both it and the
        // stored switch alone.
        capture::MarkCommand(nullptr, g);
        QVERIFY(g.ImageOverlayEnabled());
        QVERIFY(watermark::readWatermarkSwitch(watermark::markIniPath()));

        // OK with the box unchecked: the overlay goes off, the picture stays on disk.
        answerMarkDialog(true, true);
        capture::MarkCommand(nullptr, g);
        QVERIFY(!g.ImageOverlayEnabled());
        QVERIFY(!watermark::WatermarkEnabled());
        QVERIFY(QFile::exists(watermark::overlayImagePath()));
        QVERIFY(!watermark::readWatermarkSwitch(watermark::markIniPath()));
    }
};

QTEST_MAIN(TestCapture)
#include "tst_capture.moc"
