/*
 * Drives a TForm1 through its connect command on simulated cameras and checks what the window, the
 * capture component and the message boxes show afterwards. A test makes its TempHome first, then
 * the DialogRecorder, then the form, so the form is destroyed before the two it ran with. The
 * choice of cameras is process-wide state, an engine switch and two environment variables, which
 * the tests set before the devices are listed and cleanup() resets. Opening a camera may finish
 * later, so the tests wait with the QTRY macros for a connect and use plain checks where the
 * result must be there at once.
 */
#include "platform/ini/Ini.h"
#include "platform/desktop/ProgramTexts.h"
#include "app/TForm1.h"
#include "settings/AudioModel.h"
#include "settings/TBassRecord.h"
#include "settings/TSettingForm.h"
#include "tests/app/MakeForm.h"
#include "tests/support/TestSupport.h"
#include "engine/VideoDevices.h"
#include "watermark/ComposeWatermark.h"
#include "watermark/WatermarkSettings.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
std::unique_ptr<TForm1> shownForm()
{
    auto form = makeForm();
    form->show();
    return form;
}

// Picks the settings dialog's webcam whose name starts with prefix, as a user would.
void chooseCamera(TForm1 &form, const QString &prefix)
{
    QComboBox *list = form.SettingForm->cboVideoDevices;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(prefix)) {
            list->setCurrentIndex(i);
            return;
        }
    // QFAIL records the failure and returns from this helper only, which is why the helper returns
    // void; the calling test goes on with its next line.
    QFAIL(qPrintable(QStringLiteral("no camera named %1...").arg(prefix)));
}

bool connectedControls(TForm1 &form)
{
    // isHidden() reads a widget's own hidden state, so the answer does not depend on whether its
    // parents are on screen. VideoGrabber1 and Image1 take turns: exactly one of them may be
    // hidden.
    return form.isConnected() && form.ToolButton1->text() == QLatin1String("Unlink")
        && form.ToolButton1->ImageIndex() == 5 && form.Connect1->text() == QLatin1String("&Unlink")
        && form.ToolButton4->isEnabled() && form.ToolButton11->isEnabled() && !form.Panel4->isHidden()
        && !form.Panel5->isHidden() && form.Panel3->isHidden() && !form.VideoGrabber1->isHidden()
        && form.Image1->isHidden();
}

// Not the plain opposite of connectedControls(): a window that has switched only some of its
// controls fails both. Panel3 is left out here.
bool disconnectedControls(TForm1 &form)
{
    return !form.isConnected() && form.ToolButton1->text() == QLatin1String("Connect")
        && form.ToolButton1->ImageIndex() == 4 && form.Connect1->text() == QLatin1String("&Connect")
        && !form.ToolButton4->isEnabled() && !form.ToolButton11->isEnabled() && form.Panel4->isHidden()
        && form.Panel5->isHidden() && form.VideoGrabber1->isHidden() && !form.Image1->isHidden();
}
} // namespace

