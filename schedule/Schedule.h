#pragma once
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;

namespace schedule {

// The choices of the "Set Stop Time" list, in list order.
struct Duration {
    const char *caption; // untranslated
    int seconds;
};
const QList<Duration> &durations();
constexpr int DefaultDurationIndex = 1; // "2 Minutes"

// The schedule of the main window: the start and stop moments with their armed flags, the
// duration picked for "Set Stop Time", and what the schedule panel shows. The dialog edits it
// and follows it, the panel follows it, the schedule timer acts on it. UI thread only.
class TSchedule : public QObject {
    Q_OBJECT
public:
    explicit TSchedule(QObject *parent = nullptr);

    bool startArmed() const { return m_startArmed; }
    bool stopArmed() const { return m_stopArmed; }
    // Local date-times in whole seconds.
    QDateTime startMoment() const { return m_start; }
    QDateTime stopMoment() const { return m_stop; }
    int durationIndex() const { return m_durationIndex; } // -1: none chosen

    void setStartArmed(bool armed);
    void setStopArmed(bool armed);
    void setStartMoment(const QDateTime &moment);
    void setStopMoment(const QDateTime &moment);
    void setDurationIndex(int index);

    // The dialog is about to show: a moment that is not armed is proposed afresh, the start three
    // and the stop five minutes after now. An armed moment keeps its value.
    void proposeMoments(const QDateTime &now);
    // "Set Stop Time": stop = start (armed or not) + the chosen duration; nothing without a choice.
    void setStopTime();
    // "OK": the panel lines take the armed moments, and the schedule runs when a moment is armed
    // (stops otherwise). Returns whether it runs.
    bool confirm();

    // Armed: the schedule timer runs, from an OK with a moment armed until a Stop command, an OK
    // with none armed, or the exit. Moments that have fired leave it running.
    bool running() const { return m_running; }
    void setRunning(bool running);

    // Panel lines: "Now" refreshed at every tick; "Start"/"Stop" set by confirm(). An invalid
    // value is a line that is not armed: shown as "-" and disabled.
    QDateTime panelNow() const { return m_panelNow; }
    QDateTime panelStart() const { return m_panelStart; }
    QDateTime panelStop() const { return m_panelStop; }
    void setPanelNow(const QDateTime &now);

Q_SIGNALS:
    void changed();
    void runningChanged(bool running);

private:
    bool m_running = false;
    bool m_startArmed = false;
    bool m_stopArmed = false;
    QDateTime m_start;
    QDateTime m_stop;
    int m_durationIndex = DefaultDurationIndex;
    QDateTime m_panelNow;
    QDateTime m_panelStart;
    QDateTime m_panelStop;
};

// What the schedule timer needs of the main window: the Record and Stop commands and whether the
// window's state allows them now.
struct ScheduleCommands {
    std::function<bool()> recordAvailable; // Record may run: connected, not recording, not held
    std::function<bool()> stopAvailable;   // a recording (running or paused) can be stopped
    std::function<void()> holdRecord;      // Record stays disabled from now on (until recording or disconnect)
    std::function<void()> record;          // ToolButton4Click
    std::function<void()> stop;            // ToolButton9Click; ends the schedule timer
    std::function<void()> stopStatusClock; // Timer2
};

// One tick of the schedule timer at `now`. A moment fires when now is strictly later than it; a
// moment whose command is not available now stays armed and is tried again at the next tick.
// Once now is past both moments (armed or not) the status clock stops and both are disarmed.
void tick(TSchedule &schedule, const QDateTime &now, const ScheduleCommands &commands);

// Keeps the schedule panel's value labels (and their captions) in step with the schedule; `text`
// writes a moment as the window shows date-times.
using MomentText = std::function<QString(const QDateTime &)>;
void bindPanel(TSchedule *schedule, const MomentText &text, QLabel *now, QLabel *startCaption, QLabel *start,
               QLabel *stopCaption, QLabel *stop);

} // namespace schedule
