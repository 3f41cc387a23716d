/*
 * Hooks two points that events pass on their way: an event filter on the application object, which
 * starts a fade when the program shows a top-level widget, and notify(), which catches what a
 * handler throws and hands it to showCurrentException(). The fades share no state, since each
 * animation belongs to its window and deletes itself when it stops.
 */
#include "app/Application.h"
#include "platform/ui/AppError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowFade.h"

#include <QVariantAnimation>
#include <QWidget>

#include <exception>

namespace {
constexpr int FadeMs = 150;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    if (ui::platformSetsWindowOpacity())
        installEventFilter(this);
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, and get no fade.
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog) || window->property("ownFade").toBool())
        return false;
    auto *fade = new QVariantAnimation(window);
    connect(fade, &QVariantAnimation::valueChanged, window,
            [opacity = ui::WindowFade(window)](const QVariant &value) mutable { opacity.setOpacity(value.toDouble()); });
    fade->setDuration(FadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    return false;
}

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
        // Rethrows the exception being handled so that its type can be sorted out here; with none
        // being handled this would end the program through std::terminate.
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
