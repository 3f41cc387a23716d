/*
 * Drives the main form inside the test process and compares its controls, flattened into one line
 * of text, with four fixed strings. Each data row is a comma-separated list of steps; after the
 * comparison the test stops a recording that still runs, then checks the title, the file's row,
 * the save notice and the dialogs. Displayed time follows a clock the test sets by hand, while the
 * camera and the file run in real time, hence the polling with timeouts. The second test starts
 * from the tray action without connecting first.
 */
#include "config/Settings.h"
#include "platform/desktop/Clock.h"
#include "files/FileList.h"
#include "platform/ini/Ini.h"
#include "config/Settings.h"
#include "capture/RecordingSession.h"
#include "app/TForm1.h"
#include "files/TOpenFileForm.h"
#include "tests/app/MakeForm.h"
#include "tests/support/TestSupport.h"
#include "engine/VideoDevices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QString on(bool enabled) { return enabled ? QStringLiteral("1") : QStringLiteral("0"); }

// The controls the recording commands move, as one line of text.
QString controls(const TForm1 &f)
{
    // Ten controls share one field: the first sets the value and one that differs turns it to
    // "mixed". That sticks, since "mixed" equals neither "1" nor "0", and no expected string
    // contains it.
    QString settings = on(f.ToolButton11->isEnabled());
    for (bool e : {f.ToolButton14->isEnabled(), f.ToolButton8->isEnabled(), f.ToolButton2->isEnabled(),
                   f.VideoSettings1->isEnabled(), f.ImageSettings1->isEnabled(), f.SizeSettings1->isEnabled(),
                   f.Keybord1->isEnabled(), f.Schedule1->isEnabled(), f.SpeedButton16->isEnabled()})
        if (on(e) != settings)
            settings = QStringLiteral("mixed");
    // Joins a pair that must agree, such as a button and its menu item, into one digit; a
    // disagreement shows as "mixed" and fails the comparison.
    const auto same = [](bool a, bool b) { return a == b ? on(a) : QStringLiteral("mixed"); };
    // The first arg call fills %1 to %9 and the second the remaining %10 to %15, so a new field
    // means renumbering the markers and moving values between the calls. Ampersands are removed
    // from the action texts because they only mark the shortcut letter.
    return QStringLiteral("rec:%1 pause:%2/%3/%4 stop:%5 snap:%6 settings:%7 trayRec:%8 trayPause:%9/%10 trayStop:%11 "
                          "box:%12 folder:%13 link:%14 timers:%15")
        .arg(same(f.ToolButton4->isEnabled(), f.Recorder1->isEnabled()),
             same(f.ToolButton13->isEnabled(), f.Pause1->isEnabled()), f.ToolButton13->text(), f.Pause1->text().remove('&'),
             same(f.ToolButton9->isEnabled(), f.Stop1->isEnabled()), same(f.ToolButton3->isEnabled(), f.Snapshot1->isEnabled()),
             settings, on(f.Record1->isEnabled()), on(f.Pause2->isEnabled()))
        .arg(f.Pause2->text().remove('&'), on(f.Stop2->isEnabled()), on(f.CheckBox1->isEnabled()), on(f.SpeedButton6->isEnabled()),
             f.ToolButton1->text(), same(f.Timer5->isActive(), f.Timer2->isActive()));
}

const char *const Connected = "rec:1 pause:0/Pause/Pause stop:0 snap:1 settings:1 trayRec:1 trayPause:0/Pause trayStop:0 "
                              "box:1 folder:1 link:Unlink timers:0";
const char *const Recording = "rec:0 pause:1/Pause/Pause stop:1 snap:1 settings:0 trayRec:0 trayPause:1/Pause trayStop:1 "
                              "box:0 folder:0 link:Unlink timers:1";
// Differs from Recording only in the three Resume captions: both timers keep running during a
// pause.
const char *const Paused = "rec:0 pause:1/Resume/Resume stop:1 snap:1 settings:0 trayRec:0 trayPause:1/Resume trayStop:1 "
                           "box:0 folder:0 link:Unlink timers:1";
// The tray's Record stays enabled here although the window's own record controls are off;
// trayRecordWhileDisconnected relies on that.
const char *const Disconnected = "rec:0 pause:0/Pause/Pause stop:0 snap:0 settings:0 trayRec:1 trayPause:0/Pause "
                                 "trayStop:0 box:1 folder:1 link:Connect timers:0";

} // namespace

