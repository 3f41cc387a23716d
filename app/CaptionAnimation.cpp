/*
 * Animates the geometry of a temporary top-level frame from a given rectangle to a corner of the
 * screen that holds the rectangle's centre.
 */
#include "app/CaptionAnimation.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>

namespace app {
namespace {
constexpr int FlightMs = 250;
}

void animateToScreenCorner(const QRect &from)
{
    const QString platform = QGuiApplication::platformName();
    // Gives null when the centre lies outside every screen, hence the fallback to the primary one.
    QScreen *screen = QGuiApplication::screenAt(from.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    const QRect area = screen->geometry();
    // right() and bottom() are the last pixels inside the screen, hence the + 1: on a 1920 x 1080
    // screen at the origin the target runs from (1720, 1030) to (1919, 1079).
    const QRect to(QPoint(area.right() + 1 - 200, area.bottom() + 1 - 50), area.bottomRight());

    auto *outline = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                            | Qt::X11BypassWindowManagerHint);
    outline->setObjectName(QStringLiteral("CaptionAnimation"));
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline->setAttribute(Qt::WA_ShowWithoutActivating);
    outline->setAttribute(Qt::WA_DeleteOnClose);
    outline->setStyleSheet(QStringLiteral("QFrame#CaptionAnimation { border: 2px solid #2fd0b5; "
                                          "background: rgba(47, 208, 181, 40); }"));
    outline->setGeometry(from);
    outline->show();

    auto *flight = new QPropertyAnimation(outline, "geometry", outline);
    flight->setDuration(FlightMs);
    flight->setStartValue(from);
    flight->setEndValue(to);
    flight->setEasingCurve(QEasingCurve::InCubic);
    // Closing deletes the outline through WA_DeleteOnClose, and the animation goes with it as its
    // child.
    QObject::connect(flight, &QPropertyAnimation::finished, outline, &QWidget::close);
    flight->start();
}

} // namespace app
