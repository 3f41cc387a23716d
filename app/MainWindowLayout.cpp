/*
 * Builds the widgets of the main window and keeps pointers to them in members. buildLayout()
 * stacks a menu strip, a toolbar, the video area, a hidden status row and the output folder row
 * into a window of fixed size; the menus and buttons show actions owned by the TCommands object
 * and follow its state through them. Inside the video area nothing is laid out automatically: the
 * picture, the video and the small panels overlap at fixed positions, and showCaptureView()
 * settles their stacking. The icon lists have to be filled by buildImageLists() before
 * buildLayout() runs.
 */
#include "app/MainWindowLayout.h"
#include "app/Translations.h"
#include "files/FileList.h"
#include "platform/desktop/ProgramTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 644;
constexpr int MenuStripHeight = 27;
constexpr int ToolbarHeight = 60;
constexpr int ToolButtonWidth = 54; // the least; wider where a caption needs it
// The video area's frame is 2 pixels wide on each side, so 644 x 484 leaves 640 x 480 for the
// picture.
constexpr int VideoAreaHeight = 484;
constexpr int StatusHolderHeight = 21;
constexpr int OutputStripHeight = 25;
// Tops of the audio panel and its small button while the files panel is collapsed.
constexpr int AudioPanelTop = 310;
// Both tops are repeated as plain numbers in buildOverlayPanels(), where the panels get their
// first geometry; a change has to be made in both places.
constexpr int AudioButtonTop = 452;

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

// Makes a hidden panel at a fixed place in its parent's coordinates. It belongs to no layout, so
// it can lie over other widgets and stays where it is put until it is moved.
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

// With a default action the button takes its caption, icon, tooltip and enabled state from the
// action and follows later changes, and a click triggers the action.
TToolButton::TToolButton(QAction *action, QWidget *parent) : QToolButton(parent) { setDefaultAction(action); }

// The index is the number that TCommands::setImage() stores as the action's data next to the icon,
// so it changes together with the picture: 4 for Connect while disconnected and 5 once connected.
// Without an action it is -1.
int TToolButton::ImageIndex() const { return defaultAction() ? defaultAction()->data().toInt() : -1; }

// Fixes the width for the widest of all captions the button may show, so that the toolbar does not
// shift when "Connect" turns into "Unlink". A widest text of 40 pixels gives 48 and so the minimum
// of 54; one of 60 gives 68.
void TToolButton::fitCaptions(const QStringList &captions, int minimum)
{
    // Applies the style first; otherwise the font measured below could differ from the one the
    // button is drawn with.
    ensurePolished();
    int widest = 0;
    for (const QString &caption : captions)
        widest = qMax(widest, fontMetrics().horizontalAdvance(caption.trimmed()));
    // The style's frame and a little air either side of the text.
    setFixedWidth(qMax(minimum, widest + 8));
}

// Draws the button without the blanks around its caption. Only the copy in the style option is
// trimmed; the action keeps its text, so fitCaptions() has to trim as well for the width to match.
void TToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = option.text.trimmed();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// Assembles the whole window once. The order matters: buildMenus() makes the menu bar that
// buildMenuStrip() places, and the connections at the end need the panels and status labels made
// by the calls before them.
void TMainWindowLayout::buildLayout(QWidget *window, const app::TCommands &commands)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus(window, commands);
    layout->addWidget(buildMenuStrip(window));
    layout->addWidget(buildToolbar(window, commands));
    layout->addWidget(buildVideoArea(window, commands.action(app::TCommands::Schedule)));
    layout->addWidget(buildStatusHolder(window));
    layout->addWidget(buildOutputStrip(window));
    // The status holder's 21 pixels are left out of the sum because it is hidden and a layout
    // gives hidden widgets no room: 27 + 60 + 484 + 25 makes a height of 596.
    window->setFixedSize(WindowWidth, MenuStripHeight + ToolbarHeight + VideoAreaHeight + OutputStripHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());

    // Needs the overlay panels to exist, since it raises each of them.
    showCaptureView(false);
    // The files panel starts collapsed; the audio panels take their places below it.
    QObject::connect(Panel6, &files::TFilesPanel::liftChanged, Panel7, [this](int lift) {
        // The lift is measured from the collapsed position, not from the last one, so repeated
        // changes do not add up: a lift of 100 puts the panel at 210 and its button at 352, and a
        // lift of 0 brings both back.
        Panel3->move(Panel3->x(), AudioPanelTop - lift);
        Panel5->move(Panel5->x(), AudioButtonTop - lift);
    });
    // Runs after the connection above, so that a lift reported by this call already moves the
    // audio panels.
    Panel6->SpeedButton1Click();
    QObject::connect(Panel6->FileList, &files::FileListModel::countsChanged, StatusBar1.at(2), &QLabel::setText);
    // The signal tells only of changes from here on, so the present text is fetched once by hand.
    StatusBar1.at(2)->setText(Panel6->FileList->countsText());
}

