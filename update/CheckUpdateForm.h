#pragma once
#include "update/UpdateCheck.h"

#include <QDialog>

class QFrame;
class QProgressBar;
class TCheckUpdateThread;

// "Checking for New Updates": owns one worker for one check and reports its result on the UI
// thread. Created for one check and never reused.
class TCheckUpdateForm : public QDialog {
    Q_OBJECT
public:
    TCheckUpdateForm(QWidget *owner, update::CheckMode mode);
    // Cancels a check still running and waits for its worker (promptly: the download wakes up).
    ~TCheckUpdateForm() override;

    // Starts the worker; interactive mode then shows this window modally until the result has
    // been reported (see update::StartCheckUpdate for who frees the window).
    void StartCheck();

    update::CheckMode Mode() const { return m_mode; }
    TCheckUpdateThread *CheckUpdateThread() const { return m_thread; }

    QFrame *sPanel1 = nullptr;
    QProgressBar *sProgressBar1 = nullptr;

Q_SIGNALS:
    // After the result has been reported (the result window or message closed again).
    void CheckReported();

public Q_SLOTS:
    // The user closed the progress window: the check is cancelled and nothing is reported.
    void reject() override;

private Q_SLOTS:
    void CheckUpdateThreadTerminate();

private:
    void abandon();

    const update::CheckMode m_mode;
    TCheckUpdateThread *m_thread = nullptr;
    bool m_abandoned = false;
};
