#include "app/TForm1.h"
#include "config/Settings.h"
#include "app/CaptionAnimation.h"
#include "capture/Connect.h"
#include "platform/desktop/Clock.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/AppError.h"
#include "platform/ui/Dialogs.h"
#include "files/FileCommands.h"
#include "files/FileList.h"
#include "files/FileListView.h"
#include "files/FileTexts.h"
#include "files/FilesPanel.h"
#include "hotkeys/HotkeyActions.h"
#include "platform/desktop/ProgramTexts.h"
#include "capture/RecordingSession.h"
#include "schedule/Schedule.h"
#include "app/SingleInstance.h"
#include "app/TAboutForm.h"
#include "app/TCloseAskForm.h"
#include "hotkeys/TKeyOptionForm.h"
#include "files/TOpenFileForm.h"
#include "settings/AudioModel.h"
#include "settings/AudioPanel.h"
#include "settings/GrabberBinding.h"
#include "settings/TSettingForm.h"
#include "schedule/TScheduleForm.h"
#include "update/UpdateCheck.h"
#include "platform/desktop/UrlOpener.h"
#include "capture/WatermarkOverlay.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTimer>
#include <utility>

namespace {
//: Tooltip of the tray icon; %1 is the program's name
QString trayHint() { return TForm1::tr("Click here to show\n%1 window").arg(program::ProductName); }
} // namespace

TForm1::TForm1(Options options, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(program::ProductName);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    ui::setAccessibleRole(this, QAccessible::Window);
    buildImageLists();
    setWindowIcon(TitleImage);
    createCommands();
    createTimers();
    buildLayout(this, *Commands);
    connectControls();
    followStatus(Commands->state());

    FormCreate(options);
    createSettingForm();
}

TForm1::~TForm1()
{
    // No hook key event may reach a window that is gone.
    RemoveKeyboardHook();
}

void TForm1::createCommands()
{
    using C = app::TCommands;
    Commands = new C(sAlphaImageList1, TrayPopMenuIcon, this);
    Commands->bind(C::Connect, [this] { ToolButton1Click(); });
    Commands->bind(C::Record, [this] { ToolButton4Click(); });
    Commands->bind(C::PauseResume, [this] { ToolButton13Click(); });
    Commands->bind(C::Stop, [this] { ToolButton9Click(); });
    Commands->bind(C::Snapshot, [this] { ToolButton3Click(); });
    Commands->bind(C::Settings, [this] { ToolButton11Click(); });
    Commands->bind(C::Adjust, [this] { ImageSettings1Click(); });
    Commands->bind(C::Size, [this] { SizeSettings1Click(); });
    Commands->bind(C::Keyboard, [this] { ToolButton14Click(); });
    Commands->bind(C::Schedule, [this] { ToolButton8Click(); });
    Commands->bind(C::Mark, [this] { ToolButton2Click(); });
    Commands->bind(C::Exit, [this] { Exit1Click(); });
    connect(Commands, &C::stateChanged, this, &TForm1::followCommandState);
}

// The controls the layout made that run handlers of this window beside the commands' actions.
void TForm1::connectControls()
{
    const QList<QPair<QAction *, void (TForm1::*)()>> items{
        {SubmitQuestion1, &TForm1::SubmitQuestion1Click}, {SubmitQuestionorBug2, &TForm1::SubmitQuestion1Click},
        {OtherProducts1, &TForm1::OtherProducts1Click},   {w2, &TForm1::OtherProducts1Click},
        {HomePage1, &TForm1::HomePage1Click},             {P1, &TForm1::HomePage1Click},
        {CheckUpdate1, &TForm1::CheckUpdate1Click},       {C2, &TForm1::CheckUpdate1Click},
        {About1, &TForm1::About1Click},                   {A4, &TForm1::About1Click},
        {ShowWindow, &TForm1::ShowWindowClick},           {O1, &TForm1::O1Click}};
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
    FileCommands = new files::TFileCommands(Panel6, this);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::O1Click);
}

void TForm1::createTimers()
{
    auto timer = [this](const char *name, int interval) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        return t;
    };
    FirstRunTimer = timer("FirstRunTimer", 1000);
    Timer2 = timer("Timer2", 1000);
    Timer5 = timer("Timer5", 500);
    Timer6 = timer("Timer6", 500);
    connect(FirstRunTimer, &QTimer::timeout, this, &TForm1::FirstRunTimerTimer);
}

