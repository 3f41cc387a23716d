#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

// One HTTP(S) download of a small page into memory, bounded in size and time, that another
// thread can cancel at any moment.
namespace update {

struct FetchLimits {
    qint64 maxBytes = 1024 * 1024;  // a bigger answer is a failure, not a truncated page
    int connectTimeoutMs = 10'000;
    int totalTimeoutMs = 30'000;
    long maxRedirects = 5;
};

struct FetchResult {
    enum Outcome { Ok, NetworkError, HttpError, TooLarge, TimedOut, Cancelled };
    Outcome outcome = NetworkError;
    long httpStatus = 0;
    QByteArray body;
    QString errorText;  // libcurl's description; for diagnostics only
    bool ok() const { return outcome == Ok; }
};

class PageDownload {
public:
    // Created and destroyed on the owning thread; get() runs on the worker thread.
    PageDownload();
    ~PageDownload();
    PageDownload(const PageDownload &) = delete;
    PageDownload &operator=(const PageDownload &) = delete;

    // Only http and https are followed, redirects included. Nothing is cached or written to disk.
    FetchResult get(const QString &url, const FetchLimits &limits);

    // Thread-safe: wakes a get() that waits on the network and makes it return Cancelled.
    void cancel();

private:
    struct MultiDeleter {
        void operator()(void *multi) const;
    };
    // The CURLM handle: lives as long as this object, so that cancel() can wake it.
    std::unique_ptr<void, MultiDeleter> m_multi;
    std::atomic_bool m_cancelled{false};
};

} // namespace update
