/*
 * Shows a frameless picture and runs its fade with three timers, each stopped by its own handler.
 * In splash mode each timer's end starts the next; in about mode the chain pauses after the
 * fade-in until startFadeOut() is called. The last fade-out tick ends the dialog through done(),
 * which lets exec() in showBox() return. The counters are not reset, so an object serves one
 * showing.
 */
#include "app/TAboutForm.h"
#include "platform/desktop/ProgramTexts.h"
#include "app/Translations.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

TAboutForm::TAboutForm(Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_mode(mode), m_fade(this)
{
    setObjectName(QStringLiteral("AboutForm"));
    setProperty("ownFade", true);
    setWindowTitle(tr("About"));
    setFixedSize(400, 280);

    sImage1 = new QLabel(this);
    sImage1->setObjectName(QStringLiteral("sImage1"));
    sImage1->setGeometry(0, 0, 400, 280);
    // The order matters: the version caption must come first, because the number is appended to
    // the first entry below. The macro only marks the texts for translation; tr() looks them up
    // later.
    const std::initializer_list<const char *> texts{
        //: About box: the caption before the version number
        QT_TRANSLATE_NOOP("TAboutForm", "Version"),
        QT_TRANSLATE_NOOP("TAboutForm", "Capture webcam video to AVI and WMV files"),
        QT_TRANSLATE_NOOP("TAboutForm", "Copyright © 2014 Vantorel. All rights reserved.")};
    sImage1->setPixmap(app::translatedPicture(QStringLiteral(":/pictures/about.svg"), sImage1->size(), "TAboutForm", texts));
    // What the picture says, for a screen reader.
    QStringList said;
    for (const char *text : texts)
        said << tr(text);
    said.first() += QLatin1Char(' ') + program::VersionText;
    setAccessibleDescription(said.join(QStringLiteral(". ")));
    // Presses reach the form, which decides by mode.
    sImage1->setAttribute(Qt::WA_TransparentForMouseEvents);

    sLabel1 = new QLabel(program::VersionText, this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->setGeometry(344, 20, 54, 16);
    sLabel1->setAlignment(Qt::AlignCenter);
    QFont f = sLabel1->font();
    f.setPointSize(10);
    sLabel1->setFont(f);
    sLabel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    TimerStart = new QTimer(this);
    TimerStart->setInterval(50);
    TimerHold = new QTimer(this);
    TimerHold->setInterval(100);
    TimerEnd = new QTimer(this);
    TimerEnd->setInterval(50);
    connect(TimerStart, &QTimer::timeout, this, &TAboutForm::TimerStartTimer);
    connect(TimerHold, &QTimer::timeout, this, &TAboutForm::TimerHoldTimer);
    connect(TimerEnd, &QTimer::timeout, this, &TAboutForm::TimerEndTimer);

    // Starts fully transparent; otherwise the box could appear opaque until the first tick, 50 ms
    // after showing.
    setOpacityStep(0);
}

void TAboutForm::showBox(Mode mode, QWidget *parent)
{
    TAboutForm box(mode, parent);
    box.exec();
}

void TAboutForm::setOpacityStep(int value)
{
    m_opacity = value;
    // Maps 0..255 to 0.0..1.0, so 64 gives about 0.25. The divisor must stay floating point:
    // integer division would turn each step below 255 into 0.
    m_fade.setOpacity(value / 255.0);
}

void TAboutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event from the window system, such as a restore, must not restart the fade-in.
    if (!event->spontaneous())
        TimerStart->start();
}

void TAboutForm::TimerStartTimer()
{
    m_startCount += 64;
    // The fourth tick reaches 256, which fails this test, so the opacity is set to exactly 255
    // below.
    if (m_startCount < 255) {
        setOpacityStep(m_startCount);
        return;
    }
    setOpacityStep(255);
    TimerStart->stop();
    if (m_mode == Splash)
        TimerHold->start();
}

void TAboutForm::TimerHoldTimer()
{
    // Twenty ticks of 100 ms hold the splash for about two seconds.
    if (++m_holdCount >= 20) {
        TimerHold->stop();
        TimerEnd->start();
    }
}

void TAboutForm::TimerEndTimer()
{
    m_endCount -= 64;
    // The fourth tick gives 63 - 64 = -1, so the last step is set to 0 explicitly.
    if (m_endCount > 0) {
        setOpacityStep(m_endCount);
        return;
    }
    setOpacityStep(0);
    TimerEnd->stop();
    // Calls done() directly, since reject() is overridden here and would not close the box.
    done(QDialog::Accepted);
}

void TAboutForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        startFadeOut();
    event->accept();
}

void TAboutForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        startFadeOut();
        event->accept();
        break;
    default:
        QDialog::keyPressEvent(event); // Escape: reject()
    }
}

// The base version is deliberately not called, as it would close the box at once without fading.
void TAboutForm::reject() { startFadeOut(); }

// The about box only; the fade-out starts once, and further presses while it runs change nothing.
void TAboutForm::startFadeOut()
{
    // The active test covers the 50 ms before the first tick, while the counter is still 255; the
    // counter test covers the time after the fade has ended.
    if (m_mode == About && !TimerEnd->isActive() && m_endCount == 255)
        TimerEnd->start();
}
