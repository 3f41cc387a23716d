#include "app/TForm1.h"
#include "config/Settings.h"
#include "app/CaptionAnimation.h"
#include "capture/Connect.h"
#include "platform/desktop/Clock.h"
#include "platform/ui/Dialogs.h"
#include "files/FileCommands.h"
#include "files/FileList.h"
#include "files/FileListView.h"
#include "files/FileTexts.h"
#include "files/FilesPanel.h"
#include "hotkeys/HotkeyActions.h"
#include "platform/ini/Ini.h"
#include "platform/keyhook/KeyHook.h"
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
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 644;
constexpr int MenuStripHeight = 27;
constexpr int ToolbarHeight = 60;
constexpr int VideoAreaHeight = 484;
constexpr int StatusHolderHeight = 21;
constexpr int OutputStripHeight = 25;
constexpr int ConnectedImage = 5;
constexpr int DisconnectedImage = 4;
// Tops of the audio panel and its small button while the files panel is collapsed.
constexpr int AudioPanelTop = 310;
constexpr int AudioButtonTop = 452;

const QString TrayHint = QStringLiteral("Click here to show\n") + program::ProductName + QStringLiteral(" window");

QIcon icon(const char *name) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))); }

QToolButton *smallButton(QWidget *parent, const char *name, const QIcon &image, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(image);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QFrame *overlay(QWidget *parent, const char *name, QRect geometry)
{
    auto *p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setProperty("overlay", true);
    p->setGeometry(geometry);
    p->hide();
    return p;
}
} // namespace

TToolButton::TToolButton(const QList<QIcon> *images, QWidget *parent) : QToolButton(parent), m_images(images) {}

void TToolButton::setImageIndex(int index)
{
    m_index = index;
    setIcon(index >= 0 && index < m_images->size() ? m_images->at(index) : QIcon());
}

void TToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = option.text.trimmed();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

TForm1::TForm1(Options options, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(program::ProductName);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    createImageLists();
    setWindowIcon(TitleImage);
    createMenus();
    createTimers();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createMenuStrip());
    layout->addWidget(createToolbar());
    layout->addWidget(createVideoArea());
    Panel8 = new QFrame(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setFixedHeight(StatusHolderHeight);
    Panel8->hide();
    auto *statusRow = new QHBoxLayout(Panel8);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(Panel8);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFixedWidth(150);
        StatusBar1.append(panel);
        statusRow->addWidget(panel);
    }
    statusRow->addStretch(1);
    layout->addWidget(Panel8);
    layout->addWidget(createOutputStrip());

    FormCreate(options);
    createSettingForm();
}

TForm1::~TForm1()
{
    // No hook key event may reach a window that is gone.
    RemoveKeyboardHook();
}

void TForm1::createImageLists()
{
    for (const char *name : {"record", "stop", "pause", "pause-blink", "connect", "unlink", "snapshot", "settings",
                             "keyboard", "schedule", "mark"})
        sAlphaImageList1.append(icon(name));
    for (const char *name : {"tray-recording", "tray-idle", "tray-paused", "tray-paused-blink", "tray-idle"})
        TrayIcon.append(icon(name));
    for (const char *name : {"record", "stop", "pause", "resume", "exit", "show-window", "open-folder"})
        TrayPopMenuIcon.append(icon(name));
    TitleImage = icon("title");
}

