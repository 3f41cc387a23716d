#pragma once
#include "platform/ui/WindowFade.h"

#include <QDialog>

class QLabel;
class QTimer;

// The about box, also the start-up splash: a borderless 400 x 280 picture with the version text.
// It fades in over four 50 ms ticks (opacity 64, 128, 192, 255). As a splash it then holds for
// twenty 100 ms ticks, fades out over four 50 ms ticks (191, 127, 63, 0) and closes by itself,
// ignoring clicks and keys; as the about box it stays until a left click on the picture, or Escape,
// Enter or Space, starts the fade-out. Where the platform cannot set a window's opacity (Wayland)
// the box is painted translucent with each step's alpha instead (ui::WindowFade).
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { Splash, About };
    explicit TAboutForm(Mode mode, QWidget *parent = nullptr);

    // Creates the box, shows it modally and frees it once it has faded out.
    static void showBox(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    int opacityStep() const { return m_opacity; } // the opacity the box was last given

    QLabel *sImage1;
    QLabel *sLabel1;
    QTimer *TimerStart;
    QTimer *TimerHold;
    QTimer *TimerEnd;

public Q_SLOTS:
    void TimerStartTimer();
    void TimerHoldTimer();
    void TimerEndTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override; // Escape, and the window's close, start the fade-out like a click

private:
    void setOpacityStep(int value);
    void startFadeOut();

    Mode m_mode;
    ui::WindowFade m_fade;
    int m_startCount = 0;
    int m_holdCount = 0;
    int m_endCount = 255;
    int m_opacity = 0;
};
