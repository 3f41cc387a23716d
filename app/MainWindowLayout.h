#pragma once
#include "app/Commands.h"
#include "files/FileListView.h"
#include "files/FilesPanel.h"
#include "grabber/TVideoGrabber.h"

#include <QCoreApplication>
#include <QIcon>
#include <QList>
#include <QToolButton>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSlider;

// A toolbar button showing its command's action: caption, picture (one of the toolbar's image
// list, by index: the connect command shows 5 while connected) and enabled state.
class TToolButton : public QToolButton {
    Q_OBJECT
public:
    TToolButton(QAction *action, QWidget *parent);
    int ImageIndex() const;
    // As wide as the widest of the captions the button shows, and at least `minimum`.
    void fitCaptions(const QStringList &captions, int minimum);

protected:
    // Draws the caption without its surrounding blanks (" Settings  " was padded for another
    // font); text() keeps the caption as given.
    void paintEvent(QPaintEvent *event) override;
};

// The main window's screen areas, top to bottom: the menu strip, the toolbar, the video area
// with the capture view, the idle picture and the panels over it, the files panel (created hidden),
// the status bar holder (hidden) and the output folder strip; and the main, title and tray menus.
// buildLayout makes them with their places, captions and pictures and binds the command buttons
// and menu items to the commands' actions; the window wires the rest to its handlers.
class TMainWindowLayout {
    Q_DECLARE_TR_FUNCTIONS(TMainWindowLayout)

public:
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

    // Main menu items; the command ones are the commands' actions.
    QAction *Connect1, *Recorder1, *Pause1, *Stop1, *Snapshot1, *Exit1;
    QAction *VideoSettings1, *ImageSettings1, *SizeSettings1, *Keybord1, *Schedule1;
    QAction *SubmitQuestion1, *OtherProducts1, *HomePage1, *CheckUpdate1, *About1;

    // Title menu.
    QMenu *TitleMenu;
    QAction *SubmitQuestionorBug2, *w2, *P1, *C2, *A4;

    // Tray menu; Record1, Pause2, Stop2 and Exit2 are the commands' tray items.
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
    QFrame *Panel8;         // status bar holder: created hidden, never shown
    QList<QLabel *> StatusBar1; // its four panels: start time, elapsed time, file counts, spare

    // Output folder strip.
    QFrame *Panel12;
    QLineEdit *Edit1;
    QToolButton *SpeedButton6; // choose another output folder
    QToolButton *SpeedButton7; // open the output folder

    // Shows the capture view (connected) or the idle picture (disconnected) in the video area.
    void showCaptureView(bool capture);

protected:
    void buildImageLists();
    void buildLayout(QWidget *window, const app::TCommands &commands);

private:
    void buildMenus(QWidget *window, const app::TCommands &commands);
    QWidget *buildMenuStrip(QWidget *window);
    QWidget *buildToolbar(QWidget *window, const app::TCommands &commands);
    TToolButton *addToolButton(QWidget *bar, const char *name, QAction *action);
    QWidget *buildVideoArea(QWidget *window, QAction *scheduleCommand);
    void buildOverlayPanels(QAction *scheduleCommand);
    QWidget *buildStatusHolder(QWidget *window);
    QWidget *buildOutputStrip(QWidget *window);
};
