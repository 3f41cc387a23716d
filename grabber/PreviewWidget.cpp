#include "grabber/PreviewWidget.h"

#include "engine/CaptureEngine.h"
#include "grabber/PreviewPlace.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

using engine::CaptureEngine;

PreviewWidget::PreviewWidget(CaptureEngine *engine, QWidget *parent)
    : QWidget(parent), m_engine(engine), m_place(new PreviewPlace(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_engine, &CaptureEngine::frameReady, this, &PreviewWidget::onFrameReady, Qt::QueuedConnection);
    connect(m_place, &PreviewPlace::presenterChanged, this,
            [this](std::shared_ptr<display::PicturePresenter> presenter) {
                m_engine->setPresenter(std::move(presenter));
            });
    connect(m_place, &PreviewPlace::moved, this, &PreviewWidget::updatePreviewSize);
}

void PreviewWidget::setVisibleWhenStopped(bool on)
{
    m_visibleWhenStopped = on;
    update();
}

void PreviewWidget::stopping()
{
    // Kept: the newest picture, which a presenter may have shown without this widget painting it.
    if (!m_visibleWhenStopped)
        m_picture = QImage();
    else if (QImage latest = m_engine->latestPicture(); !latest.isNull())
        m_picture = std::move(latest);
}

// A place in device pixels, in the widget's own coordinates.
static QRectF logical(QRect device, qreal ratio)
{
    return QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio);
}

// The picture's place in the area (in device pixels at this ratio): centred, with even sides, and
// at a whole ratio its corner on a whole logical pixel, where a compositor can place a surface.
static QRect fitted(QSize picture, QRect area, qreal ratio)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    QSize s = picture.scaled(area.size(), Qt::KeepAspectRatio);
    s = QSize(std::max(2, s.width() & ~1), std::max(2, s.height() & ~1));
    const int step = ratio == std::round(ratio) ? std::max(1, int(ratio)) : 1;
    return QRect(area.x() + (area.width() - s.width()) / 2 / step * step,
                 area.y() + (area.height() - s.height()) / 2 / step * step, s.width(), s.height());
}

void PreviewWidget::onFrameReady()
{
    // The mailbox holds only the newest picture: a slow paint never builds a backlog.
    QImage picture = m_engine->takeLatestPicture();
    if (picture.isNull())
        return;
    const bool sameSize = picture.size() == m_picture.size();
    m_picture = std::move(picture);
    // A picture of the size before repaints only where it lies: the black bars stay as they are,
    // and less is drawn and sent to the X server thirty times a second.
    if (sameSize) {
        const qreal ratio = devicePixelRatioF();
        update(logical(fitted(m_picture.size(), deviceArea(), ratio), ratio).toAlignedRect());
    }
    else
        update();
}

// The widget's area in device pixels: on a scaled screen the picture is made and shown at the
// screen's own resolution, not stretched from one of the widget's logical size.
QRect PreviewWidget::deviceArea() const
{
    const qreal ratio = devicePixelRatioF();
    return QRect(0, 0, qRound(width() * ratio), qRound(height() * ratio));
}

// The engine makes the preview pictures at the size they are shown at, in device pixels, and none
// while the widget is hidden.
void PreviewWidget::updatePreviewSize()
{
    m_ratio = devicePixelRatioF();
    const QRect target = isVisible() ? fitted(m_engine->frameSize(), deviceArea(), m_ratio) : QRect();
    m_engine->setPreviewSize(target.size());
    m_place->setTarget(target);
}

void PreviewWidget::paintEvent(QPaintEvent *event)
{
    // The newest picture: a presenter shows them without this widget being told.
    if (m_engine->previewing()) {
        if (QImage latest = m_engine->latestPicture(); !latest.isNull())
            m_picture = std::move(latest);
    }
    // Moved to a screen of another scale (or the compositor told the scale only now).
    if (devicePixelRatioF() != m_ratio)
        updatePreviewSize();
    QPainter p(this);
    const bool shown = !m_picture.isNull() && (m_engine->previewing() || m_visibleWhenStopped);
    // Placed in device pixels, one picture pixel on one screen pixel (a picture made for another
    // scale, until the next one comes, is fitted the same way).
    const qreal ratio = devicePixelRatioF();
    const QRectF r = logical(shown ? fitted(m_picture.size(), deviceArea(), ratio) : QRect(), ratio);
    // Opaque: every pixel asked for is painted, the picture's own ones once (at a scale that
    // puts its edge inside a logical pixel, that pixel is painted by both).
    const QRect inside(QPoint(int(std::ceil(r.left())), int(std::ceil(r.top()))),
                       QPoint(int(std::floor(r.right())) - 1, int(std::floor(r.bottom())) - 1));
    for (const QRect &bar : event->region() - inside)
        p.fillRect(bar, Qt::black);
    if (shown)
        p.drawImage(r, m_picture);
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updatePreviewSize();
    update();
}

void PreviewWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_place->started())
        m_place->start();
    updatePreviewSize();
}

void PreviewWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    updatePreviewSize();
}

void PreviewWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updatePreviewSize();
}