// Fills the lists that are later addressed by position. The first list follows the toolbar picture
// numbers in app/Commands.cpp, from 0 for record to 10 for mark, so a new icon belongs at the end.
// TCommands takes its icons already in its constructor, so lists handed to it have to be filled
// before that.
void TMainWindowLayout::buildImageLists()
{
    for (const char *name : {"record", "stop", "pause", "pause-blink", "connect", "unlink", "snapshot", "settings",
                             "keyboard", "schedule", "mark"})
        sAlphaImageList1.append(icon(name));
    for (const char *name : {"tray-recording", "tray-idle", "tray-paused", "tray-paused-blink", "tray-idle"})
        TrayIcon.append(icon(name));
    // Positions 0 to 4 match the tray picture numbers in app/Commands.cpp; 5 and 6 are used by
    // buildMenus().
    for (const char *name : {"record", "stop", "pause", "resume", "exit", "show-window", "open-folder"})
        TrayPopMenuIcon.append(icon(name));
    TitleImage = icon("title");
}

// Collects the command actions into members and builds the menus from them. The command actions
// stay owned by the TCommands object, since adding an action to a menu does not hand it over; the
// items made here belong to their menus.
void TMainWindowLayout::buildMenus(QWidget *window, const app::TCommands &commands)
{
    using C = app::TCommands;
    Connect1 = commands.action(C::Connect);
    Recorder1 = commands.action(C::Record);
    Pause1 = commands.action(C::PauseResume);
    Stop1 = commands.action(C::Stop);
    Snapshot1 = commands.action(C::Snapshot);
    Exit1 = commands.action(C::Exit);
    VideoSettings1 = commands.action(C::Settings);
    ImageSettings1 = commands.action(C::Adjust);
    SizeSettings1 = commands.action(C::Size);
    Keybord1 = commands.action(C::Keyboard);
    Schedule1 = commands.action(C::Schedule);
    Record1 = commands.trayItem(C::Record);
    Pause2 = commands.trayItem(C::PauseResume);
    Stop2 = commands.trayItem(C::Stop);
    Exit2 = commands.trayItem(C::Exit);

    // Has no parent until buildMenuStrip() gives it one.
    MainMenu1 = new QMenuBar;
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window's own strip on desktops that would otherwise move it to a
    // shared menu bar.
    MainMenu1->setNativeMenuBar(false);

    // Adds an entry that is not one of the commands. No handler is connected here; the returned
    // action is kept in a member so that it can be reached later.
    auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };

    QMenu *file = MainMenu1->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(Connect1);
    file->addSeparator();
    file->addActions({Recorder1, Pause1, Stop1, Snapshot1});
    file->addSeparator();
    file->addAction(Exit1);

    QMenu *options = MainMenu1->addMenu(tr("Options"));
    options->setObjectName(QStringLiteral("Options1"));
    options->addActions({VideoSettings1, ImageSettings1, SizeSettings1});
    options->addSeparator();
    options->addActions({Keybord1, Schedule1});

    QMenu *help = MainMenu1->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("Help1"));
    SubmitQuestion1 = item(help, "SubmitQuestion1", tr("Submit Question or Bug..."));
    help->addSeparator();
    OtherProducts1 = item(help, "OtherProducts1", program::HomePageUrl);
    HomePage1 = item(help, "HomePage1", tr("Product Page"));
    help->addSeparator();
    CheckUpdate1 = item(help, "CheckUpdate1", tr("Check Update..."));
    help->addSeparator();
    About1 = item(help, "About1", tr("About..."));

    // Offers the same entries as the Help menu, but with actions of its own, so a change to the
    // text or state of one does not reach the other.
    TitleMenu = new QMenu(window);
    TitleMenu->setObjectName(QStringLiteral("TitleMenu"));
    SubmitQuestionorBug2 = item(TitleMenu, "SubmitQuestionorBug2", tr("Submit Question or Bug..."));
    TitleMenu->addSeparator();
    w2 = item(TitleMenu, "w2", program::HomePageUrl);
    P1 = item(TitleMenu, "P1", tr("Product Page"));
    TitleMenu->addSeparator();
    C2 = item(TitleMenu, "C2", tr("Check Update..."));
    TitleMenu->addSeparator();
    A4 = item(TitleMenu, "A4", tr("About..."));

    PopupMenu7 = new QMenu(window);
    PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
    PopupMenu7->addActions({Record1, Pause2, Stop2});
    PopupMenu7->addSeparator();
    ShowWindow = item(PopupMenu7, "ShowWindow", tr("Show Window"));
    // at() does no fallback for a short list, unlike the value() call in TCommands::setImage(), so
    // the list must hold all seven icons by now.
    ShowWindow->setIcon(TrayPopMenuIcon.at(5));
    O1 = item(PopupMenu7, "O1", tr("Open Folder"));
    O1->setIcon(TrayPopMenuIcon.at(6));
    PopupMenu7->addSeparator();
    PopupMenu7->addAction(Exit2);
}

