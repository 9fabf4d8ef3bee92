#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/FrameHook.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/StallLimit.h"

namespace engine {

// HTTP on libcurl's multi interface, driven by Poll once a frame on the main thread. Any number of
// requests run at once; each finished request's callback runs inside Poll, in the order the network
// finished them, and never inside Send (a request that cannot even start reports on a later Poll).
// TLS peers are verified with libcurl's defaults; libcurl's threaded resolver keeps name look-ups
// off the main thread.
class HttpClient {
public:
    using RequestId = uint64_t;
    using Callback = std::function<void(HttpResponse response)>;

    // Transport limits: without them a peer that stops talking would hold a request forever.
    struct Limits {
        // Time allowed to reach the peer (DNS, TCP and TLS).
        std::chrono::milliseconds ConnectTimeout{15000};
        StallLimit Stall;
        // Larger bodies fail the request instead of filling the memory of a phone.
        size_t MaxBodyBytes = size_t{32} * 1024 * 1024;
        long MaxRedirects = 5;
    };

    HttpClient();
    explicit HttpClient(const Limits& limits);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request and returns at once. An empty callback is allowed; the request still runs.
    RequestId Send(HttpRequest request, Callback callback);
    // Stops a request; its callback will not run. False when it already finished or never existed.
    bool Cancel(RequestId id);

    // Moves every transfer forward without blocking and runs the callbacks of those that ended.
    void Poll();
    // The CURLM* handle, for a loop that waits on its sockets between frames.
    void* MultiHandle() const { return m_multi; }

    // Polls in the network step of every frame of loop until Detach or destruction; the loop must
    // outlive the attachment.
    void Attach(FrameLoop& loop, int order = 0);
    void Detach() { m_hook.Detach(); }

    size_t InFlight() const { return m_transfers.size(); }
    const Limits& GetLimits() const { return m_limits; }

private:
    struct Transfer;

    std::string Configure(Transfer& transfer, HttpRequest& request) const;

    Limits m_limits;
    void* m_multi = nullptr;  // CURLM*, kept out of the header
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> m_transfers;
    std::vector<RequestId> m_failedToStart;  // reported on the next Poll
    RequestId m_nextId = 1;
    FrameHook m_hook;
};

}  // namespace engine
