/*
 * Inspects a process's accessible interface by running a Python client and turning its JSON output
 * into AccessibleNode values. Queries and actions each start a client and block until it ends or
 * times out; find searches a freshly fetched tree, while unnamed and uncaptioned filter a list
 * already fetched. Listener instead keeps one client running and collects its output, so ready
 * must succeed before the events to be heard are triggered.
 */
#include "tests/a11y/AccessibleTree.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace atspi {

namespace {
QByteArray runClient(const QStringList &args, bool *ok = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ORVINTA_PYTHON), QStringList{QStringLiteral(ORVINTA_ATSPI_CLIENT)} + args);
    const bool finished = p.waitForFinished(30000);
    // Success needs all three: an end within 30 seconds, no crash and exit code 0. The output is
    // returned either way, so callers that must tell failure from an empty answer pass ok.
    if (ok)
        *ok = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!finished || p.exitCode() != 0)
        qWarning().noquote() << "atspi client" << args << ":" << p.readAllStandardError();
    return p.readAllStandardOutput();
}

AccessibleNode node(const QJsonObject &o)
{
    AccessibleNode n;
    n.window = o.value("window").toString();
    n.role = o.value("role").toString();
    n.name = o.value("name").toString();
    n.description = o.value("description").toString();
    for (const QJsonValue &v : o.value("states").toArray())
        n.states << v.toString();
    for (const QJsonValue &v : o.value("actions").toArray())
        n.actions << v.toString();
    for (const QJsonValue &v : o.value("labelled_by").toArray())
        n.labelledBy << v.toString();
    if (o.contains("value"))
        n.value = o.value("value").toDouble();
    return n;
}
} // namespace

QList<AccessibleNode> tree(qint64 pid)
{
    QList<AccessibleNode> nodes;
    const QByteArray out = runClient({QStringLiteral("tree"), QString::number(pid)});
    // One JSON object per line; the blank check drops the empty piece that split leaves after a
    // final newline.
    for (const QByteArray &line : out.split('\n'))
        if (!line.trimmed().isEmpty())
            nodes << node(QJsonDocument::fromJson(line).object());
    return nodes;
}

std::optional<AccessibleNode> find(qint64 pid, const QString &window, const QString &role, const QString &name)
{
    for (const AccessibleNode &n : tree(pid))
        if (n.window == window && n.role == role && n.name == name)
            return n;
    return std::nullopt;
}

std::optional<AccessibleNode> focus(qint64 pid)
{
    bool ok = false;
    const QByteArray out = runClient({QStringLiteral("focus"), QString::number(pid)}, &ok);
    // Without this check, empty output would parse to an empty object and pass for a node with
    // blank fields.
    if (!ok)
        return std::nullopt;
    return node(QJsonDocument::fromJson(out).object());
}

bool act(qint64 pid, const QString &window, const QString &role, const QString &name, const QString &action)
{
    bool ok = false;
    runClient({QStringLiteral("do"), QString::number(pid), window, role, name, action}, &ok);
    return ok;
}

QStringList unnamed(const QList<AccessibleNode> &nodes, const QString &window)
{
    QStringList found;
    for (const AccessibleNode &n : nodes)
        if (n.window == window && n.has("focusable") && n.has("showing")
            && (n.name.trimmed().isEmpty() || n.role.isEmpty() || n.role == "unknown"))
            found << n.toString();
    return found;
}

QStringList uncaptioned(const QList<AccessibleNode> &nodes, const QString &window)
{
    QStringList found;
    // Label texts are joined before trimming, so labels "" and " " still count as no caption,
    // while one non-blank label or a description is enough.
    for (const AccessibleNode &n : nodes)
        if (n.window == window && n.role == "combo box" && n.has("focusable") && n.has("showing")
            && n.labelledBy.join(QString()).trimmed().isEmpty() && n.description.trimmed().isEmpty())
            found << n.toString();
    return found;
}

Listener::Listener(qint64 pid, const QStringList &events)
{
    // log reads standard output only; merging brings the client's error text into it too.
    m_client.setProcessChannelMode(QProcess::MergedChannels);
    m_client.start(QStringLiteral(ORVINTA_PYTHON),
                   QStringList{QStringLiteral(ORVINTA_ATSPI_CLIENT), QStringLiteral("watch"), QString::number(pid),
                               QStringLiteral("240")} + events);
}

Listener::~Listener()
{
    m_client.kill();
    m_client.waitForFinished(5000);
}

bool Listener::ready(int ms)
{
    m_client.waitForStarted();
    QDeadlineTimer deadline(ms);
    // A silent 100 ms slice only ends the wait early when the client has stopped; otherwise log is
    // checked again until the deadline.
    while (!log().contains("ready\n") && !deadline.hasExpired())
        if (!m_client.waitForReadyRead(100) && m_client.state() == QProcess::NotRunning)
            return false;
    return log().contains("ready\n");
}

QString Listener::log()
{
    // Reading drains the process buffer, so output accumulates here and heard can find earlier
    // events. Decoding the whole buffer keeps a character split between two reads intact.
    m_output += m_client.readAllStandardOutput();
    return QString::fromUtf8(m_output);
}

bool Listener::heard(const QString &event, const QString &role, const QString &name)
{
    // Looks only at output received so far, without waiting for more.
    const QString all = log();
    for (const QString &line : all.split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        if (o.value("event").toString() == event && o.value("role").toString() == role
            && o.value("name").toString() == name)
            return true;
    }
    return false;
}

} // namespace atspi

QString AccessibleNode::toString() const
{
    // For example: Main / button 'OK' [focusable,showing].
    return QStringLiteral("%1 / %2 '%3' [%4]").arg(window, role, name, states.join(','));
}
