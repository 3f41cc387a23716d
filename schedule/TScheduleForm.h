#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace schedule { class TSchedule; }

// The "Schedule" dialog. Its controls edit the schedule as the user changes them and follow it
// when the schedule timer disarms a moment, so that Cancel and Esc leave the edits in force, as
// the timer uses whatever the controls last said. Created once, hidden between showings.
class TScheduleForm : public QDialog {
    Q_OBJECT
public:
    explicit TScheduleForm(schedule::TSchedule *schedule, QWidget *parent = nullptr);

    QCheckBox *CheckBox1;        // "Set Recording Start"
    QDateEdit *DateTimePicker1;  // start date
    QTimeEdit *DateTimePicker2;  // start time
    QCheckBox *CheckBox2;        // "Set Recording Stop"
    QDateEdit *DateTimePicker3;  // stop date
    QTimeEdit *DateTimePicker4;  // stop time
    QComboBox *ComboBox1;        // durations for "Set Stop Time"
    QPushButton *Button3;        // "Set Stop Time"
    QPushButton *Button1;        // "OK"
    QPushButton *Button2;        // "Cancel"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow();
    void takeStart();
    void takeStop();
    void Button1Click();

    schedule::TSchedule *m_schedule;
    QList<QWidget *> m_startGroup;
    QList<QWidget *> m_stopGroup;
};
