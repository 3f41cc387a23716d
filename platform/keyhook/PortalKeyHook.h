#pragma once
#include "platform/keyhook/KeyHook.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMetaType>
#include <QPointer>
#include <QVariantMap>

class QDBusPendingCallWatcher;

// Hotkeys as global shortcuts of the desktop portal (org.freedesktop.portal.GlobalShortcuts on
// the session bus), the way a Wayland session hands keys to a program whose window has no focus.
namespace keyhook {

// One entry of the portal's shortcut lists (D-Bus a(sa{sv})): an id of the program's choosing and
// its properties ("description", "preferred_trigger"; the portal answers "trigger_description").
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut);
// Registers the D-Bus types above; done by the backend itself, and by anyone else who receives them.
void registerPortalTypes();

// The portal's trigger for a combination, as the shortcuts specification writes it
// ("CTRL+SHIFT+F9"; the key by its keysym name); empty when the combination names no key.
QString portalTrigger(const Combination &combination);

// The portal asks the user whether to grant the shortcuts (the first time, or every time,
// depending on the desktop), so each binding is an exchange that ends later: CreateSession, then
// BindShortcuts, each answered by a Response signal of its request object. A changed table needs
// a new session, since a session binds once; an unchanged one asks nothing again.
//
// When the portal lacks the interface, fails a call, or the user refuses, the fallback (the X
// server's key events) takes over for the rest of the run; a refusal is told through desktopRefused().
class PortalKeyHook : public KeyHook {
    Q_OBJECT
public:
    explicit PortalKeyHook(std::unique_ptr<KeyHook> fallback, QObject *parent = nullptr);
    ~PortalKeyHook() override;

    // Until the portal has refused, it is taken to work; then the fallback answers.
    bool available() override;
    void SetHook(QObject *receiver) override;
    QList<Refusal> SetList(const QList<Combination> &combinations) override;
    void RemoveHook() override;

    // True from the moment the fallback has taken over.
    bool fellBack() const { return m_state == State::FellBack; }

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap &results);
    void onShortcutSignal(const QDBusMessage &signal);

private:
    enum class State { Probing, Idle, CreatingSession, Binding, FellBack };

    std::unique_ptr<KeyHook> m_fallback;
    QPointer<QObject> m_receiver;
    bool m_hooked = false;
    State m_state = State::Idle;
    bool m_probed = false;
    QList<Combination> m_wanted; // the table's combinations, by shortcut id
    QList<Combination> m_bound;  // what the current session has bound
    QString m_session;           // the current session's object path; empty when none
    QString m_request;           // the request whose Response is awaited
    unsigned m_token = 0;

    void probe();
    void sync();
    void createSession();
    void bindShortcuts();
    void closeSession();
    void call(const QString &method, const QList<QVariant> &arguments, const QString &requestToken);
    QString requestPath(const QString &token) const;
    void awaitResponse(const QString &path);
    void stopAwaiting();
    void fallBack(const QString &why, bool refusedByDesktop);
    const Combination *boundById(const QString &id) const;
    void deliver(const QString &session, const QString &id, bool release);
};

} // namespace keyhook

Q_DECLARE_METATYPE(keyhook::PortalShortcut)
