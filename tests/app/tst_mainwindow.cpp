/*
 * Drives the main window through its actions, buttons and close events, then checks the controls,
 * the timers, the settings in memory and Config.ini. Stored values are written to a temporary home
 * before the form is built, because ViewStyle is read during construction and the full load comes
 * with the first show. Questions are answered by a recorder or a responder, and the form's
 * closeAsk hook takes the place of the close dialog, so no test waits for a person. The settings,
 * the responder and the test devices are shared by the whole process, and the tests that install a
 * responder or switch the devices on undo that again.
 */
#include "config/Settings.h"
#include "files/FileList.h"
#include "platform/ini/Ini.h"
#include "platform/desktop/ProgramTexts.h"
#include "config/Settings.h"
#include "capture/RecordingSession.h"
#include "schedule/Schedule.h"
#include "app/Startup.h"
#include "app/TCloseAskForm.h"
#include "app/TForm1.h"
#include "engine/VideoDevices.h"
#include "tests/app/MakeForm.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// What one row of the command-state table sets, read back from the controls.
struct Expected {
    QString caption;
    int image;
    bool commands;   // Record, Snapshot, Settings, Keybord, Schedule, Mark and their menu items
    bool smallPanels;
};

// Stops a recording still running and waits until its file is finished.
void stopAndFinish(TForm1 &form)
{
    if (form.isRecording())
        form.Commands->perform(app::TCommands::Stop);
    // Waits even when nothing is recording any more, because a Stop given earlier, for example by
    // a confirmed close, may still have its file to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!form.Session->finishing(), 10000);
}

// The program's skin for the length of a test: the sizes that follow the texts' widths (toolbar
// buttons, the close question) are those the program has.
struct ProgramSkin {
    // The style sheet belongs to the application, not to one window, so the destructor clears it;
    // left in place it would change the sizes measured by later tests. Create this before the
    // widgets, so that they are built with the skin and destroyed before it goes.
    ProgramSkin() { app::installStyleSheet(); }
    ~ProgramSkin() { qApp->setStyleSheet(QString()); }
};
} // namespace
// Lets the value pass through QVariant, which addColumn() and QFETCH need in commandState(). The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(app::Connection)