// The recording commands on the main window with the test camera: the control table of each
// state, the title and time label, the file's row, the end of a recording by a lost camera.
class TestRecordCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests, so the camera's length and the test devices are set before a
    // form is made.
    void initTestCase()
    {
        qputenv("ORVINTA_TEST_CAMERA_SECONDS", "2");
        engine::setTestDevicesEnabled(true);
    }

    void controlStates_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("connect") << "connect" << Connected;
        QTest::newRow("record") << "connect,record" << Recording;
        QTest::newRow("pause") << "connect,record,pause" << Paused;
        QTest::newRow("resume") << "connect,record,pause,resume" << Recording;
        QTest::newRow("stop") << "connect,record,stop" << Connected;
        QTest::newRow("stop while paused") << "connect,record,pause,stop" << Connected;
        QTest::newRow("disconnect after stop") << "connect,record,stop,disconnect" << Disconnected;
        // The device-lost handler stops the recording and disconnects.
        QTest::newRow("camera lost while recording") << "lost,record,wait" << Disconnected;
    }
    void controlStates()
    {
        QFETCH(QString, steps);
        TempHome home;
        ini::writeString(home.configIni(), "Other", "ShowSaveMessage", "1");
        DialogRecorder dialogs;
        // The clock is fixed before the form exists, so elapsed time stays at 00:00:00 until the
        // test advances it, however long the steps really take.
        program::Clock::setForTest(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        auto form = makeForm();
        form->show();
        for (const QString &step : steps.split(',')) {
            if (step == "connect")
                connectTestCamera(*form);
            else if (step == "lost")
                connectTestCamera(*form, "Test Camera (ends after 2 s)");
            else if (step == "record")
                recordAndWaitOpen(*form);
            else if (step == "pause" || step == "resume")
                form->Commands->action(app::TCommands::PauseResume)->trigger();
            else if (step == "stop")
                form->Commands->action(app::TCommands::Stop)->trigger();
            else if (step == "disconnect")
                form->setConnection(app::Connection::Disconnected);
            else if (step == "wait")
                QTRY_VERIFY_WITH_TIMEOUT(!form->isRecording(), 8000);
        }
        // QTEST compares with the row's "expected" column, which is why that column is never
        // fetched here.
        QTEST(controls(*form), "expected");

        files::FileListModel *list = form->Panel6->FileList;
        if (steps.contains("record")) {
            QCOMPARE(list->rowCount(), 1);
            QCOMPARE(list->row(0).caption, QStringLiteral("Videoclip1.avi"));
        }
        // True for the record, pause and resume rows; the others have already stopped,
        // disconnected or never recorded. The clock has not moved yet, so the title must read
        // zero.
        if (form->isRecording()) {
            QCOMPARE(form->windowIconText(), QStringLiteral("00:00:00"));
            QCOMPARE(list->row(0).state, QStringLiteral("Record"));
            // The status ticks every half second write the time label; a pause holds it.
            program::Clock::advanceForTest(65000);
            // 65000 ms is 1 minute 5 seconds, so a running recording must reach 00:01:05 while a
            // paused one stays at zero.
            const bool paused = form->Commands->state().recording == capture::RecordingSession::Phase::Paused;
            QTRY_COMPARE_WITH_TIMEOUT(form->TimeLabel->text(), paused ? QStringLiteral("00:00:00") : QStringLiteral("00:01:05"),
                                      2000);
            // Ends the recording so that these rows meet the same checks below as those whose
            // steps already stopped it.
            form->Commands->action(app::TCommands::Stop)->trigger();
        }
        if (steps.contains("record")) {
            QCOMPARE(form->windowIconText(), QStringLiteral("Vantorel Orvinta - Stop"));
            // The title changes at once on a stop, but the row reaches Done later, so it is
            // polled. The length in the size text must be under ten seconds: the 65 seconds added
            // to the clock must not show up in it.
            QTRY_COMPARE_WITH_TIMEOUT(list->row(0).state, QStringLiteral("Done"), 10000);
            QVERIFY(list->row(0).size.contains(" MB - 00:00:0"));
            // The save notice comes with the finished file.
            QStringList notices;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *notice = qobject_cast<TOpenFileForm *>(w); notice && notice->isVisible())
                    notices << notice->path();
            // Comparing whole lists requires exactly one visible notice, so both a missing and a
            // duplicate one fail.
            QCOMPARE(notices, QStringList(config::settings().outputFolder() + "Videoclip1.avi"));
        }
        // Only the lost camera tells the user something, once.
        QCOMPARE(dialogs.asked.size(), steps.startsWith("lost") ? 1 : 0);
        if (!dialogs.asked.isEmpty())
            QCOMPARE(dialogs.asked[0].text, QStringLiteral("Device is lost.\n\nPlease Check your Webcam."));
        // The clock's test time is static and would otherwise carry over into the next test.
        program::Clock::resetForTest();
    }

    // The tray's Record works while disconnected: the component opens the camera itself.
    void trayRecordWhileDisconnected()
    {
        TempHome home;
        DialogRecorder dialogs;
        auto form = makeForm();
        form->show();
        TVideoGrabber *g = form->VideoGrabber1;
        // The device is chosen by name because its place in the list may vary, and it is set
        // before a size is looked up.
        g->setVideoDevice(int(g->VideoDevices().indexOf("Test Camera")));
        g->setVideoSize(int(g->VideoSizes().indexOf("160x120")));
        QVERIFY(form->Record1->isEnabled());
        // The spy is connected before the trigger, but wait() below returns true only for a signal
        // arriving during the wait. The test therefore depends on the file being opened later,
        // through the event loop, and not within trigger() itself.
        QSignalSpy opened(g, &TVideoGrabber::OnRecordingStarted);
        form->Record1->trigger();
        // These three hold as soon as trigger() returns, before the file is open: the one action
        // has both connected the camera and entered the Recording phase.
        QVERIFY(form->isRecording());
        QVERIFY(form->Commands->state().recording == capture::RecordingSession::Phase::Recording);
        QVERIFY(form->isConnected());
        // Stopped once the file is open (a stop before that leaves no file).
        QVERIFY(opened.wait(10000));
        // The signal arriving is not enough; its second argument must be true as well.
        QVERIFY(opened.first().at(1).toBool());
        form->Stop2->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(form->Panel6->FileList->row(0).state, QStringLiteral("Done"), 10000);
        QVERIFY(dialogs.asked.isEmpty());
    }
};
ORVINTA_TEST(TestRecordCommands)
#include "tst_recordcommands.moc"
