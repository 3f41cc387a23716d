#include "platform/display/PicturePresenter.h"
#include "platform/display/WaylandPresenter.h"
#include "platform/display/X11Presenter.h"

#include <QGuiApplication>
#include <QWindow>

namespace display {

std::shared_ptr<PicturePresenter> createPresenter(QWindow *window)
{
    // Not yet (or no longer) on the server: nothing to put pictures into.
    if (!window || !window->handle())
        return nullptr;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return X11Presenter::create(window->winId());
    if (platform.startsWith(QLatin1String("wayland")))
        return WaylandPresenter::create(window);
    return nullptr;
}

} // namespace display
