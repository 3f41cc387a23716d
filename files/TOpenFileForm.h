#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// The save-completed notice: a small borderless window at the bottom-right of the work area with
// a thumbnail or icon of the saved file, its name, and buttons to open it or its folder. It
// closes by itself about six seconds after it is shown unless the pointer rests on it or it has
// the keyboard focus. Several can be open at once, the newest on top.
//
// It appears without taking the focus: it comes after a hotkey or a scheduled stop as well,
// while the user may be typing elsewhere, where a Space or Enter would press its buttons. The
// user moves the focus to it on purpose (F6 in the main window, see files::focusNewestNotice);
// there Tab goes round its buttons, and Escape or F6 gives the focus back.
class TOpenFileForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int FormWidth = 337;
    static constexpr int FormHeight = 113;
    static constexpr int Margin = 6;
    static constexpr int CloseAfterTicks = 5; // closes at the tick that passes this count

    explicit TOpenFileForm(const QString &path, QWidget *owner = nullptr);

    QLabel *sLabel2;            // "Save Completed"
    QToolButton *sSpeedButton2; // close
    QLabel *Image2;             // 110 x 72, picture centred and cut at its edges
    QLabel *sLabel1;            // file name
    QPushButton *sButton1;      // "Open File"
    QPushButton *sButton2;      // "Open Folder"
    QTimer *CloseTimer1;        // one tick a second while the pointer is outside

    QString path() const { return m_path; }
    int ticks() const { return m_ticks; }
    int serial() const { return m_serial; } // notices are numbered as they are made

    // Top-left corner for the notice on a work area: 6 pixels in from its right and bottom edges.
    static QPoint placeOn(const QRect &workArea);

public Q_SLOTS:
    void CloseTimer1Timer();
    void sButton1Click();
    void sButton2Click();

    // Gives the notice the keyboard focus on its first button; Escape or F6 there gives it back
    // to the window that had it.
    void takeFocusFrom(QWidget *window);

protected:
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The countdown holds while the pointer rests on the notice or it has the focus; once neither
    // holds it, a fresh six seconds.
    void holdCountdown(bool pointer, bool focus);
    void giveFocusBack();

    static inline int s_made = 0;
    const int m_serial = ++s_made;
    QString m_path;
    int m_ticks = 0;
    bool m_pointerInside = false;
    bool m_focused = false;
    QPointer<QWidget> m_returnTo;
};

namespace files {
// Shows a new notice for a saved file, without waiting for it. Called after a recording is
// finished and after a snapshot is written, when ShowSaveMessage is on. The notice goes when it
// closes, or with the owner.
TOpenFileForm *ShowSaveNotice(const QString &path, QWidget *owner = nullptr);
// The key that moves the focus from a window of the program to the newest notice and back.
inline constexpr Qt::Key NoticeFocusKey = Qt::Key_F6;
// Moves the keyboard focus from that window to the newest notice still shown; false if none is.
bool focusNewestNotice(QWidget *window);
// Gives a window the key to its notices.
void reachNoticesFrom(QWidget *window);
} // namespace files