void TForm1::createTrayIcon()
{
    CoolTrayIcon1 = new QSystemTrayIcon(TrayIcon.at(4), this);
    CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    CoolTrayIcon1->setContextMenu(PopupMenu7);
    CoolTrayIcon1->setToolTip(trayHint());
    connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
            ShowWindowClick();
    });
    CoolTrayIcon1->show();
}

// The layout has put the idle picture in the video area, collapsed the files panel and sized
// and centred the window.
void TForm1::FormCreate(const Options &options)
{
    VideoGrabber1->setVideoVisibleWhenStopped(true);

    // The files panel that shows ViewStyle is never shown; a broken value must not keep the
    // program from starting, so it is reported and the details view stays.
    config::Settings &settings = config::settings();
    try {
        settings.set(config::Key::ViewStyle, settings.readStored(config::Key::ViewStyle));
    } catch (const AppError &e) {
        ui::showError(e.message());
    }

    // The field shows the output folder the settings keep, whoever changes it.
    Edit1->setText(settings.outputFolder());
    connect(&settings, &config::Settings::outputFolderChanged, Edit1, &QLineEdit::setText);
    createSchedule();
    configureGrabber(settings, *VideoGrabber1);
    if (options.trayIcon)
        createTrayIcon();
    createRecordingSession();
    if (options.splash)
        TAboutForm::showBox(TAboutForm::Splash);
}

void TForm1::createSchedule()
{
    Schedule = new schedule::TSchedule(this);
    ScheduleForm = new TScheduleForm(Schedule, this);
    schedule::bindPanel(Schedule, [](const QDateTime &t) { return files::DateTimeText(t); }, Label16, Label20, Label17,
                        Label21, Label18);
    // The schedule timer runs while the schedule is armed.
    connect(Schedule, &schedule::TSchedule::runningChanged, this, [this](bool running) {
        running ? Timer6->start() : Timer6->stop();
        app::CommandState state = Commands->state();
        state.scheduleArmed = running;
        Commands->setState(state);
    });
    connect(Timer6, &QTimer::timeout, this, &TForm1::Timer6Timer);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore from the task bar); the
    // show handler runs only when the program shows the window.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    windowShown = true;
    VideoGrabber1AudioDeviceSelected();
    if (config::settings().flag(config::Key::AutoConnect) && firstShow) {
        FirstRunTimer->start();
        firstShow = false;
    }
    InstallKeyboardHook();
    if (config::settings().flag(config::Key::CheckUpdateOnStart))
        checkUpdateQuiet();
}

void TForm1::closeEvent(QCloseEvent *event) { FormClose(event); }

bool TForm1::runCloseAsk()
{
    TCloseAskForm dialog(this);
    return dialog.exec() == QDialog::Accepted;
}

void TForm1::FormClose(QCloseEvent *event)
{
    event->ignore();
    const config::Settings &settings = config::settings();
    if (settings.closeAsks() && !(closeAsk ? closeAsk() : runCloseAsk()))
        return;

    if (settings.closeExits()) {
        // Asked about when it was armed as the user chose to exit; the Stop below ends it.
        const bool scheduleArmed = Schedule->running();
        if (isRecording()) {
            if (ui::message(this, tr("The webcam is recording video now.\n\nDo you want to Stop it?"),
                            tr("Notice"), QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel)
                != QMessageBox::Ok)
                return;
            ToolButton9Click();
        }
        if (scheduleArmed
            && ui::message(this, tr("Schedule is running.\n\nDo you want to stop it and Exit now?"),
                           tr("Notice"), QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel)
                   != QMessageBox::Ok)
            return;
        Timer4->stop();
        Schedule->setRunning(false);
        RemoveKeyboardHook();
        event->accept();
        return;
    }

    // Hide to the tray; capture, recording, schedule and hotkeys go on. Without a tray to bring
    // it back from, a hidden window would be out of reach, so it is only minimised.
    if (!CoolTrayIcon1 || !QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();
        return;
    }
    app::animateToScreenCorner(frameGeometry());
    hide();
    CoolTrayIcon1->setToolTip(trayHint());
    CoolTrayIcon1->show();
}

