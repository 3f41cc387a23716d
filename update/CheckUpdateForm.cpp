#include "update/CheckUpdateForm.h"
#include "update/CheckUpdateResultForm.h"
#include "update/CheckUpdateThread.h"
#include "platform/ui/Dialogs.h"
#include "update/PageScan.h"
#include "update/Placement.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

TCheckUpdateForm::TCheckUpdateForm(QWidget *owner, update::CheckMode mode) : QDialog(owner), m_mode(mode)
{
    setWindowTitle(tr("Checking for New Updates"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    sPanel1 = new QFrame(this);
    sPanel1->setFrameShape(QFrame::StyledPanel);
    sProgressBar1 = new QProgressBar(sPanel1);
    sProgressBar1->setRange(0, 0);  // marquee: keeps moving, shows no value
    sProgressBar1->setTextVisible(false);
    sProgressBar1->setMinimumWidth(300);
    auto *panelLayout = new QVBoxLayout(sPanel1);
    panelLayout->addWidget(sProgressBar1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPanel1);
    update::fixAndCentre(this);

    // Leaving the program during a check: the worker is stopped before the application object
    // goes, even when nobody destroys the owner first, and a late result is never reported.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        abandon();
        if (m_thread)
            m_thread->wait();
    });
}

TCheckUpdateForm::~TCheckUpdateForm()
{
    abandon();
    // The worker is our child and its destructor joins it; do it here, while we are still whole.
    delete m_thread;
}

void TCheckUpdateForm::abandon()
{
    m_abandoned = true;
    if (m_thread)
        m_thread->Cancel();
}

void TCheckUpdateForm::reject()
{
    abandon();
    QDialog::reject();
}

void TCheckUpdateForm::StartCheck()
{
    Q_ASSERT(!m_thread);
    m_thread = new TCheckUpdateThread(update::updatePageAddress(), update::fetchLimits(), this);
    // Attached before the start, so the end of even the quickest check is seen.
    connect(m_thread, &QThread::finished, this, &TCheckUpdateForm::CheckUpdateThreadTerminate);
    m_thread->start();
    if (m_mode == update::CheckMode::Interactive)
        exec();  // the owner may be destroyed meanwhile: nothing of this object is used afterwards
}

void TCheckUpdateForm::CheckUpdateThreadTerminate()
{
    if (m_abandoned)
        return;
    const bool interactive = m_mode == update::CheckMode::Interactive;
    const bool isNew = update::isNewVersion(m_thread->LatestVersion());
    hide();

    // Reporting opens nested modal loops in which the owner, and with it this window, may be
    // destroyed (the program is closed meanwhile): check before touching anything afterwards.
    QPointer<TCheckUpdateForm> self(this);
    if (m_thread->Success()) {
        if (isNew || interactive) {
            QPointer<TCheckUpdateResultForm> result = new TCheckUpdateResultForm(parentWidget());
            result->Fill(m_thread->LatestVersion(), m_thread->LatestDate());
            result->exec();
            delete result.data();
        }
    } else if (interactive) {
        ui::message(parentWidget(), tr("Check error, Please check your network connection."),
                    tr("Notice"), QMessageBox::Warning);
    }
    if (!self)
        return;
    Q_EMIT CheckReported();
    if (interactive)
        done(QDialog::Accepted);
    else
        deleteLater();
}
