#pragma once
#include "app/Commands.h"
#include "app/MainWindowLayout.h"

#include <QWidget>
#include <functional>

class QSystemTrayIcon;
class QTimer;
class TKeyOptionForm;
class TSettingForm;
class AudioModel;
class TScheduleForm;
namespace files { class TFileCommands; }
namespace schedule { class TSchedule; }
namespace keyhook { class HookKeyEvent; }
namespace capture { class RecordingSession; }

// The main window: its screen areas (built by TMainWindowLayout), the commands and their state,
// the tray icon and the timers the commands drive. The handlers stay thin and call into the
// folders that do the work.
class TForm1 : public QWidget, public TMainWindowLayout {
    Q_OBJECT
public:
    struct Options {
        bool splash = true;     // show the about box as the start-up splash during creation
        bool trayIcon = true;   // create the notification-area icon
    };
    explicit TForm1(QWidget *parent = nullptr) : TForm1(Options(), parent) {}
    explicit TForm1(Options options, QWidget *parent = nullptr);
    ~TForm1() override;

    // The commands with their actions; their state value is the window's command state.
    app::TCommands *Commands;
    // The window's part of that state: the connect command and the camera's answers set it.
    void setConnection(app::Connection connection);
    // Connected, recording or paused.
    bool isConnected() const { return Commands->state().connected(); }
    // A recording runs or is paused (its file name is set).
    bool isRecording() const;

    // The recording and snapshot figures of the run and the recording's state; the commands, time
    // label, title and tray picture follow it.
    capture::RecordingSession *Session;
    // A camera is being opened for the connect command: the command waits for its answer.
    bool isOpening() const { return Commands->state().connection == app::Connection::Connecting; }

    // The tray icon; its menu PopupMenu7 is the layout's.
    QSystemTrayIcon *CoolTrayIcon1 = nullptr;
    // The files panel's commands and its context menu PopupMenu5.
    files::TFileCommands *FileCommands;

    // Timers, all stopped at creation.
    QTimer *FirstRunTimer; // 1000 ms, auto connect
    QTimer *Timer2;        // 1000 ms, status clock
    QTimer *Timer4;        // 100 ms, level meter (the sound model's)
    QTimer *Timer5;        // 500 ms, recording status
    QTimer *Timer6;        // 500 ms, schedule

    // Shows the close-ask dialog and tells whether it closed with OK; tests put their own answer
    // here (empty: the real dialog).
    std::function<bool()> closeAsk;

    // Flags of the run.
    bool windowShown = false;
    bool firstShow = true;
    bool settingsPending = true;

public Q_SLOTS:
    // The commands' handlers: every action of a command (toolbar, menu, tray item) runs its one.
    void ToolButton1Click();  // connect / disconnect
    void ToolButton4Click();  // Record
    void ToolButton13Click(); // Pause / Resume
    void ToolButton9Click();  // Stop
    void ToolButton3Click();  // Snapshot
    void ToolButton11Click(); // settings dialog
    void ToolButton14Click(); // hotkey dialog
    void ToolButton8Click();  // schedule dialog
    void ToolButton2Click();  // watermark dialog
    void ImageSettings1Click(); // the webcam's own property page
    void SizeSettings1Click();  // video format and size
    void CheckUpdate1Click();   // update check, interactive
    void About1Click();
    void SubmitQuestion1Click();
    void OtherProducts1Click();
    void HomePage1Click();
    void Exit1Click();
    void ShowWindowClick();
    void O1Click();             // open the output folder
    void SpeedButton6Click();   // choose another output folder

    void FirstRunTimerTimer();
    void Timer6Timer();         // schedule: fires the armed moments that have come

    // The save-completed notice for a finished recording or a written snapshot, when the setting
    // "Show message when the save completed" is on.
    void ShowSaveNotice(const QString &path);

    // The capture component's reports. The show handler runs the audio one too; the first time
    // after the window is shown it performs the full load of Config.ini.
    void VideoGrabber1VideoDeviceSelected();
    void VideoGrabber1AudioDeviceSelected();
    void VideoGrabber1DeviceLost();
    void VideoGrabber1DeviceArrivalOrRemoval(TArrivalKind kind, int deviceIndex, const QString &deviceName,
                                             TDeviceKind deviceKind);
    // The answer to the connect command's camera opening.
    void VideoGrabber1PreviewStarted(bool Success);

    // The show-instance request of a second start: restore a minimised window, otherwise bring a
    // visible, enabled window to the front. A window hidden in the tray stays hidden.
    void showInstance();

    // Global hotkeys: the table goes to the key grabber at every show of the window and after the
    // hotkey dialog; it is taken away while the dialog is open and when the window goes.
    void InstallKeyboardHook();
    void RemoveKeyboardHook();
    // Triggers the action of a hotkey entry (0 Record, 1 Stop, 2 Pause/Resume, 3 Snapshot); a
    // closed action does nothing.
    void RunHotkeyAction(int index);

    // Runs the quiet update check when CheckUpdateOnStart is on.
    void checkUpdateQuiet();

public:
    // Creates the hotkey dialog, which loads HotKey.ini; start-up does this before the first show.
    void createKeyOptionForm();
    TKeyOptionForm *KeyOptionForm = nullptr;
    // The settings dialog, created with the window and kept for the whole run.
    TSettingForm *SettingForm = nullptr;
    // The sound input: both audio panels and the level meter follow it.
    AudioModel *Audio = nullptr;

    // The schedule, its dialog (created once, hidden between showings) and what the schedule
    // timer asks of this window.
    schedule::TSchedule *Schedule;
    TScheduleForm *ScheduleForm;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createTimers();
    void createTrayIcon();
    void createRecordingSession();
    // Shows the session's time, title, pause picture and tray picture.
    void followRecordingDisplay();
    // A refusal or failure: a message box, or a tray message while the window is hidden in the tray.
    void tellUser(const QString &text);
    void createSchedule();
    void createCommands();
    void connectControls();
    // The controls outside the commands that follow the command state: the panels and the capture
    // view (on a connect or disconnect), the audio "Record" box and the output folder button.
    void followCommandState(const app::CommandState &state, const app::CommandState &previous);
    // The status a screen reader announces (recording, paused, connected...): the name of the
    // time label, whose text stays the time.
    void followStatus(const app::CommandState &state);
    // The session's recording phase: the status timers and the command state follow it.
    void followRecordingPhase(capture::RecordingSession::Phase phase);

    void FormCreate(const Options &options);
    // A key of the hotkey table was pressed, auto-repeated or released, whichever window has the focus.
    void HookKeyMessage(const keyhook::HookKeyEvent &event);
    void FormShow();
    void FormClose(QCloseEvent *event);
    bool runCloseAsk();

    void createSettingForm();
};
