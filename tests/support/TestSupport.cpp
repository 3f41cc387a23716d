/*
 * Holds the list of registered tests and sets up what they share within the process: environment
 * and settings, the dialog responder, and the variables for simulated cameras.
 */
#include "tests/support/TestSupport.h"
#include "config/Settings.h"

#include <QDir>
#include <QFile>

namespace testing {
static QList<Registered> &factories()
{
    // Created on first use, because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static QList<Registered> list;
    return list;
}
int registerTest(Factory factory, bool display)
{
    factories().append({std::move(factory), display});
    return factories().size();
}
const QList<Registered> &registeredTests() { return factories(); }
} // namespace testing

TempHome::TempHome()
{
    qputenv("HOME", dir.path().toUtf8());
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
        qunsetenv(name);
    QDir().mkpath(runtimeDir());
    // Owner-only access, as the XDG rules demand of a runtime folder.
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toUtf8());
    config::settings().reset();
    config::settleFolders(QStringLiteral("/usr/bin/vantorel-orvinta"));
}

DialogRecorder::DialogRecorder(QMessageBox::StandardButton answer)
{
    // The responder holds this, so the recorder must stay alive until its destructor clears it.
    ui::setResponder([this, answer](const ui::DialogRequest &request) {
        asked.append(request);
        return QVariant(int(answer));
    });
}

DialogRecorder::~DialogRecorder() { ui::setResponder({}); }

void SimulatedCamera::applyTo(QProcessEnvironment &env) const
{
    const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
    // Goes ahead of libraries already preloaded, so its functions are found first: an existing
    // a.so ends up after the colon.
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORVINTA_SIMCAM_LIBRARY) +
                                                 (preload.isEmpty() ? QString() : QLatin1Char(':') + preload));
    env.insert(QStringLiteral("SIMCAM"), description);
    if (!log.isEmpty())
        env.insert(QStringLiteral("SIMCAM_LOG"), log);
    if (!commands.isEmpty())
        env.insert(QStringLiteral("SIMCAM_COMMANDS"), commands);
}