// The main window: creation, the command-state table, the show handler and its flags.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The form is not shown here, so isVisible() would be false for all its children. The checks
    // use isHidden(), which tells whether the widget itself was hidden.
    void creation()
    {
        TempHome home;
        ProgramSkin skin;
        auto form = makeForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Vantorel Orvinta"));
        QCOMPARE(form->width(), 644);
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->Edit1->text(), config::settings().outputFolder());
        QVERIFY(form->Edit1->isReadOnly() && !form->Edit1->isEnabled());
        QCOMPARE(form->TimeLabel->text(), QStringLiteral("00:00:00"));
        QVERIFY(!form->isConnected());
        QCOMPARE(form->ToolButton1->ImageIndex(), 4);

        // Toolbar: order, captions, images, enabled state.
        const QList<TToolButton *> buttons{form->ToolButton1, form->ToolButton4, form->ToolButton13,
                                           form->ToolButton9, form->ToolButton3, form->ToolButton11,
                                           form->ToolButton14, form->ToolButton8, form->ToolButton2};
        // Runs parallel to buttons and images: entry i of each list describes the same button. The
        // order is that of the toolbar, not of the numbers in the names, and the spaces around
        // Settings and the spelling of Keybord are part of the exact text.
        const QStringList captions{"Connect", "Record", "Pause", "Stop", "Snapshot", " Settings  ", "Keybord",
                                   "Schedule", "Mark"};
        // These are nine of the eleven images checked below. Numbers 3 and 5 are on no button at
        // creation; 5 comes with the caption Unlink, see commandState().
        const QList<int> images{4, 0, 2, 1, 6, 7, 8, 9, 10};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            QCOMPARE(buttons[i]->ImageIndex(), images[i]);
            // Connect is the one command that makes sense without a camera, so the first button is
            // enabled and the other eight are not.
            QCOMPARE(buttons[i]->isEnabled(), i == 0);
            QCOMPARE(buttons[i]->size(), QSize(54, 60));
            QCOMPARE(buttons[i]->iconSize(), QSize(40, 40));
        }
        // Compares positions in the layout itself: a separator or spacer put between two buttons
        // would shift the index of those after it and fail here.
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(form->sToolBar1->layout()->indexOf(buttons[i]), i);
        QCOMPARE(form->sAlphaImageList1.size(), 11);
        for (const QIcon &icon : form->sAlphaImageList1)
            QVERIFY(!icon.pixmap(40, 40).isNull());
        QCOMPARE(form->TrayIcon.size(), 5);
        QCOMPARE(form->TrayPopMenuIcon.size(), 7);

        // Menus: captions and enabled state at creation.
        QStringList menus;
        for (QAction *a : form->MainMenu1->actions())
            menus << a->text();
        // With their mnemonics: Alt+F, Alt+O, Alt+H open them.
        QCOMPARE(menus, (QStringList{"&File", "&Options", "&Help"}));
        // Recorder1 and Record1 are two different actions. The first stays closed until a camera
        // is connected, while the second, the tray's Record, is open from the start. Pause1 and
        // Stop1 have the tray counterparts Pause2 and Stop2, which start closed like them.
        const QList<QPair<QAction *, bool>> items{
            {form->Connect1, true}, {form->Recorder1, false}, {form->Pause1, false}, {form->Stop1, false},
            {form->Snapshot1, false}, {form->Exit1, true}, {form->VideoSettings1, false},
            {form->ImageSettings1, false}, {form->SizeSettings1, false}, {form->Keybord1, false},
            {form->Schedule1, false}, {form->SubmitQuestion1, true}, {form->OtherProducts1, true},
            {form->HomePage1, true}, {form->CheckUpdate1, true}, {form->About1, true},
            {form->Record1, true}, {form->Pause2, false}, {form->Stop2, false}, {form->ShowWindow, true},
            {form->O1, true}, {form->Exit2, true}};
        // The object name is passed along so that a failure says which action was wrong; the
        // loop's line alone would not.
        for (const auto &[item, enabled] : items)
            QVERIFY2(item->isEnabled() == enabled, qPrintable(item->objectName()));
        QCOMPARE(form->VideoSettings1->text(), QStringLiteral("&General Settings..."));
        QCOMPARE(form->Keybord1->text(), QStringLiteral("&Keybord Settings..."));

        // Video area: idle picture shown, capture view hidden, overlay panels in place and hidden.
        QCOMPARE(form->Panel7->height(), 484);
        // The parent is checked because it changes: connecting moves the idle picture to Panel6,
        // and disconnecting brings it back to Panel7.
        QCOMPARE(form->Image1->parentWidget(), form->Panel7);
        QVERIFY(!form->Image1->isHidden());
        QVERIFY(form->VideoGrabber1->isHidden());
        // Panel4 and Panel11 share their right edge, since 613 + 20 and 448 + 185 are both 633.
        // They take turns in that corner, as Panel5 and Panel3 do further down, see
        // overlayToggles().
        QCOMPARE(form->Panel4->geometry(), QRect(613, 8, 20, 20));
        QCOMPARE(form->Panel11->geometry(), QRect(448, 7, 185, 61));
        QCOMPARE(form->Panel5->geometry(), QRect(611, 452, 20, 20));
        QCOMPARE(form->Panel3->geometry(), QRect(544, 310, 89, 164));
        // The panels have different classes, and a braced list in a range-for needs one element
        // type, hence the casts to QWidget.
        for (QWidget *hidden : {static_cast<QWidget *>(form->Panel4), static_cast<QWidget *>(form->Panel11),
                                static_cast<QWidget *>(form->Panel5), static_cast<QWidget *>(form->Panel3),
                                static_cast<QWidget *>(form->Panel6), static_cast<QWidget *>(form->Panel8)})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));

        // Timers: intervals, all stopped.
        const QList<QPair<QTimer *, int>> timers{{form->FirstRunTimer, 1000}, {form->Timer2, 1000},
                                                 {form->Timer4, 100}, {form->Timer5, 500}, {form->Timer6, 500}};
        // Intervals are in milliseconds. They are set at creation, but a timer that already ran
        // here would act on a window nobody has seen yet.
        for (const auto &[timer, interval] : timers) {
            QCOMPARE(timer->interval(), interval);
            QVERIFY(!timer->isActive());
        }
        QVERIFY(!form->windowShown);
        // Despite its name this flag is not cleared by the first show as such. It stays true until
        // a show arms the timer for the automatic connect, see firstShow() and
        // autoConnectTurnedOnLater().
        QVERIFY(form->firstShow);
        QVERIFY(form->settingsPending);
    }

    // The commands column serves twice: it is the expected enabled state of the command controls
    // and also the expected isConnected().
    void commandState_data()
    {
        QTest::addColumn<app::Connection>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("commands");
        QTest::newRow("Connected") << app::Connection::Connected << "Unlink" << 5 << true;
        QTest::newRow("Disconnected") << app::Connection::Disconnected << "Connect" << 4 << false;
    }
    void commandState()
    {
        QFETCH(app::Connection, state);
        QFETCH(QString, caption);
        QFETCH(int, image);
        QFETCH(bool, commands);
        TempHome home;
        auto form = makeForm();
        // Start from the opposite state with everything the change must set turned the other way.
        form->setConnection(commands ? app::Connection::Disconnected : app::Connection::Connected);
        // These come after the call above, which sets some of the same controls itself and would
        // undo them. Enabled Pause and Stop items without a recording are wrong in both states, so
        // both rows must see them closed again.
        form->Pause1->setEnabled(true);
        form->Stop1->setEnabled(true);
        // The clock and the two large panels are switched on by hand. Disconnecting has to stop
        // and hide them, whereas connecting must not touch them.
        form->Timer2->start();
        form->Panel3->show();
        form->Panel11->show();
        // A control outside the table.
        form->About1->setEnabled(false);

        // The call under test. Whatever differs from the setup above from here on is its work.
        form->setConnection(state);

        QCOMPARE(form->ToolButton1->text(), caption);
        QCOMPARE(form->ToolButton1->ImageIndex(), image);
        QCOMPARE(form->isConnected(), commands);
        // The menu text carries a mnemonic mark that the button's caption does not have, so it is
        // taken out before comparing.
        QCOMPARE(form->Connect1->text().remove('&'), caption);
        for (QWidget *w : {static_cast<QWidget *>(form->ToolButton4), static_cast<QWidget *>(form->ToolButton3),
                           static_cast<QWidget *>(form->ToolButton11), static_cast<QWidget *>(form->ToolButton14),
                           static_cast<QWidget *>(form->ToolButton8), static_cast<QWidget *>(form->ToolButton2),
                           static_cast<QWidget *>(form->SpeedButton16)})
            QVERIFY2(w->isEnabled() == commands, qPrintable(w->objectName()));
        for (QAction *a : {form->Recorder1, form->Snapshot1, form->VideoSettings1, form->ImageSettings1,
                           form->SizeSettings1, form->Keybord1, form->Schedule1})
            QVERIFY2(a->isEnabled() == commands, qPrintable(a->objectName()));
        // Pause and Stop on the toolbar depend on a recording and not on the connection, so they
        // stay closed in both rows.
        QVERIFY(!form->ToolButton13->isEnabled());
        QVERIFY(!form->ToolButton9->isEnabled());
        QVERIFY(!form->Stop1->isEnabled());
        QCOMPARE(form->Panel4->isHidden(), !commands);
        QCOMPARE(form->Panel5->isHidden(), !commands);
        QCOMPARE(form->VideoGrabber1->isHidden(), !commands);
        // The idle picture and the capture view are opposites: exactly one of them is unhidden in
        // either state.
        QCOMPARE(form->Image1->isHidden(), commands);
        QCOMPARE(form->Image1->parentWidget(), commands ? form->Panel6 : form->Panel7);
        // Connected leaves the audio and schedule panels and the clock as they were.
        QCOMPARE(form->Panel3->isHidden(), !commands);
        QCOMPARE(form->Panel11->isHidden(), !commands);
        QCOMPARE(form->Timer2->isActive(), commands);
        // Without a recording the recording items keep what the Stop command left: the tray's
        // Record open even while disconnected, Pause closed.
        QVERIFY(!form->Pause1->isEnabled());
        QVERIFY(form->Record1->isEnabled());
        QVERIFY(!form->About1->isEnabled());
    }

    // The small 20 by 20 panels and the large ones replace each other in pairs: Panel4 with
    // Panel11, Panel5 with Panel3. Connecting shows the small ones, which is the starting point
    // here. Each check looks at both halves of a pair, so a click that opens one without closing
    // the other fails.
    void overlayToggles()
    {
        TempHome home;
        auto form = makeForm();
        form->setConnection(app::Connection::Connected);
        form->SpeedButton14->click();
        QVERIFY(form->Panel4->isHidden() && !form->Panel11->isHidden());
        form->SpeedButton15->click();
        QVERIFY(!form->Panel4->isHidden() && form->Panel11->isHidden());
        form->SpeedButton13->click();
        QVERIFY(form->Panel5->isHidden() && !form->Panel3->isHidden());
        form->SpeedButton12->click();
        QVERIFY(!form->Panel5->isHidden() && form->Panel3->isHidden());
    }

    // The view column is compared with the setting as well as with the list. For a stored 5 the
    // setting itself must read 1, so the value is already reduced when it is read and the view
    // never gets to see the 5.
    void viewStyle_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("errors");
        QTest::newRow("missing") << "" << 0 << 0;
        QTest::newRow("0") << "0" << 0 << 0;
        QTest::newRow("1") << "1" << 1 << 0;
        QTest::newRow("5 acts as 1") << "5" << 1 << 0;
        QTest::newRow("abc: reported, details view") << "abc" << 0 << 1;
    }
    void viewStyle()
    {
        QFETCH(QString, stored);
        QFETCH(int, view);
        QFETCH(int, errors);
        TempHome home;
        // The empty row skips the write, so it tests a key that is missing, not one that is
        // present with an empty value.
        if (!stored.isEmpty())
            ini::writeString(home.configIni(), "Other", "ViewStyle", stored);
        // Must exist before the form: the form is not shown in this test, so the bad value is
        // reported while it is being built.
        DialogRecorder dialogs;
        auto form = makeForm();
        QCOMPARE(config::settings().value(config::Key::ViewStyle), view);
        QCOMPARE(form->Panel6->Details1->isChecked(), view == 0);
        QCOMPARE(form->Panel6->Thumbnails1->isChecked(), view == 1);
        QCOMPARE(form->ListView1->viewStyle(), view == 0 ? files::TFileListView::Details : files::TFileListView::Thumbnails);
        QCOMPARE(dialogs.asked.size(), errors);
        if (errors)
            QCOMPARE(dialogs.asked[0].text, QStringLiteral("'abc' is not a valid integer value"));
    }

    // The files panel starts collapsed with the audio panels in their places; its view menu writes
    // ViewStyle at once, and the file counts reach the status bar's third panel.
    void filesPanel()
    {
        TempHome home;
        auto form = makeForm();
        files::TFilesPanel *panel = form->Panel6;
        QCOMPARE(panel->height(), 30);
        QVERIFY(panel->ListView1->isHidden() && panel->Panel9->isHidden());
        QVERIFY(!panel->SpeedButton1->isChecked());
        QCOMPARE(form->Panel3->y(), 310);
        QCOMPARE(form->Panel5->y(), 452);
        panel->SpeedButton1->click();
        QCOMPARE(panel->height(), 126);
        QVERIFY(!panel->ListView1->isHidden());
        // The audio panels move up by what the files panel gains: 126 - 30 = 96, so Panel3 goes
        // from 310 to 214 and Panel5 from 452 to 356. Collapsing it again has to bring them back
        // to the same places.
        QCOMPARE(form->Panel3->y(), 310 - 96);
        QCOMPARE(form->Panel5->y(), 452 - 96);
        panel->SpeedButton1->click();
        QCOMPARE(form->Panel3->y(), 310);

        panel->Thumbnails1->trigger();
        // The fallback "?" is returned when the key is missing, so it can't be mistaken for a
        // stored 0 or 1.
        QCOMPARE(ini::readString(home.configIni(), "Other", "ViewStyle", "?"), QStringLiteral("1"));
        QCOMPARE(form->ListView1->viewStyle(), files::TFileListView::Thumbnails);
        panel->Details1->trigger();
        QCOMPARE(ini::readString(home.configIni(), "Other", "ViewStyle", "?"), QStringLiteral("0"));
        QCOMPARE(config::settings().value(config::Key::ViewStyle), 0);
        // The panel follows the setting, whoever changes it.
        config::settings().set(config::Key::ViewStyle, 1);
        QVERIFY(panel->Thumbnails1->isChecked() && !panel->Details1->isChecked());
        QCOMPARE(form->ListView1->viewStyle(), files::TFileListView::Thumbnails);

        QCOMPARE(form->StatusBar1.at(2)->text(), QStringLiteral("0 Images, 0 Videos"));
        // Nothing but the caption is filled in, and the row is still counted as an image. The
        // status text keeps its plural for a count of one.
        files::FileRow row;
        row.caption = QStringLiteral("Snapshot1.jpg");
        panel->FileList->insertTop(row);
        QCOMPARE(form->StatusBar1.at(2)->text(), QStringLiteral("1 Images, 0 Videos"));
        // Adding a row does not select it, and these buttons act on a selection, so they open with
        // selectRow() and not with the insert.
        QVERIFY(!panel->SpeedButton2->isEnabled());
        form->ListView1->selectRow(0);
        QVERIFY(panel->SpeedButton2->isEnabled() && panel->sSpeedButton1->isEnabled());
    }

    void firstShow_data()
    {
        QTest::addColumn<QString>("autoConnect"); // "" = no Config.ini keys beyond VideoDir
        QTest::addColumn<bool>("armed");
        QTest::newRow("no settings") << "" << false;
        QTest::newRow("AutoConnect=0") << "0" << false;
        QTest::newRow("AutoConnect=1") << "1" << true;
    }
    void firstShow()
    {
        QFETCH(QString, autoConnect);
        QFETCH(bool, armed);
        TempHome home;
        if (!autoConnect.isEmpty())
            ini::writeString(home.configIni(), "Other", "AutoConnect", autoConnect);
        // Written in all three rows, also in the one without AutoConnect, and checked as false
        // after the load.
        ini::writeString(home.configIni(), "Other", "MinitoTray", "0");
        auto form = makeForm();
        // No row writes this key, yet the flag goes from true here to false after show(). A
        // missing key therefore does not keep the value in memory: the load puts its own default
        // in place.
        QVERIFY(config::settings().flag(config::Key::CheckUpdateOnStart)); // before the first load
        form->show();
        QVERIFY(form->windowShown);
        QVERIFY(!form->settingsPending);
        QCOMPARE(form->FirstRunTimer->isActive(), armed);
        // Without AutoConnect the flag stays set, which leaves a later show free to arm the timer.
        QCOMPARE(form->firstShow, !armed);
        // The full load has replaced the values in force before it.
        QCOMPARE(config::settings().flag(config::Key::AutoConnect), armed);
        QVERIFY(!config::settings().flag(config::Key::CheckUpdateOnStart));
        QVERIFY(!config::settings().flag(config::Key::ShowSaveMessage));
        QVERIFY(!config::settings().flag(config::Key::MinitoTray));
    }

    void autoConnectOncePerRun()
    {
        TempHome home;
        ini::writeString(home.configIni(), "Other", "AutoConnect", "1");
        DialogRecorder dialogs; // no webcam here: the tick's connect says so
        auto form = makeForm();
        // Attached before show(), which starts the timer, so that no tick is missed. One tick is
        // due after a second, well inside the five seconds allowed below.
        QSignalSpy ticks(form->FirstRunTimer, &QTimer::timeout);
        form->show();
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 1, 5000);
        QVERIFY(!form->FirstRunTimer->isActive()); // one tick, then stopped
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("Not found webcam"));
        // Showing the window again (from the tray) does not arm it again, nor load Config.ini.
        ini::writeString(home.configIni(), "Other", "AutoConnect", "0");
        form->hide();
        form->show();
        QVERIFY(!form->FirstRunTimer->isActive());
        // Still true although the file now says 0, which proves that the second show did not read
        // it.
        QVERIFY(config::settings().flag(config::Key::AutoConnect));
    }

    void autoConnectTurnedOnLater()
    {
        TempHome home;
        auto form = makeForm();
        form->show();
        QVERIFY(!form->FirstRunTimer->isActive());
        // The first show found nothing to arm, so the one chance to do it is not used up yet.
        QVERIFY(form->firstShow);
        // The settings dialog's save turns it on; the next show from the tray arms the timer once.
        config::settings().set(config::Key::AutoConnect, true);
        form->hide();
        form->show();
        QVERIFY(form->FirstRunTimer->isActive());
        QVERIFY(!form->firstShow);
        // Stopped by hand before it can fire, so no connect is attempted. The check after the next
        // show is then about firstShow alone: the setting is still on, and the timer must stay off
        // all the same.
        form->FirstRunTimer->stop();
        form->hide();
        form->show();
        QVERIFY(!form->FirstRunTimer->isActive());
    }

    void badValueAtFirstShow()
    {
        TempHome home;
        ini::writeString(home.configIni(), "Other", "Device", "abc");
        DialogRecorder dialogs;
        auto form = makeForm();
        form->show();
        // Shown once by the standard error display; the keys after the bad one are still
        // loaded, so the load is done.
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("'abc' is not a valid integer value"));
        QVERIFY(form->isVisible());
        QVERIFY(!form->settingsPending);
    }

    // Minimised and hidden are different states in Qt: a minimised window still counts as visible,
    // and hide() is what makes isVisible() false. showInstance() undoes the first and must leave
    // the second alone.
    void showInstance()
    {
        TempHome home;
        auto form = makeForm();
        form->showMinimized();
        QVERIFY(form->isMinimized());
        form->showInstance();
        QVERIFY(!form->isMinimized());
        QVERIFY(form->isVisible());
        // Hidden in the tray: stays hidden.
        form->hide();
        form->showInstance();
        QVERIFY(!form->isVisible());
    }

    void exitCommand()
    {
        TempHome home;
        auto form = makeForm();
        form->show();
        // With this on, an ordinary close would go to the tray. The Exit command has to win over
        // it.
        config::settings().assignMinitoTray(true);
        // Started by hand, as no camera is connected here, so that the exit has something to stop.
        form->Timer4->start();
        form->Schedule->setRunning(true);
        DialogRecorder dialogs; // the armed schedule is asked about: OK
        form->Exit2->trigger();
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("Schedule is running.\n\nDo you want to stop it and Exit now?"));
        // The exit is carried by these answers of the settings: it has been requested, the close
        // no longer asks, and it ends the program. Before the trigger none of that held, since
        // MinitoTray was on and NotCloseAsk had not been stored.
        QVERIFY(config::settings().exitRequested());
        QVERIFY(!config::settings().closeAsks());
        QVERIFY(config::settings().closeExits());
        QVERIFY(!form->isVisible());
        QVERIFY(!form->Timer4->isActive());
        QVERIFY(!form->Schedule->running());
        QVERIFY(!form->Timer6->isActive());
        // In memory only.
        QCOMPARE(ini::readString(home.configIni(), "Other", "MinitoTray", "none"), QStringLiteral("none"));
    }

    // Each row is one path through the close: the stored choice or the dialog decides between tray
    // and exit, and then an exit, but not the tray, has to pass the questions about a running
    // recording and an armed schedule. Either question can still keep the window open.
    void closeHandler_data()
    {
        QTest::addColumn<QString>("stored");     // NotCloseAsk,MinitoTray in Config.ini before the first show
        QTest::addColumn<QString>("dialog");     // close-ask answer: "-" not expected, "cancel", "tray", "exit", "exit+never"
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("schedule");      // schedule panel shown
        QTest::addColumn<QString>("answers");    // answers to the questions, in order ("ok", "cancel")
        QTest::addColumn<QString>("outcome");    // "closed", "hidden", "stays"
        QTest::addColumn<QString>("written");    // NotCloseAsk,MinitoTray in Config.ini afterwards
        // Accepting the dialog writes both keys, also the 0 for a "never ask" left unticked. After
        // a cancel neither is written, which shows as a lone comma in the third row.
        QTest::newRow("first close ever: tray") << "" << "tray" << false << false << "" << "hidden" << "0,1";
        QTest::newRow("dialog: exit, never ask") << "" << "exit+never" << false << false << "" << "closed" << "1,0";
        QTest::newRow("dialog: cancel") << "" << "cancel" << false << false << "" << "stays" << ",";
        QTest::newRow("stored tray") << "1,1" << "-" << false << false << "" << "hidden" << "1,1";
        QTest::newRow("stored exit") << "1,0" << "-" << false << false << "" << "closed" << "1,0";
        QTest::newRow("recording: cancel") << "1,0" << "-" << true << false << "cancel" << "stays" << "1,0";
        QTest::newRow("recording ok, schedule cancel") << "1,0" << "-" << true << true << "ok,cancel" << "stays" << "1,0";
        QTest::newRow("recording ok, schedule ok") << "1,0" << "-" << true << true << "ok,ok" << "closed" << "1,0";
        // Going to the tray ends nothing, so no question is asked although both a recording and a
        // schedule are running.
        QTest::newRow("to the tray while recording") << "1,1" << "-" << true << true << "" << "hidden" << "1,1";
    }
    void closeHandler()
    {
        QFETCH(QString, stored);
        QFETCH(QString, dialog);
        QFETCH(bool, recording);
        QFETCH(bool, schedule);
        QFETCH(QString, answers);
        QFETCH(QString, outcome);
        QFETCH(QString, written);
        TempHome home;
        if (!stored.isEmpty()) {
            ini::writeString(home.configIni(), "Other", "NotCloseAsk", stored.section(',', 0, 0));
            ini::writeString(home.configIni(), "Other", "MinitoTray", stored.section(',', 1, 1));
        }
        engine::setTestDevicesEnabled(recording);
        // A failed QVERIFY or QCOMPARE returns from the function at once, so a plain call at the
        // end could be skipped. Declared before the form, the guard runs after the form has been
        // destroyed.
        auto devicesOff = qScopeGuard([] { engine::setTestDevicesEnabled(false); });
        auto form = makeForm();
        form->show();
        // A recording needs a camera that delivers pictures. The other rows need no more than the
        // connected state of the controls.
        if (recording)
            connectTestCamera(*form);
        else
            form->setConnection(app::Connection::Connected);
        if (schedule) {
            form->SpeedButton14->click();
            form->Schedule->setRunning(true);
        }
        form->Timer4->start();

        int asked = 0;
        // Returns true to go on with the close and false to call it off. It works on a real
        // TCloseAskForm without running it modally, so its defaults and its writing of Config.ini
        // are tested too.
        form->closeAsk = [&] {
            ++asked;
            if (dialog == "cancel")
                return false;
            TCloseAskForm ask(form.get());
            // It always opens with the tray choice and without "never ask".
            if (!ask.RadioTray->isChecked() || ask.CheckNotAsk->isChecked())
                return false;
            // "tray" leaves the default choice in place, and "exit+never" sets both the exit
            // button and the box.
            ask.RadioExit->setChecked(dialog.startsWith("exit"));
            ask.CheckNotAsk->setChecked(dialog.endsWith("+never"));
            // Calls the button's handler directly. It stores the choices and accepts the dialog,
            // which result() then reports without an event loop.
            ask.sButton1Click();
            return ask.result() == QDialog::Accepted;
        };
        QList<QMessageBox::StandardButton> replies;
        for (const QString &a : answers.split(',', Qt::SkipEmptyParts))
            replies << (a == "ok" ? QMessageBox::Ok : QMessageBox::Cancel);
        QStringList questions, captions;
        ui::setResponder([&](const ui::DialogRequest &r) {
            questions << r.text;
            captions << r.caption;
            // Replies are used up in order. A question beyond the expected ones gets Cancel, so it
            // can't let the window close unnoticed.
            return QVariant(int(replies.isEmpty() ? QMessageBox::Cancel : replies.takeFirst()));
        });
        if (recording)
            recordAndWaitOpen(*form);

        form->close();
        // The questions are asked while close() is running, so the responder is no longer needed.
        // It refers to locals of this function and must not outlive them.
        ui::setResponder({});

        QCOMPARE(asked, dialog == "-" ? 0 : 1);
        QVERIFY2(replies.isEmpty(), "every expected question was asked");
        for (const QString &caption : captions)
            QCOMPARE(caption, QStringLiteral("Notice"));
        if (!answers.isEmpty()) {
            // value() gives an empty string for a question that was never asked, so the comparison
            // fails cleanly where an index would run past the end of the list.
            QCOMPARE(questions.value(0), QStringLiteral("The webcam is recording video now.\n\nDo you want to Stop it?"));
            if (questions.size() > 1)
                QCOMPARE(questions.value(1), QStringLiteral("Schedule is running.\n\nDo you want to stop it and Exit now?"));
        } else {
            QVERIFY(questions.isEmpty());
        }
        if (outcome == "hidden" && !QSystemTrayIcon::isSystemTrayAvailable()) {
            // No tray to come back from (as here, offscreen): minimised instead of hidden.
            QVERIFY(form->isMinimized());
        } else {
            QCOMPARE(form->isVisible(), outcome == "stays");
        }
        // Only the exit stops the level meter; the schedule ends with the exit or with the Stop
        // command that a confirmed recording question runs.
        QCOMPARE(form->Timer4->isActive(), outcome != "closed");
        // The first answer takes effect at once. For "ok,cancel" the recording is stopped and the
        // schedule with it, although the second answer keeps the window open. For "cancel" both go
        // on.
        const bool recordingStopped = recording && answers.startsWith("ok");
        QCOMPARE(form->Schedule->running(), schedule && outcome != "closed" && !recordingStopped);
        // Timer6 runs exactly while the schedule is armed.
        QCOMPARE(form->Timer6->isActive(), form->Schedule->running());
        // Joined in the form of the written column: two missing keys give a single comma, and 0
        // with 1 gives "0,1".
        QCOMPARE(ini::readString(home.configIni(), "Other", "NotCloseAsk", "") + ","
                     + ini::readString(home.configIni(), "Other", "MinitoTray", ""),
                 written);
        QCOMPARE(form->isRecording(), recording && !recordingStopped);
        // The rows that were cancelled or went to the tray are still recording here, so the
        // recording is ended before the form goes away.
        stopAndFinish(*form);
    }

    void exitCancelledThenClose()
    {
        // Exit from the tray while recording, cancelled: the program runs on, but the next close
        // by the title bar exits without the close-ask dialog, until the next full load.
        TempHome home;
        engine::setTestDevicesEnabled(true);
        auto devicesOff = qScopeGuard([] { engine::setTestDevicesEnabled(false); });
        auto form = makeForm();
        form->show();
        config::settings().assignMinitoTray(true);
        // With this off a close would normally bring up the dialog, so a count of zero below can
        // only come from the exit requested earlier.
        config::settings().set(config::Key::NotCloseAsk, false);
        int asked = 0;
        // Counts the call and refuses the close, so a dialog that did come up would fail both the
        // count and the check that the window is gone.
        form->closeAsk = [&] { ++asked; return false; };
        // The responder holds a reference to this variable, so changing it later changes the next
        // answer without installing another responder.
        QMessageBox::StandardButton reply = QMessageBox::Cancel;
        ui::setResponder([&](const ui::DialogRequest &) { return QVariant(int(reply)); });
        connectTestCamera(*form);
        recordAndWaitOpen(*form);
        form->Exit2->trigger();
        QVERIFY(form->isVisible());
        QVERIFY(form->isRecording());
        // The close still has to ask about the running recording, and this time it may stop it.
        reply = QMessageBox::Ok;
        form->close();
        ui::setResponder({});
        QCOMPARE(asked, 0);
        QVERIFY(!form->isVisible());
        // Tells an exit from a move to the tray, which would also take the window away but leave
        // the recording running.
        QVERIFY(!form->isRecording());
        stopAndFinish(*form);
    }

    void closeAskForm()
    {
        TempHome home;
        ProgramSkin skin;
        TCloseAskForm ask;
        QCOMPARE(ask.windowTitle(), QStringLiteral("Close"));
        QCOMPARE(ask.size(), QSize(331, 133));
        QVERIFY(ask.RadioTray->isChecked());
        QVERIFY(!ask.RadioExit->isChecked());
        QVERIFY(!ask.CheckNotAsk->isChecked());
        // A refused write is reported; the choices are already in memory and the dialog stays.
        QFile::setPermissions(home.configIni(), QFileDevice::ReadOwner);
        DialogRecorder dialogs;
        // show() returns at once, whereas exec() would hold the test until the dialog closed, and
        // here it is expected to stay open.
        ask.show();
        ask.RadioExit->setChecked(true);
        QTest::mouseClick(ask.sButton1, Qt::LeftButton);
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, "Unable to write to " + home.configIni());
        // The exit choice is in force for this run although the file could not be written.
        QVERIFY(!config::settings().flag(config::Key::MinitoTray));
        QVERIFY(ask.isVisible());
        QFile::setPermissions(home.configIni(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Separators become "-" in the list, so the comparison covers the grouping as well as the
    // order, and the texts are compared with their mnemonics.
    void titleMenu()
    {
        TempHome home;
        auto form = makeForm();
        QStringList captions;
        for (QAction *a : form->TitleMenu->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"&Submit Question or Bug...", "-", "https://www.vantorel.com/", "Product &Page",
                                        "-", "&Check Update...", "-", "&About..."}));
    }
};
ORVINTA_TEST(TestMainWindow)
#include "tst_mainwindow.moc"