// The connect command and the capture component's device reports, on the test camera.
class TestConnect : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so a test that needs other devices changes
    // the switch itself before it makes the form.
    void init() { engine::setTestDevicesEnabled(true); }
    // Qt Test calls this after a failed check too, so a variable set by one test cannot add or
    // break a camera in the next.
    void cleanup()
    {
        engine::setTestDevicesEnabled(false);
        qunsetenv("ORVINTA_TEST_CAMERA_FAIL");
        qunsetenv("ORVINTA_TEST_CAMERA_SECONDS");
    }

    // Connect waits for the camera with its command disabled, then follows the Connected row;
    // disconnect goes back to the Disconnected row at once.
    void connectAndDisconnect()
    {
        TempHome home;
        DialogRecorder dialogs;
        auto form = shownForm();
        QVERIFY(disconnectedControls(*form));
        // The toolbar button itself, once: the other tests run the commands' actions.
        form->ToolButton1->click();
        // The camera may already be open when click() returns, so both states are accepted, and
        // the checks made during opening are skipped in that case.
        QVERIFY(form->isOpening() || form->isConnected());
        if (form->isOpening()) {
            QVERIFY(!form->ToolButton1->isEnabled());
            QVERIFY(!form->Connect1->isEnabled());
            // A second click meanwhile (the auto-connect timer, the menu) changes nothing.
            form->Commands->perform(app::TCommands::Connect);
            QVERIFY(form->isOpening());
        }
        QTRY_VERIFY(form->isConnected());
        QVERIFY(connectedControls(*form));
        QVERIFY(form->ToolButton1->isEnabled() && form->Connect1->isEnabled());
        QVERIFY(form->VideoGrabber1->IsPreviewStarted());
        // On failure the message tells whether the audio meter's source was ready, which helps to
        // see why the timer is not running.
        QVERIFY2(form->Timer4->isActive(), form->Audio->meterSource()->ready() ? "ready" : "not ready");
        QVERIFY(dialogs.asked.isEmpty());

        // The menu item runs the same command.
        form->Connect1->trigger();
        QVERIFY(disconnectedControls(*form));
        QVERIFY(!form->VideoGrabber1->IsPreviewStarted());
        QVERIFY(dialogs.asked.isEmpty());
    }

    void refused_data()
    {
        QTest::addColumn<bool>("devices");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("message");
        // An empty camera name means the list is left alone; with the test devices off there is
        // none to pick.
        QTest::newRow("no webcam") << false << "" << "Not found webcam";
        QTest::newRow("camera does not open") << true << "Test Camera (fails" << "Can't connect WebCam";
    }
    void refused()
    {
        QFETCH(bool, devices);
        QFETCH(QString, camera);
        QFETCH(QString, message);
        // Overrides what init() switched on. This and the variable below must be set before
        // shownForm(), because chooseCamera() searches the list right after it.
        engine::setTestDevicesEnabled(devices);
        qputenv("ORVINTA_TEST_CAMERA_FAIL", "1");
        TempHome home;
        DialogRecorder dialogs;
        auto form = shownForm();
        if (!camera.isEmpty())
            chooseCamera(*form, camera);
        form->Commands->action(app::TCommands::Connect)->trigger();
        QTRY_COMPARE(dialogs.asked.size(), 1);
        // Indexing is in bounds here: the size comparison above leaves the test unless exactly one
        // message was recorded.
        QCOMPARE(dialogs.asked[0].text, message);
        QCOMPARE(dialogs.asked[0].caption, program::ProductName);
        QCOMPARE(dialogs.asked[0].icon, QMessageBox::NoIcon);
        QVERIFY(!form->isOpening());
        QVERIFY(disconnectedControls(*form));
        QVERIFY(form->ToolButton1->isEnabled());
        QVERIFY(!form->VideoGrabber1->IsPreviewStarted());
    }

    // The test camera that ends stands in for an unplugged webcam.
    void deviceLost()
    {
        // Set before the form is made, since the camera that ends is listed only while this
        // variable is set. Its name carries the number of seconds, so the test looks it up by the
        // part before that.
        qputenv("ORVINTA_TEST_CAMERA_SECONDS", "1");
        TempHome home;
        DialogRecorder dialogs;
        auto form = shownForm();
        chooseCamera(*form, QStringLiteral("Test Camera (ends"));
        form->Commands->action(app::TCommands::Connect)->trigger();
        QTRY_VERIFY(form->isConnected());
        // The camera runs for 1 s; the limit of 10 s replaces the macro's default of 5 s to leave
        // room on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isConnected(), 10000);
        // Checked without waiting: the message must be recorded by the time the window reads as
        // disconnected.
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("Device is lost.\n\nPlease Check your Webcam."));
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Notice"));
        QVERIFY(disconnectedControls(*form));
    }

    // "Adjust..." and "Device..." of the settings dialog start the preview again only where it
    // runs, as every other control of the dialog does: with the window disconnected, before any
    // connect or after a camera loss, the camera stays closed.
    void settingsButtonsLeaveTheCameraClosed_data()
    {
        // Holds the object name that findChild() looks up; the row titles give the button's
        // caption.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("afterLoss");
        QTest::newRow("Adjust, never connected") << "Button4" << false;
        QTest::newRow("Device, never connected") << "Button5" << false;
        QTest::newRow("Adjust, camera lost") << "Button4" << true;
        QTest::newRow("Device, camera lost") << "Button5" << true;
    }
    void settingsButtonsLeaveTheCameraClosed()
    {
        QFETCH(QString, button);
        QFETCH(bool, afterLoss);
        if (afterLoss)
            qputenv("ORVINTA_TEST_CAMERA_SECONDS", "1");
        TempHome home;
        DialogRecorder dialogs;
        auto form = shownForm();
        if (afterLoss) {
            chooseCamera(*form, QStringLiteral("Test Camera (ends"));
            form->Commands->action(app::TCommands::Connect)->trigger();
            QTRY_VERIFY(form->isConnected());
            QTRY_VERIFY_WITH_TIMEOUT(!form->isConnected(), 10000);
        }
        QVERIFY(disconnectedControls(*form));
        QVERIFY(!form->VideoGrabber1->IsPreviewStarted());

        // The stream format dialog is taken as it is offered.
        QTimer accept;
        // A modal dialog runs its own event loop inside click(), which would not return until the
        // dialog closes. The timer fires in that loop and accepts the dialog; ticks with no modal
        // dialog open do nothing.
        connect(&accept, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        accept.start(50);
        QSignalSpy started(form->VideoGrabber1, &TVideoGrabber::OnPreviewStarted);
        form->SettingForm->findChild<QPushButton *>(button)->click();
        accept.stop();
        // wait() answers true only for a signal that comes during these 1500 ms, so a passing run
        // takes the full time. A preview started inside click() and still running is caught by the
        // next check.
        QVERIFY2(!started.wait(1500), "the camera was opened");
        QVERIFY(!form->VideoGrabber1->IsPreviewStarted());
        QVERIFY(disconnectedControls(*form));
    }

    // A camera plugged in while previewing appears in the list; the preview goes on.
    void arrivalLeavesPreview()
    {
        TempHome home;
        DialogRecorder dialogs;
        auto form = shownForm();
        form->Commands->action(app::TCommands::Connect)->trigger();
        QTRY_VERIFY(form->isConnected());
        const int before = form->SettingForm->cboVideoDevices->count();
        // Set only after connecting, so the refresh below finds one camera more than the count
        // just taken.
        qputenv("ORVINTA_TEST_CAMERA_SECONDS", "30");
        form->VideoGrabber1->RefreshDevicesAndCompressorsLists();
        // Sent by hand after the refresh, so the device list already holds the new camera when the
        // receivers run. The old count is the first free index: with 3 cameras at 0 to 2, it is 3.
        Q_EMIT form->VideoGrabber1->OnDeviceArrivalOrRemoval(ak_Arrival, before, QStringLiteral("Test Camera (ends after 30 s)"),
                                                             dk_VideoDevice);
        QCOMPARE(form->SettingForm->cboVideoDevices->count(), before + 1);
        QCOMPARE(form->SettingForm->cboVideoDevices->currentIndex(), form->VideoGrabber1->VideoDevice());
        // Lets queued events run, so a stop or reconnect set off by the arrival would show in the
        // checks below.
        QTest::qWait(200);
        QVERIFY(form->isConnected());
        QVERIFY(form->VideoGrabber1->IsPreviewStarted());
        QVERIFY(dialogs.asked.isEmpty());
    }

    void recordingQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("connected");
        // The second value is the state expected afterwards, for connection and recording alike:
        // No keeps both, Yes ends both.
        QTest::newRow("No") << int(QMessageBox::No) << true;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << false;
    }
    void recordingQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, connected);
        TempHome home;
        DialogRecorder dialogs{QMessageBox::StandardButton(answer)};
        auto form = shownForm();
        form->Commands->action(app::TCommands::Connect)->trigger();
        QTRY_VERIFY(form->isConnected());
        form->Commands->action(app::TCommands::Record)->trigger();
        QTRY_VERIFY(form->isRecording());
        // Connecting has started this timer; it is stopped here so that finding it active later
        // proves the command started it again.
        form->Timer4->stop();
        form->Commands->action(app::TCommands::Connect)->trigger();
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("The webcam is recording video now.\n\nDo you want to Stop it?"));
        QCOMPARE(dialogs.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(form->isConnected(), connected);
        QCOMPARE(form->isRecording(), connected);
        QVERIFY(form->Timer4->isActive()); // started whatever follows
        // After No the clip is still being recorded, so it is stopped before the form and its home
        // go away.
        if (connected)
            form->Commands->action(app::TCommands::Stop)->trigger();
        QTRY_VERIFY(!form->isRecording());
    }

    // With the watermark switched on in Mark.ini, connecting lays imagetmp.png over the video.
    void watermarkOnConnect()
    {
        TempHome home;
        // Written before the form is made, so the setting is in place whenever the program reads
        // it.
        ini::writeString(watermark::markIniPath(), QStringLiteral("Other"), QStringLiteral("WaterMark"),
                         QStringLiteral("1"));
        DialogRecorder dialogs;
        auto form = shownForm();
        form->Commands->action(app::TCommands::Connect)->trigger();
        QTRY_VERIFY(form->isConnected());
        QVERIFY(dialogs.asked.isEmpty());
        QVERIFY(QFile::exists(watermark::overlayImagePath()));
        form->VideoGrabber1->setImageOverlaySelector(1);
        QVERIFY(form->VideoGrabber1->ImageOverlayEnabled());
    }
};
ORVINTA_TEST(TestConnect)

#include "tst_connect.moc"
