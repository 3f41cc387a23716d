/*
 * Builds a dialog with a start group and a stop group whose controls write into a shared TSchedule
 * as soon as the user changes them. The date and time pickers go through takeStart() and
 * takeStop(), which join a date and a time into one moment, while the check boxes, the duration
 * list and Button3 are wired straight to the schedule. In the other direction, the schedule's
 * changed signal runs follow(), which repaints the controls with their signals blocked. The
 * schedule holds the only copy of the values, so the dialog has nothing to collect when it closes.
 */
#include "schedule/TScheduleForm.h"
#include "platform/desktop/Clock.h"
#include "platform/ui/Accessible.h"
#include "schedule/Schedule.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

using schedule::TSchedule;

namespace {
// The name becomes the object name and is read as Latin-1, so keep it plain ASCII.
QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDisplayFormat(QStringLiteral("yyyy/MM/dd")); // ten characters, as the entry mask asks
    e->setCalendarPopup(true);
    return e;
}

// Seconds are part of the format, so a moment can be set to the second.
QTimeEdit *timeEdit(QWidget *parent, const char *name)
{
    auto *e = new QTimeEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

// The schedule is not owned and must not be null: the connections and the closing follow() use it
// at once, and later events keep using it.
TScheduleForm::TScheduleForm(TSchedule *schedule, QWidget *parent) : QDialog(parent), m_schedule(schedule)
{
    setObjectName(QStringLiteral("ScheduleForm"));
    //: Window title: when recordings start and stop
    setWindowTitle(tr("Schedule"));
    // Takes away only the "?" title bar button and leaves the other window flags as QDialog set
    // them.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The box has no title of its own; the check box in its first row serves as one.
    auto *startBox = new QGroupBox(this);
    CheckBox1 = checkBox(startBox, "CheckBox1", tr("Set Recording Start"));
    DateTimePicker1 = dateEdit(startBox, "DateTimePicker1");
    QLabel *startDateLabel = ui::captionFor(DateTimePicker1, tr("Date"));
    DateTimePicker2 = timeEdit(startBox, "DateTimePicker2");
    QLabel *startTimeLabel = ui::captionFor(DateTimePicker2, tr("Time"));
    auto *startGrid = new QGridLayout(startBox);
    startGrid->addWidget(CheckBox1, 0, 0, 1, 2);
    startGrid->addWidget(startDateLabel, 1, 0);
    startGrid->addWidget(DateTimePicker1, 1, 1);
    startGrid->addWidget(startTimeLabel, 2, 0);
    startGrid->addWidget(DateTimePicker2, 2, 1);
    // What follow() greys out while the start is not armed. CheckBox1 must stay out of this list,
    // or the user could not arm the start again after switching it off.
    m_startGroup = {startDateLabel, DateTimePicker1, startTimeLabel, DateTimePicker2};

    auto *stopBox = new QGroupBox(this);
    CheckBox2 = checkBox(stopBox, "CheckBox2", tr("Set Recording Stop"));
    DateTimePicker3 = dateEdit(stopBox, "DateTimePicker3");
    QLabel *stopDateLabel = ui::captionFor(DateTimePicker3, tr("Date"));
    DateTimePicker4 = timeEdit(stopBox, "DateTimePicker4");
    QLabel *stopTimeLabel = ui::captionFor(DateTimePicker4, tr("Time"));
    ComboBox1 = new QComboBox(stopBox);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // A duration's place in the list is its index in schedule::durations(), and that index is what
    // setDurationIndex() gets, so the items must be added in that order, without sorting or
    // skipping.
    for (const schedule::Duration &d : schedule::durations())
        ComboBox1->addItem(QCoreApplication::translate("schedule", d.caption));
    //: Button: set the stop time from the start time and the chosen duration
    Button3 = new QPushButton(tr("Set Stop Time"), stopBox);
    Button3->setObjectName(QStringLiteral("Button3"));
    // With auto-default off, Button3 does not take over as the default button when it has the
    // focus, so Enter still means OK.
    Button3->setAutoDefault(false);
    auto *stopGrid = new QGridLayout(stopBox);
    stopGrid->addWidget(CheckBox2, 0, 0, 1, 2);
    stopGrid->addWidget(stopDateLabel, 1, 0);
    stopGrid->addWidget(DateTimePicker3, 1, 1);
    stopGrid->addWidget(stopTimeLabel, 2, 0);
    stopGrid->addWidget(DateTimePicker4, 2, 1);
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(ComboBox1, 1);
    durationRow->addWidget(Button3);
    stopGrid->addLayout(durationRow, 3, 0, 1, 2);
    // CheckBox2 is left out for the same reason as CheckBox1 above. The duration list and its
    // button are in, so a stop time can be computed only while the stop is armed.
    m_stopGroup = {stopDateLabel, DateTimePicker3, stopTimeLabel, DateTimePicker4, ComboBox1, Button3};

    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(tr("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(startBox);
    layout->addWidget(stopBox);
    layout->addLayout(buttons);

    connect(CheckBox1, &QCheckBox::toggled, m_schedule, &TSchedule::setStartArmed);
    connect(CheckBox2, &QCheckBox::toggled, m_schedule, &TSchedule::setStopArmed);
    // For a screen reader, which does not see the group a picker sits in.
    DateTimePicker1->setAccessibleName(tr("Start date"));
    DateTimePicker2->setAccessibleName(tr("Start time"));
    DateTimePicker3->setAccessibleName(tr("Stop date"));
    DateTimePicker4->setAccessibleName(tr("Stop time"));
    //: For a screen reader: what the list beside "Set Stop Time" chooses
    ComboBox1->setAccessibleDescription(tr("Recording length"));

    // Either half of a moment may change alone. The slots take no arguments and read both pickers,
    // so the date or time carried by the signal is dropped.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TScheduleForm::takeStart);
    connect(DateTimePicker2, &QTimeEdit::timeChanged, this, &TScheduleForm::takeStart);
    connect(DateTimePicker3, &QDateEdit::dateChanged, this, &TScheduleForm::takeStop);
    connect(DateTimePicker4, &QTimeEdit::timeChanged, this, &TScheduleForm::takeStop);
    // Connected after the list was filled: adding the first item to an empty combo box selects it,
    // and that signal would have overwritten the schedule's duration with index 0.
    connect(ComboBox1, &QComboBox::currentIndexChanged, m_schedule, &TSchedule::setDurationIndex);
    connect(Button3, &QPushButton::clicked, m_schedule, &TSchedule::setStopTime);
    connect(Button1, &QPushButton::clicked, this, &TScheduleForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_schedule, &TSchedule::changed, this, &TScheduleForm::follow);
    // Shows the values the schedule already holds, since no changed signal has to come before the
    // first showing.
    follow();
}

// Blocking the signals also protects moments that change in both halves. Going from 01/31 10:00:00
// to 02/01 08:00:00, setDate() would otherwise run takeStart() while the time picker still says
// 10:00:00 and store 02/01 10:00:00 in the schedule.
void TScheduleForm::follow()
{
    // The controls mirror the schedule; their own change signals would write the same values back.
    const QSignalBlocker b1(CheckBox1), b2(CheckBox2), b3(DateTimePicker1), b4(DateTimePicker2),
        b5(DateTimePicker3), b6(DateTimePicker4), b7(ComboBox1);
    CheckBox1->setChecked(m_schedule->startArmed());
    CheckBox2->setChecked(m_schedule->stopArmed());
    DateTimePicker1->setDate(m_schedule->startMoment().date());
    DateTimePicker2->setTime(m_schedule->startMoment().time());
    DateTimePicker3->setDate(m_schedule->stopMoment().date());
    DateTimePicker4->setTime(m_schedule->stopMoment().time());
    ComboBox1->setCurrentIndex(m_schedule->durationIndex());
    for (QWidget *w : std::as_const(m_startGroup))
        w->setEnabled(m_schedule->startArmed());
    for (QWidget *w : std::as_const(m_stopGroup))
        w->setEnabled(m_schedule->stopArmed());
}

// Builds the moment in local time from what both pickers show now.
void TScheduleForm::takeStart()
{
    m_schedule->setStartMoment(QDateTime(DateTimePicker1->date(), DateTimePicker2->time()));
}

void TScheduleForm::takeStop()
{
    m_schedule->setStopMoment(QDateTime(DateTimePicker3->date(), DateTimePicker4->time()));
}

void TScheduleForm::showEvent(QShowEvent *event)
{
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored. Proposing moments then would replace what the user has already entered, so only
    // a showing by the program does it.
    if (!event->spontaneous())
        m_schedule->proposeMoments(program::Clock::now());
    QDialog::showEvent(event);
}

// Nothing is checked: a moment in the past or a stop before the start is taken as it stands.
void TScheduleForm::Button1Click()
{
    // The moments are in the schedule already, so OK only confirms them and then closes.
    m_schedule->confirm();
    accept();
}