QWidget *TMainWindowLayout::buildMenuStrip(QWidget *window)
{
    sPanel2 = new QFrame(window);
    sPanel2->setObjectName(QStringLiteral("sPanel2"));
    sPanel2->setFixedHeight(MenuStripHeight);
    auto *row = new QHBoxLayout(sPanel2);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(6);
    // Hands the menu bar over to the strip, which deletes it from now on.
    MainMenu1->setParent(sPanel2);
    QFont menuFont = MainMenu1->font();
    menuFont.setPointSize(10);
    MainMenu1->setFont(menuFont);
    row->addWidget(MainMenu1, 0, Qt::AlignVCenter);
    // Takes up the spare width, which pushes the time and the menu button to the right edge.
    row->addStretch(1);

    TimeLabel = new QLabel(QStringLiteral("00:00:00"), sPanel2);
    TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(TimeLabel);

    // The product's menu button at the right edge, where the designed title bar had its item.
    TitleButton = smallButton(sPanel2, "TitleButton", TitleImage, program::ProductName);
    TitleButton->setIconSize(QSize(22, 22));
    TitleButton->setFixedSize(26, 24);
    // popup() returns at once, so the menu stays open without holding up the handler. The lambda
    // reads TitleMenu when the button is released, not when it is connected.
    QObject::connect(TitleButton, &QToolButton::released, TitleButton, [this] { TitleMenu->popup(QCursor::pos()); });
    row->addWidget(TitleButton);
    return sPanel2;
}

// Expects the bar to have its layout already, as the button is appended to it. The width set here
// is only a start; buildToolbar() fits it to the captions once all buttons exist.
TToolButton *TMainWindowLayout::addToolButton(QWidget *bar, const char *name, QAction *action)
{
    auto *b = new TToolButton(action, bar);
    b->setObjectName(QLatin1String(name));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(40, 40));
    b->setFixedSize(ToolButtonWidth, ToolbarHeight);
    b->setAutoRaise(true);
    bar->layout()->addWidget(b);
    return b;
}

