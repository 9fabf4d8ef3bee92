#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/http/Router.h"

namespace hall::server {

// What one connection may cost. A slow or stalled client holds a socket and a small buffer, never a
// thread, and is cut off when its time is up.
struct HttpOptions {
    int threads = 8;
    bool tcpNoDelay = true;
    // From the end of one answer (or the connection's start) until the next request's head is in:
    // the idle time of a kept-alive connection and the bound on a trickled head alike.
    int headerTimeoutMs = 10000;
    // Reading the body, from the end of its head; and writing an answer.
    int bodyTimeoutMs = 30000;
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
    std::size_t maxConnections = 4096;
    std::size_t maxConnectionsPerAddress = 512;
};

// An event-driven HTTP/1.1 server (Asio and Beast) over a Router: heads and bodies are read
// asynchronously, a route's admission runs before its body is read, and a handler runs on one of
// `threads` threads once its request is whole.
class HttpServer {
public:
    HttpServer(const Router& router, HttpOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds (port 0 = any free port); the bound port, or -1 with a reason.
    int Bind(const std::string& host, int port, std::string* error);
    void Start();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace hall::server
