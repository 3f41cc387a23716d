#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

// "Close": what closing the main window should do. Always opens with "Minimize to Tray"
// selected and "Don't show it again" unchecked; OK stores the choices in the settings model and in
// Config.ini before the dialog closes.
class TCloseAskForm : public QDialog {
    Q_OBJECT
public:
    explicit TCloseAskForm(QWidget *parent = nullptr);

    QRadioButton *RadioTray;  // "Minimize to Tray"
    QRadioButton *RadioExit;  // "Exit"
    QCheckBox *CheckNotAsk;   // "Don't show it again"
    QPushButton *sButton1;    // OK
    QPushButton *sButton2;    // Cancel

public Q_SLOTS:
    // OK: in memory first, then NotCloseAsk and MinitoTray to Config.ini. A refused write stops
    // here (shown by the standard error display) and the dialog stays open.
    void sButton1Click();
};
