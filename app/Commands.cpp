#include "app/Commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QtGlobal>

namespace app {

namespace {
// Toolbar pictures.
constexpr int RecordImage = 0, StopImage = 1, PauseImage = 2, ConnectImage = 4, UnlinkImage = 5, SnapshotImage = 6,
              SettingsImage = 7, KeyboardImage = 8, ScheduleImage = 9, MarkImage = 10;
// Tray menu pictures.
constexpr int TrayRecordImage = 0, TrayStopImage = 1, TrayPauseImage = 2, TrayResumeImage = 3, TrayExitImage = 4;

struct Spec {
    const char *name;    // the menu item's name (the action's object name)
    const char *text;    // menu caption
    const char *button;  // toolbar caption where it differs from the menu's; null: the same
    int image;           // toolbar picture; -1 none
    const char *trayName; // the tray item, if any
    int trayImage;
};

// The captions are translated where the actions are made; the toolbar's own in "toolbar".
const Spec Specs[TCommands::Count] = {
    //: Command: open the camera
    {"Connect1", QT_TRANSLATE_NOOP("app::TCommands", "Connect"), nullptr, ConnectImage, nullptr, -1},
    //: Command (verb): start recording a video
    {"Recorder1", QT_TRANSLATE_NOOP("app::TCommands", "Record"), nullptr, RecordImage, "Record1", TrayRecordImage},
    //: Command (verb): pause the running recording
    {"Pause1", QT_TRANSLATE_NOOP("app::TCommands", "Pause"), nullptr, PauseImage, "Pause2", TrayPauseImage},
    //: Command (verb): stop the running recording
    {"Stop1", QT_TRANSLATE_NOOP("app::TCommands", "Stop"), nullptr, StopImage, "Stop2", TrayStopImage},
    //: Command: take a still picture from the camera
    {"Snapshot1", QT_TRANSLATE_NOOP("app::TCommands", "Snapshot"),
     //: Toolbar caption of the snapshot command: a short word, the toolbar has little room
     QT_TRANSLATE_NOOP("toolbar", "Snapshot"), SnapshotImage, nullptr, -1},
    {"VideoSettings1", QT_TRANSLATE_NOOP("app::TCommands", "General Settings..."),
     //: Toolbar caption of the settings command; the blanks are part of the toolbar's look
     QT_TRANSLATE_NOOP("toolbar", " Settings  "), SettingsImage, nullptr, -1},
    //: Menu item: the camera's picture settings (brightness, contrast...)
    {"ImageSettings1", QT_TRANSLATE_NOOP("app::TCommands", "Adjust Settings..."), nullptr, -1, nullptr, -1},
    //: Menu item: the camera's picture size and frame rate
    {"SizeSettings1", QT_TRANSLATE_NOOP("app::TCommands", "Size Settings..."), nullptr, -1, nullptr, -1},
    //: Menu item: the hotkeys dialog ("Keybord" is the program's old spelling of "Keyboard")
    {"Keybord1", QT_TRANSLATE_NOOP("app::TCommands", "Keybord Settings..."),
     //: Toolbar caption of the hotkeys dialog ("Keybord" is the program's old spelling of "Keyboard")
     QT_TRANSLATE_NOOP("toolbar", "Keybord"), KeyboardImage, nullptr, -1},
    //: Menu item: the dialog that sets when a recording starts and stops
    {"Schedule1", QT_TRANSLATE_NOOP("app::TCommands", "Schedule Settings..."),
     //: Toolbar caption: the dialog that sets when a recording starts and stops
     QT_TRANSLATE_NOOP("toolbar", "Schedule"), ScheduleImage, nullptr, -1},
    //: Command: the watermark dialog (a text, picture or frame drawn into the video)
    {"Mark", QT_TRANSLATE_NOOP("app::TCommands", "Mark"), nullptr, MarkImage, nullptr, -1},
    //: Command: end the program
    {"Exit1", QT_TRANSLATE_NOOP("app::TCommands", "Exit"), nullptr, -1, "Exit2", TrayExitImage},
};

QString linkCaption(bool connected)
{
    //: Command: close the camera
    return connected ? TCommands::tr("Unlink") : TCommands::tr("Connect");
}

QString pauseCaption(bool paused)
{
    //: Command (verb): go on with the paused recording
    return paused ? TCommands::tr("Resume") : TCommands::tr("Pause");
}
} // namespace

TCommands::TCommands(const QList<QIcon> &toolbarImages, const QList<QIcon> &trayImages, QObject *parent)
    : QObject(parent), m_toolbarImages(toolbarImages), m_trayImages(trayImages)
{
    for (int id = 0; id < Count; ++id) {
        const Spec &spec = Specs[id];
        auto *a = new QAction(tr(spec.text), this);
        a->setObjectName(QLatin1String(spec.name));
        if (spec.button)
            a->setIconText(QCoreApplication::translate("toolbar", spec.button));
        // The toolbar shows the pictures; the menus are plain text.
        a->setIconVisibleInMenu(false);
        setImage(a, m_toolbarImages, spec.image);
        connect(a, &QAction::triggered, this, [this, id] { perform(Id(id)); });
        m_actions[id] = a;
        if (spec.trayName) {
            auto *item = new QAction(tr(spec.text), this);
            item->setObjectName(QLatin1String(spec.trayName));
            setImage(item, m_trayImages, spec.trayImage);
            connect(item, &QAction::triggered, this, [this, id] { perform(Id(id)); });
            m_trayItems[id] = item;
        }
    }
    follow();
}

void TCommands::setImage(QAction *action, const QList<QIcon> &images, int index)
{
    action->setData(index);
    action->setIcon(images.value(index));
}

QStringList TCommands::captions(const QAction *action) const
{
    if (action == m_actions[Connect])
        return {linkCaption(false), linkCaption(true)};
    if (action == m_actions[PauseResume])
        return {pauseCaption(false), pauseCaption(true)};
    return {action->iconText()};
}

void TCommands::bind(Id id, std::function<void()> handler) { m_handlers[id] = std::move(handler); }

void TCommands::perform(Id id)
{
    if (m_handlers[id])
        m_handlers[id]();
}

bool TCommands::enabled(Id id, const CommandState &s)
{
    const bool recording = s.recordingOrPaused();
    // Connected and not recording: the commands that change settings are open.
    const bool idle = s.connected() && !recording;
    switch (id) {
    case Connect: return s.connection != Connection::Connecting; // the camera's answer decides
    case Record: return idle && !s.recordHeld;
    case PauseResume:
    case Stop: return recording;
    case Snapshot: return s.connected(); // also while recording
    case Settings:
    case Adjust:
    case Size:
    case Keyboard:
    case Schedule:
    case Mark: return idle;
    case Exit:
    case Count: break;
    }
    return true;
}

bool TCommands::trayEnabled(Id id, const CommandState &s)
{
    switch (id) {
    // The tray's recording items follow the recording alone: it can start one while disconnected.
    case Record: return !s.recordingOrPaused();
    case PauseResume:
    case Stop: return s.recordingOrPaused();
    default: return true;
    }
}

void TCommands::setState(CommandState state)
{
    if (state.recordingOrPaused())
        state.connection = Connection::Connected;
    if (!state.connected() || state.recordingOrPaused())
        state.recordHeld = false;
    if (state == m_state)
        return;
    const CommandState previous = m_state;
    m_state = state;
    follow();
    Q_EMIT stateChanged(m_state, previous);
}

void TCommands::setPauseImage(int index)
{
    if (index == m_pauseImage)
        return;
    m_pauseImage = index;
    setImage(m_actions[PauseResume], m_toolbarImages, index);
}

void TCommands::follow()
{
    for (int id = 0; id < Count; ++id) {
        m_actions[id]->setEnabled(enabled(Id(id), m_state));
        if (m_trayItems[id])
            m_trayItems[id]->setEnabled(trayEnabled(Id(id), m_state));
    }
    const bool connected = m_state.connected();
    m_actions[Connect]->setText(linkCaption(connected));
    setImage(m_actions[Connect], m_toolbarImages, connected ? UnlinkImage : ConnectImage);

    const bool paused = m_state.recording == CommandState::Phase::Paused;
    const QString pause = pauseCaption(paused);
    m_actions[PauseResume]->setText(pause);
    m_trayItems[PauseResume]->setText(pause);
    setImage(m_trayItems[PauseResume], m_trayImages, paused ? TrayResumeImage : TrayPauseImage);
}

} // namespace app
