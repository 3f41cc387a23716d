#include "Startup.h"
#include "Application.h"
#include "Dialogs.h"
#include "ProgramTexts.h"
#include "ProjectDir.h"
#include "Repair.h"
#include "SingleInstance.h"
#include "TForm1.h"
#include "VideoDevices.h"

#include <QFile>
#include <QPointer>

namespace app {

int run(int argc, char **argv)
{
    program::RecordingFileName.clear();
    // A copy already runs: ask it to come to the front and end before any window, display
    // connection or file read.
    if (instance::notifyRunning())
        return 0;

    TApplication application(argc, argv);
    grabber::enableTestDevicesFromArguments(QCoreApplication::arguments());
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

    try {
        folders::settleFolders(QCoreApplication::applicationFilePath());
    } catch (...) {
        // Config.ini refused the output folder: the folders are set for this run all the same.
        showCurrentException();
    }

    // Recordings are marked while they run; those still marked were never finished. They are
    // repaired in the background from here on, before the window lists the output folder, and
    // the user hears once what happened to them.
    const QString marks = grabber::InProgressMark::folderIn(TProjectDir::instance().dataFolder());
    grabber::InProgressMark::setFolder(marks);
    QPointer<TForm1> form;
    grabber::RecordingRepair repair;
    QObject::connect(&repair, &grabber::RecordingRepair::finished, &application,
                     [&form](const QList<grabber::RepairOutcome> &outcomes) {
                         const QString report = grabber::repairReport(outcomes);
                         if (!report.isEmpty())
                             ui::message(form.data(), report, QStringLiteral("Notice"), QMessageBox::Information);
                     });
    repair.start(marks);

    try {
        installStyleSheet();
        form = new TForm1;
        form->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(&server, &instance::TInstanceServer::showRequested, form, &TForm1::showInstance);
        // The settings, schedule and hotkey dialogs, which live for the whole run, follow the main
        // window here as their folders provide them. The hotkey dialog loads the table the first
        // show hands to the key grabber.
        form->createKeyOptionForm();
        form->show();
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
