#include "files/TOpenFileForm.h"
#include "files/FileOperations.h"
#include "files/Thumbnail.h"
#include "platform/ui/Accessible.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <QToolButton>

TOpenFileForm::TOpenFileForm(const QString &path, QWidget *owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_path(path)
{
    setObjectName(QStringLiteral("OpenFileForm"));
    //: Notice shown when a recording or snapshot was saved
    setWindowTitle(tr("Save Completed"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(FormWidth, FormHeight);
    // Announced by a screen reader as it appears, with the saved file's name.
    ui::setAccessibleRole(this, QAccessible::Notification);
    setAccessibleDescription(QFileInfo(path).fileName());
    // A window of its own rather than a child of the main window, so that it shows while the main
    // window is hidden in the tray; it still goes with its owner.
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);

    // Black on white whatever the program's skin says about labels and windows; the skin's light
    // edge of the focused button would vanish on white.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#OpenFileForm { background: white; border: 1px solid #808080; }"
                                 " #OpenFileForm QLabel { color: black; background: transparent; }"
                                 " #OpenFileForm QPushButton:focus, #OpenFileForm QToolButton:focus"
                                 " { border-color: #1f9c88; }"));

    //: Notice shown when a recording or snapshot was saved
    sLabel2 = new QLabel(tr("Save Completed"), this);
    sLabel2->setObjectName(QStringLiteral("sLabel2"));
    QFont titleFont = sLabel2->font();
    titleFont.setPointSize(8);
    sLabel2->setFont(titleFont);
    sLabel2->setGeometry(8, 4, 200, 16);

    sSpeedButton2 = new QToolButton(this);
    sSpeedButton2->setObjectName(QStringLiteral("sSpeedButton2"));
    sSpeedButton2->setIcon(QIcon(QStringLiteral(":/icons/panel-close.svg")));
    sSpeedButton2->setAutoRaise(true);
    //: Button of the save notice that closes it (it shows a cross)
    sSpeedButton2->setAccessibleName(tr("Close"));
    sSpeedButton2->setGeometry(FormWidth - 22, 3, 18, 18);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(8, 30, 110, 72);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(files::noticePicture(path, devicePixelRatioF()));

    sLabel1 = new QLabel(QFileInfo(path).fileName(), this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    QFont nameFont = sLabel1->font();
    nameFont.setPointSize(10);
    sLabel1->setFont(nameFont);
    sLabel1->setGeometry(128, 32, FormWidth - 136, 22);

    sButton1 = new QPushButton(tr("Open File"), this);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    sButton1->setGeometry(128, 72, 95, 26);
    sButton2 = new QPushButton(tr("Open Folder"), this);
    sButton2->setObjectName(QStringLiteral("sButton2"));
    sButton2->setGeometry(231, 72, 95, 26);

    CloseTimer1 = new QTimer(this);
    CloseTimer1->setObjectName(QStringLiteral("CloseTimer1"));
    CloseTimer1->setInterval(1000);

    connect(sSpeedButton2, &QToolButton::clicked, this, &QWidget::close);
    connect(sButton1, &QPushButton::clicked, this, &TOpenFileForm::sButton1Click);
    connect(sButton2, &QPushButton::clicked, this, &TOpenFileForm::sButton2Click);
    connect(CloseTimer1, &QTimer::timeout, this, &TOpenFileForm::CloseTimer1Timer);

    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(placeOn(screen->availableGeometry()));
}

QPoint TOpenFileForm::placeOn(const QRect &workArea)
{
    return {workArea.x() + workArea.width() - FormWidth - Margin, workArea.y() + workArea.height() - FormHeight - Margin};
}

void TOpenFileForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        CloseTimer1->start();
}

void TOpenFileForm::CloseTimer1Timer()
{
    if (++m_ticks > CloseAfterTicks)
        close();
}

// The pointer on the notice holds the countdown; leaving gives it a fresh six seconds. Moving
// between the notice's own controls sends neither event to the notice.
void TOpenFileForm::enterEvent(QEnterEvent *event)
{
    holdCountdown(true, m_focused);
    QWidget::enterEvent(event);
}

void TOpenFileForm::leaveEvent(QEvent *event)
{
    holdCountdown(false, m_focused);
    QWidget::leaveEvent(event);
}

void TOpenFileForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        const bool focused = isActiveWindow() && !(windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
        // Once the focus has gone, the window manager and the mouse leave the notice unfocused
        // again; only the key gives it the focus.
        if (!isActiveWindow())
            windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        holdCountdown(m_pointerInside, focused);
    }
    QWidget::changeEvent(event);
}

void TOpenFileForm::holdCountdown(bool pointer, bool focus)
{
    const bool held = m_pointerInside || m_focused;
    m_pointerInside = pointer;
    m_focused = focus;
    if (pointer || focus) {
        CloseTimer1->stop();
    } else if (held) {
        m_ticks = 0;
        CloseTimer1->start();
    }
}

void TOpenFileForm::takeFocusFrom(QWidget *window)
{
    m_returnTo = window;
    // The window itself, not the widget's flags: changing those would hide and show it anew.
    windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    raise();
    activateWindow();
    sButton1->setFocus(Qt::OtherFocusReason);
}

void TOpenFileForm::giveFocusBack()
{
    if (m_returnTo) {
        m_returnTo->raise();
        m_returnTo->activateWindow();
    }
}

void TOpenFileForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        giveFocusBack();
    } else if (event->key() == files::NoticeFocusKey && event->modifiers() == Qt::NoModifier) {
        giveFocusBack();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void TOpenFileForm::sButton1Click() { files::openFile(m_path); }

void TOpenFileForm::sButton2Click() { files::showInFolder(m_path); }

namespace files {
TOpenFileForm *ShowSaveNotice(const QString &path, QWidget *owner)
{
    auto *notice = new TOpenFileForm(path, owner);
    notice->show();
    notice->raise();
    return notice;
}

bool focusNewestNotice(QWidget *window)
{
    // Notices are made one after the other and each goes when it closes: the last one made that
    // is still shown is the newest.
    TOpenFileForm *newest = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *notice = qobject_cast<TOpenFileForm *>(w); notice && notice->isVisible())
            if (!newest || notice->serial() > newest->serial())
                newest = notice;
    if (!newest)
        return false;
    newest->takeFocusFrom(window);
    return true;
}

void reachNoticesFrom(QWidget *window)
{
    auto *key = new QShortcut(QKeySequence(NoticeFocusKey), window);
    QObject::connect(key, &QShortcut::activated, window, [window] { focusNewestNotice(window); });
}
} // namespace files
