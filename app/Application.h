#pragma once
#include <QApplication>

// The application object. Its notify() is the standard error display: an AppError or any other
// exception that escapes an event handler is shown in a message box (ui::showError) and the event
// loop goes on; the handler that threw stops where it stood.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // Windows and dialogs fade in over 150 ms when the program shows them, where the platform
    // sets a window's opacity (not on Wayland: a translucent window would also cost every
    // picture of the preview a blend). A window that runs its own fade sets the property
    // "ownFade".
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace app {
// Shows the text of whatever is being thrown (AppError, std::exception, anything else with an
// empty text). Call only from inside a catch block.
void showCurrentException();
}
