#include "app/Startup.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/ui/Dialogs.h"
#include "platform/desktop/ExitSignals.h"
#include "platform/desktop/ProgramTexts.h"
#include "config/Settings.h"
#include "engine/Repair.h"
#include "app/SingleInstance.h"
#include "app/TForm1.h"
#include "app/Translations.h"
#include "engine/VideoDevices.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace app {

namespace {
// How long an exit by signal waits for the running recording's file to be finished; the session
// manager that sent SIGTERM usually allows a few seconds before SIGKILL.
constexpr int kSignalExitWaitMs = 2500;

// A signal ends the program as Exit does, without questions or the tray: a running recording is
// stopped the normal way so its file gets its index and header, then the message loop ends.
// A second signal while waiting ends it at once.
void exitOnSignal(TForm1 *form)
{
    static bool exiting = false;
    TVideoGrabber *grabber = form ? form->VideoGrabber1 : nullptr;
    if (exiting || !grabber || !grabber->IsRecording()) {
        QCoreApplication::exit(0);
        return;
    }
    exiting = true;
    QObject::connect(grabber, &TVideoGrabber::OnRecordingCompleted, qApp, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    // A recording whose file was still opening is dropped, and that is all there is to wait for.
    QObject::connect(grabber, &TVideoGrabber::OnRecordingStarted, qApp, [](const QString &, bool ok) {
        if (!ok)
            QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    QTimer::singleShot(kSignalExitWaitMs, qApp, [] { QCoreApplication::exit(0); });
    grabber->StopRecording();
}

// Test runs of the real program (ORVINTA_TESTING set) may ask for a recording at start-up, so a
// test can drive what only a user's clicks reach otherwise.
void startTestRecording(TForm1 *form)
{
    const QString path = qEnvironmentVariable("ORVINTA_TEST_RECORD_TO");
    if (!qEnvironmentVariableIsSet("ORVINTA_TESTING") || path.isEmpty())
        return;
    TVideoGrabber *grabber = form->VideoGrabber1;
    QObject::connect(grabber, &TVideoGrabber::OnRecordingStarted, form, [](const QString &file, bool ok) {
        qInfo("test recording %s: %s", ok ? "started" : "failed", qPrintable(file));
    });
    grabber->setRecordingFileName(path);
    qInfo("test recording opening: %s", qPrintable(path));
    if (!grabber->StartRecording())
        qInfo("test recording failed: %s", qPrintable(grabber->LastErrorText()));
}
} // namespace

int run(int argc, char **argv)
{
    // A logout's SIGTERM, Ctrl+C or a closed terminal may come at any moment from here on; each
    // waits in the exit signals' pipe until an event loop reads it. A file size limit fails
    // writes instead of killing the program.
    desktop::ExitSignals::catchFromStart();

    if (const int status = commandLineExitStatus(argc, argv); status >= 0)
        return status;
    if (!hasGraphicalSession()) {
        std::fprintf(stderr, "%s needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.\n",
                     qPrintable(program::ProductName));
        return 1;
    }

    // A copy already runs: ask it to come to the front and end before any window, display
    // connection or file read.
    if (instance::notifyRunning())
        return 0;

    TApplication application(argc, argv);
    // Every window and box from here on speaks the user's language.
    Translations translations;
    translations.installForSystem();
    engine::enableTestDevicesFromArguments(QCoreApplication::arguments());
    QApplication::setApplicationName(program::ProductName);
    QApplication::setApplicationVersion(program::VersionText);
    QApplication::setDesktopFileName(QStringLiteral("vantorel-orvinta"));
    // The instance lock and the socket are taken before any window exists, so a start in the
    // same moment finds this copy.
    instance::TInstanceServer server;
    if (server.listen() == instance::TInstanceServer::OtherCopy) {
        // Started in the same moment as another copy, which has the lock: it will listen soon.
        instance::waitAndNotify(2000);
        return 0;
    }

    // The exit signals are read by whichever event loop runs first: a start-up box's, the
    // splash's or the program's own. An exit asked for before the program's loop runs ends the
    // nested loop it came in (and any later one at once), and the program's loop never starts.
    QPointer<TForm1> form;
    bool exitAsked = false;
    desktop::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &desktop::ExitSignals::received, &application, [&form, &exitAsked] {
        exitAsked = true;
        exitOnSignal(form);
    });

    try {
        config::settleFolders(QCoreApplication::applicationFilePath());
    } catch (...) {
        // Config.ini refused the output folder: the folders are set for this run all the same.
        showCurrentException();
    }
    if (exitAsked)
        return 0;

    // Recordings are marked while they run; those still marked were never finished. They are
    // repaired in the background from here on, before the window lists the output folder, and
    // the user hears once what happened to them, over the main window: a repair that ends while
    // the splash shows (the window is still being made) keeps its report until the window is up.
    // What the repair did stays on record until the user has closed the notice.
    const QString marks = engine::InProgressMark::folderIn(config::settings().dataFolder());
    engine::InProgressMark::setFolder(marks);
    bool windowUp = false;
    QString repairNotice;
    auto tellRepair = [&form, &windowUp, &repairNotice, &exitAsked, marks] {
        if (!windowUp || exitAsked || repairNotice.isEmpty())
            return;
        ui::message(form.data(), std::exchange(repairNotice, QString()), TForm1::tr("Notice"),
                    QMessageBox::Information);
        if (!exitAsked)
            engine::RecordingRepair::forgetReported(marks);
    };
    engine::RecordingRepair repair;
    QObject::connect(&repair, &engine::RecordingRepair::finished, &application,
                     [&repairNotice, tellRepair](const QList<engine::RepairOutcome> &outcomes) {
                         repairNotice = engine::repairReport(outcomes);
                         tellRepair();
                     });
    repair.start(marks);

    try {
        installStyleSheet();
        form = new TForm1;
        form->setAttribute(Qt::WA_DeleteOnClose);
        // The program ends with its main window, also when the window was hidden in the tray and so
        // never counts as the last window closed.
        QObject::connect(form, &QObject::destroyed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
        QObject::connect(&server, &instance::TInstanceServer::showRequested, form, &TForm1::showInstance);
        // The settings, schedule and hotkey dialogs, which live for the whole run, follow the main
        // window here as their folders provide them. The hotkey dialog loads the table the first
        // show hands to the key grabber.
        form->createKeyOptionForm();
        if (!exitAsked) {
            form->show();
            windowUp = true;
            QTimer::singleShot(0, form, [form] { startTestRecording(form); });
            QTimer::singleShot(0, form, tellRepair);
        }
        if (!exitAsked)
            application.exec();
        delete form;
    } catch (...) {
        showCurrentException();
    }
    return 0;
}

void installStyleSheet()
{
    QFile sheet(QStringLiteral(":/skin/orvinta.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

} // namespace app
