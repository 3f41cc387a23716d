#include "app/Commands.h"

#include <QAction>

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

const Spec Specs[TCommands::Count] = {
    {"Connect1", "Connect", nullptr, ConnectImage, nullptr, -1},
    {"Recorder1", "Record", nullptr, RecordImage, "Record1", TrayRecordImage},
    {"Pause1", "Pause", nullptr, PauseImage, "Pause2", TrayPauseImage},
    {"Stop1", "Stop", nullptr, StopImage, "Stop2", TrayStopImage},
    {"Snapshot1", "Snapshot", nullptr, SnapshotImage, nullptr, -1},
    {"VideoSettings1", "General Settings...", " Settings  ", SettingsImage, nullptr, -1},
    {"ImageSettings1", "Adjust Settings...", nullptr, -1, nullptr, -1},
    {"SizeSettings1", "Size Settings...", nullptr, -1, nullptr, -1},
    {"Keybord1", "Keybord Settings...", "Keybord", KeyboardImage, nullptr, -1},
    {"Schedule1", "Schedule Settings...", "Schedule", ScheduleImage, nullptr, -1},
    {"Mark", "Mark", nullptr, MarkImage, nullptr, -1},
    {"Exit1", "Exit", nullptr, -1, "Exit2", TrayExitImage},
};
} // namespace

TCommands::TCommands(const QList<QIcon> &toolbarImages, const QList<QIcon> &trayImages, QObject *parent)
    : QObject(parent), m_toolbarImages(toolbarImages), m_trayImages(trayImages)
{
    for (int id = 0; id < Count; ++id) {
        const Spec &spec = Specs[id];
        auto *a = new QAction(QString::fromLatin1(spec.text), this);
        a->setObjectName(QLatin1String(spec.name));
        if (spec.button)
            a->setIconText(QString::fromLatin1(spec.button));
        // The toolbar shows the pictures; the menus are plain text.
        a->setIconVisibleInMenu(false);
        setImage(a, m_toolbarImages, spec.image);
        connect(a, &QAction::triggered, this, [this, id] { perform(Id(id)); });
        m_actions[id] = a;
        if (spec.trayName) {
            auto *item = new QAction(QString::fromLatin1(spec.text), this);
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
    const QString link = connected ? QStringLiteral("Unlink") : QStringLiteral("Connect");
    m_actions[Connect]->setText(link);
    setImage(m_actions[Connect], m_toolbarImages, connected ? UnlinkImage : ConnectImage);

    const bool paused = m_state.recording == CommandState::Phase::Paused;
    const QString pause = paused ? QStringLiteral("Resume") : QStringLiteral("Pause");
    m_actions[PauseResume]->setText(pause);
    m_trayItems[PauseResume]->setText(pause);
    setImage(m_trayItems[PauseResume], m_trayImages, paused ? TrayResumeImage : TrayPauseImage);
}

} // namespace app
