/*
 * Checks the command actions at two levels. The first two tests build a TCommands alone, hand it
 * states through setState() and read back which actions and tray items are open, what they are
 * called and which picture number they carry. The last test builds the whole window and checks
 * that its buttons and menus hold those same action objects, so that one state change reaches them
 * together.
 */
#include "app/Commands.h"
#include "app/TForm1.h"
#include "tests/app/MakeForm.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

using app::CommandState;
using app::Connection;
using app::TCommands;
using Phase = capture::RecordingSession::Phase;
// Lets the two enums travel as test data columns, which are stored as QVariant values.
Q_DECLARE_METATYPE(app::Connection)
Q_DECLARE_METATYPE(capture::RecordingSession::Phase)

namespace {
// Indexed by TCommands::Id, so the names must stand in the order of that enum; "Pause" is
// PauseResume.
const char *const Names[TCommands::Count] = {"Connect", "Record", "Pause", "Stop",     "Snapshot", "Settings",
                                             "Adjust",  "Size",   "Keyboard", "Schedule", "Mark",  "Exit"};

// The open commands as one line of names, and the tray's open items.
QString open(const TCommands &c)
{
    // The names come out in the order of the ids, so the expected strings in the table must keep
    // that order too.
    QStringList names;
    for (int id = 0; id < TCommands::Count; ++id)
        if (c.action(TCommands::Id(id))->isEnabled())
            names << QLatin1String(Names[id]);
    return names.join(u' ');
}
QString trayOpen(const TCommands &c)
{
    // A command without a tray item gives null and is skipped, which is why names such as Snapshot
    // are not in the tray columns.
    QStringList names;
    for (int id = 0; id < TCommands::Count; ++id)
        if (QAction *item = c.trayItem(TCommands::Id(id)); item && item->isEnabled())
            names << QLatin1String(Names[id]);
    return names.join(u' ');
}

// Every command but Pause and Stop.
const char *const ConnectedOpen = "Connect Record Snapshot Settings Adjust Size Keyboard Schedule Mark Exit";
// While a recording exists, the commands that would change its settings are closed, as is Record
// itself; Snapshot and Connect stay open.
const char *const RecordingOpen = "Connect Pause Stop Snapshot Exit";
} // namespace

