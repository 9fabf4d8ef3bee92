/*
 * Runs HTTP downloads in memory on one curl multi handle, driven by the caller through Poll, with
 * no thread of its own. Start sets up a Transfer and returns its id; Poll lets curl move data into
 * the body, turns ended transfers into Finished records through Finish, and only then runs the
 * callbacks. Cancel drops a transfer at once, and during the callbacks also notes its id so that
 * results already collected for it are skipped.
 */
#include "engine/resource/CurlDownloader.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/net/StallLimit.h"

namespace engine {
namespace {

// A stalled server must not hold an update forever: the transfer fails and the resource updater's
// retries take over.
const StallLimit Stall;
constexpr long ConnectTimeoutMs = 15000;

// Curl's global set-up belongs to the process, not to one downloader, so constructing several,
// even on different threads, still runs it once.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Curl keeps this object's address as its write target, so it is held by unique_ptr and must not
// move. Its handle has to leave the multi handle before the destructor cleans it up.
struct CurlDownloader::Transfer {
    CURL* easy = nullptr;
    DownloadRequest request;
    ProgressCallback progress;
    CompletionCallback completion;
    std::string body;
    int64_t reported = 0;
    bool tooLong = false;

    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A negative MaxBytes means no limit. With a limit of 10 and 8 bytes held, a chunk of 2
        // still fits, while one of 3 makes 11 and ends the transfer.
        if (self->request.MaxBytes >= 0 &&
            self->body.size() + bytes > static_cast<size_t>(self->request.MaxBytes)) {
            self->tooLong = true;
            return 0;  // makes curl abort the transfer
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

CurlDownloader::CurlDownloader() {
    InitCurlOnce();
    m_multi = curl_multi_init();
}

CurlDownloader::~CurlDownloader() {
    // Curl wants the easy handles detached before they are cleaned up, and the multi handle last.
    // Downloads still under way end here without their completion being called.
    for (auto& [id, transfer] : m_transfers) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
    }
    m_transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

IDownloader::DownloadId CurlDownloader::Start(const DownloadRequest& request, ProgressCallback progress,
                                              CompletionCallback completion) {
    const DownloadId id = m_nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->progress = std::move(progress);
    transfer->completion = std::move(completion);
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    // A failure is put aside for the next Poll, so the caller has the id before the completion
    // runs and is never called back from inside Start.
    if (easy == nullptr || m_multi == nullptr) {
        m_failedAtStart.push_back({id, std::move(transfer->completion), false, "cannot start a download"});
        return id;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which would be a hazard in a program with
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, Stall.BytesPerSecond());
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(Stall.Time.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // The id travels with the handle as a pointer-sized number, never followed as a pointer; Poll
    // reads it back to find the transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy) != CURLM_OK) {
        m_failedAtStart.push_back({id, std::move(transfer->completion), false, "cannot start a download"});
        return id;
    }
    m_transfers.emplace(id, std::move(transfer));
    return id;
}

void CurlDownloader::Cancel(DownloadId id) {
    // A callback may cancel a download whose result or progress already sits in Poll's local
    // lists, where erasing the transfer would not reach it.
    if (m_polling) {
        m_cancelledInPoll.insert(id);
    }
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) {
        return;
    }
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->easy);
    m_transfers.erase(it);
}

void CurlDownloader::Finish(std::map<DownloadId, std::unique_ptr<Transfer>>::iterator it, int curlCode,
                            std::vector<Finished>& finished) {
    Transfer& t = *it->second;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    Finished done{it->first, std::move(t.completion), false, {}};
    // Tested before curl's code, which would report only a write error for a transfer stopped by
    // Write.
    if (t.tooLong) {
        done.bytesOrError =
            "download is longer than the expected " + std::to_string(t.request.MaxBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        done.bytesOrError = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status >= 400) {
        done.bytesOrError = "HTTP " + std::to_string(status);
    } else {
        done.ok = true;
        done.bytesOrError = std::move(t.body);
    }
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t.easy);
    m_transfers.erase(it);
    finished.push_back(std::move(done));
}

void CurlDownloader::Poll() {
    // Callbacks run after the bookkeeping, so they may start or cancel downloads freely.
    std::vector<Finished> finished = std::move(m_failedAtStart);
    m_failedAtStart.clear();
    int running = 0;
    // Does whatever is possible now and returns without waiting for the network.
    curl_multi_perform(static_cast<CURLM*>(m_multi), &running);

    struct Progressed {
        DownloadId id;
        ProgressCallback progress;
        int64_t received;
    };
    std::vector<Progressed> progressed;
    // Gathered before ended transfers are erased, so the last bytes of a download are still
    // reported ahead of its completion. The callback is copied because its transfer may be gone
    // when it runs.
    for (auto& [id, transfer] : m_transfers) {
        const auto received = static_cast<int64_t>(transfer->body.size());
        if (received != transfer->reported && transfer->progress) {
            transfer->reported = received;
            progressed.push_back({id, transfer->progress, received});
        }
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(m_multi), &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = m_transfers.find(static_cast<DownloadId>(reinterpret_cast<uintptr_t>(priv)));
        if (it != m_transfers.end()) {
            // The result is passed by value since msg may not outlive the removal of its handle in
            // Finish.
            Finish(it, msg->data.result, finished);
        }
    }
    m_polling = true;
    for (auto& p : progressed) {
        // Looked up just before each call, so a callback can also silence the ones still waiting
        // behind it.
        if (m_cancelledInPoll.count(p.id) == 0) {
            p.progress(p.received);
        }
    }
    for (auto& done : finished) {
        if (done.completion && m_cancelledInPoll.count(done.id) == 0) {
            done.completion(done.ok, std::move(done.bytesOrError));
        }
    }
    m_polling = false;
    m_cancelledInPoll.clear();
}

}  // namespace engine
