#pragma once
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

// One element of a running program as the accessibility bus shows it to a screen reader.
struct AccessibleNode {
    QString window; // the name of the window it is in
    QString role;   // AT-SPI role name: "push button", "check box"...
    QString name;
    QString description;
    QStringList states;  // of focusable, focused, showing, visible, enabled, checked, modal, active
    QStringList actions;
    std::optional<double> value;
    QStringList labelledBy; // the names of the elements that label it (its caption, its group)

    bool has(const QString &state) const { return states.contains(state); }
    QString toString() const;
};

// The pyatspi client (atspi_client.py) run against the program of a process id.
namespace atspi {
// Every element of every window the program shows; empty when the client failed.
QList<AccessibleNode> tree(qint64 pid);
// The first element of that role and name in the window with that name; nullopt if none.
std::optional<AccessibleNode> find(qint64 pid, const QString &window, const QString &role, const QString &name);
// The element that has the keyboard focus; nullopt when none has.
std::optional<AccessibleNode> focus(qint64 pid);
// Runs an action of an element, as a screen reader does on the user's command.
bool act(qint64 pid, const QString &window, const QString &role, const QString &name,
         const QString &action = QStringLiteral("Press"));
// The elements a user reaches with Tab that say nothing to a screen reader: focusable and shown,
// but without a role or a name.
QStringList unnamed(const QList<AccessibleNode> &nodes, const QString &window);
// The drop-down lists a user reaches with Tab whose caption a screen reader cannot tell: Qt names
// a list by its value, so its caption comes from a label (a labelled-by relation) or a description.
QStringList uncaptioned(const QList<AccessibleNode> &nodes, const QString &window);

// A listener on the bus for events of the given types ("object:property-change:accessible-name"),
// running until destroyed.
class Listener {
public:
    Listener(qint64 pid, const QStringList &events);
    ~Listener();
    bool ready(int ms = 10000);
    // Whether an event of that type came from an element of that role and name.
    bool heard(const QString &event, const QString &role, const QString &name);
    QString log();

private:
    QProcess m_client;
    QByteArray m_output;
};
} // namespace atspi