void TForm1::createMenus()
{
    MainMenu1 = new QMenuBar;
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);

    auto item = [this](QMenu *menu, const char *name, const QString &caption, bool enabled, auto handler) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu *file = MainMenu1->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    Connect1 = item(file, "Connect1", QStringLiteral("Connect"), true, &TForm1::ToolButton1Click);
    file->addSeparator();
    Recorder1 = item(file, "Recorder1", QStringLiteral("Record"), false, &TForm1::ToolButton4Click);
    Pause1 = item(file, "Pause1", QStringLiteral("Pause"), false, &TForm1::ToolButton13Click);
    Stop1 = item(file, "Stop1", QStringLiteral("Stop"), false, &TForm1::ToolButton9Click);
    Snapshot1 = item(file, "Snapshot1", QStringLiteral("Snapshot"), false, &TForm1::ToolButton3Click);
    file->addSeparator();
    Exit1 = item(file, "Exit1", QStringLiteral("Exit"), true, &TForm1::Exit1Click);

    QMenu *options = MainMenu1->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("Options1"));
    VideoSettings1 = item(options, "VideoSettings1", QStringLiteral("General Settings..."), false, &TForm1::ToolButton11Click);
    ImageSettings1 = item(options, "ImageSettings1", QStringLiteral("Adjust Settings..."), false, &TForm1::ImageSettings1Click);
    SizeSettings1 = item(options, "SizeSettings1", QStringLiteral("Size Settings..."), false, &TForm1::SizeSettings1Click);
    options->addSeparator();
    Keybord1 = item(options, "Keybord1", QStringLiteral("Keybord Settings..."), false, &TForm1::ToolButton14Click);
    Schedule1 = item(options, "Schedule1", QStringLiteral("Schedule Settings..."), false, &TForm1::ToolButton8Click);

    QMenu *help = MainMenu1->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help1"));
    SubmitQuestion1 = item(help, "SubmitQuestion1", QStringLiteral("Submit Question or Bug..."), true, &TForm1::SubmitQuestion1Click);
    help->addSeparator();
    OtherProducts1 = item(help, "OtherProducts1", program::HomePageUrl, true, &TForm1::OtherProducts1Click);
    HomePage1 = item(help, "HomePage1", QStringLiteral("Product Page"), true, &TForm1::HomePage1Click);
    help->addSeparator();
    CheckUpdate1 = item(help, "CheckUpdate1", QStringLiteral("Check Update..."), true, &TForm1::CheckUpdate1Click);
    help->addSeparator();
    About1 = item(help, "About1", QStringLiteral("About..."), true, &TForm1::About1Click);

    TitleMenu = new QMenu(this);
    TitleMenu->setObjectName(QStringLiteral("TitleMenu"));
    SubmitQuestionorBug2 = item(TitleMenu, "SubmitQuestionorBug2", QStringLiteral("Submit Question or Bug..."), true, &TForm1::SubmitQuestion1Click);
    TitleMenu->addSeparator();
    w2 = item(TitleMenu, "w2", program::HomePageUrl, true, &TForm1::OtherProducts1Click);
    P1 = item(TitleMenu, "P1", QStringLiteral("Product Page"), true, &TForm1::HomePage1Click);
    TitleMenu->addSeparator();
    C2 = item(TitleMenu, "C2", QStringLiteral("Check Update..."), true, &TForm1::CheckUpdate1Click);
    TitleMenu->addSeparator();
    A4 = item(TitleMenu, "A4", QStringLiteral("About..."), true, &TForm1::About1Click);

    PopupMenu7 = new QMenu(this);
    PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
    Record1 = item(PopupMenu7, "Record1", QStringLiteral("Record"), true, &TForm1::ToolButton4Click);
    Pause2 = item(PopupMenu7, "Pause2", QStringLiteral("Pause"), false, &TForm1::ToolButton13Click);
    Stop2 = item(PopupMenu7, "Stop2", QStringLiteral("Stop"), false, &TForm1::ToolButton9Click);
    PopupMenu7->addSeparator();
    ShowWindow = item(PopupMenu7, "ShowWindow", QStringLiteral("Show Window"), true, &TForm1::ShowWindowClick);
    O1 = item(PopupMenu7, "O1", QStringLiteral("Open Folder"), true, &TForm1::O1Click);
    PopupMenu7->addSeparator();
    Exit2 = item(PopupMenu7, "Exit2", QStringLiteral("Exit"), true, &TForm1::Exit1Click);
    const QList<QAction *> trayItems{Record1, Pause2, Stop2, ShowWindow, O1, Exit2};
    const int trayImages[] = {0, 2, 1, 5, 6, 4};
    for (int i = 0; i < trayItems.size(); ++i)
        trayItems[i]->setIcon(TrayPopMenuIcon.at(trayImages[i]));
}

