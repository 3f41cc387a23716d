#include "grabber/PreviewPlace.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>
#include <QWindow>

PreviewPlace::PreviewPlace(QWidget *widget) : QObject(widget), m_widget(widget) {}

void PreviewPlace::start()
{
    m_started = true;
    usePresenter();
}

// Once shown (the window then exists on the server): the pictures go there from the capture
// thread, where the server allows it.
void PreviewPlace::usePresenter()
{
    // Only a window that exists on the server now: none is made here, and while one is being
    // destroyed the presenter stays until the next one exists.
    QWidget *window = m_widget->window();
    if (!window->internalWinId())
        return;
    m_presenter = display::createPresenter(window->windowHandle());
    Q_EMIT presenterChanged(m_presenter);
    if (!m_presenter)
        return;
    for (QWidget *w = m_widget; !w->isWindow(); w = w->parentWidget()) {
        watch(w->parentWidget());
        for (QObject *sibling : w->parentWidget()->children())
            if (sibling != w)
                watch(sibling);
    }
    watch(m_widget->window());
    // Shown again: on Wayland the window has a new surface by the time it is exposed.
    watch(window->windowHandle());
}

void PreviewPlace::watch(QObject *object)
{
    if (object && (object->isWidgetType() || object->isWindowType()))
        object->installEventFilter(this);
}

// A rectangle of the window in its device pixels: the corners rounded as the window's painting
// rounds them.
static QRect toDevice(QRect r, qreal ratio)
{
    if (ratio == 1.0)
        return r;
    return QRect(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                 QPoint(qRound((r.right() + 1) * ratio) - 1, qRound((r.bottom() + 1) * ratio) - 1));
}

void PreviewPlace::setTarget(QRect target)
{
    if (!m_presenter)
        return;
    // In the window's device pixels, less what the widgets stacked above this one (and above
    // their parents) cover: those paint there, the presenter does not.
    QWidget *window = m_widget->window();
    const qreal ratio = m_widget->devicePixelRatioF();
    const QPoint origin = toDevice(QRect(m_widget->mapTo(window, QPoint()), QSize(1, 1)), ratio).topLeft();
    const QRect place = target.translated(origin);
    QRegion visible(place);
    for (QWidget *w = m_widget; !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        const QPoint parentOrigin = parent->mapTo(window, QPoint());
        visible &= toDevice(parent->rect().translated(parentOrigin), ratio);
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto *sibling = qobject_cast<const QWidget *>(siblings[i]);
            if (sibling && !sibling->isWindow() && sibling->isVisible())
                visible -= toDevice(sibling->geometry().translated(parentOrigin), ratio);
        }
    }
    m_presenter->setPlace(place, visible);
}

// What moves the picture's place on the window, or covers part of it.
bool PreviewPlace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWindowType()) {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            Q_EMIT moved();
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::WinIdChange:
        if (watched == m_widget->window() && m_presenter) {
            // A new window on the server (or none any more): a presenter for it.
            usePresenter();
            Q_EMIT moved();
        }
        break;
    case QEvent::ChildAdded:
        // A new sibling of the widget or of one of its parents may cover the picture; what other
        // widgets hold cannot.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isAncestorOf(m_widget)) {
            watch(static_cast<QChildEvent *>(event)->child());
            Q_EMIT moved();
        }
        break;
    case QEvent::ChildRemoved:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        Q_EMIT moved();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