QWidget *TMainWindowLayout::buildToolbar(QWidget *window, const app::TCommands &commands)
{
    using C = app::TCommands;
    sToolBar1 = new QFrame(window);
    sToolBar1->setObjectName(QStringLiteral("sToolBar1"));
    sToolBar1->setFixedHeight(ToolbarHeight);
    auto *row = new QHBoxLayout(sToolBar1);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    ToolButton1 = addToolButton(sToolBar1, "ToolButton1", commands.action(C::Connect));
    ToolButton4 = addToolButton(sToolBar1, "ToolButton4", commands.action(C::Record));
    ToolButton13 = addToolButton(sToolBar1, "ToolButton13", commands.action(C::PauseResume));
    ToolButton9 = addToolButton(sToolBar1, "ToolButton9", commands.action(C::Stop));
    ToolButton3 = addToolButton(sToolBar1, "ToolButton3", commands.action(C::Snapshot));
    ToolButton11 = addToolButton(sToolBar1, "ToolButton11", commands.action(C::Settings));
    ToolButton14 = addToolButton(sToolBar1, "ToolButton14", commands.action(C::Keyboard));
    ToolButton8 = addToolButton(sToolBar1, "ToolButton8", commands.action(C::Schedule));
    ToolButton2 = addToolButton(sToolBar1, "ToolButton2", commands.action(C::Mark));
    // Each as wide as its captions need in the user's language.
    for (TToolButton *b : sToolBar1->findChildren<TToolButton *>())
        b->fitCaptions(commands.captions(b->defaultAction()), ToolButtonWidth);
    row->addStretch(1);
    return sToolBar1;
}

// Creates the files panel, the video and the idle picture on the same frame, then the overlay
// panels. Siblings made later lie above earlier ones, so the small panels end up on top.
QWidget *TMainWindowLayout::buildVideoArea(QWidget *window, QAction *scheduleCommand)
{
    Panel7 = new QFrame(window);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFrameShape(QFrame::Box);
    Panel7->setLineWidth(2);
    Panel7->setFixedSize(WindowWidth, VideoAreaHeight);

    Panel6 = new files::TFilesPanel(Panel7);
    // Spans the inner width at the top of the frame and keeps the height the panel gave itself.
    Panel6->setGeometry(QRect(Panel7->contentsRect().topLeft(), QSize(Panel7->contentsRect().width(), Panel6->height())));
    Panel6->hide();
    ListView1 = Panel6->ListView1;

    VideoGrabber1 = new TVideoGrabber(Panel7);
    VideoGrabber1->setObjectName(QStringLiteral("VideoGrabber1"));
    // The same rectangle as the idle picture's; showCaptureView() decides which of the two is
    // seen.
    VideoGrabber1->setGeometry(Panel7->contentsRect());

    Image1 = new QLabel(Panel7);
    Image1->setObjectName(QStringLiteral("Image1"));
    // QT_TRANSLATE_NOOP only marks the texts for extraction. The context in the marks has to agree
    // with the name passed as an argument, or a lookup under that name finds no translation.
    Image1->setPixmap(app::translatedPicture(
        QStringLiteral(":/pictures/idle.svg"), QSize(640, 480), "TMainWindowLayout",
        {//: The picture shown while no camera is connected: what the program is
         QT_TRANSLATE_NOOP("TMainWindowLayout", "Webcam recorder"),
         //: The picture shown while no camera is connected; "Connect" is the command of that name. Keep
         //: it short: about 35 characters fit in its frame
         QT_TRANSLATE_NOOP("TMainWindowLayout", "Press Connect to start the webcam")}));
    Image1->setScaledContents(true);
    Image1->setGeometry(Panel7->contentsRect());

    buildOverlayPanels(scheduleCommand);
    return Panel7;
}

