#pragma once
#include "capture/RecordingSession.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <array>
#include <functional>

class QAction;

namespace app {

enum class Connection { Disconnected, Connecting, Connected };

// Everything the look and the enabled state of the main window's commands depend on, in one
// value. Each part has one owner that the window observes: the connection is the window's (the
// connect command and the camera's answers), the recording phase the recording session's, the
// armed schedule the schedule's. The hold is the schedule's start keeping Record closed until its
// recording runs or the camera goes, also when that start fails.
struct CommandState {
    using Phase = capture::RecordingSession::Phase;
    Connection connection = Connection::Disconnected;
    Phase recording = Phase::Idle;
    bool scheduleArmed = false;
    bool recordHeld = false;

    bool connected() const { return connection == Connection::Connected; }
    bool recordingOrPaused() const { return recording != Phase::Idle; }
    bool operator==(const CommandState &) const = default;
};

// The main window's commands, one object each: the action that the toolbar button, the main
// menu item and the panel button show, and for the recording commands and Exit the tray menu's
// own item (its pictures differ, and its Record stays open while disconnected). Every action of a
// command runs the same handler; the enabled state, caption and picture of all of them follow the
// one state value, set only through setState.
class TCommands : public QObject {
    Q_OBJECT
public:
    enum Id { Connect, Record, PauseResume, Stop, Snapshot, Settings, Adjust, Size, Keyboard, Schedule, Mark, Exit, Count };

    // toolbarImages: 11 pictures (0 record, 1 stop, 2 pause, 3 alternate pause, 4 connect,
    // 5 unlink, 6 snapshot, 7 settings, 8 keyboard, 9 schedule, 10 mark); trayImages: the tray
    // menu's 7 (0 record, 1 stop, 2 pause, 3 resume, 4 exit, ...). Both outlive this object.
    TCommands(const QList<QIcon> &toolbarImages, const QList<QIcon> &trayImages, QObject *parent = nullptr);

    // Toolbar and main menu (and the schedule panel's button for Schedule).
    QAction *action(Id id) const { return m_actions[id]; }
    // The tray menu's item of Record, PauseResume, Stop and Exit; null for the others.
    QAction *trayItem(Id id) const { return m_trayItems[id]; }

    // Every caption a command's action shows on a toolbar button in one state or another
    // ("Connect" and "Unlink"), in the user's language.
    QStringList captions(const QAction *action) const;

    // What the command does, whichever of its actions is triggered.
    void bind(Id id, std::function<void()> handler);
    // A performed click: the handler runs whatever the action shows, for callers that checked
    // their own condition first (the schedule's start, which holds Record before it runs it).
    void perform(Id id);

    const CommandState &state() const { return m_state; }
    // A recording runs on an open camera (the grabber opens it for a recording started while
    // disconnected), and a hold ends with a recording or a disconnect; then every action follows.
    void setState(CommandState state);
    // The Pause/Resume button's picture (2, or 3 while blinking in a pause): the status display's.
    void setPauseImage(int index);

    // The rules: whether a command's action, and its tray item, is open in a state.
    static bool enabled(Id id, const CommandState &state);
    static bool trayEnabled(Id id, const CommandState &state);

Q_SIGNALS:
    void stateChanged(const app::CommandState &state, const app::CommandState &previous);

private:
    void follow();
    void setImage(QAction *action, const QList<QIcon> &images, int index);

    const QList<QIcon> &m_toolbarImages;
    const QList<QIcon> &m_trayImages;
    std::array<QAction *, Count> m_actions{};
    std::array<QAction *, Count> m_trayItems{};
    std::array<std::function<void()>, Count> m_handlers;
    CommandState m_state;
    int m_pauseImage = 2;
};

} // namespace app
