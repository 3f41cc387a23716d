#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// The save-completed notice: a small borderless window at the bottom-right of the work area with
// a thumbnail or icon of the saved file, its name, and buttons to open it or its folder. It
// closes by itself about six seconds after it is shown unless the pointer rests on it. Several
// can be open at once, the newest on top.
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

    // Top-left corner for the notice on a work area: 6 pixels in from its right and bottom edges.
    static QPoint placeOn(const QRect &workArea);

public Q_SLOTS:
    void CloseTimer1Timer();
    void sButton1Click();
    void sButton2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_path;
    int m_ticks = 0;
};

namespace files {
// Shows a new notice for a saved file, without waiting for it. Called after a recording is
// finished and after a snapshot is written, when ShowSaveMessage is on. The notice goes when it
// closes, or with the owner.
TOpenFileForm *ShowSaveNotice(const QString &path, QWidget *owner = nullptr);
} // namespace files
