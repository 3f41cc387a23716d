#pragma once
#include "update/PageDownload.h"

#include <QString>
#include <QThread>

// The update check's worker: downloads the product page into memory and reads the latest version
// and date from it. It touches no window and no setting; the UI thread reads the three results
// only after finished() (queued to the UI thread), so they need no lock.
class TCheckUpdateThread : public QThread {
    Q_OBJECT
public:
    TCheckUpdateThread(const QString &url, const update::FetchLimits &limits, QObject *parent = nullptr);
    // Cancels a running check and waits for the thread: never outlives its owner.
    ~TCheckUpdateThread() override;

    // Results, valid once the thread has finished.
    bool Success() const { return m_success; }
    const QString &LatestVersion() const { return m_latestVersion; }
    const QString &LatestDate() const { return m_latestDate; }
    // Why the check failed (diagnostics; the user sees one message for every failure).
    update::FetchResult::Outcome Outcome() const { return m_outcome; }
    const QString &ErrorText() const { return m_errorText; }

    // Thread-safe; the check ends promptly as a failure.
    void Cancel();

protected:
    void run() override;

private:
    const QString m_url;
    const update::FetchLimits m_limits;
    update::PageDownload m_download;

    bool m_success = true;
    QString m_latestVersion;
    QString m_latestDate;
    update::FetchResult::Outcome m_outcome = update::FetchResult::Ok;
    QString m_errorText;
};