// The commands of the main window: the enable rules of every command in every state, the
// captions and pictures that follow the state, and the window's controls bound to the actions.
class TestCommands : public QObject {
    Q_OBJECT
    QList<QIcon> m_toolbar, m_tray;

private Q_SLOTS:
    void enableRules_data()
    {
        QTest::addColumn<Connection>("connection");
        QTest::addColumn<Phase>("recording");
        QTest::addColumn<bool>("scheduleArmed");
        QTest::addColumn<bool>("recordHeld");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("trayOpen");
        QTest::addColumn<QString>("link"); // the connect caption, and its picture
        QTest::addColumn<int>("linkImage");
        QTest::addColumn<QString>("pause"); // the Pause/Resume caption, and the tray item's picture
        QTest::addColumn<int>("trayPauseImage");
        const auto D = Connection::Disconnected, C = Connection::Connected;
        // The tray follows rules of its own: its Record is open here while the window's Record is
        // closed.
        QTest::newRow("disconnected") << D << Phase::Idle << false << false << "Connect Exit" << "Record Exit"
                                      << "Connect" << 4 << "Pause" << 2;
        // The camera's answer decides; nothing else opens meanwhile.
        QTest::newRow("connecting") << Connection::Connecting << Phase::Idle << false << false << "Exit"
                                    << "Record Exit" << "Connect" << 4 << "Pause" << 2;
        QTest::newRow("connected") << C << Phase::Idle << false << false << ConnectedOpen << "Record Exit"
                                   << "Unlink" << 5 << "Pause" << 2;
        QTest::newRow("recording") << C << Phase::Recording << false << false << RecordingOpen
                                   << "Pause Stop Exit" << "Unlink" << 5 << "Pause" << 2;
        // Against the recording row only the caption and the tray picture change: Pause with 2
        // becomes Resume with 3.
        QTest::newRow("paused") << C << Phase::Paused << false << false << RecordingOpen << "Pause Stop Exit"
                                << "Unlink" << 5 << "Resume" << 3;
        // Arming alone changes nothing that is shown: this row and the next two expect the same as
        // their unarmed counterparts.
        QTest::newRow("schedule armed") << C << Phase::Idle << true << false << ConnectedOpen << "Record Exit"
                                        << "Unlink" << 5 << "Pause" << 2;
        QTest::newRow("schedule armed, disconnected") << D << Phase::Idle << true << false << "Connect Exit"
                                                      << "Record Exit" << "Connect" << 4 << "Pause" << 2;
        QTest::newRow("schedule armed, recording") << C << Phase::Recording << true << false << RecordingOpen
                                                   << "Pause Stop Exit" << "Unlink" << 5 << "Pause" << 2;
        // The schedule's start holds Record, also when that start failed.
        QTest::newRow("record held by the schedule")
            << C << Phase::Idle << true << true << "Connect Snapshot Settings Adjust Size Keyboard Schedule Mark Exit"
            << "Record Exit" << "Unlink" << 5 << "Pause" << 2;
        // A hold ends with a disconnect or with the recording it waited for.
        QTest::newRow("held, disconnected") << D << Phase::Idle << true << true << "Connect Exit" << "Record Exit"
                                            << "Connect" << 4 << "Pause" << 2;
        // The same as plain recording: the hold leaves no trace once the recording runs.
        QTest::newRow("held, recording") << C << Phase::Recording << true << true << RecordingOpen
                                         << "Pause Stop Exit" << "Unlink" << 5 << "Pause" << 2;
        // The tray's Record while disconnected: the grabber opens the camera for it.
        QTest::newRow("recording from the tray while disconnected")
            << D << Phase::Recording << false << false << RecordingOpen << "Pause Stop Exit" << "Unlink" << 5
            << "Pause" << 2;
    }
    void enableRules()
    {
        QFETCH(Connection, connection);
        QFETCH(Phase, recording);
        QFETCH(bool, scheduleArmed);
        QFETCH(bool, recordHeld);
        // Null icons are enough, since the checks read the picture's number from the action's data
        // and not the picture.
        m_toolbar = QList<QIcon>(11);
        m_tray = QList<QIcon>(7);
        TCommands commands(m_toolbar, m_tray);
        // From the state that differs most, so every rule has to set its action.
        CommandState other;
        // A connected row starts from Disconnected, the other two from Connected. An idle row
        // starts from Paused, so its caption has to come back from Resume to Pause.
        other.connection = connection == Connection::Connected ? Connection::Disconnected : Connection::Connected;
        other.recording = recording == Phase::Idle ? Phase::Paused : Phase::Idle;
        other.scheduleArmed = !scheduleArmed;
        commands.setState(other);

        // The values are matched by position; the last two are both bool, so swapping them would
        // still compile.
        CommandState state{connection, recording, scheduleArmed, recordHeld};
        commands.setState(state);

        // QTEST compares with the column of the given name in the current row.
        QTEST(open(commands), "open");
        QTEST(trayOpen(commands), "trayOpen");
        // The & marks the keyboard mnemonic in the text; it is taken out so that the table holds
        // plain captions.
        QTEST(commands.action(TCommands::Connect)->text().remove('&'), "link");
        QTEST(commands.action(TCommands::Connect)->data().toInt(), "linkImage");
        QTEST(commands.action(TCommands::PauseResume)->text().remove('&'), "pause");
        QTEST(commands.trayItem(TCommands::PauseResume)->text().remove('&'), "pause");
        QTEST(commands.trayItem(TCommands::PauseResume)->data().toInt(), "trayPauseImage");
        // The rules that the actions show are the ones the state value answers.
        for (int id = 0; id < TCommands::Count; ++id)
            QCOMPARE(commands.action(TCommands::Id(id))->isEnabled(),
                     TCommands::enabled(TCommands::Id(id), commands.state()));
        // No caption or open command depends on the armed flag alone, so it is read back from the
        // state.
        QCOMPARE(commands.state().scheduleArmed, scheduleArmed);
    }

