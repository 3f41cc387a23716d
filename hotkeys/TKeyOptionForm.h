#pragma once
#include "hotkeys/HotkeyTable.h"

#include <QDialog>
#include <QIcon>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The hotkey dialog "Keyboard Option": one group per action with a field that takes the pressed
// combination, "Delete" and "Default". Created once at start-up (its creation loads HotKey.ini)
// and hidden between showings. The fields edit the table directly; OK stores it, Cancel reloads
// it, Esc and the close box just close.
class TKeyOptionForm : public QDialog {
    Q_OBJECT
public:
    explicit TKeyOptionForm(hotkeys::HotkeyTable &table = hotkeys::hotkeyTable(),
                            const QString &iniPath = hotkeys::hotkeyIniPath(), QWidget *parent = nullptr);

    // Reads the table from the file and shows entries 0-3 below the count; throws AppError.
    void Load();
    // Writes the table; throws AppError.
    void Store();

    // The toolbar icons of the four commands, shown beside their groups.
    void setActionIcons(const QIcon &record, const QIcon &pauseResume, const QIcon &stop, const QIcon &snapshot);

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4; // Record, Pause/Resume, Stop, Snapshot
    QLabel *Image1, *Image2, *Image3, *Image4;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4; // fields of entries 0, 1, 2, 3
    QToolButton *SpeedButton18, *SpeedButton19; // Record: Delete, Default
    QToolButton *SpeedButton3, *SpeedButton4;   // Pause/Resume
    QToolButton *SpeedButton1, *SpeedButton2;   // Stop
    QToolButton *SpeedButton5, *SpeedButton6;   // Snapshot
    QPushButton *Button1, *Button2;             // OK, Cancel

public Q_SLOTS:
    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    hotkeys::HotkeyTable &m_table;
    QString m_iniPath;

    QLineEdit *field(int entry) const;
    int entryOf(QObject *field) const;
    void Edit1KeyDown(QLineEdit *field, QKeyEvent *key);
    void Edit1KeyUp(QLineEdit *field);
    void deleteKey(int entry);
    void defaultKey(int entry);
};
