#include "platform/desktop/Clock.h"
#include "schedule/Schedule.h"
#include "schedule/TScheduleForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

using namespace schedule;

namespace {
// The program's clock held at a moment the test moves on; the system clock again afterwards.
struct TestClock {
    explicit TestClock(const QDateTime &start) { program::Clock::setForTest(start); }
    ~TestClock() { program::Clock::resetForTest(); }
    QDateTime now() const { return program::Clock::now(); }
    void set(const QDateTime &value) { program::Clock::setForTest(value); }
    void advanceMs(qint64 ms) { program::Clock::advanceForTest(ms); }
    void advanceSecs(qint64 s) { program::Clock::advanceForTest(s * 1000); }
};

QString momentText(const QDateTime &moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

const QDateTime T0(QDate(2026, 3, 14), QTime(9, 0, 0));

// The main window as the schedule timer sees it: connection, recording, the Record hold, the
// schedule timer and the status clock, and what the commands did when.
struct Window {
    bool connected = true;
    bool recording = false;
    bool held = false;
    bool recordFails = false;
    bool timerRunning = true;
    bool statusClock = true;
    QList<QPair<QString, QDateTime>> ran;
    const TestClock *clock = nullptr;

    ScheduleCommands commands()
    {
        ScheduleCommands c;
        c.recordAvailable = [this] { return connected && !recording && !held; };
        c.stopAvailable = [this] { return recording; };
        c.holdRecord = [this] { held = true; };
        c.record = [this] {
            ran.append({QStringLiteral("record"), clock->now()});
            if (!recordFails) {
                recording = true;
                held = false; // the Recording row takes over the Record controls
            }
        };
        c.stop = [this] {
            ran.append({QStringLiteral("stop"), clock->now()});
            recording = false;
            timerRunning = false; // any stop ends the schedule
        };
        c.stopStatusClock = [this] { statusClock = false; };
        return c;
    }
};

// Ticks every 500 ms of test time while the schedule timer runs, up to `span` seconds.
void runFor(TSchedule &s, TestClock &clock, Window &w, int spanSecs)
{
    const QDateTime end = clock.now().addSecs(spanSecs);
    while (w.timerRunning && clock.now() < end) {
        clock.advanceMs(500);
        tick(s, clock.now(), w.commands());
    }
}

void arm(TSchedule &s, bool start, const QDateTime &startAt, bool stop, const QDateTime &stopAt)
{
    s.setStartMoment(startAt);
    s.setStopMoment(stopAt);
    s.setStartArmed(start);
    s.setStopArmed(stop);
    s.confirm();
}
} // namespace

class TestSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Start and stop armed through the dialog with "Set Stop Time" and "2 Minutes": the recording
    // starts within a tick of the start second and stops two minutes later; the timer then ends.
    void twoMinuteRecordingFromTheDialog()
    {
        TestClock clock(T0);
        TSchedule s;
        TScheduleForm form(&s);
        form.show();
        QCOMPARE(s.startMoment(), T0.addSecs(180));
        QCOMPARE(s.stopMoment(), T0.addSecs(300));
        form.CheckBox1->click();
        form.CheckBox2->click();
        form.DateTimePicker2->setTime(QTime(9, 1, 0));
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("2 Minutes"));
        form.Button3->click();
        QCOMPARE(form.DateTimePicker3->date(), T0.date());
        QCOMPARE(form.DateTimePicker4->time(), QTime(9, 3, 0));
        form.Button1->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(s.startArmed() && s.stopArmed());
        QVERIFY(s.running());

