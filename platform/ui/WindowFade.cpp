#include "platform/ui/WindowFade.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QWidget>

namespace ui {

bool platformSetsWindowOpacity()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows") || platform == QLatin1String("cocoa");
}

WindowFade::WindowFade(QWidget *window) : m_window(window)
{
    if (platformSetsWindowOpacity())
        return;
    window->setAttribute(Qt::WA_TranslucentBackground);
    m_effect = new QGraphicsOpacityEffect(window);
    window->setGraphicsEffect(m_effect);
}

void WindowFade::setOpacity(double opacity)
{
    if (m_effect) {
        m_effect->setOpacity(opacity);
        return;
    }
    m_window->setWindowOpacity(opacity);
    // On X11 the opacity is a property of the window, and the change waits in the connection's
    // output until a later request flushes it: without a repaint a step would reach the server
    // (and the desktop's compositor) late, or the last one not at all. The repaint sends it.
    m_window->update();
}

} // namespace ui
