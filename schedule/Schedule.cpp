/*
 * Keeps the schedule's state, fires its two moments and mirrors them on labels. The setters ignore
 * an unchanged value and otherwise emit a signal; bindPanel() rewrites the labels on changed().
 * confirm() copies the armed moments to the panel and switches running on or off. tick() then
 * disarms a moment as it fires, but itself leaves the panel's start and stop and the running flag
 * as they are.
 */
#include "schedule/Schedule.h"

#include <QLabel>

namespace schedule {

namespace {
// Cuts the milliseconds, 10:00:05.730 to 10:00:05, so moments within the same second compare equal
// in the setters and signal no change.
QDateTime wholeSeconds(const QDateTime &moment)
{
    QDateTime t = moment;
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}
} // namespace

const QList<Duration> &durations()
{
    // Translated where they are shown.
    static const QList<Duration> list{
        {QT_TRANSLATE_NOOP("schedule", "1 Minute"), 60},
        {QT_TRANSLATE_NOOP("schedule", "2 Minutes"), 120},
        {QT_TRANSLATE_NOOP("schedule", "5 Minutes"), 300},
        {QT_TRANSLATE_NOOP("schedule", "10 Minutes"), 600},
        {QT_TRANSLATE_NOOP("schedule", "15 Minutes"), 900},
        {QT_TRANSLATE_NOOP("schedule", "20 Minutes"), 1200},
        {QT_TRANSLATE_NOOP("schedule", "30 Minutes"), 1800},
        {QT_TRANSLATE_NOOP("schedule", "45 Minutes"), 2700},
        {QT_TRANSLATE_NOOP("schedule", "1 Hour"), 3600},
        {QT_TRANSLATE_NOOP("schedule", "2 Hours"), 7200},
        {QT_TRANSLATE_NOOP("schedule", "3 Hours"), 10800},
        {QT_TRANSLATE_NOOP("schedule", "4 Hours"), 14400},
    };
    return list;
}

TSchedule::TSchedule(QObject *parent) : QObject(parent) {}

void TSchedule::setStartArmed(bool armed)
{
    if (m_startArmed == armed)
        return;
    m_startArmed = armed;
    Q_EMIT changed();
}

void TSchedule::setStopArmed(bool armed)
{
    if (m_stopArmed == armed)
        return;
    m_stopArmed = armed;
    Q_EMIT changed();
}

void TSchedule::setStartMoment(const QDateTime &moment)
{
    const QDateTime t = wholeSeconds(moment);
    if (t == m_start)
        return;
    m_start = t;
    Q_EMIT changed();
}

void TSchedule::setStopMoment(const QDateTime &moment)
{
    const QDateTime t = wholeSeconds(moment);
    if (t == m_stop)
        return;
    m_stop = t;
    Q_EMIT changed();
}

void TSchedule::setDurationIndex(int index)
{
    // Accepts -1 for no choice and 0 to 11 for the twelve entries; with another index the earlier
    // choice stays.
    if (index < -1 || index >= durations().size() || index == m_durationIndex)
        return;
    m_durationIndex = index;
    Q_EMIT changed();
}

void TSchedule::proposeMoments(const QDateTime &now)
{
    if (!m_startArmed)
        setStartMoment(now.addSecs(3 * 60));
    if (!m_stopArmed)
        setStopMoment(now.addSecs(5 * 60));
}

void TSchedule::setStopTime()
{
    if (m_durationIndex < 0)
        return;
    // With the start at 10:03:00 and index 1, 120 seconds are added and the stop becomes 10:05:00.
    setStopMoment(m_start.addSecs(durations().at(m_durationIndex).seconds));
}

bool TSchedule::confirm()
{
    m_panelStart = m_startArmed ? m_start : QDateTime();
    m_panelStop = m_stopArmed ? m_stop : QDateTime();
    // Sent even if nothing differs, and before setRunning(), so the panel is up to date when
    // runningChanged() goes out.
    Q_EMIT changed();
    setRunning(m_startArmed || m_stopArmed);
    return m_running;
}

void TSchedule::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}

void TSchedule::setPanelNow(const QDateTime &now)
{
    if (now == m_panelNow)
        return;
    m_panelNow = now;
    Q_EMIT changed();
}

void tick(TSchedule &schedule, const QDateTime &now, const ScheduleCommands &commands)
{
    schedule.setPanelNow(now);
    // Copied before a command runs: if its event loop lets the moments be edited, this tick still
    // compares with the old ones.
    const QDateTime start = schedule.startMoment();
    const QDateTime stop = schedule.stopMoment();

    // Each box is cleared before its command runs: the command may show a message box whose
    // event loop lets this timer tick again, and the moment must not fire twice.
    if (schedule.startArmed() && now > start && commands.recordAvailable()) {
        commands.holdRecord();
        schedule.setStartArmed(false);
        commands.record();
    }
    // Comes after the start, so if one tick finds both moments past, it records first and then
    // asks whether that can be stopped.
    if (schedule.stopArmed() && now > stop && commands.stopAvailable()) {
        schedule.setStopArmed(false);
        commands.stop();
    }
    // This also ends the retries: with start 10:00:00 and stop 10:05:00, a Record still
    // unavailable at 10:05:01 is given up.
    if (now > start && now > stop) {
        commands.stopStatusClock();
        schedule.setStartArmed(false);
        schedule.setStopArmed(false);
    }
}

void bindPanel(TSchedule *schedule, const MomentText &text, QLabel *now, QLabel *startCaption, QLabel *start,
               QLabel *stopCaption, QLabel *stop)
{
    auto line = [text](const QDateTime &moment) { return moment.isValid() ? text(moment) : QStringLiteral("-"); };
    auto follow = [=] {
        now->setText(line(schedule->panelNow()));
        const bool startOn = schedule->panelStart().isValid();
        start->setText(line(schedule->panelStart()));
        start->setEnabled(startOn);
        startCaption->setEnabled(startOn);
        const bool stopOn = schedule->panelStop().isValid();
        stop->setText(line(schedule->panelStop()));
        stop->setEnabled(stopOn);
        stopCaption->setEnabled(stopOn);
    };
    // The connection ends with the label given as context, so the other four labels must live as
    // long as that one.
    QObject::connect(schedule, &TSchedule::changed, now, follow);
    // Fills the labels at once, as no signal may come for a while.
    follow();
}

} // namespace schedule
