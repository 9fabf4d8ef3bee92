/*
 * Implements the HTTP peers the client tests talk to. LoopbackServer runs an httplib server on its
 * own thread and sends every GET, POST and PUT to Impl::Serve, which records the request, looks up
 * the handler for its path and turns the Reply into a plain, chunked or trickled response. Tests
 * register handlers and read the record from their own thread while requests are served, so both
 * are guarded by one mutex. SilentPeer is just a listening socket that is never accepted from.
 */
#include "integration/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace test {

// mutex guards handlers and seen, which server threads and the test thread both touch. port is
// written before the thread starts and does not change afterwards, so it is read without the lock.
struct LoopbackServer::Impl {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, Handler> handlers;
    std::vector<SeenRequest> seen;

    void Serve(const httplib::Request& request, httplib::Response& response) {
        SeenRequest seenRequest{request.method, request.path, {}, request.body, {}};
        for (const auto& [name, value] : request.params) {
            seenRequest.Params.emplace(name, value);
        }
        for (const auto& [name, value] : request.headers) {
            std::string lower = name;
            // The parameter is unsigned char because std::tolower is undefined for negative
            // values, which a plain char may hold.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            seenRequest.Headers.emplace(std::move(lower), value);
        }
        Handler handler;
        {
            std::lock_guard lock(mutex);
            // Recorded before the lookup, so requests that end as 404 appear in Seen as well.
            seen.push_back(seenRequest);
            auto it = handlers.find(request.path);
            if (it != handlers.end()) {
                // Copied so that the handler runs after the lock is released: it may call On or
                // Seen without deadlock, and On may replace it meanwhile.
                handler = it->second;
            }
        }
        if (!handler) {
            response.status = 404;
            return;
        }
        Reply reply = handler(seenRequest);
        response.status = reply.Status;
        for (const auto& [name, value] : reply.Headers) {
            response.set_header(name.c_str(), value);
        }
        // Trickle takes precedence over Chunked when both are set.
        if (reply.Trickle.count() > 0) {
            // httplib calls the provider after Serve has returned and reply is gone, so the body
            // is kept alive by shared ownership.
            auto body = std::make_shared<std::string>(std::move(reply.Body));
            const auto pause = reply.Trickle;
            response.set_chunked_content_provider(
                reply.ContentType, [body, pause](size_t offset, httplib::DataSink& sink) {
                    // offset counts the bytes sent so far. Each call sleeps and then sends one
                    // byte, so 200 bytes with a 100 ms pause take about 20 seconds; the call after
                    // the last byte ends the response.
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(pause);
                    // Returning false once the client has gone ends the response, so a long
                    // trickle does not hold up Stop.
                    return sink.is_writable() && sink.write(body->data() + offset, 1);
                });
        } else if (reply.Chunked) {
            auto body = std::make_shared<std::string>(std::move(reply.Body));
            // The offset is ignored because the first call writes the whole body and finishes.
            response.set_chunked_content_provider(reply.ContentType, [body](size_t, httplib::DataSink& sink) {
                sink.write(body->data(), body->size());
                sink.done();
                return true;
            });
        } else {
            response.set_content(reply.Body, reply.ContentType.c_str());
        }
    }
};

LoopbackServer::LoopbackServer() : m_impl(std::make_unique<Impl>()) {
    Impl& impl = *m_impl;
    // One request per connection: many clients at once must not wait for idle keep-alives.
    impl.server.set_keep_alive_max_count(1);
    auto serve = [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.Serve(request, response);
    };
    impl.server.Get(".*", serve);
    impl.server.Post(".*", serve);
    impl.server.Put(".*", serve);
    // Binding happens before the thread starts, so the port is known to Url as soon as the
    // constructor returns.
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) {
        throw std::runtime_error("loopback server could not bind");
    }
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs.
    while (!impl.server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

// After the join the thread is no longer joinable, so a repeated call, such as the destructor's
// after an explicit Stop, does nothing.
void LoopbackServer::Stop() {
    if (m_impl->thread.joinable()) {
        m_impl->server.stop();
        m_impl->thread.join();
    }
}

// Registering a path again replaces its handler for later requests; one already running keeps its
// copy.
void LoopbackServer::On(const std::string& path, Handler handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->handlers[path] = std::move(handler);
}

void LoopbackServer::On(const std::string& path, Reply reply) {
    On(path, [reply](const SeenRequest&) { return reply; });
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

// Returns a copy taken under the lock, so the caller can walk it while new requests are being
// recorded.
std::vector<SeenRequest> LoopbackServer::Seen() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->seen;
}

// The address leaves the port at 0, so bind picks a free one and getsockname reads it back, in
// network byte order, for Url.
SilentPeer::SilentPeer() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_fd, 8) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("silent peer could not listen");
    }
    m_port = ntohs(address.sin_port);
}

SilentPeer::~SilentPeer() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::string SilentPeer::Url() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/never";
}

}  // namespace test
