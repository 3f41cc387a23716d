#include "update/CheckUpdateThread.h"
#include "update/PageScan.h"

TCheckUpdateThread::TCheckUpdateThread(const QString &url, const update::FetchLimits &limits, QObject *parent)
    : QThread(parent), m_url(url), m_limits(limits)
{
}

TCheckUpdateThread::~TCheckUpdateThread()
{
    Cancel();
    wait();
}

void TCheckUpdateThread::Cancel() { m_download.cancel(); }

void TCheckUpdateThread::run()
{
    // The page stays in memory: no temporary file, so checks running at the same time cannot
    // disturb each other, and nothing downloaded is ever written or run.
    update::FetchResult page = m_download.get(m_url, m_limits);
    m_outcome = page.outcome;
    m_errorText = page.errorText;
    if (page.ok()) {
        const update::PageValues values = update::scanPage(page.body);
        m_latestVersion = values.latestVersion;
        m_latestDate = values.latestDate;
        if (m_latestVersion.isEmpty() || m_latestDate.isEmpty())
            m_errorText = QStringLiteral("the page lacks the version or the release date");
    }
    m_success = page.ok() && !m_latestVersion.isEmpty() && !m_latestDate.isEmpty();
}
