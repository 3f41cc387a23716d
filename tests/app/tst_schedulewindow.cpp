#include "config/Settings.h"
#include "platform/desktop/Clock.h"
#include "config/Settings.h"
#include "capture/RecordingSession.h"
#include "files/TOpenFileForm.h"
#include "engine/VideoDevices.h"
#include "files/FileTexts.h"
#include "schedule/Schedule.h"
#include "app/TForm1.h"
#include "schedule/TScheduleForm.h"
#include "tests/app/MakeForm.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <memory>

namespace {
// Runs the schedule command; while its dialog is open, `edit` acts on it.
void runScheduleCommand(TForm1 &form, const std::function<void(TScheduleForm &)> &edit)
{
    QTimer::singleShot(0, &form, [&form, edit] { edit(*form.ScheduleForm); });
    form.Commands->action(app::TCommands::Schedule)->trigger();
}
} // namespace

// The schedule on the main window: the command, the panel, the schedule timer and the Record hold.
class TestScheduleWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { engine::setTestDevicesEnabled(true); }

    // Armed with "Set Stop Time" and "2 Minutes": the schedule timer starts a real recording when
    // the start has come and stops it two minutes of clock later; the finished file gets its notice.
    void scheduledRecordingWithTheTestCamera()
    {
        TempHome home;
        DialogRecorder dialogs;
        const QDateTime start(QDate(2026, 5, 1), QTime(21, 0, 0));
        program::Clock::setForTest(start);
        auto resetClock = qScopeGuard([] { program::Clock::resetForTest(); });
        auto form = makeForm();
        form->show(); // loads Config.ini into the settings
        config::settings().set(config::Key::ShowSaveMessage, true);
        connectTestCamera(*form);
        runScheduleCommand(*form, [](TScheduleForm &d) {
            d.CheckBox1->click();
            d.CheckBox2->click();
            d.Button3->click(); // "2 Minutes" after the proposed start
            d.Button1->click();
        });
        QCOMPARE(form->Schedule->stopMoment(), form->Schedule->startMoment().addSecs(120));

        form->Timer6Timer();
        QVERIFY(!form->isRecording());
        program::Clock::setForTest(form->Schedule->startMoment().addMSecs(500));
        QSignalSpy opened(form->VideoGrabber1, &TVideoGrabber::OnRecordingStarted);
        form->Timer6Timer();
        QTRY_VERIFY_WITH_TIMEOUT(form->isRecording(), 5000);
        const QString file = form->Session->recordingFile();
        QVERIFY(!form->ToolButton4->isEnabled());
        QVERIFY(form->Schedule->running());
        QVERIFY(opened.count() || opened.wait(10000));
        QVERIFY(opened.first().at(1).toBool());

        QSignalSpy saved(form->Session, &capture::RecordingSession::recordingSaved);
        program::Clock::advanceForTest(60 * 1000);
        form->Timer6Timer();
        QVERIFY(form->isRecording());
        program::Clock::setForTest(form->Schedule->stopMoment().addMSecs(500));
        form->Timer6Timer();
        QVERIFY(!form->Schedule->running());
        QVERIFY(saved.count() || saved.wait(10000));
        QCOMPARE(saved.at(0).at(0).toString(), file);
        QVERIFY(QFileInfo(file).size() > 0);
        QVERIFY(!form->Schedule->startArmed() && !form->Schedule->stopArmed());
        QVERIFY(form->ToolButton4->isEnabled()); // the hold ended with the recording

        TOpenFileForm *notice = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *n = qobject_cast<TOpenFileForm *>(w); n && n->path() == file)
                notice = n;
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        config::settings().set(config::Key::ShowSaveMessage, false);
    }

    // A scheduled start that cannot record leaves the Record button disabled and the box cleared;
    // a stop armed alone ends a recording started by hand.
    void failedStartAndStopAlone()
    {
        TempHome home;
        DialogRecorder dialogs;
        const QDateTime now(QDate(2026, 5, 2), QTime(8, 0, 0));
        program::Clock::setForTest(now);
        auto resetClock = qScopeGuard([] { program::Clock::resetForTest(); });
        auto form = makeForm();
        form->show();
        connectTestCamera(*form);

        // A file where the output folder should be: no recording can start.
        const QString folder = config::settings().outputFolder();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(QDir::cleanPath(folder));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        form->Schedule->setStartMoment(now.addSecs(-1));
        form->Schedule->setStartArmed(true);
        form->Schedule->setStopMoment(now.addSecs(3600));
        form->Schedule->setRunning(true);
        form->Timer6Timer();
        QTRY_VERIFY(!dialogs.asked.isEmpty());
        QVERIFY(dialogs.asked[0].text.startsWith(QStringLiteral("Can't Recording Video File")));
        QVERIFY(!form->isRecording());
        QVERIFY(!form->Schedule->startArmed());
        QVERIFY(!form->ToolButton4->isEnabled() && !form->Recorder1->isEnabled());

        // Reconnected with a usable folder; recorded by hand; the stop alone is armed.
        QFile::remove(QDir::cleanPath(folder));
        form->setConnection(app::Connection::Disconnected);
        connectTestCamera(*form);
        QVERIFY(form->ToolButton4->isEnabled());
        form->Commands->action(app::TCommands::Record)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(form->isRecording(), 5000);
        form->Schedule->setStopMoment(now.addSecs(10));
        form->Schedule->setStopArmed(true);
        form->Schedule->setRunning(true);
        form->Timer6Timer();
        QVERIFY(form->isRecording());
        program::Clock::advanceForTest(11 * 1000);
        form->Timer6Timer();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isRecording(), 10000);
        QVERIFY(!form->Schedule->running());
    }

    void commandPanelAndTimer()
    {
        TempHome home;
        engine::setTestDevicesEnabled(false);
        auto devicesBack = qScopeGuard([] { engine::setTestDevicesEnabled(true); });
        const QDateTime start(QDate(2026, 5, 1), QTime(20, 0, 0));
        program::Clock::setForTest(start);
        auto resetClock = qScopeGuard([] { program::Clock::resetForTest(); });
        auto form = makeForm();
        form->setConnection(app::Connection::Connected);
        QVERIFY(!form->Panel4->isHidden() && form->Panel11->isHidden());
        QVERIFY(!form->Schedule->running());
        QCOMPARE(form->Timer6->interval(), 500);

        // Cancel with nothing armed: the small button stays.
        runScheduleCommand(*form, [](TScheduleForm &d) { d.Button2->click(); });
        QVERIFY(!form->Schedule->running());
        QVERIFY(form->Panel11->isHidden() && !form->Panel4->isHidden());

        runScheduleCommand(*form, [](TScheduleForm &d) {
            d.CheckBox1->click();
            d.Button1->click();
        });
        QVERIFY(form->Schedule->running());
        QVERIFY(form->Timer6->isActive()); // the schedule timer runs while it is armed
        QVERIFY(!form->Panel11->isHidden() && form->Panel4->isHidden());
        QCOMPARE(form->Label17->text(), files::DateTimeText(start.addSecs(180)));
        QVERIFY(form->Label17->isEnabled() && form->Label20->isEnabled());
        QCOMPARE(form->Label18->text(), QStringLiteral("-"));
        QVERIFY(!form->Label18->isEnabled() && !form->Label21->isEnabled());

        // The moment comes: the Record controls are disabled before the command runs, and stay so
        // when no recording follows, until the webcam is disconnected.
        program::Clock::advanceForTest(181 * 1000);
        {
            // Without a camera the Record command it runs is refused.
            DialogRecorder dialogs;
            form->Timer6Timer();
            QCOMPARE(dialogs.asked.size(), 1);
            QCOMPARE(dialogs.asked[0].text, QStringLiteral("Can't Recording Video File"));
        }
        QCOMPARE(form->Label16->text(), files::DateTimeText(program::Clock::now()));
        QVERIFY(!form->Schedule->startArmed());
        QVERIFY(!form->ToolButton4->isEnabled() && !form->Recorder1->isEnabled());
        form->setConnection(app::Connection::Connected);
        QVERIFY(!form->ToolButton4->isEnabled());
        form->setConnection(app::Connection::Disconnected);
        form->setConnection(app::Connection::Connected);
        QVERIFY(form->ToolButton4->isEnabled());

        // Stop ends the schedule, also when it has no recording to stop (a performed click, as the
        // schedule's own stop is).
        QVERIFY(form->Schedule->running());
        form->Commands->perform(app::TCommands::Stop);
        QVERIFY(!form->Schedule->running());

        // OK with both boxes clear stops the timer and shows the small button again.
        runScheduleCommand(*form, [](TScheduleForm &d) {
            d.CheckBox2->click();
            d.Button1->click();
        });
        QVERIFY(form->Schedule->running());
        runScheduleCommand(*form, [](TScheduleForm &d) {
            d.CheckBox2->click();
            d.Button1->click();
        });
        QVERIFY(!form->Schedule->running());
        QVERIFY(form->Panel11->isHidden() && !form->Panel4->isHidden());
    }
};

ORVINTA_TEST(TestScheduleWindow)
#include "tst_schedulewindow.moc"
