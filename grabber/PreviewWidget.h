#pragma once

#include <QImage>
#include <QWidget>

namespace engine {
class CaptureEngine;
}
class PreviewPlace;

// Shows the engine's preview pictures, fitted to the widget with black bars around them: makes
// the engine make them at the size they are shown at (none while hidden), and hands them to a
// presenter where the session has one (PreviewPlace), painting them itself otherwise and
// whenever the window needs painting.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    PreviewWidget(engine::CaptureEngine *engine, QWidget *parent);

    // After a stop, the last picture stays shown (else black).
    bool visibleWhenStopped() const { return m_visibleWhenStopped; }
    void setVisibleWhenStopped(bool on);
    // Before the engine's preview stops: keeps the newest picture or lets it go.
    void stopping();
    // The preview started or stopped: the pictures' size and place follow.
    void updatePreviewSize();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void onFrameReady();
    QRect deviceArea() const;

    engine::CaptureEngine *m_engine;
    PreviewPlace *m_place;
    bool m_visibleWhenStopped = false;
    qreal m_ratio = 1; // the device pixel ratio the engine was told the picture's size for
    QImage m_picture; // the last preview picture, at the widget's fitted size in device pixels
};