QWidget *TForm1::createMenuStrip()
{
    sPanel2 = new QFrame(this);
    sPanel2->setObjectName(QStringLiteral("sPanel2"));
    sPanel2->setFixedHeight(MenuStripHeight);
    auto *row = new QHBoxLayout(sPanel2);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(6);
    MainMenu1->setParent(sPanel2);
    QFont menuFont = MainMenu1->font();
    menuFont.setPointSize(10);
    MainMenu1->setFont(menuFont);
    row->addWidget(MainMenu1, 0, Qt::AlignVCenter);
    row->addStretch(1);

    TimeLabel = new QLabel(QStringLiteral("00:00:00"), sPanel2);
    TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(TimeLabel);

    // The product's menu button at the right edge, where the designed title bar had its item.
    TitleButton = smallButton(sPanel2, "TitleButton", TitleImage, program::ProductName);
    TitleButton->setIconSize(QSize(22, 22));
    TitleButton->setFixedSize(26, 24);
    connect(TitleButton, &QToolButton::released, this, [this] { TitleMenu->popup(QCursor::pos()); });
    row->addWidget(TitleButton);
    return sPanel2;
}

TToolButton *TForm1::addToolButton(QWidget *bar, const char *name, const QString &caption, int image)
{
    auto *b = new TToolButton(&sAlphaImageList1, bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setImageIndex(image);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(40, 40));
    b->setFixedSize(54, ToolbarHeight);
    b->setAutoRaise(true);
    bar->layout()->addWidget(b);
    return b;
}

QWidget *TForm1::createToolbar()
{
    sToolBar1 = new QFrame(this);
    sToolBar1->setObjectName(QStringLiteral("sToolBar1"));
    sToolBar1->setFixedHeight(ToolbarHeight);
    auto *row = new QHBoxLayout(sToolBar1);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    ToolButton1 = addToolButton(sToolBar1, "ToolButton1", QStringLiteral("Connect"), DisconnectedImage);
    ToolButton4 = addToolButton(sToolBar1, "ToolButton4", QStringLiteral("Record"), 0);
    ToolButton13 = addToolButton(sToolBar1, "ToolButton13", QStringLiteral("Pause"), 2);
    ToolButton9 = addToolButton(sToolBar1, "ToolButton9", QStringLiteral("Stop"), 1);
    ToolButton3 = addToolButton(sToolBar1, "ToolButton3", QStringLiteral("Snapshot"), 6);
    ToolButton11 = addToolButton(sToolBar1, "ToolButton11", QStringLiteral(" Settings  "), 7);
    ToolButton14 = addToolButton(sToolBar1, "ToolButton14", QStringLiteral("Keybord"), 8);
    ToolButton8 = addToolButton(sToolBar1, "ToolButton8", QStringLiteral("Schedule"), 9);
    ToolButton2 = addToolButton(sToolBar1, "ToolButton2", QStringLiteral("Mark"), 10);
    row->addStretch(1);

    connect(ToolButton1, &QToolButton::clicked, this, &TForm1::ToolButton1Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TForm1::ToolButton4Click);
    connect(ToolButton13, &QToolButton::clicked, this, &TForm1::ToolButton13Click);
    connect(ToolButton9, &QToolButton::clicked, this, &TForm1::ToolButton9Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TForm1::ToolButton3Click);
    connect(ToolButton11, &QToolButton::clicked, this, &TForm1::ToolButton11Click);
    connect(ToolButton14, &QToolButton::clicked, this, &TForm1::ToolButton14Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TForm1::ToolButton8Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TForm1::ToolButton2Click);
    for (TToolButton *b : {ToolButton4, ToolButton13, ToolButton9, ToolButton3, ToolButton11, ToolButton14,
                           ToolButton8, ToolButton2})
        b->setEnabled(false);
    return sToolBar1;
}

QWidget *TForm1::createVideoArea()
{
    Panel7 = new QFrame(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFrameShape(QFrame::Box);
    Panel7->setLineWidth(2);
    Panel7->setFixedSize(WindowWidth, VideoAreaHeight);

    Panel6 = new files::TFilesPanel(Panel7);
    Panel6->setGeometry(QRect(Panel7->contentsRect().topLeft(), QSize(Panel7->contentsRect().width(), Panel6->height())));
    Panel6->hide();
    ListView1 = Panel6->ListView1;
    FileCommands = new files::TFileCommands(Panel6, this);

    createCaptureView();

    Image1 = new QLabel(Panel7);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon(QStringLiteral(":/pictures/idle.svg")).pixmap(QSize(640, 480)));
    Image1->setScaledContents(true);
    Image1->setGeometry(Panel7->contentsRect());

    createOverlayPanels();
    return Panel7;
}

void TForm1::createCaptureView()
{
    VideoGrabber1 = new TVideoGrabber(Panel7);
    VideoGrabber1->setObjectName(QStringLiteral("VideoGrabber1"));
    VideoGrabber1->setGeometry(Panel7->contentsRect());
}

