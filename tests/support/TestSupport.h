#pragma once
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>

// Test classes of this program register themselves; main() runs them one after the other.
// Classes registered as display tests need the X server and tray host of the test services; they
// run only when named ("tst_app TestTray"), as their own CTest entry does.
namespace testing {
using Factory = std::function<QObject *()>;
struct Registered {
    Factory factory;
    bool display = false;
};
int registerTest(Factory factory, bool display = false);
const QList<Registered> &registeredTests();
} // namespace testing

#define ORVINTA_TEST(Class) \
    static const int Class##Registered = testing::registerTest([] { return new Class; });
#define ORVINTA_DISPLAY_TEST(Class) \
    static const int Class##Registered = testing::registerTest([] { return new Class; }, true);

// A private HOME (with XDG_* cleared) for one test: data, documents, autostart and runtime
// folders all lie inside it. Settles the folders as start-up does.
struct TempHome {
    TempHome();
    QString path() const { return dir.path(); }
    QString dataFolder() const { return dir.path() + QStringLiteral("/.local/share/Vantorel/Orvinta/"); }
    QString configIni() const { return dataFolder() + QStringLiteral("Config.ini"); }
    QString runtimeDir() const { return dir.path() + QStringLiteral("/run"); }
    QTemporaryDir dir;
};

// Answers every dialog with the given button and records what was asked.
struct DialogRecorder {
    explicit DialogRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~DialogRecorder();
    QList<ui::DialogRequest> asked;
};

// What a program started by a test needs in its environment to find the simulated USB webcams
// of `description` (tests/support/simcam/README.md): the library preloaded, the description, and
// optionally the file the cameras log what they saw to and the file they take commands from.
struct SimulatedCamera {
    QString description;
    QString log;
    QString commands;
    void applyTo(QProcessEnvironment &env) const;
};
