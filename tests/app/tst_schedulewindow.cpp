#include "Clock.h"
#include "FileTexts.h"
#include "Schedule.h"
#include "TForm1.h"
#include "TScheduleForm.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <memory>

namespace {
std::unique_ptr<TForm1> makeForm()
{
    TForm1::Options options;
    options.splash = false;
    options.trayIcon = false;
    return std::make_unique<TForm1>(options);
}

// Runs the schedule command; while its dialog is open, `edit` acts on it.
void runScheduleCommand(TForm1 &form, const std::function<void(TScheduleForm &)> &edit)
{
    QTimer::singleShot(0, &form, [&form, edit] { edit(*form.ScheduleForm); });
    form.ToolButton8Click();
}
} // namespace

// The schedule on the main window: the command, the panel, the schedule timer and the Record hold.
class TestScheduleWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandPanelAndTimer()
    {
        TempHome home;
        const QDateTime start(QDate(2026, 5, 1), QTime(20, 0, 0));
        program::Clock::setForTest(start);
        auto resetClock = qScopeGuard([] { program::Clock::resetForTest(); });
        auto form = makeForm();
        form->setCommandState(CommandState::Connected);
        QVERIFY(!form->Panel4->isHidden() && form->Panel11->isHidden());
        QVERIFY(!form->Timer6->isActive());
        QCOMPARE(form->Timer6->interval(), 500);

        // Cancel with nothing armed: the small button stays.
        runScheduleCommand(*form, [](TScheduleForm &d) { d.Button2->click(); });
        QVERIFY(!form->Timer6->isActive());
        QVERIFY(form->Panel11->isHidden() && !form->Panel4->isHidden());

        runScheduleCommand(*form, [](TScheduleForm &d) {
            d.CheckBox1->click();
            d.Button1->click();
        });
        QVERIFY(form->Timer6->isActive());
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
        form->setCommandState(CommandState::Connected);
        QVERIFY(!form->ToolButton4->isEnabled());
        form->setCommandState(CommandState::Disconnected);
        form->setCommandState(CommandState::Connected);
        QVERIFY(form->ToolButton4->isEnabled());

        // Stop ends the schedule.
        QVERIFY(form->Timer6->isActive());
        form->ToolButton9Click();
        QVERIFY(!form->Timer6->isActive());

        // OK with both boxes clear stops the timer and shows the small button again.
        runScheduleCommand(*form, [](TScheduleForm &d) {
            d.CheckBox2->click();
            d.Button1->click();
        });
        QVERIFY(form->Timer6->isActive());
        runScheduleCommand(*form, [](TScheduleForm &d) {
            d.CheckBox2->click();
            d.Button1->click();
        });
        QVERIFY(!form->Timer6->isActive());
        QVERIFY(form->Panel11->isHidden() && !form->Panel4->isHidden());
    }
};

ORVINTA_TEST(TestScheduleWindow)
#include "tst_schedulewindow.moc"