// Builds two pairs, each a small button panel and the full panel it opens: Panel4 with Panel11 for
// the schedule, Panel5 with Panel3 for the sound. The clicks swap the two panels of a pair, so one
// replaces the other. All four start hidden, and nothing in this method shows the first one.
void TMainWindowLayout::buildOverlayPanels(QAction *scheduleCommand)
{
    Panel4 = overlay(Panel7, "Panel4", QRect(613, 8, 20, 20));
    //: Schedule Panel: shows when the scheduled recording starts and stops
    SpeedButton14 = smallButton(Panel4, "SpeedButton14", icon("panel-schedule"), tr("Schedule"));
    SpeedButton14->setGeometry(0, 0, 20, 20);
    Image4 = new QLabel(Panel4);
    Image4->setObjectName(QStringLiteral("Image4"));
    // The label covers the whole button, so mouse events have to pass through it for the button to
    // be clicked.
    Image4->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image4->setGeometry(0, 0, 20, 20);

    // Ends at x = 633, as Panel4 does (448 + 185 and 613 + 20), so the opened panel grows
    // leftwards from where its button was.
    Panel11 = overlay(Panel7, "Panel11", QRect(448, 7, 185, 61));
    auto *grid = new QGridLayout(Panel11);
    grid->setContentsMargins(6, 3, 3, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    //: Schedule panel: the current time follows
    auto *now = new QLabel(tr("Now"), Panel11);
    Label16 = new QLabel(QStringLiteral("-"), Panel11);
    //: Schedule panel: the time the scheduled recording starts follows
    Label20 = new QLabel(tr("Start"), Panel11);
    Label17 = new QLabel(QStringLiteral("-"), Panel11);
    //: Schedule panel: the time the scheduled recording stops follows
    Label21 = new QLabel(tr("Stop"), Panel11);
    Label18 = new QLabel(QStringLiteral("-"), Panel11);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label17->setObjectName(QStringLiteral("Label17"));
    Label18->setObjectName(QStringLiteral("Label18"));
    Label20->setObjectName(QStringLiteral("Label20"));
    Label21->setObjectName(QStringLiteral("Label21"));
    // The start and stop rows begin greyed out; the row with the current time does not.
    for (QLabel *l : {Label20, Label17, Label21, Label18})
        l->setEnabled(false);
    grid->addWidget(now, 0, 0);
    grid->addWidget(Label16, 0, 1);
    grid->addWidget(Label20, 1, 0);
    grid->addWidget(Label17, 1, 1);
    grid->addWidget(Label21, 2, 0);
    grid->addWidget(Label18, 2, 1);
    SpeedButton15 = smallButton(Panel11, "SpeedButton15", icon("panel-close"), tr("Close"));
    SpeedButton15->setFixedSize(18, 18);
    // Not made by smallButton(), because its icon, tooltip and enabled state come from the
    // schedule command's action, which closes the button while a recording runs.
    SpeedButton16 = new QToolButton(Panel11);
    SpeedButton16->setObjectName(QStringLiteral("SpeedButton16"));
    SpeedButton16->setDefaultAction(scheduleCommand);
    SpeedButton16->setAutoRaise(true);
    SpeedButton16->setCursor(Qt::PointingHandCursor);
    SpeedButton16->setFixedSize(18, 18);
    grid->addWidget(SpeedButton15, 0, 2);
    grid->addWidget(SpeedButton16, 2, 2);
    grid->setColumnStretch(1, 1);

    // The place for a lift of 0; the handler in buildLayout() moves this panel and Panel3
    // vertically and keeps their x.
    Panel5 = overlay(Panel7, "Panel5", QRect(611, 452, 20, 20));
    SpeedButton13 = smallButton(Panel5, "SpeedButton13", icon("panel-sound"), tr("Audio"));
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
    //: Tooltip: silence the sound input
    SpeedButton11 = smallButton(Panel3, "SpeedButton11", icon("panel-sound"), tr("Mute"));
    SpeedButton11->setCheckable(true);
    SpeedButton11->setGeometry(64, 114, 20, 20);
    SpeedButton12 = smallButton(Panel3, "SpeedButton12", icon("panel-close"), tr("Close"));
    SpeedButton12->setGeometry(67, 2, 18, 18);
    //: Check box: whether the recording has sound
    CheckBox1 = new QCheckBox(tr("Record"), Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 140, 78, 20);

    // raise() puts the opened panel above its siblings, whatever was raised before. These lambdas
    // hold this, so the layout object has to live as long as the buttons can be clicked.
    QObject::connect(SpeedButton14, &QToolButton::clicked, SpeedButton14, [this] { Panel4->hide(); Panel11->show(); Panel11->raise(); });
    QObject::connect(SpeedButton15, &QToolButton::clicked, SpeedButton15, [this] { Panel11->hide(); Panel4->show(); });
    QObject::connect(SpeedButton13, &QToolButton::clicked, SpeedButton13, [this] { Panel5->hide(); Panel3->show(); Panel3->raise(); });
    QObject::connect(SpeedButton12, &QToolButton::clicked, SpeedButton12, [this] { Panel3->hide(); Panel5->show(); });
}

QWidget *TMainWindowLayout::buildOutputStrip(QWidget *window)
{
    Panel12 = new QFrame(window);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    Panel12->setFixedHeight(OutputStripHeight);
    auto *row = new QHBoxLayout(Panel12);
    row->setContentsMargins(6, 1, 4, 1);
    row->setSpacing(4);
    auto *label = new QLabel(tr("Output Folder:"), Panel12);
    label->setObjectName(QStringLiteral("OutputFolderLabel"));
    row->addWidget(label);
    Edit1 = new QLineEdit(Panel12);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // The field only displays the folder: disabled, it takes no focus either. The folder is chosen
    // through the button beside it.
    Edit1->setEnabled(false);
    row->addWidget(Edit1, 1);
    SpeedButton6 = smallButton(Panel12, "SpeedButton6", icon("choose-folder"), tr("Choose the output folder"));
    SpeedButton7 = smallButton(Panel12, "SpeedButton7", icon("open-folder"), tr("Open the output folder"));
    for (QToolButton *b : {SpeedButton6, SpeedButton7}) {
        b->setFixedSize(24, 22);
        b->setIconSize(QSize(16, 16));
        row->addWidget(b);
    }
    return Panel12;
}

// Makes four status labels in a row that is never given room in the window height. The labels
// exist all the same and can take texts; buildLayout() relies on index 2 for the file counts.
QWidget *TMainWindowLayout::buildStatusHolder(QWidget *window)
{
    Panel8 = new QFrame(window);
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
    return Panel8;
}

// Switches the video area between the live video and the idle picture. It can be called repeatedly
// with the same value, as each call sets the full state again.
void TMainWindowLayout::showCaptureView(bool capture)
{
    VideoGrabber1->setVisible(capture);
    if (capture) {
        Image1->hide();
        // While the video shows, the hidden picture is a child of the files panel; the other
        // branch brings it back to the video area.
        Image1->setParent(Panel6);
    } else {
        Image1->setParent(Panel7);
        // A position counts from the parent's corner, so it is set anew after the change of
        // parent.
        Image1->setGeometry(Panel7->contentsRect());
        // Changing the parent hides a widget, so it has to be shown again explicitly.
        Image1->show();
        // Puts the picture beneath all its siblings, so that an open files panel is not covered by
        // it.
        Image1->lower();
    }
    // Raised in this order, Panel3 ends up topmost; hidden panels stay hidden and only take their
    // place in the stack.
    for (QWidget *panel : {Panel4, Panel11, Panel5, Panel3})
        panel->raise();
}

