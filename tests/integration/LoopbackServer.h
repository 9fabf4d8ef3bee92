#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// What the server saw of one request; header names in lower case.
struct SeenRequest {
    std::string Method;
    std::string Path;
    std::multimap<std::string, std::string> Headers;
    std::string Body;
    // The query's parameters, decoded.
    std::multimap<std::string, std::string> Params;
};

struct Reply {
    Reply(int status = 200, std::string body = {}, std::string contentType = "application/json")
        : Status(status), Body(std::move(body)), ContentType(std::move(contentType)) {}

    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    bool Chunked = false;  // no Content-Length ahead of the body
    // When set, the body goes out chunked, one byte each this long: a peer that barely talks.
    std::chrono::milliseconds Trickle{0};
    std::vector<std::pair<std::string, std::string>> Headers;
};

// An HTTP server on 127.0.0.1 with an ephemeral port, in a thread of its own, for the client
// tests. Unknown paths answer 404 with an empty body.
class LoopbackServer {
public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Stops answering; returns once no handler runs any more (the destructor does the same).
    void Stop();

    void On(const std::string& path, Handler handler);
    void On(const std::string& path, Reply reply);
    std::string Url(const std::string& path) const;
    std::vector<SeenRequest> Seen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A socket that listens on 127.0.0.1 but never accepts nor answers: a dead peer.
class SilentPeer {
public:
    SilentPeer();
    ~SilentPeer();
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;
    std::string Url() const;

private:
    int m_fd = -1;
    int m_port = 0;
};

}  // namespace test