void TForm1::createSettingForm()
{
    Audio = new AudioModel(config::settings(), *VideoGrabber1, this);
    Timer4 = Audio->levelTimer();
    bindAudioPanel(*Audio, MainAudioPanel{CheckBox1, TrackBar1, ProgressBar1, SpeedButton11, SpeedButton13});
    SettingForm = new TSettingForm(config::settings(), *VideoGrabber1, *Audio, this);

    connect(VideoGrabber1, &TVideoGrabber::OnVideoDeviceSelected, this, &TForm1::VideoGrabber1VideoDeviceSelected);
    connect(VideoGrabber1, &TVideoGrabber::OnAudioDeviceSelected, this, &TForm1::VideoGrabber1AudioDeviceSelected);
    connect(VideoGrabber1, &TVideoGrabber::OnDeviceLost, this, &TForm1::VideoGrabber1DeviceLost);
    connect(VideoGrabber1, &TVideoGrabber::OnDeviceArrivalOrRemoval, this,
            &TForm1::VideoGrabber1DeviceArrivalOrRemoval);
    connect(VideoGrabber1, &TVideoGrabber::OnPreviewStarted, this, &TForm1::VideoGrabber1PreviewStarted);
}

void TForm1::VideoGrabber1VideoDeviceSelected() { SettingForm->VideoDeviceSelected(); }

void TForm1::VideoGrabber1AudioDeviceSelected()
{
    if (!windowShown)
        return;
    Audio->deviceSelected();
    // Loaded once. The flag goes first: a bad value's box runs an event loop, in which the next
    // device report comes back here.
    if (std::exchange(settingsPending, false)) {
        SettingForm->LoadSettings();
        Audio->reapplyInput();
    }
}

void TForm1::VideoGrabber1DeviceLost()
{
    // Stopped and disconnected before the user is told: the window behind the message already
    // shows what it will be.
    if (isRecording())
        ToolButton9Click();
    if (isConnected())
        ToolButton1Click();
    ui::message(this, tr("Device is lost.\n\nPlease Check your Webcam."), tr("Notice"),
                QMessageBox::Warning, QMessageBox::Ok);
}

// Arrival and removal alike: the lists follow, the preview is left alone.
void TForm1::VideoGrabber1DeviceArrivalOrRemoval(TArrivalKind, int, const QString &, TDeviceKind deviceKind)
{
    SettingForm->DeviceListsChanged(deviceKind == dk_VideoDevice);
}


void TForm1::FirstRunTimerTimer()
{
    ToolButton1Click();
    FirstRunTimer->stop();
}

void TForm1::setConnection(app::Connection connection)
{
    app::CommandState state = Commands->state();
    state.connection = connection;
    Commands->setState(state);
}

void TForm1::followStatus(const app::CommandState &state)
{
    using Phase = app::CommandState::Phase;
    QString status;
    if (state.recording == Phase::Recording)
        status = tr("Recording");
    else if (state.recording == Phase::Paused)
        status = tr("Paused");
    else if (state.connection == app::Connection::Connecting)
        status = tr("Connecting");
    else if (state.connected())
        status = tr("Connected");
    else
        status = tr("Not connected");
    TimeLabel->setStatus(status);
}

void TForm1::followCommandState(const app::CommandState &state, const app::CommandState &previous)
{
    followStatus(state);
    const bool recording = state.recordingOrPaused();
    CheckBox1->setEnabled(!recording);
    SpeedButton6->setEnabled(!recording);
    const bool on = state.connected();
    if (on == previous.connected())
        return;
    // Connecting and disconnecting set the small panel buttons; a disconnect also closes the
    // audio and schedule panels and stops the status clock.
    Panel4->setVisible(on);
    Panel5->setVisible(on);
    if (!on) {
        Panel3->hide();
        Panel11->hide();
        Timer2->stop();
    }
    showCaptureView(on);
}

