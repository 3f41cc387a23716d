#pragma once

#include "platform/display/PicturePresenter.h"

#include <QObject>
#include <QRect>
#include <memory>

class QWidget;

// A widget's presenter and the place of its picture on the window: chooses the presenter once
// the widget's window exists on the display server (and again for a new window), and keeps it
// told where the picture lies and which part of it no widget stacked above covers. Follows
// every widget that can move the place or cover the picture: the widget's parents, and the
// siblings of each; and the window being exposed.
class PreviewPlace : public QObject {
    Q_OBJECT
public:
    explicit PreviewPlace(QWidget *widget);

    // The first time the widget is shown: a presenter for its window, where the session has one.
    void start();
    bool started() const { return m_started; }
    // The picture's place in the widget, in device pixels (empty: none shown), told to the
    // presenter in the window's device pixels.
    void setTarget(QRect target);

Q_SIGNALS:
    // A new presenter (null: the widget paints every picture): whoever makes the pictures
    // hands them to it.
    void presenterChanged(std::shared_ptr<display::PicturePresenter> presenter);
    // Something moved the widget on the window or covers part of it: the target is set again.
    void moved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void usePresenter();
    void watch(QObject *object);

    QWidget *m_widget;
    std::shared_ptr<display::PicturePresenter> m_presenter;
    bool m_started = false;
};
