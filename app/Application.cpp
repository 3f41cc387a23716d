#include "Application.h"
#include "AppError.h"
#include "Dialogs.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        app::showCurrentException();
        return false;
    }
}

namespace app {

void showCurrentException()
{
    QString text;
    try {
        throw;
    } catch (const AppError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        // Anything else is turned into an error with an empty text.
    }
    ui::showError(text);
}

} // namespace app
