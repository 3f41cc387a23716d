/*
 * Fetches one page into memory with libcurl and translates the way the transfer ended into a
 * FetchResult. get() runs its single transfer through a multi handle because waiting on that
 * handle can be interrupted from another thread, which is what cancel() does. The two share only
 * that handle and the atomic flag. The flag is never cleared, so a cancelled object downloads
 * nothing more.
 */
#include "update/PageDownload.h"
#include "platform/desktop/ProgramTexts.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace update {
namespace {

void ensureCurlInitialised()
{
    // The global set-up belongs to the whole process; call_once lets one constructor do it while
    // others arriving at the same time wait.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What writeBody() collects. The overflow flag lets get() tell its own size limit from other write
// errors, as libcurl reports both with the same code.
struct Sink {
    QByteArray body;
    qint64 maxBytes = 0;
    bool overflow = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never exceeds the limit: with 1048000 of 1048576 bytes
    // held, a block of 576 is taken and one of 577 ends the transfer.
    if (sink->body.size() + qint64(bytes) > sink->maxBytes) {
        sink->overflow = true;
        return CURL_WRITEFUNC_ERROR;
    }
    sink->body.append(data, qsizetype(bytes));
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};

} // namespace

void PageDownload::MultiDeleter::operator()(void *multi) const { curl_multi_cleanup(static_cast<CURLM *>(multi)); }

PageDownload::PageDownload()
{
    ensureCurlInitialised();
    m_multi.reset(curl_multi_init());
}

PageDownload::~PageDownload() = default;

void PageDownload::cancel()
{
    // The flag is set before the wake-up. The other way round, get() could wake, find the flag
    // still clear and go back to waiting for up to a second.
    m_cancelled = true;
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM *>(m_multi.get()));
}

FetchResult PageDownload::get(const QString &url, const FetchLimits &limits)
{
    FetchResult result;
    auto *multi = static_cast<CURLM *>(m_multi.get());
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    // Returns that set no outcome, here and below, report NetworkError, the default of
    // FetchResult.
    if (!multi || !easy) {
        result.errorText = QStringLiteral("libcurl could not be initialised");
        return result;
    }

    Sink sink;
    sink.maxBytes = limits.maxBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray userAgent = (program::ProductName + u'/' + program::VersionText).toUtf8();

    CURL *e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // Turns HTTP statuses from 400 up into CURLE_HTTP_RETURNED_ERROR; without it an error page
    // would count as a successful download.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(limits.totalTimeoutMs));
    // Refuses a page whose announced length is too big before its body is read; writeBody()
    // catches those that announce no length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.constData());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix

    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        result.errorText = QStringLiteral("libcurl refused the transfer");
        return result;
    }

    CURLcode code = CURLE_OK;
    bool done = false;
    while (!m_cancelled) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        int queued = 0;
        // Messages are read before the running count is tested, because a finished transfer brings
        // the count to 0 and leaves its result code only in a message.
        while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
                code = msg->data.result;
                done = true;
            }
        }
        if (done || running == 0)
            break;
        // Returns on network activity, on libcurl's own timers, or at once on cancel().
        if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
            break;
    }
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    // The easy handle must leave the multi handle before it is freed on return, and the multi
    // handle outlives this call.
    curl_multi_remove_handle(multi, e);

    // Cancelling wins even over a transfer that has just completed: its body is dropped.
    if (m_cancelled) {
        result.outcome = FetchResult::Cancelled;
        result.errorText = QStringLiteral("cancelled");
        return result;
    }
    if (!done) {
        result.errorText = QStringLiteral("the transfer did not complete");
        return result;
    }
    // The buffer holds the more specific text but may be empty; the general text for the code then
    // stands in.
    result.errorText = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    switch (code) {
    case CURLE_OK:
        result.outcome = FetchResult::Ok;
        result.errorText.clear();
        // The body is handed over only on success, so a caller never sees part of a page.
        result.body = std::move(sink.body);
        break;
    case CURLE_HTTP_RETURNED_ERROR:
        result.outcome = FetchResult::HttpError;
        break;
    case CURLE_FILESIZE_EXCEEDED:
        result.outcome = FetchResult::TooLarge;
        break;
    case CURLE_WRITE_ERROR:
        result.outcome = sink.overflow ? FetchResult::TooLarge : FetchResult::NetworkError;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        result.outcome = FetchResult::TimedOut;
        break;
    default:
        result.outcome = FetchResult::NetworkError;
        break;
    }
    return result;
}

} // namespace update
