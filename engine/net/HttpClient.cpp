/*
 * Runs HTTP transfers without blocking, on one libcurl multi handle driven by Poll. Send builds a
 * Transfer that owns the easy handle, header list, body, response and callback, and keeps it in a
 * map by id. Poll advances the transfers, collects those that ended and then runs their callbacks,
 * so results arrive from Poll and not from inside Send. Requests that cannot start take the same
 * route, with the reason in TransportError.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

void GlobalInitOnce() {
    // curl_global_init is not thread-safe; every client is made on the main thread, once is enough.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool ValidHeaderName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters, spaces and non-ASCII bytes are refused. A colon or semicolon would
        // also change how libcurl reads the line that Configure builds.
        if (u <= ' ' || u >= 0x7f || c == ':' || c == ';') {
            return false;
        }
    }
    return true;
}

// A CR or LF in a value would let it smuggle further headers into the request.
bool ValidHeaderValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the search set; a NUL in a value would cut the line
    // short when it is passed on as a C string.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool HasHeader(const HttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.Headers) {
        // Header names ignore case, so "content-type" matches "Content-Type". The comparison takes
        // both end iterators, so names of different length never match.
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
    }
    return false;
}

std::string TooLargeText(size_t cap) {
    return "response body larger than " + std::to_string(cap) + " bytes";
}

}  // namespace

struct HttpClient::Transfer {
    Transfer() : easy(curl_easy_init()) { errorBuffer[0] = '\0'; }
    // The order matters: the easy handle leaves the multi before it is cleaned up, and the header
    // list is freed last because libcurl uses it without copying.
    ~Transfer() {
        if (multi != nullptr) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Checked before storing, so the body never grows past the cap: with a cap of 100 and 90
        // bytes held, a chunk of 20 aborts the transfer, while a chunk of 10 still fits.
        if (self->response.Body.size() + bytes > self->maxBody) {
            self->tooLarge = true;
            return 0;  // makes libcurl abort the transfer
        }
        self->response.Body.insert(self->response.Body.end(), data, data + bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        // Each response (a redirect, a 100 Continue, the final one) starts with its status line.
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
                line.remove_suffix(1);
            }
            // Each later status line overwrites the earlier one, so the final response's line is
            // what remains.
            self->response.StatusLine.assign(line);
        }
        return size * count;
    }

    // An HTTP error such as 404 still counts as a completed transfer: it keeps its body and has no
    // TransportError. Only a failed transfer loses its partial body and gets an error text.
    void Finish(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.Status = status;
        if (code == CURLE_OK) {
            return;
        }
        response.Body.clear();
        // The size check comes first because an abort from OnBody otherwise reads as a general
        // write failure.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.TransportError = TooLargeText(maxBody);
        } else if (errorBuffer[0] != '\0') {
            response.TransportError = errorBuffer;
        } else {
            response.TransportError = curl_easy_strerror(code);
        }
    }

    RequestId id = 0;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;  // set while the handle is in the multi
    curl_slist* headers = nullptr;
    std::string body;  // libcurl reads it in place while the transfer runs
    size_t maxBody = 0;
    bool tooLarge = false;
    // libcurl writes here while the handle exists, so the buffer lives next to it in the Transfer.
    char errorBuffer[CURL_ERROR_SIZE];
    HttpResponse response;
    Callback callback;
};

HttpClient::HttpClient() : HttpClient(Limits{}) {}

HttpClient::HttpClient(const Limits& limits) : m_limits(limits) {
    GlobalInitOnce();
    m_multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    m_transfers.clear();  // each transfer leaves the multi before it goes
    if (m_multi != nullptr) {
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    }
}

// Returns an empty string on success, otherwise the reason. The handle is given pointers to t and
// its members, so t must stay at one address until the transfer is over; Send keeps it on the heap
// for this. The request's body is moved out.
std::string HttpClient::Configure(Transfer& t, HttpRequest& request) const {
    CURL* e = t.easy;
    if (e == nullptr || m_multi == nullptr) {
        return "could not create an HTTP transfer";
    }
    for (const auto& [name, value] : request.Headers) {
        if (!ValidHeaderName(name) || !ValidHeaderValue(value)) {
            return "invalid request header";
        }
        // "Name:" would tell libcurl to drop the header; "Name;" sends it with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    // libcurl would otherwise add a form content type to bodies, and pause large ones for a
    // 100-continue round trip.
    if (!HasHeader(request, "Content-Type")) {
        t.headers = curl_slist_append(t.headers, "Content-Type:");
    }
    t.headers = curl_slist_append(t.headers, "Expect:");

    t.maxBody = m_limits.MaxBodyBytes;
    t.body = std::move(request.Body);
    // After the first option that fails, the rest are skipped, which leaves that failure's message
    // in the error buffer if there is one.
    bool ok = curl_easy_setopt(e, CURLOPT_URL, request.Url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // Redirects get the same limit, so a server cannot send the client on to another scheme such
    // as file.
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.FollowRedirects ? 1L : 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, m_limits.MaxRedirects) == CURLE_OK;
    // Keeps libcurl from using signals for its timeouts, which would disturb other threads.
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                                static_cast<long>(m_limits.ConnectTimeout.count())) == CURLE_OK;
    // There is no limit on total time: a transfer is given up only when it stays below this speed
    // for the time set next, so a large but steady download can finish.
    ok = ok && curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, m_limits.Stall.BytesPerSecond()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_limits.Stall.Time.count())) ==
                   CURLE_OK;
    // Stops early when the server announces too large a size; OnBody covers responses that
    // announce none.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(m_limits.MaxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HEADERDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK;
    switch (request.Method) {
        case HttpMethod::Get:
            ok = ok && curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
            break;
        case HttpMethod::Put:
            // This replaces only the method word; the body is then set up exactly as for a POST.
            ok = ok && curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT") == CURLE_OK;
            [[fallthrough]];
        case HttpMethod::Post:
            // With an explicit size the body may hold NUL bytes or be empty; otherwise libcurl
            // would measure it as a C string.
            ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                        static_cast<curl_off_t>(t.body.size())) == CURLE_OK;
            ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data()) == CURLE_OK;
            break;
    }
    if (!ok) {
        return t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : "unsupported request";
    }
    return {};
}

// The callback is never run from here, even on failure, so the caller has the id before any result
// comes.
HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback callback) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = m_nextId++;
    t.callback = std::move(callback);
    std::string error = Configure(t, request);
    if (error.empty()) {
        auto* multi = static_cast<CURLM*>(m_multi);
        const CURLMcode code = curl_multi_add_handle(multi, t.easy);
        if (code == CURLM_OK) {
            // Set only once the add succeeded, so the destructor never removes a handle that was
            // not added.
            t.multi = multi;
        } else {
            error = curl_multi_strerror(code);
        }
    }
    if (!error.empty()) {
        t.response.TransportError = std::move(error);
        // The transfer is stored all the same, so the next Poll delivers the error and Cancel
        // works on it as usual.
        m_failedToStart.push_back(t.id);
    }
    m_transfers.emplace(t.id, std::move(transfer));
    return t.id;
}

bool HttpClient::Cancel(RequestId id) {
    // Erasing destroys the Transfer, which takes its handle out of the multi; its callback will
    // not run. From within its own callback this returns false, as Poll has already taken the
    // entry out.
    return m_transfers.erase(id) > 0;
}

void HttpClient::Poll() {
    // Requests that failed to start during this Poll's callbacks wait for the next one.
    std::vector<RequestId> ended;
    ended.swap(m_failedToStart);
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        // The result has to be read before the handle is removed, since removal invalidates the
        // message.
        t->Finish(message->data.result);
        curl_multi_remove_handle(multi, t->easy);
        t->multi = nullptr;
        ended.push_back(t->id);
    }
    // Callbacks run only after libcurl's messages are drained, so they may send or cancel requests
    // without disturbing that loop. Requests that failed to start come first.
    for (RequestId id : ended) {
        // A callback may have cancelled one of the others meanwhile.
        auto node = m_transfers.extract(id);
        if (node.empty()) {
            continue;
        }
        // The extracted node owns the transfer until this pass ends, so it outlives its callback.
        Transfer& t = *node.mapped();
        if (t.callback) {
            t.callback(std::move(t.response));
        }
    }
}

void HttpClient::Attach(FrameLoop& loop, int order) {
    m_hook.Attach(
        loop, FramePhase::Network, [this](const FrameTime&) { Poll(); }, order);
}

}  // namespace engine
