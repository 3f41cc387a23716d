#include "platform/keyhook/PortalKeyHook.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QtDebug>

// Xlib last: its macros (None, Bool ...) would clash with Qt's names.
#include <X11/Xlib.h>

namespace keyhook {

namespace {
const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString DesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// A call the portal leaves unanswered this long counts as failed. The Response that follows a
// call may take as long as the user needs for the portal's dialog, and has no limit.
constexpr int kCallTimeoutMs = 5000;

QDBusConnection bus() { return QDBusConnection::sessionBus(); }

// Bound and wanted lists are the same when every shortcut keeps its id and trigger.
bool sameBinding(const QList<Combination> &a, const QList<Combination> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || portalTrigger(a[i]) != portalTrigger(b[i]) || a[i].description != b[i].description)
            return false;
    return true;
}
} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void registerPortalTypes()
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
}

QString portalTrigger(const Combination &combination)
{
    if (combination.keysyms.isEmpty())
        return QString();
    const char *name = XKeysymToString(KeySym(combination.keysyms.first()));
    if (!name)
        return QString();
    QString trigger;
    if (combination.modifiers & Ctrl)
        trigger += QStringLiteral("CTRL+");
    if (combination.modifiers & Alt)
        trigger += QStringLiteral("ALT+");
    if (combination.modifiers & Shift)
        trigger += QStringLiteral("SHIFT+");
    return trigger + QString::fromLatin1(name);
}

PortalKeyHook::PortalKeyHook(std::unique_ptr<KeyHook> fallback, QObject *parent)
    : KeyHook(parent), m_fallback(std::move(fallback))
{
    registerPortalTypes();
    // The fallback's late refusals are this hook's.
    connect(m_fallback.get(), &KeyHook::refusedLater, this, &KeyHook::refusedLater);
    // Activations of any session of this connection; those of a closed session are ignored.
    const bool listening =
        bus().connect(Service, DesktopPath, Interface, QStringLiteral("Activated"), this,
                      SLOT(onShortcutSignal(QDBusMessage)))
        && bus().connect(Service, DesktopPath, Interface, QStringLiteral("Deactivated"), this,
                         SLOT(onShortcutSignal(QDBusMessage)));
    if (!listening)
        qWarning("Global hotkeys: the session bus cannot deliver the portal's activations (%s).",
                 qPrintable(bus().lastError().message()));
}

PortalKeyHook::~PortalKeyHook()
{
    stopAwaiting();
    closeSession();
}

bool PortalKeyHook::available()
{
    return m_state != State::FellBack || m_fallback->available();
}

void PortalKeyHook::SetHook(QObject *receiver)
{
    m_receiver = receiver;
    m_hooked = true;
    if (m_state == State::FellBack)
        m_fallback->SetHook(receiver);
}

QList<Refusal> PortalKeyHook::SetList(const QList<Combination> &combinations)
{
    m_wanted.clear();
    for (const Combination &c : combinations)
        if (c.modifiers <= (Ctrl | Alt | Shift))
            m_wanted.append(c);
    if (m_state == State::FellBack)
        return m_fallback->SetList(combinations);
    // A key the portal cannot name is refused here, as an X server refuses a key it lacks.
    QList<Refusal> refused;
    for (qsizetype i = m_wanted.size() - 1; i >= 0; --i)
        if (portalTrigger(m_wanted[i]).isEmpty())
            refused.prepend({m_wanted.takeAt(i)});
    if (!m_probed)
        probe();
    else
        sync();
    return refused;
}

void PortalKeyHook::RemoveHook()
{
    m_hooked = false;
    m_receiver = nullptr;
    if (m_state == State::FellBack)
        m_fallback->RemoveHook();
}

void PortalKeyHook::probe()
{
    // Does the portal have the interface at all? Its version property answers.
    m_probed = true;
    m_state = State::Probing;
    QDBusMessage get = QDBusMessage::createMethodCall(Service, DesktopPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << Interface << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(get, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        if (reply.isError()) {
            fallBack(QStringLiteral("the desktop portal has no global shortcuts (%1)").arg(reply.error().message()),
                     false);
            return;
        }
        m_state = State::Idle;
        sync();
    });
}

void PortalKeyHook::sync()
{
    if (m_state != State::Idle)
        return; // an exchange is under way; it calls back here when it ends
    if (!m_session.isEmpty() && sameBinding(m_wanted, m_bound))
        return;
    closeSession();
    createSession();
}

QString PortalKeyHook::requestPath(const QString &token) const
{
    // The portal names a request after the caller's unique bus name and the caller's token.
    QString sender = bus().baseService().mid(1);
    sender.replace(u'.', u'_');
    return DesktopPath + QStringLiteral("/request/") + sender + u'/' + token;
}

