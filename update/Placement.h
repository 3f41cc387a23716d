#pragma once
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace update {
// The update windows are fixed-size and sit in the middle of the screen, not of their owner.
inline void fixAndCentre(QWidget *window)
{
    window->adjustSize();
    window->setFixedSize(window->size());
    QScreen *screen = window->parentWidget() ? window->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
} // namespace update