void TForm1::createOverlayPanels()
{
    Panel4 = overlay(Panel7, "Panel4", QRect(613, 8, 20, 20));
    SpeedButton14 = smallButton(Panel4, "SpeedButton14", icon("panel-schedule"), QStringLiteral("Schedule"));
    SpeedButton14->setGeometry(0, 0, 20, 20);
    Image4 = new QLabel(Panel4);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image4->setGeometry(0, 0, 20, 20);

    Panel11 = overlay(Panel7, "Panel11", QRect(448, 7, 185, 61));
    auto *grid = new QGridLayout(Panel11);
    grid->setContentsMargins(6, 3, 3, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    auto *now = new QLabel(QStringLiteral("Now"), Panel11);
    Label16 = new QLabel(QStringLiteral("-"), Panel11);
    Label20 = new QLabel(QStringLiteral("Start"), Panel11);
    Label17 = new QLabel(QStringLiteral("-"), Panel11);
    Label21 = new QLabel(QStringLiteral("Stop"), Panel11);
    Label18 = new QLabel(QStringLiteral("-"), Panel11);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label17->setObjectName(QStringLiteral("Label17"));
    Label18->setObjectName(QStringLiteral("Label18"));
    Label20->setObjectName(QStringLiteral("Label20"));
    Label21->setObjectName(QStringLiteral("Label21"));
    for (QLabel *l : {Label20, Label17, Label21, Label18})
        l->setEnabled(false);
    grid->addWidget(now, 0, 0);
    grid->addWidget(Label16, 0, 1);
    grid->addWidget(Label20, 1, 0);
    grid->addWidget(Label17, 1, 1);
    grid->addWidget(Label21, 2, 0);
    grid->addWidget(Label18, 2, 1);
    SpeedButton15 = smallButton(Panel11, "SpeedButton15", icon("panel-close"), QStringLiteral("Close"));
    SpeedButton15->setFixedSize(18, 18);
    SpeedButton16 = smallButton(Panel11, "SpeedButton16", icon("schedule"), QStringLiteral("Schedule Settings"));
    SpeedButton16->setFixedSize(18, 18);
    SpeedButton16->setEnabled(false);
    grid->addWidget(SpeedButton15, 0, 2);
    grid->addWidget(SpeedButton16, 2, 2);
    grid->setColumnStretch(1, 1);

    Panel5 = overlay(Panel7, "Panel5", QRect(611, 452, 20, 20));
    SpeedButton13 = smallButton(Panel5, "SpeedButton13", icon("panel-sound"), QStringLiteral("Audio"));
    SpeedButton13->setCheckable(false);
    SpeedButton13->setGeometry(0, 0, 20, 20);

    Panel3 = overlay(Panel7, "Panel3", QRect(544, 310, 89, 164));
    ProgressBar1 = new QProgressBar(Panel3);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setOrientation(Qt::Vertical);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(10, 24, 14, 110);
    TrackBar1 = new QSlider(Qt::Vertical, Panel3);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(34, 20, 26, 118);
    SpeedButton11 = smallButton(Panel3, "SpeedButton11", icon("panel-sound"), QStringLiteral("Mute"));
    SpeedButton11->setCheckable(true);
    SpeedButton11->setGeometry(64, 114, 20, 20);
    SpeedButton12 = smallButton(Panel3, "SpeedButton12", icon("panel-close"), QStringLiteral("Close"));
    SpeedButton12->setGeometry(67, 2, 18, 18);
    CheckBox1 = new QCheckBox(QStringLiteral("Record"), Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 140, 78, 20);

    connect(SpeedButton14, &QToolButton::clicked, this, [this] { Panel4->hide(); Panel11->show(); Panel11->raise(); });
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { Panel11->hide(); Panel4->show(); });
    connect(SpeedButton16, &QToolButton::clicked, this, &TForm1::ToolButton8Click);
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { Panel5->hide(); Panel3->show(); Panel3->raise(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { Panel3->hide(); Panel5->show(); });
}

QWidget *TForm1::createOutputStrip()
{
    Panel12 = new QFrame(this);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    Panel12->setFixedHeight(OutputStripHeight);
    auto *row = new QHBoxLayout(Panel12);
    row->setContentsMargins(6, 1, 4, 1);
    row->setSpacing(4);
    auto *label = new QLabel(QStringLiteral("Output Folder:"), Panel12);
    label->setObjectName(QStringLiteral("OutputFolderLabel"));
    row->addWidget(label);
    Edit1 = new QLineEdit(Panel12);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setEnabled(false);
    row->addWidget(Edit1, 1);
    SpeedButton6 = smallButton(Panel12, "SpeedButton6", icon("choose-folder"), QStringLiteral("Choose the output folder"));
    SpeedButton7 = smallButton(Panel12, "SpeedButton7", icon("open-folder"), QStringLiteral("Open the output folder"));
    for (QToolButton *b : {SpeedButton6, SpeedButton7}) {
        b->setFixedSize(24, 22);
        b->setIconSize(QSize(16, 16));
        row->addWidget(b);
    }
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::O1Click);
    return Panel12;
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
    CoolTrayIcon1->setToolTip(TrayHint);
    connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
            ShowWindowClick();
    });
    CoolTrayIcon1->show();
}