        Window w;
        w.clock = &clock;
        runFor(s, clock, w, 600);
        QCOMPARE(w.ran.size(), 2);
        QCOMPARE(w.ran[0].first, QStringLiteral("record"));
        QCOMPARE(w.ran[0].second, T0.addSecs(60).addMSecs(500)); // strictly later than 09:01:00
        QCOMPARE(w.ran[1].first, QStringLiteral("stop"));
        QCOMPARE(w.ran[0].second.secsTo(w.ran[1].second), 120);
        QVERIFY(!w.timerRunning);
        QVERIFY(!s.startArmed() && !s.stopArmed());
        QVERIFY(!w.statusClock);
    }

    // Situations at one tick: what the commands did and which boxes stay armed afterwards.
    void tickDecisions_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("recordFails");
        QTest::addColumn<bool>("startArmed");
        QTest::addColumn<int>("startOffset"); // seconds from now
        QTest::addColumn<bool>("stopArmed");
        QTest::addColumn<int>("stopOffset");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<bool>("startStillArmed");
        QTest::addColumn<bool>("stopStillArmed");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("statusClock");

        const QStringList none;
        QTest::newRow("both past: started and stopped at once")
            << true << false << false << true << -60 << true << -30 << QStringList{"record", "stop"} << false << false
            << false << false;
        QTest::newRow("moment is the very second: not yet")
            << true << false << false << true << 0 << false << 300 << none << true << false << false << true;
        QTest::newRow("start due while disconnected: waits")
            << false << false << false << true << -5 << false << 300 << none << true << false << false << true;
        QTest::newRow("start due while disconnected, stop moment past too: given up")
            << false << false << false << true << -5 << false << -1 << none << false << false << false << false;
        QTest::newRow("start due during a manual recording: waits")
            << true << true << false << true << -5 << false << 300 << none << true << false << false << true;
        QTest::newRow("only stop armed during a manual recording")
            << true << true << false << false << 60 << true << -1 << QStringList{"stop"} << false << false << false
            << true;
        QTest::newRow("stop due with nothing recording: waits")
            << true << false << false << false << 60 << true << -1 << none << false << true << false << true;
        QTest::newRow("failed start: box cleared, Record held")
            << true << false << true << true << -1 << false << 300 << QStringList{"record"} << false << false << true
            << true;
        QTest::newRow("start alone, unarmed stop moment past: recording goes on, clock stops")
            << true << false << false << true << -10 << false << -5 << QStringList{"record"} << false << false
            << false << false;
    }
    void tickDecisions()
    {
        QFETCH(bool, connected);
        QFETCH(bool, recording);
        QFETCH(bool, recordFails);
        QFETCH(bool, startArmed);
        QFETCH(int, startOffset);
        QFETCH(bool, stopArmed);
        QFETCH(int, stopOffset);
        QFETCH(QStringList, ran);

        TestClock clock(T0);
        TSchedule s;
        arm(s, startArmed, T0.addSecs(startOffset), stopArmed, T0.addSecs(stopOffset));
        Window w;
        w.clock = &clock;
        w.connected = connected;
        w.recording = recording;
        w.recordFails = recordFails;
        tick(s, clock.now(), w.commands());

        QStringList did;
        for (const auto &r : std::as_const(w.ran))
            did << r.first;
        QCOMPARE(did, ran);
        QTEST(s.startArmed(), "startStillArmed");
        QTEST(s.stopArmed(), "stopStillArmed");
        QTEST(w.held, "held");
        QTEST(w.statusClock, "statusClock");
        // A second tick repeats nothing that fired.
        tick(s, clock.now(), w.commands());
        QCOMPARE(w.ran.size(), ran.size());
    }

    // Start armed while disconnected fires at the first tick after connecting.
    void startWaitsForConnection()
    {
        TestClock clock(T0);
        TSchedule s;
        arm(s, true, T0.addSecs(10), false, T0.addSecs(3600));
        Window w;
        w.clock = &clock;
        w.connected = false;
        runFor(s, clock, w, 60);
        QVERIFY(w.ran.isEmpty());
        QVERIFY(s.startArmed());
        w.connected = true;
        runFor(s, clock, w, 1);
        QCOMPARE(w.ran.size(), 1);
        QCOMPARE(w.ran[0].second, T0.addSecs(60).addMSecs(500));
    }

    // An armed start waits behind a manual recording; stopping that recording ends the schedule,
    // so the start never fires although its box stays checked.
    void startArmedDuringManualRecordingNeverFires()
    {
        TestClock clock(T0);
        TSchedule s;
        arm(s, true, T0.addSecs(5), false, T0.addSecs(3600));
        Window w;
        w.clock = &clock;
        w.recording = true;
        runFor(s, clock, w, 20);
        w.commands().stop(); // the user's Stop
        runFor(s, clock, w, 20);
        QCOMPARE(w.ran.size(), 1);
        QCOMPARE(w.ran[0].first, QStringLiteral("stop"));
        QVERIFY(s.startArmed());
    }

    // The machine sleeps through both moments: the first tick after waking starts and stops.
    void clockJumpFiresAtNextTick()
    {
        TestClock clock(T0);
        TSchedule s;
        arm(s, true, T0.addSecs(3600), true, T0.addSecs(7200));
        Window w;
        w.clock = &clock;
        runFor(s, clock, w, 2);
        QVERIFY(w.ran.isEmpty());
        clock.advanceSecs(3 * 3600);
        runFor(s, clock, w, 1);
        QCOMPARE(w.ran.size(), 2);
        QCOMPARE(w.ran[0].second, w.ran[1].second);

        // A jump that only passes the start records at once and stops on time later.
        clock.set(T0.addSecs(4 * 3600));
        TSchedule s2;
        arm(s2, true, clock.now().addSecs(600), true, clock.now().addSecs(1800));
        Window w2;
        w2.clock = &clock;
        const QDateTime armedAt = clock.now();
        clock.advanceSecs(900);
        runFor(s2, clock, w2, 3600);
        QCOMPARE(w2.ran.size(), 2);
        QCOMPARE(w2.ran[0].second, armedAt.addSecs(900).addMSecs(500));
        QCOMPARE(w2.ran[1].second, armedAt.addSecs(1800).addMSecs(500));
    }

    // The dialog: groups follow their boxes, moments are proposed only while unarmed, Cancel keeps
    // the edits in force without changing the panel, OK writes the panel.
    // OK arms the schedule when a moment is armed and ends it when none is; Cancel leaves it as it
    // was, also with a box cleared meanwhile.
    void armedByOk()
    {
        TestClock clock(T0);
        TSchedule s;
        TScheduleForm form(&s);
        QSignalSpy changes(&s, &TSchedule::runningChanged);
        form.show();
        form.Button1->click();
        QVERIFY(!s.running());
        form.show();
        form.CheckBox2->click();
        form.Button1->click();
        QVERIFY(s.running());
        form.show();
        form.CheckBox2->click();
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(s.running());
        form.show();
        form.Button1->click();
        QVERIFY(!s.running());
        QCOMPARE(changes.count(), 2);
    }

    void dialogAndPanel()
    {
        TestClock clock(T0);
        TSchedule s;
        TScheduleForm form(&s);
        QLabel now, startCaption, start, stopCaption, stop;
        bindPanel(&s, momentText, &now, &startCaption, &start, &stopCaption, &stop);
        QVERIFY(form.CheckBox1->isEnabled() && form.CheckBox2->isEnabled());
        for (QWidget *w : {static_cast<QWidget *>(form.DateTimePicker1), static_cast<QWidget *>(form.DateTimePicker2),
                           static_cast<QWidget *>(form.DateTimePicker3), static_cast<QWidget *>(form.DateTimePicker4),
                           static_cast<QWidget *>(form.ComboBox1), static_cast<QWidget *>(form.Button3)})
            QVERIFY(!w->isEnabled());
        QCOMPARE(form.ComboBox1->count(), 12);
        QCOMPARE(form.DateTimePicker1->displayFormat().size(), 10);

        form.show();
        form.CheckBox1->click();
        QVERIFY(form.DateTimePicker1->isEnabled() && form.DateTimePicker2->isEnabled());
        QVERIFY(!form.DateTimePicker3->isEnabled());
        form.Button1->click();
        QCOMPARE(start.text(), momentText(T0.addSecs(180)));
        QVERIFY(start.isEnabled() && startCaption.isEnabled());
        QCOMPARE(stop.text(), QStringLiteral("-"));
        QVERIFY(!stop.isEnabled() && !stopCaption.isEnabled());

        // Shown again later: the armed start keeps its moment, the stop is proposed afresh.
        clock.advanceSecs(60);
        form.show();
        QCOMPARE(s.startMoment(), T0.addSecs(180));
        QCOMPARE(s.stopMoment(), T0.addSecs(360));
        form.DateTimePicker2->setTime(QTime(9, 10, 0));
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isHidden());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(s.startMoment(), QDateTime(T0.date(), QTime(9, 10, 0)));
        QCOMPARE(start.text(), momentText(T0.addSecs(180)));

        // The timer disarming a box unchecks it in the dialog and disables its group.
        ScheduleCommands c;
        c.recordAvailable = [] { return true; };
        c.stopAvailable = [] { return false; };
        c.holdRecord = c.record = c.stop = c.stopStatusClock = [] {};
        tick(s, QDateTime(T0.date(), QTime(9, 10, 1)), c);
        QVERIFY(!form.CheckBox1->isChecked());
        QVERIFY(!form.DateTimePicker1->isEnabled());
        QCOMPARE(now.text(), momentText(QDateTime(T0.date(), QTime(9, 10, 1))));

        // "Set Stop Time" without a chosen duration leaves the stop moment alone.
        form.show();
        form.CheckBox2->click();
        const QDateTime before = s.stopMoment();
        form.ComboBox1->setCurrentIndex(-1);
        form.Button3->click();
        QCOMPARE(s.stopMoment(), before);
        form.ComboBox1->setCurrentIndex(11); // "4 Hours"
        form.Button3->click();
        QCOMPARE(s.stopMoment(), s.startMoment().addSecs(4 * 3600));
        form.Button1->click();
        QCOMPARE(stop.text(), momentText(s.stopMoment()));
    }
};

QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