// The connect command of the toolbar, the menu, the auto-connect timer and the device-lost
// handler. It decides by the state (the caption "Connect" is shown exactly while disconnected).
void TForm1::ToolButton1Click()
{
    Timer4->start();
    // The camera is still opening for an earlier click: its answer decides.
    if (isOpening())
        return;
    if (isConnected()) {
        if (isRecording()) {
            if (ui::message(this, tr("The webcam is recording video now.\n\nDo you want to Stop it?"),
                            tr("Notice"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
                return;
            ToolButton9Click();
        }
        VideoGrabber1->StopPreview();
        setConnection(app::Connection::Disconnected);
        return;
    }
    if (capture::BeginConnect(*VideoGrabber1, config::settings().value(config::Key::Device), this))
        setConnection(app::Connection::Connecting);
}

void TForm1::VideoGrabber1PreviewStarted(bool Success)
{
    // Restarts of a running preview (new size, rate, device from the settings) answer here too;
    // only the connect command waits for an answer.
    if (!isOpening())
        return;
    // The answer has come: the connect command is open again, also while a refusal is shown.
    setConnection(app::Connection::Disconnected);
    if (capture::FinishConnect(*VideoGrabber1, Success, this))
        setConnection(app::Connection::Connected);
}

bool TForm1::isRecording() const { return Session->recording(); }

void TForm1::followRecordingPhase(capture::RecordingSession::Phase phase)
{
    using Phase = capture::RecordingSession::Phase;
    app::CommandState state = Commands->state();
    if (phase == Phase::Idle) {
        Timer5->stop();
        Timer2->stop();
    } else if (!state.recordingOrPaused()) {
        Timer5->start();
        Timer2->start();
    }
    // A recording started from the tray while disconnected shows the Recording row all the same.
    state.recording = phase;
    Commands->setState(state);
}

void TForm1::createRecordingSession()
{
    Session = new capture::RecordingSession(VideoGrabber1, Panel6->FileList, this);
    connect(Session, &capture::RecordingSession::phaseChanged, this, &TForm1::followRecordingPhase);
    connect(Session, &capture::RecordingSession::displayChanged, this, &TForm1::followRecordingDisplay);
    connect(Session, &capture::RecordingSession::rowToSelect, ListView1, &files::TFileListView::selectRow);
    connect(Session, &capture::RecordingSession::userMessage, this, &TForm1::tellUser);
    // The notice opens the file: it comes once the recording's file is complete or the picture written.
    connect(Session, &capture::RecordingSession::recordingSaved, this, &TForm1::ShowSaveNotice);
    connect(Session, &capture::RecordingSession::snapshotSaved, this, &TForm1::ShowSaveNotice);
    // The notices never take the focus themselves: the keyboard reaches them from here.
    files::reachNoticesFrom(this);
    // The engine reports each loss of the sound source once; the recording goes on silent.
    connect(VideoGrabber1, &TVideoGrabber::OnAudioError, this, [this](const QString &message) {
        tellUser(tr("The sound source was lost (%1). The recording goes on without sound.").arg(message));
    });
    connect(Timer5, &QTimer::timeout, Session, &capture::RecordingSession::statusTick);
    connect(Timer2, &QTimer::timeout, Session, &capture::RecordingSession::clockTick);
}

void TForm1::followRecordingDisplay()
{
    const capture::RecordingDisplay &d = Session->display();
    setWindowIconText(d.title);
    TimeLabel->setText(d.timeLabel);
    Commands->setPauseImage(d.pauseImage);
    if (CoolTrayIcon1)
        CoolTrayIcon1->setIcon(TrayIcon.value(d.trayIcon));
    StatusBar1.at(0)->setText(d.startTime);
    StatusBar1.at(1)->setText(d.elapsedTime);
}

void TForm1::tellUser(const QString &text)
{
    if (isHidden() && CoolTrayIcon1 && CoolTrayIcon1->isVisible() && QSystemTrayIcon::supportsMessages()) {
        CoolTrayIcon1->showMessage(program::ProductName, text, QSystemTrayIcon::Warning);
        return;
    }
    ui::message(this, text, program::ProductName);
}

void TForm1::showInstance() { instance::showInstanceOf(this); }

void TForm1::ShowWindowClick()
{
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TForm1::Exit1Click()
{
    config::settings().requestExit();
    close();
}

void TForm1::About1Click() { TAboutForm::showBox(TAboutForm::About, this); }
void TForm1::SubmitQuestion1Click() { desktop::openSupportMail(); }
void TForm1::OtherProducts1Click() { desktop::openHomePage(); }
void TForm1::HomePage1Click() { desktop::openProductPage(); }

// Commands whose work lives in the capture, settings, hotkey, schedule, watermark, files and
// update folders; each is wired to its button, menu item and tray item here.
void TForm1::ToolButton4Click() { Session->record(config::settings().value(config::Key::OutputFormat)); }
void TForm1::ToolButton13Click() { Session->pauseResume(); }
void TForm1::ToolButton9Click()
{
    // Any stop, manual or scheduled, ends the schedule.
    Schedule->setRunning(false);
    Session->stop();
}
void TForm1::ToolButton3Click() { Session->snapshot(config::settings().flag(config::Key::PlaySound)); }
void TForm1::ToolButton11Click() { SettingForm->exec(); }
// Schedule command. The panel shows while the schedule is armed, the small schedule button
// otherwise.
void TForm1::ToolButton8Click()
{
    ScheduleForm->exec();
    const bool armed = Schedule->running();
    Panel11->setVisible(armed);
    Panel4->setVisible(!armed);
    if (armed)
        Panel11->raise();
}

void TForm1::ShowSaveNotice(const QString &path)
{
    if (config::settings().flag(config::Key::ShowSaveMessage))
        files::ShowSaveNotice(path, this);
}

void TForm1::Timer6Timer()
{
    using C = app::TCommands;
    schedule::ScheduleCommands commands;
    commands.recordAvailable = [this] { return C::enabled(C::Record, Commands->state()); };
    commands.stopAvailable = [this] { return C::enabled(C::Stop, Commands->state()); };
    commands.holdRecord = [this] {
        app::CommandState state = Commands->state();
        state.recordHeld = true;
        Commands->setState(state);
    };
    commands.record = [this] { Commands->perform(C::Record); };
    commands.stop = [this] { Commands->perform(C::Stop); };
    commands.stopStatusClock = [this] { Timer2->stop(); };
    schedule::tick(*Schedule, program::Clock::now(), commands);
}
void TForm1::ToolButton2Click() { capture::MarkCommand(this, *VideoGrabber1); }
void TForm1::ImageSettings1Click() { TSettingForm::AdjustCommand(*VideoGrabber1); }

void TForm1::SizeSettings1Click() { TSettingForm::StreamFormatCommand(config::settings(), *VideoGrabber1); }

// The check may outlive this window's stay on screen; nothing here is touched after it returns,
// since the program can be closed during an interactive check.
void TForm1::CheckUpdate1Click() { update::StartCheckUpdate(this, update::CheckMode::Interactive); }
void TForm1::checkUpdateQuiet() { update::StartCheckUpdate(this, update::CheckMode::Quiet); }
// Open folder: the selected file shown in its folder, or the output folder itself.
void TForm1::O1Click() { FileCommands->OpenFolder2Click(); }

void TForm1::SpeedButton6Click() { FileCommands->chooseOutputFolder(); }
void TForm1::createKeyOptionForm()
{
    KeyOptionForm = new TKeyOptionForm(hotkeys::hotkeyTable(), hotkeys::hotkeyIniPath(), this);
    KeyOptionForm->setActionIcons(sAlphaImageList1.value(0), sAlphaImageList1.value(2), sAlphaImageList1.value(1),
                                  sAlphaImageList1.value(6));
}

// Keybord command: the dialog's fields take keys that are hotkeys too, so the hook is off while
// it is open; its edits reach the hook however it was closed.
void TForm1::ToolButton14Click()
{
    if (!KeyOptionForm)
        createKeyOptionForm();
    RemoveKeyboardHook();
    KeyOptionForm->exec();
    InstallKeyboardHook();
}

void TForm1::InstallKeyboardHook() { hotkeys::InstallKeyboardHook(this, hotkeys::hotkeyTable(), this); }

void TForm1::RemoveKeyboardHook() { hotkeys::RemoveKeyboardHook(); }

bool TForm1::event(QEvent *event)
{
    if (const keyhook::HookKeyEvent *key = hotkeys::hookKeyEvent(event)) {
        HookKeyMessage(*key);
        return true;
    }
    return QWidget::event(event);
}

namespace {
hotkeys::HotkeyCommands hotkeyCommands(const app::TCommands &commands)
{
    using C = app::TCommands;
    return {commands.action(C::Record), commands.action(C::Stop), commands.action(C::PauseResume),
            commands.action(C::Snapshot)};
}
} // namespace

void TForm1::HookKeyMessage(const keyhook::HookKeyEvent &event)
{
    hotkeys::HandleHookKey(event, hotkeys::hotkeyTable(), hotkeyCommands(*Commands));
}

void TForm1::RunHotkeyAction(int index) { hotkeys::RunHotkeyAction(index, hotkeyCommands(*Commands)); }