void TForm1::FormCreate(const Options &options)
{
    showCaptureView(false);
    VideoGrabber1->setVideoVisibleWhenStopped(true);
    setFixedSize(WindowWidth, MenuStripHeight + ToolbarHeight + VideoAreaHeight + OutputStripHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The files panel starts collapsed; the audio panels take their places below it.
    connect(Panel6, &files::TFilesPanel::liftChanged, this, [this](int lift) {
        Panel3->move(Panel3->x(), AudioPanelTop - lift);
        Panel5->move(Panel5->x(), AudioButtonTop - lift);
    });
    Panel6->SpeedButton1Click();
    connect(Panel6->FileList, &files::FileListModel::countsChanged, StatusBar1.at(2), &QLabel::setText);
    StatusBar1.at(2)->setText(Panel6->FileList->countsText());

    // The files panel that ViewStyle configures is never shown; a broken value must not keep the
    // program from starting, so it is reported and the details view stays.
    config::Settings &settings = config::settings();
    try {
        settings.set(config::Key::ViewStyle, settings.readStored(config::Key::ViewStyle));
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    Panel6->applyViewStyle(settings.value(config::Key::ViewStyle));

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
        if (isRecording()) {
            if (ui::message(this, QStringLiteral("The webcam is recording video now.\n\nDo you want to Stop it?"),
                            QStringLiteral("Notice"), QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel)
                != QMessageBox::Ok)
                return;
            ToolButton9Click();
        }
        // The panel's own flag: while the window is hidden in the tray no child counts as visible.
        if (!Panel11->isHidden()
            && ui::message(this, QStringLiteral("Schedule is running.\n\nDo you want to stop it and Exit now?"),
                           QStringLiteral("Notice"), QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel)
                   != QMessageBox::Ok)
            return;
        Timer4->stop();
        Timer6->stop();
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
    CoolTrayIcon1->setToolTip(TrayHint);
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
    if (settingsPending) {
        SettingForm->LoadSettings();
        settingsPending = false;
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
    ui::message(this, QStringLiteral("Device is lost.\n\nPlease Check your Webcam."), QStringLiteral("Notice"),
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

void TForm1::showCaptureView(bool capture)
{
    VideoGrabber1->setVisible(capture);
    if (capture) {
        Image1->hide();
        Image1->setParent(Panel6);
    } else {
        Image1->setParent(Panel7);
        Image1->setGeometry(Panel7->contentsRect());
        Image1->show();
        Image1->lower();
    }
    for (QWidget *panel : {Panel4, Panel11, Panel5, Panel3})
        panel->raise();
}

void TForm1::setCommandState(CommandState state)
{
    m_commandState = state;
    const bool on = state != CommandState::Disconnected;
    const bool recording = state == CommandState::Recording || state == CommandState::Paused;
    const bool idle = on && !recording; // Connected: the commands that change settings are open
    // A scheduled start holds Record until its recording runs (or the webcam goes); a start that
    // failed leaves it held.
    if (!on || recording)
        RecordHeldBySchedule = false;
    const QString caption = on ? QStringLiteral("Unlink") : QStringLiteral("Connect");
    const QString pauseCaption = state == CommandState::Paused ? QStringLiteral("Resume") : QStringLiteral("Pause");
    ToolButton1->setText(caption);
    ToolButton1->setImageIndex(on ? ConnectedImage : DisconnectedImage);
    Connect1->setText(caption);
    ToolButton4->setEnabled(idle && !RecordHeldBySchedule);
    Recorder1->setEnabled(idle && !RecordHeldBySchedule);
    ToolButton13->setEnabled(recording);
    ToolButton13->setText(pauseCaption);
    Pause1->setEnabled(recording);
    Pause1->setText(pauseCaption);
    ToolButton9->setEnabled(recording);
    Stop1->setEnabled(recording);
    ToolButton3->setEnabled(on);
    Snapshot1->setEnabled(on);
    ToolButton11->setEnabled(idle);
    VideoSettings1->setEnabled(idle);
    ImageSettings1->setEnabled(idle);
    SizeSettings1->setEnabled(idle);
    ToolButton14->setEnabled(idle);
    Keybord1->setEnabled(idle);
    ToolButton8->setEnabled(idle);
    Schedule1->setEnabled(idle);
    SpeedButton16->setEnabled(idle);
    ToolButton2->setEnabled(idle);
    // The tray's recording items, the audio "Record" box and the output folder button follow the
    // recording alone: the tray can start a recording while disconnected.
    Record1->setEnabled(!recording);
    Pause2->setEnabled(recording);
    Pause2->setText(pauseCaption);
    Pause2->setIcon(TrayPopMenuIcon.value(state == CommandState::Paused ? 3 : 2));
    Stop2->setEnabled(recording);
    CheckBox1->setEnabled(!recording);
    SpeedButton6->setEnabled(!recording);
    Panel4->setVisible(on);
    Panel5->setVisible(on);
    if (!on) {
        Panel3->hide();
        Panel11->hide();
        Timer2->stop();
    }
    showCaptureView(on);
}

void TForm1::setOpening(bool opening)
{
    m_opening = opening;
    ToolButton1->setEnabled(!opening);
    Connect1->setEnabled(!opening);
}

// The connect command of the toolbar, the menu, the auto-connect timer and the device-lost
// handler. It decides by the state (the caption "Connect" is shown exactly while disconnected).
void TForm1::ToolButton1Click()
{
    Timer4->start();
    // The camera is still opening for an earlier click: its answer decides.
    if (m_opening)
        return;
    if (m_commandState != CommandState::Disconnected) {
        if (isRecording()) {
            if (ui::message(this, QStringLiteral("The webcam is recording video now.\n\nDo you want to Stop it?"),
                            QStringLiteral("Notice"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
                return;
            ToolButton9Click();
        }
        VideoGrabber1->StopPreview();
        setCommandState(CommandState::Disconnected);
        return;
    }
    if (capture::BeginConnect(*VideoGrabber1, config::settings().value(config::Key::Device), this))
        setOpening(true);
}

void TForm1::VideoGrabber1PreviewStarted(bool Success)
{
    // Restarts of a running preview (new size, rate, device from the settings) answer here too;
    // only the connect command waits for an answer.
    if (!m_opening)
        return;
    setOpening(false);
    if (capture::FinishConnect(*VideoGrabber1, Success, this))
        setCommandState(CommandState::Connected);
}

bool TForm1::isConnected() const { return m_commandState != CommandState::Disconnected; }

bool TForm1::isRecording() const { return Session->recording(); }

void TForm1::createRecordingSession()
{
    Session = new capture::RecordingSession(VideoGrabber1, Panel6->FileList, this);
    connect(Session, &capture::RecordingSession::phaseChanged, this, [this](capture::RecordingSession::Phase phase) {
        using Phase = capture::RecordingSession::Phase;
        if (phase == Phase::Idle) {
            Timer5->stop();
            Timer2->stop();
            setCommandState(isConnected() ? CommandState::Connected : CommandState::Disconnected);
            return;
        }
        if (!Timer5->isActive()) {
            Timer5->start();
            Timer2->start();
        }
        // A recording started from the tray while disconnected shows the Recording row all the same.
        setCommandState(phase == Phase::Paused ? CommandState::Paused : CommandState::Recording);
    });
    connect(Session, &capture::RecordingSession::displayChanged, this, &TForm1::followRecordingDisplay);
    connect(Session, &capture::RecordingSession::rowToSelect, ListView1, &files::TFileListView::selectRow);
    connect(Session, &capture::RecordingSession::userMessage, this, &TForm1::tellUser);
    // The notice opens the file: it comes once the recording's file is complete or the picture written.
    connect(Session, &capture::RecordingSession::recordingSaved, this, &TForm1::ShowSaveNotice);
    connect(Session, &capture::RecordingSession::snapshotSaved, this, &TForm1::ShowSaveNotice);
    // The engine reports each loss of the sound source once; the recording goes on silent.
    connect(VideoGrabber1, &TVideoGrabber::OnAudioError, this, [this](const QString &message) {
        tellUser(QStringLiteral("The sound source was lost (%1). The recording goes on without sound.").arg(message));
    });
    connect(Timer5, &QTimer::timeout, Session, &capture::RecordingSession::statusTick);
    connect(Timer2, &QTimer::timeout, Session, &capture::RecordingSession::clockTick);
}

void TForm1::followRecordingDisplay()
{
    const capture::RecordingDisplay &d = Session->display();
    setWindowIconText(d.title);
    TimeLabel->setText(d.timeLabel);
    ToolButton13->setImageIndex(d.pauseImage);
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
    Timer6->stop();
    Session->stop();
}
void TForm1::ToolButton3Click() { Session->snapshot(config::settings().flag(config::Key::PlaySound)); }
void TForm1::ToolButton11Click() { SettingForm->exec(); }
// Schedule command. The panel shows while the schedule timer runs, the small schedule button
// otherwise.
void TForm1::ToolButton8Click()
{
    if (ScheduleForm->exec() == QDialog::Accepted) {
        if (Schedule->startArmed() || Schedule->stopArmed())
            Timer6->start();
        else
            Timer6->stop();
    }
    Panel11->setVisible(Timer6->isActive());
    Panel4->setVisible(!Timer6->isActive());
    if (Panel11->isVisible())
        Panel11->raise();
}

void TForm1::ShowSaveNotice(const QString &path)
{
    if (config::settings().flag(config::Key::ShowSaveMessage))
        files::ShowSaveNotice(path, this);
}

void TForm1::Timer6Timer()
{
    schedule::ScheduleCommands commands;
    commands.recordAvailable = [this] {
        return isConnected() && !isRecording() && !RecordHeldBySchedule;
    };
    commands.stopAvailable = [this] { return isRecording(); };
    commands.holdRecord = [this] {
        RecordHeldBySchedule = true;
        setCommandState(m_commandState);
    };
    commands.record = [this] { ToolButton4Click(); };
    commands.stop = [this] { ToolButton9Click(); };
    commands.stopStatusClock = [this] { Timer2->stop(); };
    schedule::tick(*Schedule, program::Clock::now(), commands);
}
void TForm1::ToolButton2Click() { capture::MarkCommand(this, *VideoGrabber1); }
void TForm1::ImageSettings1Click()
{
    VideoGrabber1->ShowDialog(dlg_VideoDevice);
    VideoGrabber1->StartPreview();
}

void TForm1::SizeSettings1Click() { TSettingForm::StreamFormatCommand(config::settings(), *VideoGrabber1); }
// The check may outlive this window's stay on screen; nothing here is touched after it returns,
// since the program can be closed during an interactive check.
void TForm1::CheckUpdate1Click() { update::StartCheckUpdate(this, update::CheckMode::Interactive); }
void TForm1::checkUpdateQuiet() { update::StartCheckUpdate(this, update::CheckMode::Quiet); }
// Open folder: the selected file shown in its folder, or the output folder itself.
void TForm1::O1Click() { FileCommands->OpenFolder2Click(); }

void TForm1::SpeedButton6Click()
{
    FileCommands->chooseOutputFolder();
}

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
    if (event->type() == keyhook::HookKeyEvent::eventType()) {
        HookKeyMessage(*static_cast<keyhook::HookKeyEvent *>(event));
        return true;
    }
    return QWidget::event(event);
}

void TForm1::HookKeyMessage(const keyhook::HookKeyEvent &event)
{
    hotkeys::HandleHookKey(event, hotkeys::hotkeyTable(), [this] { return hotkeys::controlStateOf(this); },
                           hotkeys::commandsOf(this));
}

void TForm1::RunHotkeyAction(int index)
{
    hotkeys::RunHotkeyAction(index, hotkeys::controlStateOf(this), hotkeys::commandsOf(this));
}
