#include "Startup.h"
#include "AppError.h"
#include "Dialogs.h"
#include "ProgramTexts.h"
#include "ProjectDir.h"

#include <QApplication>
#include <QWidget>

namespace app {

int run(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(program::ProductName);
    try {
        folders::settleFolders(QCoreApplication::applicationFilePath());
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    QWidget window;
    window.setWindowTitle(program::ProductName);
    window.show();
    application.exec();
    return 0;
}

} // namespace app
