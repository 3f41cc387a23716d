#pragma once
#include "files/FileListView.h"
#include "files/FilesPanel.h"
#include "grabber/TVideoGrabber.h"

#include <QIcon>
#include <QList>
#include <QToolButton>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSlider;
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


// Command states of the main window; setCommandState stores the state and every control follows.
enum class CommandState { Disconnected, Connected, Recording, Paused };

// A toolbar button that shows one picture of an image list by index, like the tool bars the
// commands were designed on: the connect command tells its state by ImageIndex() == 5.
class TToolButton : public QToolButton {
    Q_OBJECT
public:
    TToolButton(const QList<QIcon> *images, QWidget *parent);
    int ImageIndex() const { return m_index; }
    void setImageIndex(int index);

protected:
    // Draws the caption without its surrounding blanks (" Settings  " was padded for another
    // font); text() keeps the caption as given.
    void paintEvent(QPaintEvent *event) override;

private:
    const QList<QIcon> *m_images;
    int m_index = -1;
};

// The main window: toolbar, menus, video area with its overlay panels, output folder strip,
// tray icon and the timers the commands drive. It owns every command; the handlers stay thin
// and call into the folders that do the work.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool splash = true;     // show the about box as the start-up splash during creation
        bool trayIcon = true;   // create the notification-area icon
    };
    explicit TForm1(QWidget *parent = nullptr) : TForm1(Options(), parent) {}
    explicit TForm1(Options options, QWidget *parent = nullptr);
    ~TForm1() override;

    // The one place that moves the controls between the command states.
    void setCommandState(CommandState state);
    CommandState commandState() const { return m_commandState; }
    // Connected, recording or paused.
    bool isConnected() const;
    // A recording runs or is paused (its file name is set).
    bool isRecording() const;
    // The Record command is open: connected, not recording, not held by the schedule.
    bool recordEnabled() const { return m_commandState == CommandState::Connected && !RecordHeldBySchedule; }

    // The recording and snapshot figures of the run; the toolbar, menus, tray, time label and
    // title follow it.
    capture::RecordingSession *Session;
    // A camera is being opened for the connect command: the command waits for its answer.
    bool isOpening() const { return m_opening; }

    // Image lists: toolbar (11 icons, 40 x 40), tray (5), tray menu (7), title-bar item.
    QList<QIcon> sAlphaImageList1;
    QList<QIcon> TrayIcon;
    QList<QIcon> TrayPopMenuIcon;
    QIcon TitleImage;

    // Menu strip.
    QFrame *sPanel2;
    QMenuBar *MainMenu1;
    QLabel *TimeLabel;
    QToolButton *TitleButton; // stands in for the title-bar item; releasing it opens TitleMenu

    // Toolbar.
    QWidget *sToolBar1;
    TToolButton *ToolButton1;  // Connect / Unlink
    TToolButton *ToolButton4;  // Record
    TToolButton *ToolButton13; // Pause / Resume
    TToolButton *ToolButton9;  // Stop
    TToolButton *ToolButton3;  // Snapshot
    TToolButton *ToolButton11; // Settings
    TToolButton *ToolButton14; // Keybord
    TToolButton *ToolButton8;  // Schedule
    TToolButton *ToolButton2;  // Mark

    // Main menu items.
    QAction *Connect1, *Recorder1, *Pause1, *Stop1, *Snapshot1, *Exit1;
    QAction *VideoSettings1, *ImageSettings1, *SizeSettings1, *Keybord1, *Schedule1;
    QAction *SubmitQuestion1, *OtherProducts1, *HomePage1, *CheckUpdate1, *About1;

    // Title menu.
    QMenu *TitleMenu;
    QAction *SubmitQuestionorBug2, *w2, *P1, *C2, *A4;

    // Tray icon and its menu.
    QSystemTrayIcon *CoolTrayIcon1 = nullptr;
    QMenu *PopupMenu7;
    QAction *Record1, *Pause2, *Stop2, *ShowWindow, *O1, *Exit2;

    // Video area and what lies over it.
    QFrame *Panel7;
    TVideoGrabber *VideoGrabber1; // the capture component: preview, recording, snapshots
    QLabel *Image1;         // idle picture, 640 x 480
    QFrame *Panel4;         // small button that opens the schedule panel
    QToolButton *SpeedButton14;
    QLabel *Image4;
    QFrame *Panel11;        // schedule panel
    QLabel *Label16, *Label17, *Label18, *Label20, *Label21;
    QToolButton *SpeedButton15, *SpeedButton16;
    QFrame *Panel5;         // small button that opens the audio panel
    QToolButton *SpeedButton13;
    QFrame *Panel3;         // audio panel
    QProgressBar *ProgressBar1;
    QSlider *TrackBar1;
    QToolButton *SpeedButton11;
    QCheckBox *CheckBox1;
    QToolButton *SpeedButton12;
    files::TFilesPanel *Panel6;     // files panel: created hidden, never shown
    files::TFileListView *ListView1; // the file list in it
    files::TFileCommands *FileCommands; // its commands and context menu PopupMenu5
    QFrame *Panel8;         // status bar holder: created hidden, never shown
    QList<QLabel *> StatusBar1; // its four panels: start time, elapsed time, file counts, spare

    // Output folder strip.
    QFrame *Panel12;
    QLineEdit *Edit1;
    QToolButton *SpeedButton6; // choose another output folder
    QToolButton *SpeedButton7; // open the output folder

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
    // Commands; menu, tray and hotkey callers perform these same handlers.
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

    // The audio panel.

    // The show-instance request of a second start: restore a minimised window, otherwise bring a
    // visible, enabled window to the front. A window hidden in the tray stays hidden.
    void showInstance();

    // Global hotkeys: the table goes to the key grabber at every show of the window and after the
    // hotkey dialog; it is taken away while the dialog is open and when the window goes.
    void InstallKeyboardHook();
    void RemoveKeyboardHook();
    // Runs the command of a hotkey entry (0 Record, 1 Stop, 2 Pause/Resume, 3 Snapshot) when the
    // controls' state allows it.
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
    // Set when the schedule is about to perform Record: the Record controls stay disabled until
    // a recording starts or the webcam is disconnected, also when the start fails.
    bool RecordHeldBySchedule = false;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createImageLists();
    void createMenus();
    QWidget *createMenuStrip();
    QWidget *createToolbar();
    QWidget *createVideoArea();
    void createCaptureView();
    void createOverlayPanels();
    QWidget *createOutputStrip();
    void createTimers();
    void createTrayIcon();
    void createRecordingSession();
    // Shows the session's time, title, pause picture and tray picture.
    void followRecordingDisplay();
    // A refusal or failure: a message box, or a tray message while the window is hidden in the tray.
    void tellUser(const QString &text);
    void createSchedule();
    TToolButton *addToolButton(QWidget *bar, const char *name, const QString &caption, int image);

    void FormCreate(const Options &options);
    // A key of the hotkey table was pressed, auto-repeated or released, whichever window has the focus.
    void HookKeyMessage(const keyhook::HookKeyEvent &event);
    void FormShow();
    void FormClose(QCloseEvent *event);
    bool runCloseAsk();

    // Shows the capture view (connected) or the idle picture (disconnected) in the video area.
    void showCaptureView(bool capture);
    void createSettingForm();
    void setOpening(bool opening);

    CommandState m_commandState = CommandState::Disconnected;
    bool m_opening = false;
};