    // A triggered action runs its handler only while it is open; a performed click runs it always.
    void triggerAndPerform()
    {
        m_toolbar = QList<QIcon>(11);
        m_tray = QList<QIcon>(7);
        // No state is set yet, so the first calls below run in the initial one, which is
        // disconnected and idle.
        TCommands commands(m_toolbar, m_tray);
        QStringList ran;
        // One handler serves both the window's action and the tray item of a command.
        commands.bind(TCommands::Record, [&] { ran << "record"; });
        commands.bind(TCommands::Stop, [&] { ran << "stop"; });
        // Qt ignores trigger() on a disabled action, so the handler is not reached.
        commands.action(TCommands::Record)->trigger(); // disconnected: closed
        commands.trayItem(TCommands::Record)->trigger(); // the tray's is open
        // Stop is closed here too, yet perform() runs its handler.
        commands.perform(TCommands::Stop);
        // Only the connection is given; the recording keeps its default, on which the closed Stop
        // below relies.
        commands.setState({Connection::Connected});
        commands.action(TCommands::Record)->trigger();
        commands.trayItem(TCommands::Stop)->trigger(); // not recording: closed
        // The tray's Record, the performed Stop and the Record after connecting ran; the two
        // closed triggers added nothing.
        QCOMPARE(ran, (QStringList{"record", "stop", "record"}));
    }

    // Toolbar, menus, panel button and tray menu show the commands' actions and nothing else.
    void windowBindsTheActions()
    {
        // Declared before the form so that the form is built inside the temporary home and
        // destroyed before it.
        TempHome home;
        auto form = makeForm();
        // Schedule appears twice, once on the toolbar and once on the panel button; both must hold
        // the same action.
        const QList<QPair<QToolButton *, TCommands::Id>> buttons{
            {form->ToolButton1, TCommands::Connect},   {form->ToolButton4, TCommands::Record},
            {form->ToolButton13, TCommands::PauseResume}, {form->ToolButton9, TCommands::Stop},
            {form->ToolButton3, TCommands::Snapshot},  {form->ToolButton11, TCommands::Settings},
            {form->ToolButton14, TCommands::Keyboard}, {form->ToolButton8, TCommands::Schedule},
            {form->ToolButton2, TCommands::Mark},      {form->SpeedButton16, TCommands::Schedule}};
        // The same object is asked for, not an equal caption: a copy would miss later state
        // changes. The object name tells which button failed.
        for (const auto &[button, id] : buttons)
            QVERIFY2(button->defaultAction() == form->Commands->action(id), qPrintable(button->objectName()));
        QList<QAction *> menus;
        // Only the first two menus are gathered, in display order and without separators, so an
        // item that is added, dropped or moved there fails the comparison.
        for (QAction *menu : form->MainMenu1->actions().mid(0, 2))
            for (QAction *item : menu->menu()->actions())
                if (!item->isSeparator())
                    menus << item;
        QCOMPARE(menus, (QList<QAction *>{form->Commands->action(TCommands::Connect),
                                          form->Commands->action(TCommands::Record),
                                          form->Commands->action(TCommands::PauseResume),
                                          form->Commands->action(TCommands::Stop),
                                          form->Commands->action(TCommands::Snapshot),
                                          form->Commands->action(TCommands::Exit),
                                          form->Commands->action(TCommands::Settings),
                                          form->Commands->action(TCommands::Adjust),
                                          form->Commands->action(TCommands::Size),
                                          form->Commands->action(TCommands::Keyboard),
                                          form->Commands->action(TCommands::Schedule)}));
        const QList<QAction *> tray = form->PopupMenu7->actions();
        // value() gives null for a position past the end, so a short menu fails these comparisons,
        // and last() is not reached on an empty list.
        QCOMPARE(tray.value(0), form->Commands->trayItem(TCommands::Record));
        QCOMPARE(tray.value(1), form->Commands->trayItem(TCommands::PauseResume));
        QCOMPARE(tray.value(2), form->Commands->trayItem(TCommands::Stop));
        QCOMPARE(tray.last(), form->Commands->trayItem(TCommands::Exit));

        // The state moves every bound control at once.
        form->setConnection(Connection::Connected);
        QVERIFY(form->ToolButton4->isEnabled() && form->Recorder1->isEnabled() && form->SpeedButton16->isEnabled());
        QCOMPARE(form->ToolButton1->text(), QStringLiteral("Unlink"));
        // The picture number follows the action as well: 5 goes with Unlink, as in the table of
        // enableRules.
        QCOMPARE(form->ToolButton1->ImageIndex(), 5);
        // The buttons with a toolbar caption of their own keep it.
        QCOMPARE(form->ToolButton11->text(), QStringLiteral(" Settings  "));
        // A QToolButton normally takes its text from its default action, so a caption of its own
        // has to survive both the binding and the state change above.
        QCOMPARE(form->ToolButton14->text(), QStringLiteral("Keybord"));
        QCOMPARE(form->ToolButton8->text(), QStringLiteral("Schedule"));
    }
};
ORVINTA_TEST(TestCommands)
#include "tst_commands.moc"
