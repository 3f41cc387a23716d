#pragma once
#include <QPointer>

class QGraphicsOpacityEffect;
class QWidget;

namespace ui {

// Whether the platform sets a top-level window's opacity (X11 through the window's opacity
// property, which a compositing manager follows). Qt's Wayland plugin refuses it.
bool platformSetsWindowOpacity();

// The opacity of one top-level window, for a fade run in steps. Where the platform sets window
// opacity, the window's own; elsewhere the window is made translucent and everything in it is
// painted with the opacity's alpha, which the compositor blends over what lies below. Made before
// the window is first shown (a window's translucency is fixed when the platform creates it).
class WindowFade {
public:
    explicit WindowFade(QWidget *window);
    void setOpacity(double opacity);

private:
    QWidget *m_window;
    QPointer<QGraphicsOpacityEffect> m_effect; // only where the platform has no window opacity
};

} // namespace ui