void PortalKeyHook::awaitResponse(const QString &path)
{
    stopAwaiting();
    m_request = path;
    bus().connect(Service, path, RequestInterface, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
}

void PortalKeyHook::stopAwaiting()
{
    if (m_request.isEmpty())
        return;
    bus().disconnect(Service, m_request, RequestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
    m_request.clear();
}

void PortalKeyHook::call(const QString &method, const QList<QVariant> &arguments, const QString &requestToken)
{
    // Listening starts before the call: the Response may come right behind the call's reply.
    awaitResponse(requestPath(requestToken));
    QDBusMessage message = QDBusMessage::createMethodCall(Service, DesktopPath, Interface, method);
    message.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(message, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            fallBack(QStringLiteral("the desktop portal failed %1 (%2)").arg(method, reply.error().message()), false);
            return;
        }
        // Portals older than the request naming scheme answer with a path of their own.
        if (reply.value().path() != m_request)
            awaitResponse(reply.value().path());
    });
}

void PortalKeyHook::createSession()
{
    m_state = State::CreatingSession;
    const QString token = QStringLiteral("orvinta%1").arg(++m_token);
    call(QStringLiteral("CreateSession"),
         {QVariantMap{{QStringLiteral("handle_token"), token},
                      {QStringLiteral("session_handle_token"), QStringLiteral("orvinta_session%1").arg(m_token)}}},
         token);
}

void PortalKeyHook::bindShortcuts()
{
    m_state = State::Binding;
    PortalShortcutList shortcuts;
    for (const Combination &c : std::as_const(m_wanted))
        shortcuts.append({c.id, {{QStringLiteral("description"), c.description},
                                 {QStringLiteral("preferred_trigger"), portalTrigger(c)}}});
    m_bound = m_wanted;
    const QString token = QStringLiteral("orvinta%1").arg(++m_token);
    call(QStringLiteral("BindShortcuts"),
         {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString(),
          QVariantMap{{QStringLiteral("handle_token"), token}}},
         token);
}

void PortalKeyHook::closeSession()
{
    if (m_session.isEmpty())
        return;
    bus().asyncCall(QDBusMessage::createMethodCall(Service, m_session, SessionInterface, QStringLiteral("Close")));
    m_session.clear();
    m_bound.clear();
}

void PortalKeyHook::onResponse(uint response, const QVariantMap &results)
{
    stopAwaiting();
    // 0 granted, 1 cancelled by the user, 2 ended otherwise.
    if (response != 0) {
        fallBack(QStringLiteral("the desktop refused the global shortcuts (response %1)").arg(response), true);
        return;
    }
    if (m_state == State::CreatingSession) {
        // A string in the interface's first version, an object path in some portals.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        m_session = handle.userType() == qMetaTypeId<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                                         : handle.toString();
        if (m_session.isEmpty()) {
            fallBack(QStringLiteral("the desktop portal made a session without a handle"), false);
            return;
        }
        bindShortcuts();
        return;
    }
    if (m_state == State::Binding) {
        m_state = State::Idle;
        sync(); // the table may have changed while the portal asked
    }
}

void PortalKeyHook::fallBack(const QString &why, bool refusedByDesktop)
{
    if (m_state == State::FellBack)
        return;
    qInfo("Global hotkeys through the X server: %s.", qPrintable(why));
    stopAwaiting();
    closeSession();
    m_state = State::FellBack;
    if (m_hooked)
        m_fallback->SetHook(m_receiver);
    const QList<Refusal> refused = m_fallback->SetList(m_wanted);
    if (refusedByDesktop)
        Q_EMIT desktopRefused(m_fallback->available());
    if (!refused.isEmpty())
        Q_EMIT refusedLater(refused);
}

const Combination *PortalKeyHook::boundById(const QString &id) const
{
    for (const Combination &c : m_bound)
        if (c.id == id)
            return &c;
    return nullptr;
}

void PortalKeyHook::deliver(const QString &session, const QString &id, bool release)
{
    if (m_state == State::FellBack || !m_hooked || !m_receiver || session.isEmpty() || session != m_session)
        return;
    const Combination *c = boundById(id);
    if (!c)
        return;
    // The same event the X server's keys post: the table's key and modifier set, whatever keys the user
    // gave the shortcut in the desktop's settings.
    QCoreApplication::postEvent(m_receiver, new HookKeyEvent(c->vk, release ? HookKeyEvent::ReleaseBit : 0u,
                                                             c->modifiers));
}

void PortalKeyHook::onShortcutSignal(const QDBusMessage &signal)
{
    // Activated and Deactivated (o session_handle, s shortcut_id, t timestamp, a{sv} options).
    const QList<QVariant> args = signal.arguments();
    if (args.size() < 2)
        return;
    deliver(args[0].value<QDBusObjectPath>().path(), args[1].toString(),
            signal.member() == QLatin1String("Deactivated"));
}

} // namespace keyhook
